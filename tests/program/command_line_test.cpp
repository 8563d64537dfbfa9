/*
 * Checks how an argument list becomes a mode with its options or an error text, how the help text
 * matches the option tables in the docs, and where the settings file lies by default. A parse
 * gives either a command line or a non-empty error, so the tests look at command_line before they
 * read the options behind it. The help test reads the docs from DOCS_DIR, and the settings test
 * changes the environment of the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "program/command_line.h"

namespace korvana::program {
namespace {

TEST(CommandLine, ModesAndTheirOptions) {
  // The parameter type lets the calls below pass plain brace lists of literals.
  auto parse = [](std::vector<std::string> args) { return parse_command_line(args); };
  EXPECT_EQ(parse({"--help"}).command_line->mode, Mode::Help);
  EXPECT_EQ(parse({"--version"}).command_line->mode, Mode::Version);

  // With no option that names a mode, the app opens its window.
  auto window = parse({"--data-dir", "/d", "--assets", "/a", "--measure"});
  ASSERT_TRUE(window.command_line);
  EXPECT_EQ(window.command_line->mode, Mode::Window);
  EXPECT_EQ(window.command_line->app.data_dir, "/d");
  EXPECT_EQ(window.command_line->assets_dir, "/a");
  EXPECT_TRUE(window.command_line->measure);
  EXPECT_EQ(window.command_line->app.settings_file, default_settings_file());

  auto script = parse({"--script", "s", "--screenshots", "out", "--clock", "2025-02-01T10:00:00"});
  ASSERT_TRUE(script.command_line);
  EXPECT_EQ(script.command_line->mode, Mode::Script);
  EXPECT_EQ(script.command_line->screenshots, "out");
  // A script run gets no settings file, unlike the window above, so the user's own settings do not
  // affect its result.
  EXPECT_FALSE(script.command_line->app.settings_file);

  // --headless anywhere among the options, never taken for the value of one.
  for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--seed", "4", "--data-dir", "/d"},
                                        {"--data-dir", "/d", "--headless", "--seed", "4"},
                                        {"--seed", "4", "--data-dir", "/d", "--headless"}}) {
    auto headless = parse(args);
    ASSERT_TRUE(headless.command_line) << args[0] << ": " << headless.error;
    EXPECT_EQ(headless.command_line->mode, Mode::Headless) << args[0];
    EXPECT_EQ(headless.command_line->app.seed, 4u) << args[0];
    EXPECT_EQ(headless.command_line->app.data_dir, "/d") << args[0];
  }
  // An option that takes a value takes the next argument whatever it looks like. Here --headless
  // becomes the data directory and the mode stays Window.
  auto named_headless = parse({"--data-dir", "--headless"});
  ASSERT_TRUE(named_headless.command_line);
  EXPECT_EQ(named_headless.command_line->mode, Mode::Window);
  EXPECT_EQ(named_headless.command_line->app.data_dir, "--headless");

  auto calendar = parse({"--calendar", "next.ics", "--data-dir", "/d"});
  ASSERT_TRUE(calendar.command_line);
  EXPECT_EQ(calendar.command_line->mode, Mode::Calendar);
  EXPECT_EQ(calendar.command_line->calendar, "next.ics");
  EXPECT_EQ(calendar.command_line->app.data_dir, "/d");

  // Refused are options outside their mode (--screenshots or --clock without --script, --assets
  // with --headless in either order), a missing value, a repeated --headless, and a second mode
  // beside --calendar. An unknown option is an error even after --help. The first list spells out
  // its type because nested braces alone give the loop no element type to deduce.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--screenshots", "d"},
                                       {"--clock", "2025-02-01T10:00:00"},
                                       {"--assets"},
                                       {"--headless", "--assets", "a"},
                                       {"--assets", "a", "--headless"},
                                       {"--headless", "--headless"},
                                       {"--bogus"},
                                       {"--help", "--bogus"},
                                       {"--calendar"},
                                       {"--calendar", "f", "--script", "s"},
                                       {"--calendar", "f", "--os", "ios"}}) {
    auto p = parse(bad);
    EXPECT_FALSE(p.command_line) << bad[0];
    EXPECT_FALSE(p.error.empty()) << bad[0];
  }
}

// Each option in the option tables of the user docs has its own line in `korvana --help`, so
// an option added to the docs without a help line fails here.
TEST(CommandLine, HelpDescribesEveryDocumentedOption) {
  const std::string help = usage();
  // Picks the table rows whose first cell begins with an option in backquotes; headings,
  // separators and prose are passed over.
  const std::regex option_cell(R"(^\| `--)");
  const std::regex option_name(R"(--[a-z][a-z-]*)");
  std::size_t documented = 0;
  for (const char* doc : {DOCS_DIR "/desktop.md", DOCS_DIR "/headless.md"}) {
    std::ifstream in(doc);
    ASSERT_TRUE(in) << doc;
    for (std::string row; std::getline(in, row);) {
      if (!std::regex_search(row, option_cell)) continue;
      // The search starts at 1 to skip the row's opening bar. Cutting at the next bar keeps
      // options that are merely mentioned in a description from counting as documented there.
      const std::string cell = row.substr(0, row.find('|', 1));
      // One cell may name several options, and each needs its help line.
      for (std::sregex_iterator m(cell.begin(), cell.end(), option_name), end; m != end; ++m) {
        ++documented;
        // The line break and two spaces demand a line of its own, and the space after the name
        // keeps a longer option with the same beginning from matching.
        EXPECT_NE(help.find("\n  " + m->str() + ' '), std::string::npos) << m->str() << " in " << doc;
      }
    }
  }
  // If the tables changed their form and no row matched, the loop would pass without checking
  // anything.
  EXPECT_GT(documented, 0u);
}

TEST(DefaultSettingsFile, FollowsXdgConfigHome) {
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(default_settings_file(), "/cfg/korvana/settings.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/u", 1);
  // Without XDG_CONFIG_HOME the path falls back to .config under HOME.
  EXPECT_EQ(default_settings_file(), "/home/u/.config/korvana/settings.ini");
}

}  // namespace
}  // namespace korvana::program
