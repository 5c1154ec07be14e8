// Fuzz targets: one function per kind of outside input (a saved file, a content file, a command
// line). The same source builds two ways: into the regular test binary, where every kept input
// of every target is replayed under the sanitizers, and (the fuzz preset, with clang) into one
// libFuzzer executable per target, tests/fuzz/fuzz_main.cpp choosing it by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tb::fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

// Every target linked into this binary, by name (its corpus folder is tests/fuzz/corpus/<name>).
std::map<std::string, Target>& Targets();
bool Register(const char* name, Target target);

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tb::fuzz

// TB_FUZZ_TARGET(name) { ...body using data and size... }
// The body returns 0; an input it cannot cope with must crash, trip a sanitizer or throw
// something other than what the input's own checks throw.
#define TB_FUZZ_TARGET(name)                                   \
  static int TbFuzz_##name(const uint8_t* data, size_t size);  \
  [[maybe_unused]] static const bool tbFuzzRegistered_##name = \
      ::tb::fuzz::Register(#name, TbFuzz_##name);              \
  static int TbFuzz_##name(const uint8_t* data, size_t size)
