// Json: the non-template parts of the record serialiser (parsing, float text, error messages).
#include "engine/core/json.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tb::json_detail {

// Returns a double because nlohmann writes doubles in their shortest round-trip form. Widening
// 0.1f directly would be written as 0.10000000149011612; here "%.6g" gives "0.1", which strtof
// reads back as 0.1f, so the double 0.1 is returned. NaN equals nothing, so it runs through all
// four precisions.
double FloatForText(float value) {
  // Try increasing precision until the text reads back as the same float (9 digits always do).
  char buffer[32];
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) {
      break;
    }
  }
  return std::strtod(buffer, nullptr);
}

std::string TypeName(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
      return "null";
    case nlohmann::ordered_json::value_t::boolean:
      return "a boolean";
    // nlohmann keeps signed and unsigned integers as separate types; a reader of the message sees
    // one kind.
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::ordered_json::value_t::number_float:
      return "a number";
    case nlohmann::ordered_json::value_t::string:
      return "a string";
    case nlohmann::ordered_json::value_t::array:
      return "an array";
    case nlohmann::ordered_json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

// An empty parent means the top-level record, so its fields get no leading dot: "a", then "a.b".
std::string JoinPath(const std::string& parent, const char* name) {
  return parent.empty() ? std::string(name) : parent + "." + name;
}

std::string IndexPath(const std::string& parent, size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

std::string Dump(const nlohmann::ordered_json& value) {
  // Replacing bad UTF-8 rather than throwing keeps serialisation total.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A parse that throws does so before the assignment, so out keeps its old value.
bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string* error) {
  try {
    out = nlohmann::ordered_json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::ordered_json::exception& e) {
    if (error) {
      *error = std::string("not valid JSON: ") + WithoutPrefix(e.what());
    }
    return false;
  }
}

const char* WithoutPrefix(const char* what) {
  // nlohmann prefixes "[json.exception.parse_error.101] ", which means nothing to a reader.
  const char* end = std::strchr(what, ']');
  // The result points into what, so it lives only as long as the exception; Parse copies it into a
  // string at once.
  return what[0] == '[' && end && end[1] == ' ' ? end + 2 : what;
}

// Returns false whether or not error is null, so ReadValue can report and fail in one return
// statement.
bool OutOfRange(std::string* error, const std::string& path) {
  if (error) {
    *error = "field \"" + path + "\": number out of range";
  }
  return false;
}

bool Fail(std::string* error, const std::string& path, const char* expected,
          const nlohmann::ordered_json& found) {
  if (error) {
    // A typical message is: field "a[2].b": expected an integer, found a string.
    const std::string where = path.empty() ? "top level" : "field \"" + path + "\"";
    *error = where + ": expected " + expected + ", found " + TypeName(found);
  }
  return false;
}

}  // namespace tb::json_detail
