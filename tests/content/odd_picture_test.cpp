// Making a pair's odd picture by editing one named part of the normal picture's SVG text.
#include "content/difference/odd_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace tb {
namespace {

// A picture with a plain part, a part that is a group holding a group, a part drawn twice under
// one name, a part kept in <defs> and a stroke in the colour a recolour looks for.
const std::string kPicture =
    R"(<svg width="100" height="100"><defs><circle id="star" r="4"/><path id="hid" d="M0 0"/>)"
    R"(</defs><rect id="hat" x="1" fill="#E2574C"/>)"
    R"(<g id="face"><g><circle r="2" fill="#e2574c"/></g><path stroke="#E2574C"/></g>)"
    R"(<rect id="twin"/><rect id="twin"/></svg>)";

PartChange Change(PartChange::Kind kind, const std::string& part) {
  PartChange c;
  c.kind = kind;
  c.part = part;
  return c;
}

TEST(OddPicture, EachKindOfChangeEditsOnlyItsPart) {
  using K = PartChange::Kind;
  PartChange recolour = Change(K::Recolour, "face");
  recolour.from = "#E2574C";
  recolour.to = "#4DA3E0";
  PartChange move = Change(K::Move, "hat");
  move.dx = 12.5f;
  move.dy = -3;
  PartChange swap = Change(K::Swap, "hat");
  swap.with = "star";
  struct Case {
    PartChange change;
    std::string from, to;  // the text the change replaces, and what it becomes
  };
  const Case cases[] = {
      {Change(K::Remove, "hat"), R"(<rect id="hat" x="1" fill="#E2574C"/>)", ""},
      // A group ends at its own end tag, past the group it holds.
      {Change(K::Remove, "face"),
       R"(<g id="face"><g><circle r="2" fill="#e2574c"/></g><path stroke="#E2574C"/></g>)", ""},
      // Fills and strokes of that colour, in any case, and only inside the part: the hat keeps
      // its red.
      {recolour, R"(<circle r="2" fill="#e2574c"/></g><path stroke="#E2574C"/>)",
       R"(<circle r="2" fill="#4DA3E0"/></g><path stroke="#4DA3E0"/>)"},
      {move, R"(<rect id="hat" x="1" fill="#E2574C"/>)",
       R"svg(<g transform="translate(12.5 -3)"><rect id="hat" x="1" fill="#E2574C"/></g>)svg"},
      {swap, R"(<rect id="hat" x="1" fill="#E2574C"/>)", R"(<circle id="star" r="4"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    std::string error;
    const std::string odd = ApplyPartChange(kPicture, c.change, error);
    ASSERT_TRUE(error.empty()) << error;
    std::string expected = kPicture;
    expected.replace(expected.find(c.from), c.from.size(), c.to);
    EXPECT_EQ(odd, expected);
  }
}

TEST(OddPicture, AChangeThatCannotBeMadeSaysWhy) {
  using K = PartChange::Kind;
  PartChange noColour = Change(K::Recolour, "hat");
  noColour.from = "#123456";
  noColour.to = "#FFFFFF";
  PartChange swapMissing = Change(K::Swap, "hat");
  swapMissing.with = "moon";
  PartChange swapShown = Change(K::Swap, "hat");
  swapShown.with = "face";  // drawn in the normal picture too
  struct Case {
    PartChange change;
    const char* mentions;
  };
  const Case cases[] = {
      {Change(K::Remove, "cap"), "no part \"cap\""},
      {Change(K::Remove, "ha"), "no part \"ha\""},  // not a prefix of "hat"
      {Change(K::Remove, "twin"), "two parts"},
      {Change(K::Remove, "hid"), "<defs>"},
      {noColour, "#123456"},
      {swapMissing, "moon"},
      {swapShown, "not in <defs>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    std::string error;
    EXPECT_EQ(ApplyPartChange(kPicture, c.change, error), "");
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tb
