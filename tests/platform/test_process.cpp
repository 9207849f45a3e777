/*
 * Checks that starting a program answers true or false without an exception: unknown or empty
 * names, paths and a leading dash give false, and a recording starter notes the names it is asked
 * for.
 */
#include <gtest/gtest.h>

#include "platform/process.h"

namespace deriza {
namespace {

TEST(ProgramStart, AProgramThatDoesNotExistIsReportedNotThrown) {
  SystemProgramStarter starter;
  EXPECT_FALSE(starter.Start("deriza-no-such-program-xyz"));
  EXPECT_FALSE(starter.Start(""));
}

TEST(ProgramStart, OnlyBareNamesStart) {
  SystemProgramStarter starter;
  EXPECT_FALSE(starter.Start("/bin/true"));
  EXPECT_FALSE(starter.Start("../true"));
  EXPECT_FALSE(starter.Start("-c"));
}

TEST(ProgramStart, AnExistingProgramStartsWithoutWaiting) {
  SystemProgramStarter starter;
  EXPECT_TRUE(starter.Start("true"));
}

TEST(ProgramStart, RecordingStarterRecordsAndAnswers) {
  RecordingProgramStarter starter;
  // The answer is preset, and a refused start is still recorded.
  starter.Succeed = false;
  EXPECT_FALSE(starter.Start("QzChart"));
  EXPECT_EQ(starter.Started, std::vector<std::string>{"QzChart"});
}

}  // namespace
}  // namespace deriza
