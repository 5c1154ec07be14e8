// Matching the player's preferred locales ("de_AT", "pt-BR", "en") to the languages the string
// tables hold.
#pragma once

#include <string>
#include <vector>

#include "engine/i18n/string_table.h"

namespace tb {

// The code of the first locale in `preferred` the table has: the locale itself ("pt-BR"), else
// a table of its language ("de" for "de-AT", the one Portuguese table for "pt-PT"). Empty when
// none matches. Case and '_' or '-' between the parts do not matter.
std::string MatchLanguage(const std::vector<std::string>& preferred,
                          const std::vector<Language>& languages);

// The system's preferred locales, most wanted first (SDL_GetPreferredLocales: the desktop's
// settings, or the browser's navigator.languages in the web build); empty when it reports none.
std::vector<std::string> SystemPreferredLocales();

}  // namespace tb
