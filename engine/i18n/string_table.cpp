// The app's string tables: loading, lookup with fallbacks, placeholders.
#include "engine/i18n/string_table.h"

#include <algorithm>

#include "engine/core/assets.h"
#include "engine/core/data_asset.h"
#include "engine/core/log.h"

namespace tb {

namespace {

// A placeholder's name: letters, digits and '_' between braces.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// `text` with its first letter a capital: ASCII and the Cyrillic alphabet (the shipped
// languages' count words begin with one of those).
std::string CapitalFirst(std::string text) {
  if (text.empty())
    return text;
  const auto c0 = static_cast<unsigned char>(text[0]);
  if (c0 >= 'a' && c0 <= 'z') {
    text[0] = static_cast<char>(c0 - 'a' + 'A');
  } else if (text.size() >= 2 && (c0 == 0xD0 || c0 == 0xD1)) {
    // U+0430..U+044F to U+0410..U+042F; U+0450..U+045F to U+0400..U+040F.
    const auto c1 = static_cast<unsigned char>(text[1]);
    // Joins the two UTF-8 bytes into a code point: D1 80 is U+0440, which becomes U+0420, written
    // back as D0 A0. The lead byte can change, so both are rewritten; the length stays two.
    const unsigned cp = ((c0 & 0x1Fu) << 6) | (c1 & 0x3Fu);
    unsigned up = cp;
    if (cp >= 0x430 && cp <= 0x44F)
      up = cp - 0x20;
    else if (cp >= 0x450 && cp <= 0x45F)
      up = cp - 0x50;
    text[0] = static_cast<char>(0xC0 | (up >> 6));
    text[1] = static_cast<char>(0x80 | (up & 0x3F));
  }
  return text;
}

// The first pair of a name wins when args hold it twice; Resolve relies on that order.
const std::string* ArgValue(const TextArgs& args, std::string_view name) {
  auto it =
      std::find_if(args.begin(), args.end(), [&](const auto& arg) { return arg.first == name; });
  return it == args.end() ? nullptr : &it->second;
}

}  // namespace

// One pass from left to right. Values go straight to the output and are not scanned again, so a
// "{n}" inside a value stays as it is.
std::string FillPlaceholders(std::string text, const TextArgs& args) {
  if (args.empty())
    return text;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '{') {
      size_t end = i + 1;
      while (end < text.size() && IsNameChar(text[end]))
        ++end;
      // Needs a closing brace and at least one name character, so "{}" and "{a b}" are plain text.
      if (end < text.size() && text[end] == '}' && end > i + 1) {
        const std::string_view name(text.data() + i + 1, end - i - 1);
        if (const std::string* value = ArgValue(args, name)) {
          out += *value;
          i = end + 1;
          continue;
        }
        // Tried only after the exact name found no value: "{Count}" with count = "three" gives
        // "Three", but an argument named "Count" goes in unchanged.
        if (name[0] >= 'A' && name[0] <= 'Z') {
          std::string lower(name);
          lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
          if (const std::string* value = ArgValue(args, lower)) {
            out += CapitalFirst(*value);
            i = end + 1;
            continue;
          }
        }
      }
    }
    // Copies one character, even when it is a '{' without a value, so scanning resumes right
    // behind it: in "{{n}" the first brace stays and "{n}" is still filled.
    out += text[i++];
  }
  return out;
}

const char* PluralForm(std::string_view code, long long n) {
  const long long a = n < 0 ? -n : n;
  if (code == "ru") {
    // The last digit decides except in the teens: 1 and 21 are "one", 11 is "many"; 3 and 24 are
    // "few", 12 to 14 are "many".
    if (a % 10 == 1 && a % 100 != 11)
      return "one";
    if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 12 || a % 100 > 14))
      return "few";
    return "many";
  }
  if (code == "fr")
    return a <= 1 ? "one" : "other";
  return a == 1 ? "one" : "other";
}

void StringTable::Load(const std::filesystem::path& folder) {
  // Filled aside and moved into tables_ only at the end, so an exception on the way leaves the old
  // tables in use.
  std::vector<Table> tables;
  for (const auto& file : ListJsonFiles(folder)) {
    AssetReader reader(file);
    reader.AllowOnly({"language", "strings"});
    Table table;
    table.language.code = file.stem().string();
    table.language.name = reader.String("language");
    if (table.language.name.empty())
      reader.FailField("language", "the language's own name is empty");
    const AssetReader strings = reader.Object("strings");
    for (const std::string& key : strings.Keys()) {
      std::string text = strings.String(key.c_str());
      if (text.empty())
        strings.FailField(key, "an empty text (leave the key out to show English)");
      table.texts.emplace(key, std::move(text));
    }
    tables.push_back(std::move(table));
  }
  auto base = std::find_if(tables.begin(), tables.end(),
                           [](const Table& t) { return t.language.code == kBase; });
  if (base == tables.end())
    throw ContentError((folder / "en.json").string() + ": missing: English is every text's base");
  // Brings English to the front and keeps the order of the rest: de, en, fr becomes en, de, fr.
  std::rotate(tables.begin(), base, base + 1);
  tables_ = std::move(tables);
  // New tables may lack other keys, so each gap may be logged again. missing_ is kept because
  // callers may still hold references that Get returned from it.
  reported_.clear();
  if (!Has(current_))
    current_ = kBase;
}

