// The string tables: loading with errors that name the file and the field, lookups that fall back
// to English once logged, placeholders and plural forms.
#include "engine/i18n/string_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/data_asset.h"
#include "engine/i18n/locale_match.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// a test calls Load.
void Write(const TempFolder& folder, const std::string& name, const std::string& text) {
  std::ofstream(folder.Path() / name) << text;
}

// German lacks "only.en", which leaves one key that only the English fallback can answer.
StringTable TwoLanguages() {
  StringTable table;
  table.Add({"en", "English"},
            {{"hello", "Hello"}, {"count", "{n} of {total}"}, {"only.en", "Only English"}});
  table.Add({"de", "Deutsch"}, {{"hello", "Hallo"}, {"count", "{n} von {total}"}});
  return table;
}

TEST(StringTable, LooksUpTheCurrentLanguageAndFallsBackToEnglishOnce) {
  StringTable table = TwoLanguages();
  EXPECT_EQ(table.Get("hello"), "Hello");
  table.SetLanguage("de");
  EXPECT_EQ(table.Current(), "de");
  EXPECT_EQ(table.Get("hello"), "Hallo");
  // Capture starts just before the two fallback lookups, so the line count below covers them.
  LogCapture log;
  EXPECT_EQ(table.Get("only.en"), "Only English");
  EXPECT_EQ(table.Get("only.en"), "Only English");
  ASSERT_EQ(log.Lines().size(), 1u) << "the fallback is logged once";
  EXPECT_NE(log.Lines()[0].text.find("only.en"), std::string::npos);
  // A key no table has shows as itself, as an error, once.
  EXPECT_EQ(table.Get("no.such"), "no.such");
  EXPECT_EQ(table.Get("no.such"), "no.such");
  // The English fallback was logged earlier in the same capture, so a count of one also shows that
  // the fallback is not logged as an error.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(table.GetOr("no.such", "Level One"), "Level One");
  EXPECT_FALSE(table.Contains("no.such"));
  // An unknown language is English.
  table.SetLanguage("xx");
  // German was current until now, so "en" shows that an unknown code switches to English and does
  // not keep the last language.
  EXPECT_EQ(table.Current(), "en");
}

TEST(StringTable, FillsPlaceholders) {
  StringTable table = TwoLanguages();
  table.SetLanguage("de");
  // Format looks the key up in the current language, then fills it: "{n} von {total}" becomes "3
  // von 6".
  EXPECT_EQ(table.Format("count", {{"n", "3"}, {"total", "6"}}), "3 von 6");
  struct Case {
    const char* text;
    TextArgs args;
    const char* want;
  };
  // A name with a capital first letter takes the lower-case argument and capitalises its value,
  // also for letters of several bytes: {Count} with "десять" gives "Десять". Names without an
  // argument and braces that hold no plain name stay as written.
  const Case cases[] = {
      {"{a}{a} {b}", {{"a", "x"}, {"b", "y"}}, "xx y"},
      {"{missing} stays", {{"a", "x"}}, "{missing} stays"},
      {"{Count} puzzles", {{"count", "ten"}}, "Ten puzzles"},
      {"{Count} головоломок", {{"count", "десять"}}, "Десять головоломок"},
      {"{ a } {} {", {{"a", "x"}}, "{ a } {} {"},
      {"{a}", {{"a", "{a}"}}, "{a}"},  // a value is not filled again
  };
  for (const Case& c : cases)
    EXPECT_EQ(FillPlaceholders(c.text, c.args), c.want) << c.text;
}

