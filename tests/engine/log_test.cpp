// Log: level prefixes on stderr, the capture sink and quiet mode.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include "tests/engine/log_capture.h"

namespace tb {
namespace {

// Checks where log lines go: to a capture while one lives, to stderr with a level prefix
// afterwards, and in quiet mode only the errors get through.
TEST(Log, SinkReceivesLevelAndTextThenNullRestoresStderr) {
  {
    LogCapture capture;
    Log::Info("loaded 11 games");
    Log::Error("missing template \"Wheel\"");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "loaded 11 games");
    EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[1].text, "missing template \"Wheel\"");
  }
  // The scope above has closed, so the capture's destructor has already set the null sink.
  testing::internal::CaptureStderr();
  Log::Info("a");
  Log::Error("b");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] a\n[error] b\n");
}

TEST(Log, QuietSilencesInfoButNotErrors) {
  Log::Quiet(true);
  testing::internal::CaptureStderr();
  Log::Info("chatter");
  Log::Error("problem");
  const std::string out = testing::internal::GetCapturedStderr();
  // Quiet mode outlasts the test body, so it is switched off before the check.
  Log::Quiet(false);
  EXPECT_EQ(out, "[error] problem\n");
}

}  // namespace
}  // namespace tb
