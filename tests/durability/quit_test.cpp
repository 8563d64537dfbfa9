// No training day lost at quit: the real app does a day with writes refused on the last four
// storage operations of one kind, and its script ends a second after the day, long before the
// 10 s retry. At that quit the app tries once more, and the day is on the disk. A quit on a disk
// that does not answer still ends, within a second.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "headless/headless_app.h"
#include "platform/date_time.h"
#include "save/keys.h"
#include "support/file_system_doubles.h"
#include "support/simulated_disk.h"

namespace korvana {
namespace {

using testing::FaultyFileSystem;
using testing::SimulatedDisk;
using Op = FaultyFileSystem::Op;

const std::string kPath = "/data/" + std::string(save::kFileName);

// The fitness question, a whole training day, and a second on the day's last screen.
const std::string kDayThenQuit =
    "frames 15\npress Training\ndialog ok 10\n"
    "press \"Start Today\"\n"
    "frames 15\npress Done\nframes 15\npress Continue\n"
    "frames 15\npress Done\nframes 15\npress Continue\n"
    "frames 15\npress Done\n"
    "frames 15\npress \"Just Right\"\n"
    "frames 30\n";

common::Options options() {
  common::Options o;
  o.data_dir = "/data";
  o.clock = platform::parse_iso_local("2026-12-22T10:00:00");
  return o;
}

int run(platform::FileSystem& fs, const std::string& script, std::string* transcript = nullptr) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = headless::run_headless(options(), in, out, err, fs);
  if (transcript) *transcript = out.str();
  return status;
}

// What a power loss right after the quit would leave of the save file.
std::optional<std::string> durable(const SimulatedDisk& disk) {
  SimulatedDisk copy = disk;
  copy.cut_power(SimulatedDisk::PowerCut::kLoseUnsynced);
  return copy.file(kPath);
}

TEST(QuitSave, TheEndOfAScriptWritesTheDayThatFailedWritesLeftInMemory) {
  SimulatedDisk reference_disk;
  FaultyFileSystem reference(reference_disk);
  ASSERT_EQ(run(reference, kDayThenQuit), 0);
  const std::optional<std::string> day = durable(reference_disk);
  ASSERT_TRUE(day && day->find("[Date]") != std::string::npos) << "the day is on the disk";

  for (const Op op : {Op::kNewFile, Op::kAppend, Op::kSync, Op::kRename, Op::kSyncDir}) {
    for (const int err : {ENOSPC, EIO}) {
      SCOPED_TRACE(::testing::Message() << "operation " << op << ", errno " << err);
      SimulatedDisk disk;
      FaultyFileSystem fs(disk);
      const int n = reference.count(op);
      ASSERT_GE(n, 4);
      for (int k = n - 3; k <= n; ++k) fs.fail_nth(op, k, err);
      std::string transcript;
      ASSERT_EQ(run(fs, kDayThenQuit, &transcript), 0);
      ASSERT_NE(transcript.find("storage-warning"), std::string::npos) << "the writes failed";
      EXPECT_EQ(durable(disk), day);
      EXPECT_EQ(disk.file(kPath + ".tmp"), std::nullopt);
    }
  }
}

TEST(QuitSave, NothingOwedWritesNothingAtQuit) {
  SimulatedDisk disk;
  FaultyFileSystem fs(disk);
  std::istringstream script(kDayThenQuit);
  std::ostringstream out, err;
  headless::HeadlessApp app(options(), out, fs);
  for (std::string line; std::getline(script, line);) ASSERT_EQ(app.run_line(line), std::nullopt);
  const int writes = fs.count(Op::kNewFile);
  app.app().quitting();
  EXPECT_EQ(fs.count(Op::kNewFile), writes);
}

// Refuses the first write of the save file and never answers a later one.
class StuckDisk final : public platform::FileSystemWrapper {
 public:
  using FileSystemWrapper::FileSystemWrapper;
  platform::Status new_writable_file(const std::string& path, platform::Access access,
                                     std::unique_ptr<platform::WritableFile>& out) override {
    if (++writes_ == 1) return platform::Status::from_errno(EIO, "open " + path);
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    return FileSystemWrapper::new_writable_file(path, access, out);
  }

 private:
  int writes_ = 0;
};

TEST(QuitSaveDeathTest, AQuitOnADiskThatDoesNotAnswerEndsAfterASecond) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EXIT(
      {
        SimulatedDisk disk;
        StuckDisk stuck(disk);
        run(stuck, "frames 15\npress Training\ndialog ok 10\nframes 30\n");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(1), "the storage did not answer in time");
  // The child starts the test program afresh, then waits its second.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
}  // namespace korvana
