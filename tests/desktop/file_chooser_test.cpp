/*
 * Checks how backups are found on disk and offered for import. Files with set ages are put into
 * temporary folders, the finder sorts them, and the chooser shows them as a card on an overlay
 * stack, where the tests find a button in the scene and tap its centre. The picked path is then
 * asked from the dialogs under the number given to choose. When no file chooser program is
 * installed, a message with a command to type takes its place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/overlays/overlay_dialogs.h"
#include "common/overlays/overlay_stack.h"
#include "common/system/backup_finder.h"
#include "desktop/fake_measure.h"
#include "desktop/file_chooser.h"
#include "desktop/recording_launcher.h"
#include "support/temp_dir.h"

namespace korvana::desktop {
namespace {

namespace fs = std::filesystem;

const testing::FakeMeasure kMeasure;

// Writes a file whose last change lies `age_hours` in the past.
void put(const testing::TempDir& dir, const std::string& name, int age_hours) {
  testing::write_all(dir.file(name), "{}");
  fs::last_write_time(dir.file(name), fs::file_time_type::clock::now() - std::chrono::hours(age_hours));
}

// Every text of the scene, its spaces left out: what it says, however the card wrapped it.
std::string said(const overlay::Scene& scene) {
  std::string all;
  for (const auto& item : scene) {
    if (const auto* t = std::get_if<overlay::SceneText>(&item)) all += t->text;
  }
  std::erase(all, ' ');
  return all;
}

// A button is a rectangle directly followed by its text in the scene, so the loop starts at 1 and
// looks one item back. When no button matches, the test is marked as failed and a point off the
// canvas is returned.
std::pair<double, double> centre_of(const overlay::Scene& scene, std::string_view label) {
  for (std::size_t i = 1; i < scene.size(); ++i) {
    const auto* t = std::get_if<overlay::SceneText>(&scene[i]);
    const auto* r = std::get_if<overlay::SceneRect>(&scene[i - 1]);
    if (t && r && t->text == label) return {r->box.centre_x(), r->box.centre_y()};
  }
  ADD_FAILURE() << "no button " << label;
  return {-1, -1};
}

TEST(BackupFinder, ExportsFirstThenKeptCopiesEachNewestFirst) {
  testing::TempDir data, exports;
  put(exports, "korvana-backup-2025-01-01.json", 48);
  put(exports, "korvana-backup-2025-02-01-2.json", 1);
  put(exports, "korvana-days-2025-02-01.csv", 1);
  put(exports, "notes.json", 1);
  put(data, "savedata.ini.before-import-1", 100);
  put(data, "savedata.ini.before-import-2", 0);
  put(data, "korvana-backup-2024-12-01.json", 300);
  put(data, "savedata.ini", 0);
  std::vector<std::string> names;
  // The data folder named twice is read once; a missing folder is passed over.
  for (const common::FoundBackup& b : common::find_backups({exports.path(), data.path(), data.path() + "/", "/nonexistent"})) {
    names.push_back(b.name);
  }
  // Kind comes before age: the export of 300 hours ago stands ahead of the copy made just now. The
  // CSV file, notes.json and savedata.ini itself are not backups and are left out.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "korvana-backup-2025-02-01-2.json", "korvana-backup-2025-01-01.json",
                       "korvana-backup-2024-12-01.json", "savedata.ini.before-import-2",
                       "savedata.ini.before-import-1"}));
}

// The home folder is the test's own, so that no documents folder of the machine is searched.
struct ChooserFixture : ::testing::Test {
  // The old HOME is saved before the body replaces it, and data, declared first, already exists by
  // then.
  ChooserFixture() : home(std::getenv("HOME") ? std::getenv("HOME") : "") {
    ::setenv("HOME", data.path().c_str(), 1);
  }
  ~ChooserFixture() override { ::setenv("HOME", home.c_str(), 1); }
  testing::TempDir data;
  std::string home;
  testing::RecordingLauncher launcher;
  // The order of these members matters: dialogs is built on stack, and chooser on launcher,
  // dialogs and stack, so they have to be declared before it.
  overlay::OverlayStack stack;
  overlay::OverlayDialogs dialogs{stack, kMeasure};
  FileChooser chooser{launcher, dialogs, stack, kMeasure, data.path(), std::nullopt};
};

TEST_F(ChooserFixture, OffersTheBackupsFoundAndPicksTheOneTapped) {
  put(data, "korvana-backup-2025-01-01.json", 48);
  put(data, "korvana-backup-2025-02-01.json", 1);
  chooser.choose(1);
  auto [x, y] = centre_of(stack.scene(), "korvana-backup-2025-01-01.json");
  stack.tap(x, y);
  // One tap both stores the file under number 1 and closes the card.
  ASSERT_TRUE(dialogs.picked_file(1));
  EXPECT_EQ(dialogs.picked_file(1)->path, data.file("korvana-backup-2025-01-01.json"));
  EXPECT_TRUE(stack.empty());

  chooser.choose(2);
  auto [cx, cy] = centre_of(stack.scene(), "Cancel");
  stack.tap(cx, cy);
  // Cancelling closes the card too, but leaves number 2 without a file.
  EXPECT_FALSE(dialogs.picked_file(2));
  EXPECT_TRUE(stack.empty());
}

TEST_F(ChooserFixture, WithoutAChooserTheMessageNamesThisProgramByItsPath) {
  launcher.installed = false;
  // The space before FILE and the one after the path are missing because said() strips spaces from
  // the text compared with this.
  const std::string command = fs::read_symlink("/proc/self/exe").string() + "--importFILE";
  // Nothing found: straight to the message. Something found: through Other File.
  chooser.choose(1);
  EXPECT_NE(said(stack.scene()).find(command), std::string::npos) << said(stack.scene());

  // The first stack still shows its message, so the second case gets a stack of its own.
  overlay::OverlayStack list_stack;
  overlay::OverlayDialogs list_dialogs{list_stack, kMeasure};
  FileChooser list_chooser{launcher, list_dialogs, list_stack, kMeasure, data.path(), std::nullopt};
  put(data, "korvana-backup-2025-02-01.json", 1);
  list_chooser.choose(2);
  auto [x, y] = centre_of(list_stack.scene(), "Other File");
  list_stack.tap(x, y);
  EXPECT_NE(said(list_stack.scene()).find(command), std::string::npos) << said(list_stack.scene());
  EXPECT_FALSE(list_dialogs.picked_file(2));
}

}  // namespace
}  // namespace korvana::desktop
