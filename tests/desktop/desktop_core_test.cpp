/*
 * Checks the small desktop pieces around the game screens: opening pages and files in other
 * programs, reading sprite sizes, colours and labels from the art folder, and accepting names for
 * screenshots. The opener tests run against a recording launcher and a dialog stub that keeps the
 * messages, so no real program starts. The art tests use either a folder that does not exist or a
 * temporary one filled with partly wrong values, to show that loading goes on and reports what it
 * left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "common/art/sprite_art.h"
#include "desktop/art_catalogue.h"
#include "desktop/recording_launcher.h"
#include "desktop/script_runner.h"
#include "desktop/url_opener.h"
#include "platform/dialogs.h"
#include "platform/file_system.h"
#include "storage/posix_file_system.h"
#include "support/temp_dir.h"

namespace korvana::desktop {
namespace {

using testing::RecordingLauncher;

// Keeps every message shown; nothing else is asked of it.
class MessageRecorder final : public platform::Dialogs {
 public:
  // The stub hands out 1 as the number of whatever is opened, and the result queries below stay
  // empty, as if the user never answered.
  int open_number_dialog(std::string_view, double) override { return 1; }
  // The text is copied, since the view may not outlive the call.
  void show_message(std::string_view text) override { shown.emplace_back(text); }
  int ask(std::string_view, std::string_view, std::string_view) override { return 1; }
  int pick_file() override { return 1; }
  std::optional<PickedFile> picked_file(int) const override { return std::nullopt; }
  int open_form(std::string_view, std::string_view, std::vector<FormField>, std::string_view,
                std::string_view) override {
    return 1;
  }
  std::optional<std::vector<std::string>> take_form_values(int) override { return std::nullopt; }
  std::vector<std::string> shown;
};

TEST(UrlOpener, OpensOnlyHttpAndHttpsAddressesAsOneArgument) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://korvana.app/store", true},
      {"http://example.org/a?b=c&d=e", true},
      {"HTTPS://Example.org", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"--version", false},
      {"", false},
  };
  // A fresh launcher for each address, so the first recorded launch belongs to this case.
  for (const Case& c : cases) {
    RecordingLauncher launcher;
    MessageRecorder dialogs;
    UrlOpener opener(launcher, storage::posix_file_system(), dialogs, "/nonexistent",
                     std::nullopt);
    opener.open_url(c.url);
    if (c.opened) {
      ASSERT_EQ(launcher.launched.size(), 1u) << c.url;
      EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(launcher.launched.empty()) << c.url;
    }
  }
}

// A page or file that no program opens is told, with what to open by hand; one that opens is not.
TEST(UrlOpener, TellsWhatToOpenWhenNoProgramOpensIt) {
  enum class Opener { Missing, Fails, Works };
  for (Opener how : {Opener::Missing, Opener::Fails, Opener::Works}) {
    testing::TempDir dir;
    RecordingLauncher launcher;
    launcher.installed = how != Opener::Missing;
    MessageRecorder dialogs;
    UrlOpener opener(launcher, storage::posix_file_system(), dialogs, dir.path(), std::nullopt);
    opener.open_url("https://korvana.app/store");
    // Saving the file counts as success even when no program opens it; that failure is told by a
    // message instead.
    ASSERT_TRUE(opener.open_file("next-training.ics", "BEGIN:VCALENDAR").is_ok());
    // A launch is judged when its program ends, so every running one is ended here, with success
    // only in the Works case.
    for (std::size_t i = 0; i < launcher.running.size(); ++i) launcher.end(i, how == Opener::Works);
    if (how == Opener::Works) {
      EXPECT_TRUE(dialogs.shown.empty());
      continue;
    }
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The address stands at the start of its own line, where it is easy to copy.
    EXPECT_NE(dialogs.shown[0].find("\r\nhttps://korvana.app/store"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins.
    EXPECT_EQ(dialogs.shown[1].rfind("next-training.ics is saved in\r\n" + dir.path() + "\r\n", 0), 0u)
        << dialogs.shown[1];
  }
}

TEST(ArtFiles, SvgSizesColoursAndFrames) {
  using Size = std::optional<std::pair<double, double>>;
  // The XML declaration comes before the svg tag and must not hide it.
  EXPECT_EQ(common::svg_size(R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="440" height="84">)"),
            Size({440, 84}));
  // The name stroke-width ends in "width" but must not be read as the width. Either quote sign, a
  // px unit, spaces around the equals sign and either order of the attributes are accepted, giving
  // 160 by 60.
  EXPECT_EQ(common::svg_size("<svg stroke-width=\"3\" height='60px'\n width = '160' viewBox=\"0 0 1 1\">"),
            Size({160, 60}));
  // A percentage gives no size of its own, and below a viewBox alone does not stand in for one.
  EXPECT_EQ(common::svg_size("<svg width=\"50%\" height=\"10\">"), Size());
  EXPECT_EQ(common::svg_size("<svg viewBox=\"0 0 10 10\">"), Size());
  EXPECT_EQ(common::svg_size("not svg"), Size());
  EXPECT_EQ(parse_colour("#1F9D8B"), (Rgb{0x1F, 0x9D, 0x8B}));
  // The colour needs its number sign and exactly six hexadecimal digits; the next two cases have
  // five digits and a G.
  EXPECT_FALSE(parse_colour("1F9D8B"));
  EXPECT_FALSE(parse_colour("#1F9D8"));
  EXPECT_FALSE(parse_colour("#1F9D8G"));
  // The number of frames follows from the sprite's name alone; no file is read.
  EXPECT_EQ(common::frame_count("spr_icon"), 4);
  EXPECT_EQ(common::frame_count("spr_normal"), 2);
  EXPECT_EQ(common::frame_count("spr_8"), 2);
  EXPECT_EQ(common::frame_count("spr_1_100"), 1);
}

TEST(ArtCatalogue, ListsEveryMissingFileAndReadsLabels) {
  auto loaded = ArtCatalogue::load("/nonexistent-korvana-assets");
  ASSERT_FALSE(loaded.missing.empty());
  EXPECT_EQ(loaded.missing.front(), "/nonexistent-korvana-assets/sprites.ini");
  auto has = [&](const std::string& f) {
    return std::find(loaded.missing.begin(), loaded.missing.end(), f) != loaded.missing.end();
  };
  // Frames are numbered from 0, so number 3 is the last of the four frames of spr_icon.
  EXPECT_TRUE(has("/nonexistent-korvana-assets/sprites/spr_icon.3.svg"));
  EXPECT_TRUE(has("/nonexistent-korvana-assets/sprites/spr_easy.1.svg"));
  EXPECT_FALSE(has("/nonexistent-korvana-assets/sprites/spr_dialog.svg"));
  // A sprite stays in the catalogue even when none of its files could be found.
  EXPECT_NE(loaded.catalogue.find("spr_training"), nullptr);
  EXPECT_EQ(loaded.catalogue.find("spr_unknown"), nullptr);
}

// The one reader keeps what the file gets right and leaves out the rest, for the backend's
// default, and names each fault.
TEST(ArtDescription, KeepsWhatTheFileGetsRightAndLeavesOutTheRest) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("sprites"));
  testing::write_all(dir.file("sprites/spr_training.svg"), R"(<svg width="440" height="84">)");
  testing::write_all(dir.file("sprites/spr_record.svg"), R"(<svg width="300px" height="100">)");
  testing::write_all(dir.file("sprites.ini"),
                     "[theme]\nbackground = #F3F6F5\ntext = black\n"
                     "[theme.dark]\nart = #FFFFFF>#1E2A2E #12>#34 #F3F6F5>#121A1D\n"
                     "[spr_training]\nlabel_colour = #FFFFFF\nlabel_colour_dark = white\n"
                     "label_size = 34\nlabel_span = 55 385\n"
                     "[spr_record]\nlabel_size = 300\nlabel_span = 90 10\n[spr_nothing]\nx = 1\n");
  const common::ArtDescription art = common::read_art(dir.path());
  EXPECT_EQ(art.light.background, "#F3F6F5");
  EXPECT_FALSE(art.light.text);
  EXPECT_EQ(art.dark.art, (std::vector<std::pair<std::string, std::string>>{
                              {"#FFFFFF", "#1E2A2E"}, {"#F3F6F5", "#121A1D"}}));
  auto sprite = [&](std::string_view name) {
    // The search result is used without a check for the end, so the name has to be one that
    // read_art lists.
    return *std::find_if(art.sprites.begin(), art.sprites.end(),
                         [&](const common::SpriteDescription& s) { return s.name == name; });
  };
  const common::SpriteDescription training = sprite("spr_training");
  EXPECT_EQ(training.width, 440);
  EXPECT_EQ(training.height, 84);
  EXPECT_EQ(training.label_colour, "#FFFFFF");
  EXPECT_FALSE(training.label_colour_dark);
  EXPECT_EQ(training.label_size, 34);
  EXPECT_EQ(training.label_start, 55);
  EXPECT_EQ(training.label_end, 385);
  // A size out of bounds and a span that does not rise: none, and clear of the rounded ends.
  const common::SpriteDescription record = sprite("spr_record");
  EXPECT_FALSE(record.label_size);
  // The sprite is 300 wide and 100 high, and the default span keeps 50, half the height, free on
  // either side: 50 to 250.
  EXPECT_EQ(record.label_start, 50);
  EXPECT_EQ(record.label_end, 250);
  // No SVG was written for this sprite, so its one frame stays in the list with an empty path, and
  // the faults below do not mention it.
  EXPECT_EQ(sprite("spr_setting").frame_files, std::vector<std::string>{""});
  // The whole list is compared, so order counts: the theme sections first, then the unknown
  // section, then the sprites' own faults, although spr_nothing comes last in the file.
  EXPECT_EQ(art.faults, (std::vector<std::string>{
                            "sprites.ini: [theme] text is not #RRGGBB",
                            "sprites.ini: [theme.dark] art is not pairs #RRGGBB>#RRGGBB: \"#12>#34\"",
                            "sprites.ini: [spr_nothing] is no sprite",
                            "sprites.ini: [spr_training] label_colour_dark is not #RRGGBB",
                            "sprites.ini: [spr_record] label_size is not a size from 8 to 200",
                            "sprites.ini: [spr_record] label_span is not FROM TO, two numbers rising",
                        }));
}

// Letters, digits, hyphens and underscores pass. An empty name, a slash, a dot or a space is
// refused, so a name can neither leave its folder nor bring its own extension.
TEST(ShotName, OnlySafeFileNames) {
  for (const char* good : {"main_menu", "set-1", "A9"}) EXPECT_TRUE(valid_shot_name(good)) << good;
  for (const char* bad : {"", "../x", "a/b", "a.png", "a b", ".hidden"}) {
    EXPECT_FALSE(valid_shot_name(bad)) << bad;
  }
}

}  // namespace
}  // namespace korvana::desktop
