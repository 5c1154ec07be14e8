// Json: exact compact text in declaration order, member-by-member overwrite, and all-or-nothing
// rejection of bad text.
#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tb {
namespace {

// Checks the JSON writer and the overwriting reader on records that name their members through
// TB_JSON_FIELDS. Save nests the two smaller records, directly and in an array, so one value
// exercises numbers, strings, arrays and objects together. The tests compare exact text, partial
// overwrites, rejected input and a full round trip. The equality operators let them compare whole
// records, which is how an unwanted change to any member shows up.
struct DifCounts {
  int relaxCount = 0;
  int hardCount = 0;
  int impossibleCount = 0;
  TB_JSON_FIELDS(DifCounts, relaxCount, hardCount, impossibleCount)
};

struct Light {
  std::string color = "white";
  bool on = false;
  TB_JSON_FIELDS(Light, color, on)
};

// Field order differs from alphabetical on purpose, and covers every supported kind.
struct Save {
  // The defaults are mostly not zero or empty, so a member wrongly reset by a load differs from
  // one left alone.
  std::string name = "player";
  float volume = 0.5f;
  double ratio = 0.25;
  bool muted = false;
  std::vector<int> wins{1, 2};
  std::vector<std::string> tags;
  DifCounts counts;
  std::vector<Light> lights;
  TB_JSON_FIELDS(Save, name, volume, ratio, muted, wins, tags, counts, lights)
};

bool operator==(const DifCounts& a, const DifCounts& b) {
  return a.relaxCount == b.relaxCount && a.hardCount == b.hardCount &&
         a.impossibleCount == b.impossibleCount;
}
bool operator==(const Light& a, const Light& b) {
  return a.color == b.color && a.on == b.on;
}
// Floating-point members are compared exactly, without tolerance, so the round trip must restore
// the very same values.
bool operator==(const Save& a, const Save& b) {
  return a.name == b.name && a.volume == b.volume && a.ratio == b.ratio && a.muted == b.muted &&
         a.wins == b.wins && a.tags == b.tags && a.counts == b.counts && a.lights == b.lights;
}

TEST(Json, ToJsonIsCompactInDeclarationOrder) {
  EXPECT_EQ(Json::ToJson(DifCounts{1, 0, 2}),
            R"({"relaxCount":1,"hardCount":0,"impossibleCount":2})");
  Save save;
  // 0.1f is not exactly 0.1; widened to double it would print as about 0.10000000149, so the
  // expected 0.1 requires the text to be made at float precision.
  save.volume = 0.1f;
  // The two bytes are the UTF-8 form of é, expected unescaped in the output, whereas the quote
  // gets a backslash.
  save.tags = {"a\"b", "\xC3\xA9"};
  save.lights = {{"green", true}};
  EXPECT_EQ(Json::ToJson(save),
            R"({"name":"player","volume":0.1,"ratio":0.25,"muted":false,"wins":[1,2],)"
            R"("tags":["a\"b","é"],"counts":{"relaxCount":0,"hardCount":0,"impossibleCount":0},)"
            R"("lights":[{"color":"green","on":true}]})");
}

TEST(Json, OverwriteChangesOnlyMembersPresentAndIgnoresUnknownOnes) {
  DifCounts counts{1, 0, 2};
  std::string error;
  ASSERT_TRUE(Json::FromJsonOverwrite(R"({"hardCount":3,"bonus":9})", counts, &error)) << error;
  EXPECT_EQ(counts, (DifCounts{1, 3, 2}));

  // Nested records overwrite member by member too; arrays are replaced whole.
  Save save;
  save.counts = {4, 5, 6};
  // counts names one member only, so 4 and 5 stay while 6 becomes 7. ratio is a double but accepts
  // the integer 3.
  ASSERT_TRUE(Json::FromJsonOverwrite(R"({"counts":{"impossibleCount":7},"wins":[],"ratio":3})",
                                      save, &error))
      << error;
  EXPECT_EQ(save.counts, (DifCounts{4, 5, 7}));
  EXPECT_TRUE(save.wins.empty());
  EXPECT_EQ(save.ratio, 3.0);
  EXPECT_EQ(save.name, "player");
}

TEST(Json, BadTextChangesNothingAndReportsWhy) {
  struct Case {
    const char* text;
    const char* errorHas;
  };
  // 4294967296 is 2 to the power 32: cut down to 32 bits it would silently become 0, so it has to
  // be refused as out of range.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"", "not valid JSON"},
      {"[]", "top level: expected an object, found an array"},
      {"null", "top level: expected an object, found null"},
      {R"({"hardCount":"x"})", "field \"hardCount\": expected an integer, found a string"},
      // Valid members before the bad one must not be applied either.
      {R"({"relaxCount":9,"hardCount":1.5})", "field \"hardCount\": expected an integer"},
      {R"({"relaxCount":9,"impossibleCount":4294967296})",
       "\"impossibleCount\": number out of range"},
      {R"({"relaxCount":true})", "expected an integer, found a boolean"},
  };
  for (const Case& c : cases) {
    DifCounts counts{1, 0, 2};
    std::string error;
    EXPECT_FALSE(Json::FromJsonOverwrite(c.text, counts, &error)) << c.text;
    EXPECT_EQ(counts, (DifCounts{1, 0, 2})) << c.text;
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.text << " gave: " << error;
  }

  // The first two cases put a valid value ahead of the bad one, at the top level or inside the
  // array, to show that nothing is applied early. 1e300 fits a double but not a float, whose
  // largest value is about 3.4e38.
  const Case nested[] = {
      {R"({"name":"x","lights":[{"on":true},{"on":1}]})",
       "field \"lights[1].on\": expected a boolean, found an integer"},
      {R"({"muted":true,"counts":{"hardCount":[]}})",
       "field \"counts.hardCount\": expected an integer"},
      {R"({"tags":["a",2]})", "field \"tags[1]\": expected a string, found an integer"},
      {R"({"volume":"loud"})", "field \"volume\": expected a number, found a string"},
      {R"({"volume":1e300})", "field \"volume\": number out of range"},
  };
  for (const Case& c : nested) {
    Save save;
    std::string error;
    EXPECT_FALSE(Json::FromJsonOverwrite(c.text, save, &error)) << c.text;
    // The record started from its defaults, so a fresh Save is the unchanged state.
    EXPECT_EQ(save, Save{}) << c.text;
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(Json, RoundTripRestoresEveryField) {
  Save save;
  save.name = "line\nbreak";
  save.volume = 0.3f;
  save.ratio = -1e-7;
  save.muted = true;
  // 2147483647 is the largest 32-bit int and must pass the range check.
  save.wins = {-3, 0, 2147483647};
  save.tags = {"", "x"};
  save.counts = {1, 2, 3};
  save.lights = {{"red", false}, {"green", true}};
  const std::string text = Json::ToJson(save);
  Save loaded;
  // Four entries against the saved three: a reader that merged arrays instead of replacing them
  // would leave a 9 at the end.
  loaded.wins = {9, 9, 9, 9};
  std::string error;
  ASSERT_TRUE(Json::FromJsonOverwrite(text, loaded, &error)) << error;
  EXPECT_EQ(loaded, save);
  // Saving the loaded record again gives identical text, so repeated saves do not drift.
  EXPECT_EQ(Json::ToJson(loaded), text);
}

}  // namespace
}  // namespace tb
