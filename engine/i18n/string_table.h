// StringTable: every text the app shows, one table per language (content/strings/<code>.json),
// looked up by stable keys. English is the base: a key another language lacks falls back to it
// (logged once), and a key English lacks shows as itself (logged once). Texts may hold
// placeholders, "{name}", filled by Format.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tb {

// Placeholder values for Format, by name ("n" fills "{n}").
using TextArgs = std::vector<std::pair<std::string, std::string>>;

struct Language {
  std::string code;  // "en", "de", "pt-BR": the file's name
  std::string name;  // as its speakers write it ("Deutsch"), for the language picker
};

class StringTable {
 public:
  static constexpr const char* kBase = "en";

  // Reads every <code>.json in `folder` (en.json required) through the checked asset reader;
  // throws ContentError naming the file and the field. Replaces what the table held; the
  // language chosen stays when the new table has it, else English.
  void Load(const std::filesystem::path& folder);
  // A language from memory (tests); replaces one of the same code.
  void Add(Language language, std::map<std::string, std::string, std::less<>> texts);
  bool Loaded() const { return !tables_.empty(); }

  // Languages in file-name order, English first.
  std::vector<Language> Languages() const;
  bool Has(std::string_view code) const;
  // The keys a language holds, sorted; empty for an unknown code.
  std::vector<std::string> Keys(std::string_view code) const;
  // The language texts are looked up in; an unknown code chooses English.
  void SetLanguage(std::string_view code);
  const std::string& Current() const { return current_; }

  // The text of `key` in the current language (see the fallbacks above).
  const std::string& Get(std::string_view key) const;
  // The text of `key`, or `fallback` when no table has it (level names written in level files).
  const std::string& GetOr(std::string_view key, const std::string& fallback) const;
  // Has the current language or English a text for `key`?
  bool Contains(std::string_view key) const;
  // The form of `key` for the count n in the current language: key + ".one", ".few", ".many" or
  // ".other" as the language's plural rule picks (PluralForm), else key + ".other".
  const std::string& Plural(std::string_view key, long long n) const;
  // Get(key) with every "{name}" of `args` replaced by its value.
  std::string Format(std::string_view key, const TextArgs& args) const;

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;
  struct Table {
    Language language;
    Texts texts;
  };
  const Table* Find(std::string_view code) const;
  const std::string* Lookup(std::string_view key) const;

  std::vector<Table> tables_;  // English first, then by code
  std::string current_ = kBase;
  mutable std::set<std::string, std::less<>> reported_;  // "code:key" said once
  mutable std::set<std::string, std::less<>> missing_;   // keys no table has, shown as themselves
};

// The plural form a count takes in a language: "one", "few", "many" or "other" (Russian has
// all four; French counts 0 and 1 as one; the others only 1).
const char* PluralForm(std::string_view code, long long n);

// Fills "{name}" placeholders of `text` with `args`; "{Name}" with the value of "name" whose
// first letter is made a capital (sentences that open with a count). A placeholder without a
// value stays.
std::string FillPlaceholders(std::string text, const TextArgs& args);

// The app's table. Read from ContentPath("strings") at the first use when nobody loaded it
// (a damaged table then logs its error and the keys show as themselves).
StringTable& Strings();
// Reads the app's table again from ContentPath("strings"); throws ContentError naming the file
// and the field (the app's start stops on it).
void LoadStrings();
// LoadStrings unless the table is read already (the app's start: a damaged table stops it).
void EnsureStrings();
// The current language's text for `key`.
inline const std::string& Str(std::string_view key) {
  return Strings().Get(key);
}
inline std::string Str(std::string_view key, const TextArgs& args) {
  return Strings().Format(key, args);
}

// A text named by its key, for builders that keep the key beside the text so the text follows
// a change of language: `args` fill placeholders as written, `keyArgs` with the text of the key
// they name (a number's word, a game's title), looked up again with the text.
struct TextRef {
  std::string key;
  TextArgs args;
  TextArgs keyArgs;
};
inline TextRef Tr(std::string key, TextArgs args = {}, TextArgs keyArgs = {}) {
  return {std::move(key), std::move(args), std::move(keyArgs)};
}
// The text a TextRef names in the current language.
std::string Resolve(const TextRef& ref);

}  // namespace tb
