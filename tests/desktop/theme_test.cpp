// The theme choice through the real program: the settings' button, the save file, a second
// start, the dark palette in screenshots, --theme; and reduced motion on the main menu.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include "desktop/run_program.h"
#include "support/temp_dir.h"

namespace korvana::desktop {
namespace {

using testing::read_all;
using testing::run_program;
using testing::TempDir;
using testing::write_all;

// To the settings screen: past the menu's input lock, Setting, one frame.
constexpr const char* kToSettings = "frames 16\npress Setting\nframes 1\n";

// Runs the program once and returns its standard output. Script, data and screenshots all live
// under dir, so a second call with the same dir starts from the save file the first one left,
// while a fresh TempDir means a first start. A non-zero exit fails the test with the program's
// error output, but the function still returns what was printed.
std::string run(const TempDir& dir, const std::string& script, std::vector<std::string> options) {
  write_all(dir.file("script"), script);
  std::vector<std::string> argv{KORVANA_BINARY, "--script", dir.file("script"), "--data-dir",
                                dir.file("data"), "--screenshots", dir.file("shots")};
  argv.insert(argv.end(), options.begin(), options.end());
  EXPECT_EQ(run_program(argv, dir.file("out"), dir.file("err")), 0) << read_all(dir.file("err"));
  return read_all(dir.file("out"));
}

// The colour of the shot's top-left corner, "#RRGGBB".
std::string corner(const TempDir& dir, const std::string& shot) {
  SDL_Surface* s = IMG_Load(dir.file("shots/" + shot + ".png").c_str());
  // A missing screenshot gives a word that equals neither palette colour, so the caller's
  // comparison fails instead of the code below reading a null surface.
  if (!s) return "none";
  // Converting to RGB24 puts red, green and blue in the first three bytes whatever pixel format
  // the PNG was loaded in. The result is a new surface, so both are freed.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  const auto* p = static_cast<const unsigned char*>(rgb->pixels);
  // Holds '#', six hex digits and the terminating NUL.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", p[0], p[1], p[2]);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(s);
  return text;
}

constexpr const char* kLight = "#F3F6F5";
constexpr const char* kDark = "#121A1D";

TEST(Theme, TheSettingsButtonCyclesTheChoiceAndASecondStartReadsItBack) {
  TempDir dir;
  // The button is pressed by its current label, so each press names the choice being left: System
  // (frame 0), then Light, then Dark (frame 2, saved as Theme=2). The shots are taken before each
  // press and after the last.
  std::string out = run(dir,
                        std::string(kToSettings) + "screen\nshot system\npress \"Theme: System\"\n"
                            "shot light\npress \"Theme: Light\"\nscreen\nshot dark\nsave\n",
                        {});
  EXPECT_NE(out.find("image spr_theme frame=0 "), std::string::npos) << out;
  EXPECT_NE(out.find("\"Theme: System\""), std::string::npos);
  EXPECT_NE(out.find("image spr_theme frame=2 "), std::string::npos);
  EXPECT_NE(out.find("\"Theme: Dark\""), std::string::npos);
  EXPECT_NE(out.find("save \"[Appearance]\""), std::string::npos);
  EXPECT_NE(out.find("save \"Theme=2\""), std::string::npos);
  EXPECT_EQ(corner(dir, "system"), kLight);
  EXPECT_EQ(corner(dir, "light"), kLight);
  EXPECT_EQ(corner(dir, "dark"), kDark);

  // Kept across starts: the menu draws dark at once, the settings show the choice.
  out = run(dir,
            "frames 1\nshot menu\n" + std::string(kToSettings) + "screen\npress \"Theme: Dark\"\n"
            "shot system\n",
            {"--theme", "light"});
  // The saved choice wins over the command line: this start was given --theme light and still
  // draws dark.
  EXPECT_EQ(corner(dir, "menu"), kDark);
  EXPECT_NE(out.find("\"Theme: Dark\""), std::string::npos) << out;
  EXPECT_EQ(corner(dir, "system"), kLight);  // System follows --theme light
}

TEST(Theme, TheCommandLineStandsForTheDesktopsScheme) {
  struct Case {
    std::vector<std::string> options;
    const char* background;
  } cases[] = {{{}, kLight}, {{"--theme", "dark"}, kDark}, {{"--theme", "system"}, kLight}};
  // A new folder for each case keeps a saved choice from deciding the colour. Without the option,
  // and with "system", the result is light.
  for (const Case& c : cases) {
    TempDir dir;
    run(dir, "frames 1\nshot menu\n", c.options);
    EXPECT_EQ(corner(dir, "menu"), c.background) << (c.options.empty() ? "" : c.options[1]);
  }
  TempDir dir;
  write_all(dir.file("script"), "frames 1\n");
  // Calls run_program directly because run expects exit code 0, and a refused option value must
  // end with 2.
  EXPECT_EQ(run_program({KORVANA_BINARY, "--script", dir.file("script"), "--theme", "blue"},
                        dir.file("out"), dir.file("err")),
            2);
  EXPECT_NE(read_all(dir.file("err")).find("--theme: takes light, dark or system"), std::string::npos);
}

TEST(Theme, ReducedMotionHoldsTheMenuIconStill) {
  for (bool reduced : {false, true}) {
    TempDir dir;
    std::vector<std::string> options;
    if (reduced) options.push_back("--reduced-motion");
    const std::string out = run(dir, "frames 20\nscreen\n", options);
    // After the same 20 frames the icon has moved on to frame 2 normally, but stays on frame 0
    // with reduced motion.
    const char* frame = reduced ? "image spr_icon frame=0" : "image spr_icon frame=2";
    EXPECT_NE(out.find(frame), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace korvana::desktop
