// Leftovers of an earlier crash, as the next start finds them: a temporary file alone, a
// half-written temporary file beside a good file, an empty file under the real name. The
// temporary file is never read as the save file; its bytes are kept as a copy when there is no
// other file, and the last good state is what the app starts from.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "storage/ini_file.h"
#include "save/save_file.h"
#include "save/sync_marks.h"
#include "support/simulated_disk.h"

namespace korvana {
namespace {

using storage::IniFile;
using save::SaveFile;
using testing::SimulatedDisk;

const std::string kPath = "/data/savedata.ini";
const std::string kTmp = kPath + ".tmp";
const std::string kCopy = kPath + ".damaged-1";
const std::string kGood = "[save1]\nTotal=20\nDay=2\n\n[Date]\n0=\"20/12/2026\"\n1=\"21/12/2026\"\n";
const std::string kNewer = "[save1]\nTotal=30\nDay=3\n\n[Date]\n0=\"20/12/2026\"\n1=\"21/12/2026\"\n2=\"22";

TEST(Leftovers, NextStartKeepsTheLastGoodStateAndLosesNoBytes) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    double day;                       // what the next start reads
    std::optional<std::string> copy;  // what is kept as a copy before the next write
  };
  const Case cases[] = {
      {"temporary file alone (the first write was cut)", {{kTmp, "[save1]\nProgress=1"}}, 0,
       "[save1]\nProgress=1"},
      {"half-written temporary file beside a good file", {{kPath, kGood}, {kTmp, kNewer}}, 2,
       std::nullopt},
      {"complete temporary file beside a good file (cut before the rename)",
       {{kPath, kGood}, {kTmp, kGood + "2=\"22/12/2026\"\n"}}, 2, std::nullopt},
      {"empty file under the real name", {{kPath, ""}}, 0, std::nullopt},
      {"empty file with a temporary file beside it", {{kPath, ""}, {kTmp, kNewer}}, 0, kNewer},
      {"empty temporary file alone", {{kTmp, ""}}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedDisk disk = SimulatedDisk::with_files(c.files);
    IniFile store(disk, kPath);
    {
      SaveFile file(store);
      EXPECT_EQ(file.read(save::keys::kDay), c.day);
      save::write_stamped(file, save::keys::kProgress, 112, 0);
    }
    EXPECT_EQ(disk.file(kCopy), c.copy);
    EXPECT_EQ(disk.file(kTmp), std::nullopt);
    IniFile later(disk, kPath);
    const SaveFile file(later);
    EXPECT_EQ(file.read(save::keys::kDay), c.day);
    EXPECT_EQ(file.read(save::keys::kProgress), 112);
    if (c.day > 0) {
      EXPECT_EQ(file.read_date("1"), "21/12/2026");
      EXPECT_EQ(file.read_date("2"), "None");
    }
  }
}

TEST(Leftovers, AResetRemovesTheTemporaryFileToo) {
  SimulatedDisk disk = SimulatedDisk::with_files({{kPath, kGood}, {kTmp, kGood}});
  IniFile store(disk, kPath);
  { const SaveFile file(store); }
  EXPECT_TRUE(save::delete_save_file(store).is_ok());
  disk.cut_power(SimulatedDisk::PowerCut::kLoseUnsynced);
  EXPECT_TRUE(disk.files().empty());
  // Nothing of the erased progress comes back, not even as a copy.
  IniFile restarted(disk, kPath);
  {
    SaveFile file(restarted);
    EXPECT_EQ(file.read(save::keys::kDay), 0);
    save::write_stamped(file, save::keys::kProgress, 112, 0);
  }
  EXPECT_EQ(disk.files().size(), 1u);
}

}  // namespace
}  // namespace korvana
