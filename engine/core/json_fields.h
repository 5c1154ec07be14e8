// Record field lists for Json (json.h): TB_JSON_FIELDS inside a record names its fields in the
// order they are written. Apart from json.h so a record's header needs no JSON library.
#pragma once

#include <tuple>

namespace tb {

namespace json_detail {

template <class T, class M>
struct Field {
  const char* name;
  M T::*member;
};

// A function rather than CTAD: aggregate deduction is missing from the web toolchain's clang.
template <class T, class M>
constexpr Field<T, M> MakeField(const char* name, M T::*member) {
  return {name, member};
}

}  // namespace json_detail

// A record whose fields were declared with TB_JSON_FIELDS.
template <class T>
concept JsonRecord = requires {
  T::TbJsonFields();
};

}  // namespace tb

// Field list machinery: TB_JSON_FIELDS(Type, a, b, c) expands to one MakeField per name.
#define TB_JSON_FIELD_(Type, name) ::tb::json_detail::MakeField(#name, &Type::name)
#define TB_JSON_F1_(T, a) TB_JSON_FIELD_(T, a)
#define TB_JSON_F2_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F1_(T, __VA_ARGS__)
#define TB_JSON_F3_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F2_(T, __VA_ARGS__)
#define TB_JSON_F4_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F3_(T, __VA_ARGS__)
#define TB_JSON_F5_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F4_(T, __VA_ARGS__)
#define TB_JSON_F6_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F5_(T, __VA_ARGS__)
#define TB_JSON_F7_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F6_(T, __VA_ARGS__)
#define TB_JSON_F8_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F7_(T, __VA_ARGS__)
#define TB_JSON_F9_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F8_(T, __VA_ARGS__)
#define TB_JSON_F10_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F9_(T, __VA_ARGS__)
#define TB_JSON_F11_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F10_(T, __VA_ARGS__)
#define TB_JSON_F12_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F11_(T, __VA_ARGS__)
#define TB_JSON_F13_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F12_(T, __VA_ARGS__)
#define TB_JSON_F14_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F13_(T, __VA_ARGS__)
#define TB_JSON_F15_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F14_(T, __VA_ARGS__)
#define TB_JSON_F16_(T, a, ...) TB_JSON_FIELD_(T, a), TB_JSON_F15_(T, __VA_ARGS__)
#define TB_JSON_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, NAME, \
                      ...)                                                                         \
  NAME
#define TB_JSON_FOR_EACH_(T, ...)                                                                  \
  TB_JSON_PICK_(__VA_ARGS__, TB_JSON_F16_, TB_JSON_F15_, TB_JSON_F14_, TB_JSON_F13_, TB_JSON_F12_, \
                TB_JSON_F11_, TB_JSON_F10_, TB_JSON_F9_, TB_JSON_F8_, TB_JSON_F7_, TB_JSON_F6_,    \
                TB_JSON_F5_, TB_JSON_F4_, TB_JSON_F3_, TB_JSON_F2_, TB_JSON_F1_)                   \
  (T, __VA_ARGS__)

// Inside a record: TB_JSON_FIELDS(DifCounts, relaxCount, hardCount) lists up to 16 fields, in the
// order they are written.
#define TB_JSON_FIELDS(Type, ...)                                 \
  static constexpr auto TbJsonFields() {                          \
    return std::make_tuple(TB_JSON_FOR_EACH_(Type, __VA_ARGS__)); \
  }