void StringTable::Add(Language language, Texts texts) {
  for (Table& t : tables_) {
    if (t.language.code == language.code) {
      t = {std::move(language), std::move(texts)};
      return;
    }
  }
  // Read before language is moved from.
  const bool base = language.code == kBase;
  Table table{std::move(language), std::move(texts)};
  if (base)
    tables_.insert(tables_.begin(), std::move(table));
  else
    tables_.push_back(std::move(table));
}

std::vector<Language> StringTable::Languages() const {
  std::vector<Language> out;
  for (const Table& t : tables_)
    out.push_back(t.language);
  return out;
}

// The pointer holds only until Load or Add changes tables_.
const StringTable::Table* StringTable::Find(std::string_view code) const {
  for (const Table& t : tables_) {
    if (t.language.code == code)
      return &t;
  }
  return nullptr;
}

bool StringTable::Has(std::string_view code) const {
  return Find(code) != nullptr;
}

std::vector<std::string> StringTable::Keys(std::string_view code) const {
  std::vector<std::string> keys;
  if (const Table* t = Find(code)) {
    for (const auto& [key, text] : t->texts)
      keys.push_back(key);
  }
  return keys;
}

// The code is checked against the tables held now, so on an empty table every choice ends as
// English; load first, then choose.
void StringTable::SetLanguage(std::string_view code) {
  current_ = Has(code) ? std::string(code) : std::string(kBase);
}

// Tries the current language, then English, and returns null when neither has the key. Contains
// and GetOr come through here too, so even a mere check can log a missing translation.
const std::string* StringTable::Lookup(std::string_view key) const {
  const Table* current = Find(current_);
  if (current) {
    if (auto it = current->texts.find(key); it != current->texts.end())
      return &it->second;
  }
  const Table* base = Find(kBase);
  if (!base)
    return nullptr;
  auto it = base->texts.find(key);
  if (it == base->texts.end())
    return nullptr;
  // With English as the current language both pointers are the same table, and there is no
  // fallback to report.
  if (current && current != base) {
    const std::string said = current_ + ":" + std::string(key);
    if (reported_.insert(said).second)
      Log::Info("text \"" + std::string(key) + "\" has no " + current_ +
                " translation; showing English");
  }
  return &it->second;
}

const std::string& StringTable::Get(std::string_view key) const {
  if (const std::string* text = Lookup(key))
    return *text;
  // The "*:" prefix keeps this record apart from the "code:key" ones of Lookup in the same set.
  const std::string said = "*:" + std::string(key);
  if (reported_.insert(said).second)
    Log::Error("text \"" + std::string(key) + "\" is in no string table");
  // The set owns the returned text, and its nodes do not move as it grows, so the reference
  // outlives the caller's key. A repeated key yields the entry already there.
  return *missing_.emplace(key).first;
}

// May return a reference to fallback itself, so fallback must live as long as the result is used.
const std::string& StringTable::GetOr(std::string_view key, const std::string& fallback) const {
  const std::string* text = Lookup(key);
  return text ? *text : fallback;
}

bool StringTable::Contains(std::string_view key) const {
  return Lookup(key) != nullptr;
}

const std::string& StringTable::Plural(std::string_view key, long long n) const {
  // The form follows the current language even when the text then comes from English: for 3 in
  // Russian, key + ".few" is sought in both tables before ".other".
  const std::string form = std::string(key) + "." + PluralForm(current_, n);
  if (Contains(form))
    return Get(form);
  return Get(std::string(key) + ".other");
}

std::string StringTable::Format(std::string_view key, const TextArgs& args) const {
  return FillPlaceholders(Get(key), args);
}

std::string Resolve(const TextRef& ref) {
  if (ref.keyArgs.empty())
    return Str(ref.key, ref.args);
  // Key texts are appended behind the plain args, so a plain arg wins over a keyArg of the same
  // name.
  TextArgs args = ref.args;
  for (const auto& [name, key] : ref.keyArgs)
    args.emplace_back(name, Str(key));
  return Str(ref.key, args);
}

namespace {
StringTable& SharedTable() {
  static StringTable table;
  return table;
}
}  // namespace

void LoadStrings() {
  // Goes to SharedTable, not Strings(), whose first use would catch the load error and log it
  // instead of letting it reach the caller.
  SharedTable().Load(ContentPath("strings"));
}

// Must run before the first Strings() call: after a failed read there the table counts as loaded,
// and this does nothing.
void EnsureStrings() {
  if (!SharedTable().Loaded())
    LoadStrings();
}

StringTable& Strings() {
  StringTable& table = SharedTable();
  if (!table.Loaded()) {
    std::string error;
    if (!TryLoad([&] { table.Load(ContentPath("strings")); }, &error)) {
      Log::Error("cannot read the string tables: " + error);
      // An empty English table makes Loaded() true, so the failed read is not repeated at every
      // call.
      table.Add({StringTable::kBase, "English"}, {});
    }
  }
  return table;
}

}  // namespace tb
