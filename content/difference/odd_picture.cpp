// Editing one part of a picture's SVG text.
#include "content/difference/odd_picture.h"

#include <cctype>
#include <cstdio>

namespace tb {

namespace {

// Makes an odd picture by cutting one element out of the SVG text and putting a replacement in the
// gap. ApplyPartChange drives it: FindElement turns an id into a Span of offsets, InDefs tells
// whether that span is undrawn, and Recoloured or Number helps build the new text. The work is on
// plain text with no XML tree, so everything outside the span keeps its exact characters. Spans
// are offsets into the unedited `svg`, and stay valid because the edited picture is built as a new
// string.
struct Span {
  size_t begin = std::string::npos, end = std::string::npos;  // [begin, end)
  bool Found() const { return begin != std::string::npos; }
};

// The whole element whose id is `id`: its start tag up to its end tag (or a self-closed tag),
// counting nested elements of the same name. Not found when absent; `twice` when two elements
// carry the id.
Span FindElement(const std::string& svg, const std::string& id, bool& twice) {
  // The leading space keeps the search from matching the tail of a longer attribute name such as
  // "data-id", and the quotes keep "eye" from matching "eye2".
  const std::string attr = " id=\"" + id + "\"";
  const size_t at = svg.find(attr);
  twice = at != std::string::npos && svg.find(attr, at + attr.size()) != std::string::npos;
  if (at == std::string::npos)
    return {};
  const size_t open = svg.rfind('<', at);
  const size_t close = svg.find('>', at);
  if (open == std::string::npos || close == std::string::npos)
    return {};
  // A self-closed tag is the whole element, so there is no end tag to look for.
  if (svg[close - 1] == '/')
    return {open, close + 1};
  size_t nameEnd = open + 1;
  while (nameEnd < svg.size() && !std::isspace(static_cast<unsigned char>(svg[nameEnd])) &&
         svg[nameEnd] != '>')
    ++nameEnd;
  const std::string name = svg.substr(open + 1, nameEnd - open - 1);
  // The element's own start tag counts as 1. In <g id="a"><g/><g></g></g> the depth goes 1, 1, 2,
  // 1, 0, and `pos` ends just past the last tag.
  int depth = 1;
  size_t pos = close + 1;
  while (depth > 0) {
    const size_t next = svg.find('<', pos);
    // An element that is never closed comes back as not found, so the caller reports the part as
    // missing.
    if (next == std::string::npos)
      return {};
    const size_t end = svg.find('>', next);
    if (end == std::string::npos)
      return {};
    const std::string tag = svg.substr(next + 1, end - next - 1);
    const bool closing = !tag.empty() && tag[0] == '/';
    // The search for the name's end starts at 1 to step over the slash that opens an end tag: "/g"
    // and "g/" both give "g".
    const std::string tagName =
        tag.substr(closing ? 1 : 0, tag.find_first_of(" \t\r\n/", 1) - (closing ? 1 : 0));
    if (tagName == name) {
      if (closing)
        --depth;
      else if (tag.back() != '/')
        ++depth;
    }
    pos = end + 1;
  }
  return {open, pos};
}

// Whether [span) lies inside a <defs> element, where nothing is drawn.
bool InDefs(const std::string& svg, const Span& span) {
  // Looks at the nearest <defs at or before the span; the span is inside when that element's end
  // tag comes after the span begins.
  const size_t open = svg.rfind("<defs", span.begin);
  if (open == std::string::npos)
    return false;
  const size_t close = svg.find("</defs>", open);
  return close != std::string::npos && close > span.begin;
}

// Compares without regard to case, so "#FFCC00" in the picture matches "#ffcc00" in the change.
bool SameColour(const std::string& text, size_t at, const std::string& colour) {
  if (text.size() < at + colour.size())
    return false;
  for (size_t i = 0; i < colour.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) !=
        std::tolower(static_cast<unsigned char>(colour[i])))
      return false;
  return true;
}

std::string Recoloured(std::string part, const std::string& from, const std::string& to,
                       int& count) {
  // Matching the quotes as well means the whole attribute value must be the colour: "#fff" does
  // not match the start of "#ffffff".
  const std::string quoted = "\"" + from + "\"";
  for (size_t at = part.find('"'); at != std::string::npos; at = part.find('"', at + 1)) {
    if (SameColour(part, at, quoted)) {
      part.replace(at + 1, from.size(), to);
      ++count;
      // Moves to the value's closing quote, so the search goes on after the new colour even when
      // its length differs from the old one.
      at += to.size() + 1;
    }
  }
  return part;
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

}  // namespace

std::string ApplyPartChange(const std::string& svg, const PartChange& change, std::string& error) {
  bool twice = false;
  const Span part = FindElement(svg, change.part, twice);
  if (!part.Found()) {
    error = "the picture has no part \"" + change.part + "\"";
    return {};
  }
  if (twice) {
    error = "two parts of the picture are named \"" + change.part + "\"";
    return {};
  }
  if (InDefs(svg, part)) {
    error = "the part \"" + change.part + "\" is in <defs>, where it is never drawn";
    return {};
  }
  const std::string element = svg.substr(part.begin, part.end - part.begin);
  std::string replacement;
  switch (change.kind) {
    // The replacement stays empty, so joining the text on either side drops the element.
    case PartChange::Kind::Remove:
      break;
    case PartChange::Kind::Recolour: {
      int count = 0;
      replacement = Recoloured(element, change.from, change.to, count);
      if (count == 0) {
        error = "the part \"" + change.part + "\" has no fill or stroke " + change.from;
        return {};
      }
      break;
    }
    case PartChange::Kind::Move:
      // The wrapper leaves any transform the element already has in force inside it, so the step
      // is measured in the axes of the element's parent.
      replacement = "<g transform=\"translate(" + Number(change.dx) + " " + Number(change.dy) +
                    ")\">" + element + "</g>";
      break;
    case PartChange::Kind::Swap: {
      bool withTwice = false;
      const Span with = FindElement(svg, change.with, withTwice);
      if (!with.Found() || withTwice) {
        error = "the picture has " + std::string(withTwice ? "two parts" : "no part") +
                " named \"" + change.with + "\" to swap in";
        return {};
      }
      if (!InDefs(svg, with)) {
        error = "the part \"" + change.with +
                "\" to swap in is not in <defs>: the normal picture would show it too";
        return {};
      }
      // A copy takes the part's place; the definition in <defs> stays where it was.
      replacement = svg.substr(with.begin, with.end - with.begin);
      break;
    }
  }
  return svg.substr(0, part.begin) + replacement + svg.substr(part.end);
}

}  // namespace tb