TEST(StringTable, PicksEachLanguagesPluralForm) {
  struct Case {
    const char* code;
    long long n;
    const char* form;
  };
  // Russian goes by the last digits: 21 is "one" but 11 is "many", and 24 is "few" but 12 is
  // "many". French counts 0 as "one", where English has "other".
  const Case cases[] = {
      {"en", 1, "one"},   {"en", 0, "other"}, {"en", 2, "other"}, {"fr", 0, "one"},
      {"fr", 1, "one"},   {"fr", 2, "other"}, {"ru", 1, "one"},   {"ru", 21, "one"},
      {"ru", 11, "many"}, {"ru", 2, "few"},   {"ru", 24, "few"},  {"ru", 12, "many"},
      {"ru", 5, "many"},  {"ru", 0, "many"},  {"de", 1, "one"},   {"pt-BR", 2, "other"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(PluralForm(c.code, c.n), c.form) << c.code << " " << c.n;

  StringTable table;
  table.Add({"en", "English"}, {{"win.one", "win"}, {"win.other", "wins"}});
  // Russian has no "win.other" here; the counts 1, 3 and 7 below reach each of its three forms.
  table.Add({"ru", "Русский"},
            {{"win.one", "победа"}, {"win.few", "победы"}, {"win.many", "побед"}});
  EXPECT_EQ(table.Plural("win", 2), "wins");
  table.SetLanguage("ru");
  EXPECT_EQ(table.Plural("win", 1), "победа");
  EXPECT_EQ(table.Plural("win", 3), "победы");
  EXPECT_EQ(table.Plural("win", 7), "побед");
}

TEST(StringTable, LoadsAFolderEnglishFirstAndNamesDamage) {
  TempFolder folder;
  // German is written first and also sorts first by name, so English at index 0 must come from
  // Load's own ordering. The code "en" comes from the file name, since the JSON holds only the
  // display name.
  Write(folder, "de.json", R"({"language":"Deutsch","strings":{"hello":"Hallo"}})");
  Write(folder, "en.json", R"({"language":"English","strings":{"hello":"Hello"}})");
  StringTable table;
  table.Load(folder.Path());
  ASSERT_EQ(table.Languages().size(), 2u);
  EXPECT_EQ(table.Languages()[0].code, "en");
  EXPECT_EQ(table.Languages()[1].name, "Deutsch");
  table.SetLanguage("de");
  EXPECT_EQ(table.Get("hello"), "Hallo");

  struct Case {
    const char* file;
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {"fr.json", R"({"language":"Français","strings":{"hello":3}})", "strings.hello"},
      {"fr.json", R"({"language":"Français","strings":{"hello":""}})", "strings.hello"},
      {"fr.json", R"({"language":"","strings":{}})", "language"},
      {"fr.json", R"({"language":"Français","strings":{},"extra":1})", "extra"},
      {"fr.json", R"({"strings":{}})", "language"},
      {"fr.json", "not json", "fr.json"},
  };
  // The English file is sound in each case, so the failure must come from the second file. The
  // error has to name both that file and the damaged field.
  for (const Case& c : cases) {
    TempFolder bad;
    Write(bad, "en.json", R"({"language":"English","strings":{"hello":"Hello"}})");
    Write(bad, c.file, c.text);
    std::string error;
    EXPECT_FALSE(TryLoad([&] { StringTable().Load(bad.Path()); }, &error)) << c.text;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  TempFolder noEnglish;
  // This German file is well formed, so the load fails only because English is absent, and the
  // error names the absent file.
  Write(noEnglish, "de.json", R"({"language":"Deutsch","strings":{}})");
  std::string error;
  EXPECT_FALSE(TryLoad([&] { StringTable().Load(noEnglish.Path()); }, &error));
  EXPECT_NE(error.find("en.json"), std::string::npos) << error;
}

TEST(LocaleMatch, TakesTheFirstPreferredLocaleTheTablesHave) {
  const std::vector<Language> languages = {
      {"en", "English"}, {"de", "Deutsch"}, {"pt-BR", "Português"}, {"ru", "Русский"}};
  struct Case {
    std::vector<std::string> preferred;
    const char* want;
  };
  // Preferences are tried in order: "ja" has no table, so "ru-RU" wins over the later "de". Case,
  // "_" against "-" and an encoding suffix do not matter, and another region of the same language
  // will do: "pt_PT" gives "pt-BR". With no match, or an empty list, the result is empty.
  const Case cases[] = {
      {{"de_AT"}, "de"},       {{"ja", "ru-RU", "de"}, "ru"},
      {{"pt_PT"}, "pt-BR"},    {{"pt-br"}, "pt-BR"},
      {{"de_DE.UTF-8"}, "de"}, {{"C", "POSIX", "en_GB"}, "en"},
      {{"ja", "zh-Hans"}, ""}, {{}, ""},
  };
  // The last case has no preferred locale, so the failure message must check for that before it
  // reads the first element.
  for (const Case& c : cases)
    EXPECT_EQ(MatchLanguage(c.preferred, languages), c.want)
        << (c.preferred.empty() ? "" : c.preferred[0]);
}

}  // namespace
}  // namespace tb
