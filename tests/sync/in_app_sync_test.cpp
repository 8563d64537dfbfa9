// Sync in the app, through the real program: `korvana --headless` scripts link two devices to a
// real WebDAV folder through the sync form, share their days, and reset one of them.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "dav_server.h"
#include "desktop/run_program.h"
#include "support/temp_dir.h"

namespace korvana::testing {
namespace {

// A device: its data folder and its config folder, where the password goes.
struct Device {
  TempDir dir;
  std::string data() const { return dir.path() + "/data"; }
  std::string config() const { return dir.path() + "/config"; }

  // Runs the script, `options` added to the command line; the transcript, with the exit status
  // checked.
  std::string run(const std::vector<std::string>& lines, const std::vector<std::string>& options = {}) {
    std::filesystem::create_directories(data());
    std::ofstream(dir.file("script")) << [&] {
      std::string s;
      for (const auto& l : lines) s += l + "\n";
      return s;
    }();
    // No session bus: the password goes to the config folder's file.
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
      if (!std::string_view(*e).starts_with("DBUS_SESSION_BUS_ADDRESS=")) env_text.emplace_back(*e);
    }
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> args = {KORVANA_BINARY, "--headless", "--data-dir", data(), "--settings",
                                     config() + "/settings.ini"};
    args.insert(args.end(), options.begin(), options.end());
    const int status = run_program(args, dir.file("out"), dir.file("err"), env.data(), dir.file("script"));
    EXPECT_EQ(status, 0) << read_all(dir.file("err"));
    return read_all(dir.file("out"));
  }
  std::string save() const { return read_all(data() + "/savedata.ini"); }
};

std::vector<std::string> link_lines(const DavServer& server) {
  return {"frames 20",      "press Setting", "frames 16", "press Sync", "frames 16",
          "form \"Server address\" " + server.url(), "form \"User name\" " + std::string(DavServer::kUser),
          "form Password " + std::string(DavServer::kPassword), "dialog choose Link", "sync wait",
          "frames 2",       "screen"};
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(InAppSync, TwoDevicesLinkThroughTheFormShareTheirDaysAndAResetErasesOnlyOne) {
  DavServer server(DavProgram::Apache);
  ASSERT_TRUE(server.up());
  Device laptop, phone;
  std::filesystem::create_directories(laptop.data());
  std::ofstream(laptop.data() + "/savedata.ini")
      << "[save1]\nProgress=121\nFirsttime=0\nTotal=70\nDay=2\n[Date]\n0=1/2/2025\n1=3/2/2025\n"
         "[Dailytotal]\n0=30\n1=40\n";

  const std::string first = laptop.run(link_lines(server));
  EXPECT_TRUE(has(first, "dialog-form id=1 cancel=\"Cancel\" confirm=\"Link\" title=\"Link a Sync Folder\""))
      << first;
  EXPECT_TRUE(has(first, "sync start")) << first;
  EXPECT_TRUE(has(first, "sync done received=0 sent=2")) << first;
  EXPECT_TRUE(has(first, "\"Sync Now\"")) << first;  // the linked screen's actions

  // The phone answered the first-start question (Level 3) later, before its first sync: the
  // folder's progress wins, and the sync screen says so.
  std::filesystem::create_directories(phone.data());
  std::ofstream(phone.data() + "/savedata.ini")
      << "[save1]\nProgress=311\nFirsttime=0\n[Syncstamp]\nProgress=1900000000000\nFirsttime=1900000000000\n";
  const std::string second = phone.run(link_lines(server));
  EXPECT_TRUE(has(second, "sync done received=2")) << second;
  EXPECT_TRUE(has(second, "2 devices, 2 training days")) << second;
  EXPECT_TRUE(has(second, "Took the folder's progress: Level 1.")) << second;
  EXPECT_TRUE(has(phone.save(), "Progress=121")) << phone.save();
  EXPECT_TRUE(has(read_all(phone.data() + "/savedata.ini.before-link-1"), "Progress=311"));
  EXPECT_TRUE(has(phone.save(), "3/2/2025")) << phone.save();
  for (const std::string* t : {&first, &second}) EXPECT_FALSE(has(*t, DavServer::kPassword));
  EXPECT_FALSE(has(phone.save(), DavServer::kPassword));

  // The password went to a file only its owner reads.
  struct stat st {};
  ASSERT_EQ(::stat((phone.config() + "/sync-passwords.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(has(read_all(phone.config() + "/sync-passwords.json"), DavServer::kPassword));

  // The reset says what stays, erases the phone only and forgets its password.
  const std::string reset = phone.run({"frames 20", "press Setting", "frames 16", "press \"Reset Everything\"",
                                       "frames 16", "screen", "press \"Reset Everything\"", "frames 20"});
  EXPECT_TRUE(has(reset, "Training days already synced stay on the server.")) << reset;
  EXPECT_FALSE(has(read_all(phone.config() + "/sync-passwords.json"), DavServer::kPassword));
  EXPECT_FALSE(has(phone.save(), "3/2/2025")) << phone.save();

  // The laptop keeps every day, and its next start syncs without a word about the phone's reset.
  const std::string again = laptop.run({"sync wait", "frames 2"});
  EXPECT_TRUE(has(again, "sync done received=0")) << again;
  EXPECT_TRUE(has(laptop.save(), "3/2/2025"));

  // A backup imported on the linked laptop joins its days, and a sync sends it at once.
  std::ofstream(laptop.dir.file("old.ini")) << "[save1]\nProgress=111\nDay=1\n[Date]\n0=9/9/2024\n[Dailytotal]\n0=10\n";
  const std::string imported =
      laptop.run({"sync wait", "frames 15", "press Record", "frames 15", "press History", "frames 15",
                  "press Import", "frames 15", "pick " + laptop.dir.file("old.ini"), "frames 15",
                  "dialog choose Add", "frames 2", "sync wait", "frames 2"});
  EXPECT_TRUE(has(imported, "to the history here and on your other devices?\"")) << imported;
  EXPECT_TRUE(has(imported, "sync done received=0 sent=1")) << imported;
  for (const char* date : {"9/9/2024", "1/2/2025", "3/2/2025"}) EXPECT_TRUE(has(laptop.save(), date)) << date;
}

// A day ended early: its sets stay in "Total" and go out at once, counted on the other device as
// this device's repetitions outside the training days.
TEST(InAppSync, TheSetsOfADayEndedEarlyReachTheOtherDevice) {
  DavServer server(DavProgram::Apache);
  ASSERT_TRUE(server.up());
  Device laptop, phone;
  for (Device* d : {&laptop, &phone}) {
    std::filesystem::create_directories(d->data());
    std::ofstream(d->data() + "/savedata.ini") << "[save1]\nProgress=111\nFirsttime=0\n";
    d->run(link_lines(server));
  }
  const std::string ended =
      laptop.run({"clock 2025-02-01T10:00:00", "frames 16", "press Training", "frames 16", "press \"Start Today\"",
                  "frames 16", "press Done", "frames 16", "press \"End Day\"", "frames 1",
                  "dialog choose \"End Day\"", "frames 2", "sync wait", "frames 2"});
  EXPECT_TRUE(has(ended.substr(ended.find("room rm_start")), "sync start")) << ended;
  const std::string received = phone.run({"sync wait", "frames 2"});
  EXPECT_TRUE(has(phone.save(), "Total=4")) << received << phone.save();
  EXPECT_FALSE(has(phone.save(), "[Date]")) << phone.save();
}

// The files a sync skipped are named on the sync screen under "Last synced": three, then how many
// more.
TEST(InAppSync, TheSyncScreenNamesTheFilesTheLastSyncSkipped) {
  DavServer server(DavProgram::Apache);
  ASSERT_TRUE(server.up());
  Device phone;
  const std::string folder = server.folder() + "/Korvana";
  std::filesystem::create_directories(folder);
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}) std::ofstream(folder + "/" + name) << "x";
  if (::geteuid() == 0) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(server.folder())) {
      if (const passwd* pw = ::getpwnam("www-data")) (void)::chown(e.path().c_str(), pw->pw_uid, pw->pw_gid);
    }
  }
  const std::string shown = phone.run(link_lines(server));
  EXPECT_TRUE(has(shown, "Skipped: a.txt, b.txt, c.txt and 2 more")) << shown;
}

// The reasons come from the address check, the transport and the exchange with the server; each
// reaches the sync screen in the language in force, as the form and its note do.
TEST(InAppSync, AFailedLinkSaysWhyInTheLanguageInForce) {
  DavServer server(DavProgram::Apache);
  ASSERT_TRUE(server.up());
  const struct {
    std::string url;
    std::string password;
    std::string reason;
  } cases[] = {
      {"http://dav.example.org/dav/", DavServer::kPassword,
       "Utilise https:// pour dav.example.org\u00a0: le http simple est réservé à un serveur sur cet ordinateur."},
      {"http://127.0.0.1:" + std::to_string(free_port()) + "/dav/", DavServer::kPassword,
       "Le serveur est injoignable (127.0.0.1)."},
      {server.url(), "not the password", "Le serveur a refusé le nom d'utilisateur ou le mot de passe."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Device phone;
    const std::string shown = phone.run(
        {"frames 20", "press Setting", "frames 16", "press Sync", "frames 16",
         "form \"Adresse du serveur\" " + c.url, "form \"Nom d'utilisateur\" " + std::string(DavServer::kUser),
         "form \"Mot de passe\" " + c.password, "dialog choose Lier", "sync wait", "frames 2"},
        {"--language", "fr"});
    EXPECT_TRUE(has(shown, "note=\"Aucun Secret Service ne répond\u00a0: le mot de passe sera gardé dans " +
                               phone.config() + "/sync-passwords.json, qui n'est lisible que par toi.\""))
        << shown;
    EXPECT_TRUE(has(shown, "sync failed \"" + c.reason + "\"")) << shown;
    EXPECT_TRUE(has(shown, "message-box \"Le dossier n'a pas pu être lié. " + c.reason + "\"")) << shown;
  }
}

}  // namespace
}  // namespace korvana::testing
