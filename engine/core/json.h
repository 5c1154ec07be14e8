// Json: compact serialisation of plain records in declaration order, and overwrite-from-text that
// changes a record only when the whole text is valid. Records list their fields with
// TB_JSON_FIELDS (json_fields.h, which a record's header includes alone).
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace tb {

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

// Shortest decimal that reads back as the same float, so 0.1f is written "0.1".
double FloatForText(float value);
std::string TypeName(const nlohmann::ordered_json& value);
std::string JoinPath(const std::string& parent, const char* name);
std::string IndexPath(const std::string& parent, size_t index);
std::string Dump(const nlohmann::ordered_json& value);
bool Parse(std::string_view text, nlohmann::ordered_json& out, std::string* error);
bool Fail(std::string* error, const std::string& path, const char* expected,
          const nlohmann::ordered_json& found);
bool OutOfRange(std::string* error, const std::string& path);
// Strips nlohmann's "[json.exception.x.n] " tag from an exception message.
const char* WithoutPrefix(const char* what);

template <class T>
nlohmann::ordered_json ToValue(const T& value);

template <class T>
bool ReadValue(const nlohmann::ordered_json& json, T& out, const std::string& path,
               std::string* error);

template <JsonRecord T>
nlohmann::ordered_json RecordToValue(const T& record) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  std::apply(
      [&](const auto&... field) { ((object[field.name] = ToValue(record.*field.member)), ...); },
      T::TbJsonFields());
  return object;
}

template <JsonRecord T>
bool ReadRecord(const nlohmann::ordered_json& json, T& record, const std::string& path,
                std::string* error) {
  if (!json.is_object()) {
    return Fail(error, path, "an object", json);
  }
  return std::apply(
      [&](const auto&... field) {
        auto readOne = [&](const auto& f) {
          const auto it = json.find(f.name);
          return it == json.end() ||
                 ReadValue(*it, record.*f.member, JoinPath(path, f.name), error);
        };
        return (readOne(field) && ...);
      },
      T::TbJsonFields());
}

template <class T>
nlohmann::ordered_json ToValue(const T& value) {
  if constexpr (JsonRecord<T>) {
    return RecordToValue(value);
  } else if constexpr (IsVector<T>::value) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& item : value) {
      array.push_back(ToValue(item));
    }
    return array;
  } else if constexpr (std::same_as<T, float>) {
    return FloatForText(value);
  } else if constexpr (std::same_as<T, bool> || JsonInteger<T> || std::floating_point<T> ||
                       std::same_as<T, std::string>) {
    return value;
  } else {
    static_assert(sizeof(T) == 0, "type not supported by tb::Json");
  }
}

template <class T>
bool ReadValue(const nlohmann::ordered_json& json, T& out, const std::string& path,
               std::string* error) {
  if constexpr (JsonRecord<T>) {
    return ReadRecord(json, out, path, error);
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) {
      return Fail(error, path, "an array", json);
    }
    T items;
    items.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      // Records in an array start from their defaults and take the members the text gives.
      typename T::value_type item{};
      if (!ReadValue(json[i], item, IndexPath(path, i), error)) {
        return false;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (std::same_as<T, bool>) {
    if (!json.is_boolean()) {
      return Fail(error, path, "a boolean", json);
    }
    out = json.get<bool>();
    return true;
  } else if constexpr (JsonInteger<T>) {
    using Limits = std::numeric_limits<T>;
    bool fits = false;
    if (json.is_number_unsigned()) {
      fits = json.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
    } else if (json.is_number_integer()) {
      const int64_t v = json.get<int64_t>();
      // Written out rather than std::cmp_* so the web toolchain's libc++ builds it.
      if constexpr (std::is_signed_v<T>) {
        fits = v >= static_cast<int64_t>(Limits::min()) && v <= static_cast<int64_t>(Limits::max());
      } else {
        fits = v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max());
      }
    } else {
      return Fail(error, path, "an integer", json);
    }
    if (!fits) {
      return OutOfRange(error, path);
    }
    out = json.get<T>();
    return true;
  } else if constexpr (std::floating_point<T>) {
    if (!json.is_number()) {
      return Fail(error, path, "a number", json);
    }
    const double v = json.get<double>();
    if (v > static_cast<double>(std::numeric_limits<T>::max()) ||
        v < static_cast<double>(std::numeric_limits<T>::lowest())) {
      return OutOfRange(error, path);
    }
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::same_as<T, std::string>) {
    if (!json.is_string()) {
      return Fail(error, path, "a string", json);
    }
    out = json.get<std::string>();
    return true;
  } else {
    static_assert(sizeof(T) == 0, "type not supported by tb::Json");
  }
}

}  // namespace json_detail

class Json {
 public:
  // `{"a":1,"b":[true]}`: no whitespace, members in declaration order.
  template <JsonRecord T>
  static std::string ToJson(const T& record) {
    return json_detail::Dump(json_detail::RecordToValue(record));
  }

  // Members present in `text` overwrite the record's; absent ones keep their value and unknown ones
  // are ignored. Malformed text, a non-object or a mistyped member leaves the record untouched and
  // returns false with the reason in `error`.
  template <JsonRecord T>
  static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
    nlohmann::ordered_json json;
    if (!json_detail::Parse(text, json, error)) {
      return false;
    }
    T staged = record;
    if (!json_detail::ReadRecord(json, staged, "", error)) {
      return false;
    }
    record = std::move(staged);
    return true;
  }
};

}  // namespace tb
