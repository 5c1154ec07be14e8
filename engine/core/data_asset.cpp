// Data assets: file reading, type checks and the messages that name the file and field.
#include "engine/core/data_asset.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/file_text.h"

namespace tb {

// Parses JSON text into one shared tree and hands out small readers, each pointing at a value in
// that tree with the path that led there. A named lookup goes through Child, which steps to the
// member and extends the path; the As... calls then check the value's kind before converting it.
// Failed checks end in Fail or FailField, which throw with the source name and path. Readers hold
// the tree by shared pointer, so a child stays usable after the reader it came from is gone.
struct AssetReader::Document {
  std::string source;
  Value root;
};

namespace fs = std::filesystem;

namespace {

// Each phrase carries its own article because Expect places it straight after "found".
const char* KindName(const nlohmann::ordered_json& value) {
  using T = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case T::null:
      return "null";
    case T::boolean:
      return "a boolean";
    case T::number_integer:
    case T::number_unsigned:
      return "an integer";
    case T::number_float:
      return "a number with a fraction";
    case T::string:
      return "a string";
    case T::array:
      return "an array";
    case T::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

const char* WithoutPrefix(const char* what) {
  // nlohmann tags messages "[json.exception.parse_error.101] ", noise for a content author.
  const char* end = std::strchr(what, ']');
  // "[json.exception.parse_error.101] parse error" becomes "parse error": `end + 2` skips the
  // bracket and the space. Text without such a tag comes back whole.
  return what[0] == '[' && end && end[1] == ' ' ? end + 2 : what;
}

}  // namespace

const std::string& AssetReader::Source() const {
  return doc_->source;
}

// `value` must point into the tree `doc` owns, since the reader keeps that tree alive but not the
// value by itself.
AssetReader::AssetReader(std::shared_ptr<const Document> doc, const Value* value, std::string path)
    : doc_(std::move(doc)), value_(value), path_(std::move(path)) {}

AssetReader::AssetReader(const fs::path& file) {
  std::string text;
  // A false return means only that the file did not open, so the existence test picks the message.
  // A folder that opens but gives no text fails later, as invalid JSON.
  if (!ReadFileText(file, text)) {
    std::error_code ec;
    throw ContentError(file.string() +
                       (fs::exists(file, ec) ? ": cannot read the file" : ": file not found"));
  }
  *this = FromText(text, file.string());
}

AssetReader AssetReader::FromText(std::string_view text, std::string source) {
  auto doc = std::make_shared<Document>();
  doc->source = std::move(source);
  try {
    doc->root = Value::parse(text.begin(), text.end());
  } catch (const Value::exception& e) {
    throw ContentError(doc->source + ": not valid JSON: " + WithoutPrefix(e.what()));
  }
  // Taken before `doc` is moved from. Moving the shared pointer leaves the Document where it is,
  // so the address stays good.
  const Value* root = &doc->root;
  return AssetReader(std::move(doc), root, "");
}

void AssetReader::Fail(const std::string& message) const {
  const std::string where = path_.empty() ? "top level" : "field \"" + path_ + "\"";
  throw ContentError(doc_->source + ": " + where + ": " + message);
}

void AssetReader::FailField(const std::string& field, const std::string& message) const {
  const std::string path = path_.empty() ? field : path_ + "." + field;
  throw ContentError(doc_->source + ": field \"" + path + "\": " + message);
}

void AssetReader::Expect(bool ok, const char* expected) const {
  if (!ok) {
    Fail(std::string("expected ") + expected + ", found " + KindName(*value_));
  }
}

void AssetReader::ExpectObject() const {
  Expect(value_->is_object(), "an object");
}

// A member whose value is JSON null is still found, so nullptr means absent and nothing else.
// Calling this on a non-object throws.
const AssetReader::Value* AssetReader::Find(const char* field) const {
  ExpectObject();
  const auto it = value_->find(field);
  return it == value_->end() ? nullptr : &*it;
}

AssetReader AssetReader::Child(const char* field) const {
  const Value* child = Find(field);
  std::string path = path_.empty() ? std::string(field) : path_ + "." + field;
  if (!child) {
    // The temporary reader carries the absent field's path, so the message names that field and
    // not its parent. Fail never returns, so `child` is not null below.
    AssetReader(doc_, value_, std::move(path)).Fail("required field is missing");
  }
  return AssetReader(doc_, child, std::move(path));
}

bool AssetReader::Has(const char* field) const {
  return Find(field) != nullptr;
}

int AssetReader::AsInt() const {
  Expect(value_->is_number_integer(), "an integer");
  // The two storage forms are tested apart because a large unsigned number read as int64_t can
  // turn negative: 18446744073709551615 would become -1 and pass. 3000000000 fails here, being
  // above 2147483647.
  const bool fits = value_->is_number_unsigned()
                        ? value_->get<uint64_t>() <= std::numeric_limits<int>::max()
                        : value_->get<int64_t>() >= std::numeric_limits<int>::min() &&
                              value_->get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) {
    Fail("integer out of range");
  }
  return value_->get<int>();
}

float AssetReader::AsFloat() const {
  // Integers pass too, so content may write 3 for 3.0.
  Expect(value_->is_number(), "a number");
  const double v = value_->get<double>();
  // Checked while still a double, because converting a value outside float's range is undefined.
  // 1e39 is refused here.
  if (v > std::numeric_limits<float>::max() || v < std::numeric_limits<float>::lowest()) {
    Fail("number out of range");
  }
  return static_cast<float>(v);
}

bool AssetReader::AsBool() const {
  Expect(value_->is_boolean(), "a boolean");
  return value_->get<bool>();
}

std::string AssetReader::AsString() const {
  Expect(value_->is_string(), "a string");
  return value_->get<std::string>();
}

std::vector<int> AssetReader::AsInts() const {
  Expect(value_->is_array(), "an array");
  std::vector<int> out;
  for (size_t i = 0; i < value_->size(); ++i) {
    // Each element gets its own indexed path, so a bad third entry of "waves" is reported as
    // "waves[2]".
    out.push_back(AssetReader(doc_, &(*value_)[i], path_ + "[" + std::to_string(i) + "]").AsInt());
  }
  return out;
}

size_t AssetReader::Size() const {
  // The library gives size 1 for a plain number or string and 0 for null, so without this check
  // those would pass as collections.
  Expect(value_->is_array() || value_->is_object(), "an array or an object");
  return value_->size();
}

int AssetReader::Int(const char* field) const {
  return Child(field).AsInt();
}
float AssetReader::Float(const char* field) const {
  return Child(field).AsFloat();
}
bool AssetReader::Bool(const char* field) const {
  return Child(field).AsBool();
}
std::string AssetReader::String(const char* field) const {
  return Child(field).AsString();
}
std::vector<int> AssetReader::Ints(const char* field) const {
  return Child(field).AsInts();
}

std::vector<float> AssetReader::Floats(const char* field) const {
  std::vector<float> out;
  for (const AssetReader& item : Items(field)) {
    out.push_back(item.AsFloat());
  }
  return out;
}

std::vector<std::string> AssetReader::Strings(const char* field) const {
  std::vector<std::string> out;
  for (const AssetReader& item : Items(field)) {
    out.push_back(item.AsString());
  }
  return out;
}

AssetReader AssetReader::Object(const char* field) const {
  AssetReader child = Child(field);
  // Checked now, so a wrong kind is reported even if the caller never reads a member.
  child.ExpectObject();
  return child;
}

std::vector<AssetReader> AssetReader::Items(const char* field) const {
  const AssetReader array = Child(field);
  array.Expect(array.value_->is_array(), "an array");
  std::vector<AssetReader> out;
  for (size_t i = 0; i < array.value_->size(); ++i) {
    out.push_back(
        AssetReader(doc_, &(*array.value_)[i], array.path_ + "[" + std::to_string(i) + "]"));
  }
  return out;
}

// The fallback covers an absent field only. An explicit null counts as present and throws as a
// mistyped value, as in the other fallback overloads.
int AssetReader::Int(const char* field, int fallback) const {
  return Has(field) ? Int(field) : fallback;
}
float AssetReader::Float(const char* field, float fallback) const {
  return Has(field) ? Float(field) : fallback;
}
bool AssetReader::Bool(const char* field, bool fallback) const {
  return Has(field) ? Bool(field) : fallback;
}
std::string AssetReader::String(const char* field, std::string fallback) const {
  return Has(field) ? String(field) : fallback;
}

std::vector<std::string> AssetReader::Keys() const {
  ExpectObject();
  std::vector<std::string> keys;
  for (const auto& item : value_->items()) {
    keys.push_back(item.key());
  }
  return keys;
}

void AssetReader::AllowOnly(std::initializer_list<std::string_view> fields) const {
  ExpectObject();
  for (const auto& item : value_->items()) {
    // Names match exactly, case included, and the first stray member in file order is the one
    // reported.
    if (std::find(fields.begin(), fields.end(), item.key()) == fields.end()) {
      const std::string path = path_.empty() ? item.key() : path_ + "." + item.key();
      AssetReader(doc_, value_, path).Fail("unknown field");
    }
  }
}

std::vector<fs::path> ListJsonFiles(const fs::path& folder) {
  std::error_code ec;
  // The error_code form does not throw on a missing path, so the caller gets a ContentError
  // instead of a filesystem exception.
  if (!fs::is_directory(folder, ec)) {
    throw ContentError(folder.string() + ": not a folder");
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    // The extension match is case-sensitive, so "a.JSON" is left out.
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
      files.push_back(entry.path());
    }
  }
  if (ec) {
    throw ContentError(folder.string() + ": cannot list the folder: " + ec.message());
  }
  // Directory iteration has no set order, so sorting keeps the load order the same everywhere.
  // Names compare as text: "10.json" comes before "2.json".
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

}  // namespace tb
