// Splitting an automation command line into words, and reading numbers from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tb {

// Words are separated by spaces or tabs. A word in double quotes may hold spaces; inside it a
// backslash escapes a quote or a backslash. False (with the reason) for an unterminated quote.
bool SplitCommandWords(std::string_view line, std::vector<std::string>& words, std::string* error);

// The whole word must be a finite decimal number.
bool ParseNumberWord(const std::string& word, double& out);
// The whole word must be a whole number that fits an int.
bool ParseIntWord(const std::string& word, int& out);

// Text in double quotes for messages, whatever it holds.
std::string QuotedText(const std::string& text);

}  // namespace tb
