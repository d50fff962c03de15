/*
 * Runs the viewer's log and the standard-error diversion against real files in a temporary folder
 * and compares whole file contents. Both work by lifetime: output goes to the file while the
 * object exists and stops when it is destroyed, so the inner blocks and the reset() call set the
 * order of events. The diversion tests start gtest's stderr capture first, to see what still gets
 * through.
 */
#include "app/viewer_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "tests/services/temp_folder.h"

namespace bq {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
std::string read_all(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ViewerLog, HoldsTheLogLinesOfThisRunAndKeepsTheRunBefore) {
  test::temp_folder home;
  const fs::path folder = home / "state/bellquist";
  std::string error;
  {
    auto first = viewer_log::open(folder, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->file(), folder / "viewer.log");
    log("first run");
  }
  auto second = viewer_log::open(folder, error);
  ASSERT_TRUE(second) << error;
  log("second run");
  // Each line is in the file as soon as it is written, before the log closes.
  EXPECT_EQ(read_all(folder / "viewer.log"), "second run\n");
  EXPECT_EQ(read_all(folder / "viewer.log.1"), "first run\n");
  second.reset();
  log("after the viewer");
  EXPECT_EQ(read_all(folder / "viewer.log"), "second run\n");
  platform_log().clear();
}

TEST(ViewerLog, AFolderThatCannotBeMadeIsAnError) {
  test::temp_folder home;
  // The temporary stream closes at the end of this statement, so a plain file already blocks the
  // path when open needs a folder there.
  std::ofstream(home / "taken") << "a file, not a folder";
  std::string error;
  EXPECT_FALSE(viewer_log::open(home / "taken/bellquist", error));
  EXPECT_NE(error.find("taken/bellquist/viewer.log"), std::string::npos) << error;
}

TEST(StderrDiversion, SendsStandardErrorToTheLogUntilItEnds) {
  test::temp_folder home;
  std::FILE* to = std::fopen((home / "noise").c_str(), "w");
  ASSERT_NE(to, nullptr);
  testing::internal::CaptureStderr();
  {
    stderr_diversion quiet(to);
    std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
  }
  std::fprintf(stderr, "after\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
  // Closed after the diversion that writes to it has ended, and before the read, so buffered text
  // is on disk.
  std::fclose(to);
  EXPECT_EQ(read_all(home / "noise"), "ALSA lib pcm.c: Unknown PCM default\n");
}

TEST(StderrDiversion, WithoutATargetChangesNothing) {
  testing::internal::CaptureStderr();
  {
    stderr_diversion none(nullptr);
    std::fprintf(stderr, "still here\n");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "still here\n");
}

}  // namespace
}  // namespace bq
