// Locale matching, and the system's list through SDL.
#include "engine/i18n/locale_match.h"

#include <SDL.h>

#include <cctype>

namespace tb {

namespace {

// "pt_br" -> "pt-br"; the language part is what comes before the first '-'.
std::string Normal(const std::string& locale) {
  std::string out;
  for (char c : locale) {
    if (c == '.' || c == '@')
      break;  // "de_DE.UTF-8", "sr@latin"
    out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string LanguagePart(const std::string& normal) {
  // Without a '-', find gives npos and substr keeps the whole string, so "de" is its own language
  // part.
  return normal.substr(0, normal.find('-'));
}

}  // namespace

std::string MatchLanguage(const std::vector<std::string>& preferred,
                          const std::vector<Language>& languages) {
  for (const std::string& locale : preferred) {
    const std::string want = Normal(locale);
    // "C.UTF-8" arrives here as "c" once its suffix is cut: these name no language, so the next
    // locale gets its turn.
    if (want.empty() || want == "c" || want == "posix")
      continue;
    for (const Language& l : languages)
      if (Normal(l.code) == want)
        return l.code;
    // Runs before the next locale is tried, so with tables "en" and "de", {"de-AT", "en"} gives
    // "de" although "en" would match exactly. Among several tables of one language the first
    // listed wins.
    for (const Language& l : languages)
      if (LanguagePart(Normal(l.code)) == LanguagePart(want))
        return l.code;
  }
  return {};
}

std::vector<std::string> SystemPreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales)
    return out;
  // The array ends at an entry whose language is null; country may be null in any entry. The
  // strings are copied before the array is freed.
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "-" + l->country : l->language);
  SDL_free(locales);
  return out;
}

}  // namespace tb
