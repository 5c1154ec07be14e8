// The shipped string tables: every language holds every English key with the same placeholders,
// and every text the app shows comes from the tables (checked with a marked copy of English:
// whatever a screen shows unmarked was written in code or data).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "content/content.h"
#include "content/demo/demo_scene.h"
#include "engine/core/assets.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shell/game_controller.h"
#include "shell/how_to_card.h"
#include "shell/singleton_base.h"
#include "tests/content/app_texts.h"
#include "tests/engine/log_capture.h"
#include "tests/engine/temp_folder.h"

namespace tb {
namespace {

std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> names;
  static const std::regex kPlaceholder(R"(\{([A-Za-z_][A-Za-z0-9_]*)\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
       it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    names.insert(name);
  }
  return names;
}

class ShippedStrings : public ::testing::Test {
 protected:
  void SetUp() override { LoadStrings(); }
  void TearDown() override {
    LoadStrings();  // drops a language a test added
    Strings().SetLanguage("en");
  }
};

TEST_F(ShippedStrings, EveryLanguageHoldsEveryEnglishKeyWithItsPlaceholders) {
  StringTable& table = Strings();
  const std::vector<Language> languages = table.Languages();
  std::set<std::string> codes;
  for (const Language& l : languages)
    codes.insert(l.code);
  for (const char* code : {"en", "de", "fr", "es", "pt-BR", "it", "ru"})
    EXPECT_TRUE(codes.count(code)) << code << " ships";
  const std::vector<std::string> english = table.Keys("en");
  ASSERT_GT(english.size(), 100u);
  std::map<std::string, std::string> englishText;
  for (const std::string& key : english) {
    table.SetLanguage("en");
    englishText[key] = table.Get(key);
  }
  for (const Language& language : languages) {
    SCOPED_TRACE(language.code);
    const std::vector<std::string> keys = table.Keys(language.code);
    const std::set<std::string> has(keys.begin(), keys.end());
    table.SetLanguage(language.code);
    for (const auto& [key, text] : englishText) {
      // Plural forms other than "other" are each language's own (Russian has "few" and "many").
      const bool pluralForm = key.size() > 4 && key.compare(key.size() - 4, 4, ".one") == 0;
      if (pluralForm)
        continue;
      EXPECT_TRUE(has.count(key)) << key << " is missing";
      // A translation may leave out {what} (a noun some languages cannot put into the sentence
      // without knowing its gender); every other name it keeps, and it adds none.
      std::set<std::string> wanted = Placeholders(text);
      std::set<std::string> got = Placeholders(table.Get(key));
      if (!got.count("what"))
        wanted.erase("what");
      if (has.count(key)) {
        EXPECT_EQ(got, wanted) << key;
      }
    }
    for (const std::string& key : keys) {
      // A count's form English has no use for ("few", "many"), beside an English "other".
      const size_t dot = key.rfind('.');
      const std::string form = dot == std::string::npos ? "" : key.substr(dot + 1);
      const bool pluralForm = (form == "one" || form == "few" || form == "many") &&
                              englishText.count(key.substr(0, dot) + ".other");
      EXPECT_TRUE(englishText.count(key) || pluralForm) << key << " is no English key";
    }
  }
}

TEST_F(ShippedStrings, EveryTextTheAppShowsComesFromTheTables) {
  // A marked copy of English: each text between the marks.
  StringTable& table = Strings();
  std::map<std::string, std::string, std::less<>> marked;
  table.SetLanguage("en");
  for (const std::string& key : table.Keys("en"))
    marked[key] = "\xE2\x9F\xA6" + table.Get(key) + "\xE2\x9F\xA7";  // U+27E6 ... U+27E7
  table.Add({"xx", "Marked"}, marked);
  table.SetLanguage("xx");
  LogCapture log;
  std::set<std::string> texts = test_texts::AppTexts();
  EXPECT_GT(texts.size(), 60u);
  {  // the demo scene, before and after its button is clicked
    Scene demo;
    BuildDemoScene(demo);
    demo.Frame(1.0 / 60);
    test_texts::CollectAll(demo, texts);
    for (const auto& root : demo.Roots())
      if (SceneObject* b = root->FindChild("DemoButton"))
        b->GetComponent<Button>()->onClick.Invoke();
    const size_t before = texts.size();
    test_texts::CollectAll(demo, texts);
    EXPECT_EQ(texts.size(), before + 1) << "the click count shows";
  }
  std::set<std::string> languageNames;  // the language picker names each in its own words
  for (const Language& l : table.Languages())
    languageNames.insert(l.name);
  for (const std::string& text : texts) {
    if (languageNames.count(text))
      continue;
    // Take out every marked part (innermost first: a marked text may hold another); what is
    // left may hold digits and signs (a count, a clock), never a word.
    std::string rest = text;
    static const std::regex kMarked("\xE2\x9F\xA6((?!\xE2\x9F\xA6)[\\s\\S])*?\xE2\x9F\xA7");
    for (std::string before; before != rest;) {
      before = rest;
      rest = std::regex_replace(rest, kMarked, "");
    }
    bool word = false;
    for (unsigned char c : rest)
      word = word || std::isalpha(c) || c >= 0x80;
    EXPECT_FALSE(word) << "not from the string tables: \"" << text << "\"";
  }
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace tb
