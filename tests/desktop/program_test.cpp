// The `korvana` program's answers to a missing display, missing art and bad script lines.

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/run_program.h"
#include "support/temp_dir.h"

namespace korvana::desktop {
namespace {

using testing::read_all;
using testing::run_program;
using testing::TempDir;

TEST(Program, WithoutADisplaySaysHowToRunHeadlessAndWritesNothing) {
  TempDir dir;
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=") &&
        !v.starts_with("SDL_VIDEODRIVER=")) {
      env_text.push_back(v);
    }
  }
  std::vector<char*> env;
  for (auto& v : env_text) env.push_back(v.data());
  env.push_back(nullptr);
  EXPECT_EQ(run_program({KORVANA_BINARY, "--data-dir", dir.file("data")}, dir.file("out"),
                        dir.file("err"), env.data()),
            1);
  const std::string err = read_all(dir.file("err"));
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("korvana --headless"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

TEST(Program, MissingArtIsNamedAndStopsTheRun) {
  TempDir dir;
  testing::write_all(dir.file("script"), "frames 1\n");
  EXPECT_EQ(run_program({KORVANA_BINARY, "--script", dir.file("script"), "--assets", dir.file("art"),
                         "--data-dir", dir.file("data")},
                        dir.file("out"), dir.file("err")),
            1);
  EXPECT_NE(read_all(dir.file("err")).find("missing art file " + dir.file("art/sprites.ini")),
            std::string::npos)
      << read_all(dir.file("err"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

TEST(Program, ScriptLinesThatCannotRunStopWithStatusTwo) {
  TempDir dir;
  struct Case {
    const char* script;
    bool screenshots;
    const char* message;
  } cases[] = {
      {"frames 1\nshot ../escape\n", true, "script line 2: shot takes a name"},
      {"shot main\n", false, "script line 1: shot needs --screenshots DIR"},
      {"frames 1\nwiggle\n", true, "script line 2: unknown command"},
  };
  for (const Case& c : cases) {
    testing::write_all(dir.file("script"), c.script);
    std::vector<std::string> argv{KORVANA_BINARY, "--script", dir.file("script"), "--data-dir",
                                  dir.file("data")};
    if (c.screenshots) argv.insert(argv.end(), {"--screenshots", dir.file("shots")});
    EXPECT_EQ(run_program(argv, dir.file("out"), dir.file("err")), 2) << c.script;
    EXPECT_NE(read_all(dir.file("err")).find(c.message), std::string::npos) << read_all(dir.file("err"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("escape.png")));
}

TEST(Program, HelpAndVersion) {
  TempDir dir;
  EXPECT_EQ(run_program({KORVANA_BINARY, "--help"}, dir.file("out"), dir.file("err")), 0);
  EXPECT_NE(read_all(dir.file("out")).find("--screenshots DIR"), std::string::npos);
  EXPECT_EQ(run_program({KORVANA_BINARY, "--version"}, dir.file("out"), dir.file("err")), 0);
  EXPECT_EQ(read_all(dir.file("out")).rfind("korvana ", 0), 0u);
  EXPECT_EQ(run_program({KORVANA_BINARY, "--frobnicate"}, dir.file("out"), dir.file("err")), 2);
}

}  // namespace
}  // namespace korvana::desktop
