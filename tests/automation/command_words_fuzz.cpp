// Fuzz target for the automation command line: splitting a line into words and reading numbers
// from them never fails in any way but a refusal that says why.
#include "engine/automation/command_words.h"
#include "tests/fuzz/fuzz_target.h"

TB_FUZZ_TARGET(command_words) {
  std::vector<std::string> words;
  std::string error;
  if (!tb::SplitCommandWords(tb::fuzz::AsText(data, size), words, &error)) {
    if (error.empty())
      __builtin_trap();  // a refusal always says why
    return 0;
  }
  for (const std::string& w : words) {
    double number = 0;
    int whole = 0;
    (void)tb::ParseNumberWord(w, number);
    (void)tb::ParseIntWord(w, whole);
  }
  return 0;
}
