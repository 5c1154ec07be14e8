// Shared body of the content-loader fuzz targets: the input is a content file's text. A loader
// may refuse it only with a ContentError naming the problem; whatever it accepts must then be
// safe to use, which `use` checks by doing what the game does with it.
#pragma once

#include "engine/core/data_asset.h"
#include "tests/fuzz/fuzz_target.h"

namespace tb::fuzz {

template <class Parse, class Use>
int FuzzContent(const uint8_t* data, size_t size, Parse parse, Use use) {
  std::string_view text = AsText(data, size);
  try {
    auto value = parse(AssetReader::FromText(text, "fuzz.json"));
    use(value);
  } catch (const ContentError&) {
    // A clear refusal is the right answer to bad content.
  }
  return 0;
}

}  // namespace tb::fuzz
