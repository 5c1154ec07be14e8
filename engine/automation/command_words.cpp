// Word splitting and number reading for automation commands.
#include "engine/automation/command_words.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace tb {

// Turns one command line into words, reads numbers out of words, and quotes text for messages. The
// splitter scans left to right, dropping quotes and escapes; on failure the list still holds the
// words finished before the bad one. The number readers accept a word whole or not at all, and
// write their output only on success.
bool SplitCommandWords(std::string_view line, std::vector<std::string>& words, std::string* error) {
  words.clear();
  size_t i = 0;
  const size_t n = line.size();
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < n) {
    while (i < n && isSpace(line[i]))
      ++i;
    if (i >= n)
      break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Any other backslash stays as typed: "a\"b" yields a"b, while "a\nb" keeps both the
        // backslash and the n.
        if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\'))
          c = line[i++];
        word.push_back(c);
      }
      if (!closed) {
        if (error)
          *error = "unterminated quote";
        return false;
      }
      if (i < n && !isSpace(line[i])) {
        if (error)
          *error = "a closing quote must end its word";
        return false;
      }
    } else {
      // Quotes open a word only at its start; here they are ordinary characters.
      while (i < n && !isSpace(line[i]))
        word.push_back(line[i++]);
    }
    words.push_back(std::move(word));
  }
  return true;
}

bool ParseNumberWord(const std::string& word, double& out) {
  if (word.empty())
    return false;
  const char* begin = word.c_str();
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(begin, &end);
  // Stopping early means trailing text, as in 12px.
  if (end != begin + word.size() || errno == ERANGE || !std::isfinite(v))
    return false;
  // strtod also reads hex and "inf"; commands take plain decimals only.
  for (char c : word)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return false;
  out = v;
  return true;
}

bool ParseIntWord(const std::string& word, int& out) {
  if (word.empty())
    return false;
  const char* begin = word.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  // A long can be wider than an int, so ERANGE alone would let 3000000000 through.
  if (end != begin + word.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    return false;
  out = static_cast<int>(v);
  return true;
}

// Escapes just what SplitCommandWords unescapes, so the result splits back into the same single
// word.
std::string QuotedText(const std::string& word) {
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\')
      quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

}  // namespace tb
