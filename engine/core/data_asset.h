// Data assets: typed, checked reading of content JSON files. The first problem found throws one
// ContentError naming the file and the field path.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tb {

// Bad or missing content. Content loading may throw it; game logic never does.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A view of one value in a parsed content file: the whole file, an object inside it or an array
// element. Copies share the parsed document.
class AssetReader {
 public:
  // Reads and parses `file`; throws ContentError when it is missing, unreadable or not JSON.
  explicit AssetReader(const std::filesystem::path& file);
  // Parses `text`, naming it `source` in messages.
  static AssetReader FromText(std::string_view text, std::string source);

  // Required fields of an object: a missing or mistyped field throws.
  int Int(const char* field) const;
  float Float(const char* field) const;
  bool Bool(const char* field) const;
  std::string String(const char* field) const;
  std::vector<int> Ints(const char* field) const;
  std::vector<float> Floats(const char* field) const;
  std::vector<std::string> Strings(const char* field) const;
  AssetReader Object(const char* field) const;
  // Every element of an array field, of any kind; read each with the As... accessors or as an
  // object.
  std::vector<AssetReader> Items(const char* field) const;

  // Optional fields: a missing field gives `fallback`, a mistyped one still throws.
  int Int(const char* field, int fallback) const;
  float Float(const char* field, float fallback) const;
  bool Bool(const char* field, bool fallback) const;
  std::string String(const char* field, std::string fallback) const;

  bool Has(const char* field) const;
  // Member names of an object, in file order.
  std::vector<std::string> Keys() const;
  // Throws on a member not in `fields`, so a misspelt field name in content does not pass
  // silently.
  void AllowOnly(std::initializer_list<std::string_view> fields) const;

  // This value itself.
  int AsInt() const;
  float AsFloat() const;
  bool AsBool() const;
  std::string AsString() const;
  std::vector<int> AsInts() const;
  void ExpectObject() const;
  size_t Size() const;  // elements of an array, members of an object

  const std::string& Source() const;
  // "lights[2].color"; empty for the file's top level.
  const std::string& Path() const { return path_; }

  // Throws a ContentError about this value: "file: field "path": message".
  [[noreturn]] void Fail(const std::string& message) const;
  // Throws a ContentError about `field` of this object: "file: field "path.field": message".
  [[noreturn]] void FailField(const std::string& field, const std::string& message) const;

 private:
  using Value = nlohmann::ordered_json;
  struct Document;  // the file's name and parsed text, shared by every reader into it

  AssetReader(std::shared_ptr<const Document> doc, const Value* value, std::string path);
  AssetReader Child(const char* field) const;  // throws when missing
  const Value* Find(const char* field) const;  // nullptr when missing
  void Expect(bool ok, const char* expected) const;

  std::shared_ptr<const Document> doc_;
  const Value* value_ = nullptr;
  std::string path_;
};

// Runs `load`, turning a ContentError into false with its message in `error`.
template <class F>
bool TryLoad(F&& load, std::string* error) {
  try {
    std::forward<F>(load)();
    return true;
  } catch (const ContentError& e) {
    if (error) {
      *error = e.what();
    }
    return false;
  }
}

// The *.json files directly in `folder`, sorted by name; throws ContentError if it is not a
// folder.
std::vector<std::filesystem::path> ListJsonFiles(const std::filesystem::path& folder);

// Parses every *.json file of `folder` in name order with `parse(const AssetReader&)`.
template <class F>
auto LoadFolder(const std::filesystem::path& folder, F&& parse) {
  using Record = std::decay_t<decltype(parse(std::declval<const AssetReader&>()))>;
  std::vector<Record> records;
  for (const auto& file : ListJsonFiles(folder)) {
    records.push_back(parse(AssetReader(file)));
  }
  return records;
}

}  // namespace tb
