// Sync through the real program (`korvana --sync-link`, `--sync`, `--sync-unlink`) against
// Apache, nginx and SabreDAV started on loopback, with devices that are a data folder and a
// config folder each.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "sync/dav_server.h"
#include "sync/sync_device_program.h"

namespace korvana {
namespace {

using testing::DavProgram;
using testing::DavServer;
using testing::ProgramDevice;
using testing::ProgramRun;

// Gives a failed check the exit status and both outputs of the program, without which a failure in
// another process could hardly be understood.
std::string shown(const ProgramRun& r) {
  return "exit " + std::to_string(r.status) + "\nstdout: " + r.out + "\nstderr: " + r.err;
}

// The device files in the server's Korvana folder.
std::vector<std::string> device_files(const DavServer& server) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields an empty walk instead of an
  // exception. The test with a refused password relies on this, since the list has to be empty
  // there.
  for (const auto& e : std::filesystem::directory_iterator(server.folder() + "/Korvana", ec)) {
    names.push_back(e.path().filename().string());
  }
  // A directory is walked in no fixed order. Sorting lets two lists taken at different times be
  // compared.
  std::sort(names.begin(), names.end());
  return names;
}

// Writes a file into the server's Korvana folder as if through the server: run as root, the
// servers' user owns it.
void put_on_server(const DavServer& server, const std::string& name, const std::string& bytes) {
  const std::string folder = server.folder() + "/Korvana";
  std::filesystem::create_directories(folder);
  testing::write_all(folder + "/" + name, bytes);
  // Without root the owner cannot be changed, and the file stays with the user who runs the tests.
  if (::geteuid() != 0) return;
  if (const passwd* pw = ::getpwnam("www-data")) {
    // The folder changes hands along with the file, since the server needs write access to the
    // folder to put new files beside this one.
    for (const std::string& path : {folder, folder + "/" + name}) (void)::chown(path.c_str(), pw->pw_uid, pw->pw_gid);
  }
}

// Nanoseconds let a rewrite within the same second show: 2 s and 5 ns become 2000000005. A path
// that cannot be read gives -1.
long long mtime_ns(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Each test of this suite runs once for each server program in the list given further down. It
// starts a server and makes devices of its own, so no test depends on what another left in a
// folder.
class OnEveryServer : public ::testing::TestWithParam<DavProgram> {};

TEST_P(OnEveryServer, LinkSyncAndUnlinkCarryTheDaysToAnotherDevice) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone"), laptop("laptop");
  phone.add_days({{"20/12/2026", 10}, {"21/12/2026", 12}});

  // Linking also runs the first sync, so a single run prints both the "Linked" line and the
  // summary.
  const ProgramRun linked = phone.link(server.url());
  ASSERT_EQ(linked.status, 0) << shown(linked) << server.log();
  EXPECT_EQ(linked.out, "Linked " + phone.data() + " to " + server.url() + " as anna.\n"
                        "Synced with 0 other devices: 2 training days here, 0 received.\n");
  // No Secret Service here: the password file, said in one line where the password is asked.
  EXPECT_EQ(std::count(linked.err.begin(), linked.err.end(), '\n'), 1) << linked.err;
  EXPECT_NE(linked.err.find(phone.password_file()), std::string::npos) << linked.err;
  struct stat st {};
  ASSERT_EQ(::stat(phone.password_file().c_str(), &st), 0);
  // The mask drops the file type bits that stat() puts in the same number. 0600 lets the owner
  // read and write, and nobody else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(phone.save_bytes().find(DavServer::kPassword), std::string::npos) << "never in the save file";
  EXPECT_NE(phone.save_bytes().find(server.url()), std::string::npos) << "the link is in the save file";
  ASSERT_EQ(device_files(server).size(), 1u);

  const ProgramRun received = laptop.link(server.url());
  ASSERT_EQ(received.status, 0) << shown(received);
  EXPECT_NE(received.out.find("Synced with 1 other device: 2 training days here, 2 received."),
            std::string::npos) << received.out;
  EXPECT_EQ(laptop.dates(), (std::vector<std::string>{"20/12/2026", "21/12/2026"}));
  EXPECT_EQ(laptop.total(), 22);

  laptop.add_days({{"22/12/2026", 14}});
  ASSERT_EQ(laptop.sync().status, 0);
  const ProgramRun back = phone.sync();
  ASSERT_EQ(back.status, 0) << shown(back);
  EXPECT_EQ(back.out, "Synced with 1 other device: 3 training days here, 1 received.\n");
  // The phone's 10 + 12 and the laptop's 14 make 36, so the day that was added after linking has
  // come back.
  EXPECT_EQ(phone.total(), 36);

  const ProgramRun unlinked = laptop.unlink();
  ASSERT_EQ(unlinked.status, 0) << shown(unlinked);
  EXPECT_FALSE(std::filesystem::exists(laptop.password_file()));
  EXPECT_EQ(laptop.save_bytes().find(server.url()), std::string::npos);
  // The status is 1 for a device that is not linked, while a sync the server refuses gives 2. The
  // two must stay apart for scripts that call the program.
  EXPECT_EQ(laptop.sync().status, 1) << "not linked any more";
  EXPECT_EQ(device_files(server).size(), 2u) << "the server keeps its files";
  EXPECT_EQ(laptop.dates().size(), 3u) << "the days stay on the device";
}

TEST_P(OnEveryServer, ASyncThatBringsNothingNewWritesNothingHereOrThere) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone"), laptop("laptop");
  phone.add_days({{"20/12/2026", 10}});
  laptop.add_days({{"19/12/2026", 8}});
  ASSERT_EQ(phone.link(server.url()).status, 0);
  ASSERT_EQ(laptop.link(server.url()).status, 0);
  // The phone linked before the laptop's file existed, so it needs this sync to take the day of
  // 19/12/2026. After it both devices hold two days and nothing is left to carry.
  ASSERT_EQ(phone.sync().status, 0);

  const std::vector<std::string> files = device_files(server);
  ASSERT_EQ(files.size(), 2u);
  std::vector<long long> server_times;
  // The times are kept beside the bytes because a file rewritten with the same content would pass
  // a comparison of bytes alone.
  for (const auto& f : files) server_times.push_back(mtime_ns(server.folder() + "/Korvana/" + f));
  const std::string save = phone.save_bytes();
  const long long save_time = mtime_ns(phone.save_path());

  const ProgramRun again = phone.sync();
  ASSERT_EQ(again.status, 0) << shown(again);
  EXPECT_EQ(again.out, "Synced with 1 other device: 2 training days here, 0 received.\n");
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(mtime_ns(server.folder() + "/Korvana/" + files[i]), server_times[i]) << files[i];
  }
  EXPECT_EQ(phone.save_bytes(), save);
  EXPECT_EQ(mtime_ns(phone.save_path()), save_time);
}

TEST_P(OnEveryServer, AWrongPasswordLinksNothingAndLeavesTheSaveFileAsItWas) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone");
  phone.add_days({{"20/12/2026", 10}});
  // The save file is read before linking, as a refused password must leave no link behind in it.
  // The sync further down then ends with 1, the status of a device that is not linked.
  const std::string before = phone.save_bytes();
  const ProgramRun refused = phone.link(server.url(), "not the password");
  EXPECT_EQ(refused.status, 2) << shown(refused);
  EXPECT_NE(refused.err.find("user name or password"), std::string::npos) << refused.err;
  EXPECT_EQ(phone.save_bytes(), before);
  EXPECT_FALSE(std::filesystem::exists(phone.password_file()));
  EXPECT_EQ(phone.sync().status, 1);
  EXPECT_TRUE(device_files(server).empty());
}

// A new phone never costs the folder its progress: a device from before sync at Level 2 links
// first; the phone answers the first-start question afterwards, and links.
TEST_P(OnEveryServer, ANewPhoneTakesTheFoldersProgressAndKeepsItsOwnFileBeside) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice a("a"), phone("phone");
  a.add_days({{"20/12/2026", 10}, {"21/12/2026", 12}});
  {
    // The file is opened, changed and closed within this block, because the program started next
    // is a process of its own and reads it from the disk.
    storage::IniFile save(storage::posix_file_system(), a.save_path());
    save.open();
    save.set_number("save1", "Progress", 212);  // Level 2, from before sync: no stamp
    (void)save.close();
  }
  ASSERT_EQ(a.link(server.url()).status, 0);
  phone.set(save::keys::kFirsttime, 0);
  phone.set(save::keys::kProgress, 111);
  // Taken after both changes, since the copy kept beside the save file must hold the phone's own
  // 111 and not the folder's 212.
  const std::string before = phone.save_bytes();
  const ProgramRun linked = phone.link(server.url());
  ASSERT_EQ(linked.status, 0) << shown(linked);
  // The line break in front shows that the message stands on a line of its own, below the summary.
  EXPECT_NE(linked.out.find("\nTook the folder's progress: Level 2.\n"), std::string::npos) << linked.out;
  EXPECT_EQ(phone.number("save1", "Progress"), 212);
  EXPECT_EQ(testing::read_all(phone.save_path() + ".before-link-1"), before);
  // The first device syncs again after the phone has linked. Had the phone sent its 111 to the
  // folder, it would turn up here.
  ASSERT_EQ(a.sync().status, 0);
  ASSERT_EQ(phone.sync().status, 0);
  for (ProgramDevice* d : {&a, &phone}) EXPECT_EQ(d->number("save1", "Progress"), 212);
  EXPECT_EQ(phone.dates().size(), 2u);
}

// Two sets of a day begun on an earlier date, never finished: the day is given up, and its sets
// count on the other devices, there even once this device is reset.
TEST_P(OnEveryServer, TheSetsOfADayGivenUpCountOnEveryDevice) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone"), laptop("laptop");
  phone.add_days({{"20/12/2026", 10}});
  {
    storage::IniFile save(storage::posix_file_system(), phone.save_path());
    save.open();
    // The total holds the 10 of the finished day and the 25 of the unfinished one, the same 25
    // that is noted as under way.
    save.set_number("save1", "Total", 10 + 25);
    save.set_text("Dayunderway", "Date", "21/12/2026");
    save.set_number("Dayunderway", "Set", 3);
    save.set_number("Dayunderway", "Reps", 25);
    (void)save.close();
  }
  ASSERT_EQ(phone.link(server.url()).status, 0);
  // With the phone's save file gone, the laptop can learn the 25 from the server's folder alone.
  // Its total of 35 is 10 + 25.
  std::filesystem::remove(phone.save_path());  // a reset of the phone
  ASSERT_EQ(laptop.link(server.url()).status, 0);
  EXPECT_EQ(laptop.total(), 35);
}

// The device is its own file's only writer: damaged on the server (cut short, not JSON, another
// format), it is kept aside as <id>.json.damaged-N and rewritten whole at the next sync.
TEST_P(OnEveryServer, ADamagedOwnFileIsKeptAsideAndRewrittenWhole) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone"), laptop("laptop");
  phone.add_days({{"20/12/2026", 10}});
  ASSERT_EQ(phone.link(server.url()).status, 0);
  const std::vector<std::string> files = device_files(server);
  ASSERT_EQ(files.size(), 1u);
  // One device has linked so far, so the one file in the folder must be the phone's, and its name
  // need not be worked out from an id.
  const std::string own = files[0];
  const std::string whole = testing::read_all(server.folder() + "/Korvana/" + own);
  const std::string damaged = whole.substr(0, whole.size() / 3);
  put_on_server(server, own, damaged);
  // A new day is added while the server's copy is damaged. The rewritten file must therefore come
  // from the save file and hold both days, which the laptop checks at the end.
  phone.add_days({{"21/12/2026", 12}});
  const ProgramRun synced = phone.sync();
  ASSERT_EQ(synced.status, 0) << shown(synced);
  EXPECT_NE(synced.err.find("korvana: Rewrote " + own + ", which was damaged (it is not valid JSON); the damaged "
                            "file is kept as " + own + ".damaged-1."),
            std::string::npos)
      << synced.err;
  EXPECT_EQ(testing::read_all(server.folder() + "/Korvana/" + own + ".damaged-1"), damaged);
  const ProgramRun received = laptop.link(server.url());
  ASSERT_EQ(received.status, 0) << shown(received);
  EXPECT_EQ(laptop.dates(), (std::vector<std::string>{"20/12/2026", "21/12/2026"}));
  // The damaged copy lies in the folder when the laptop links, and it must not be reported there
  // as a skipped file.
  EXPECT_EQ(received.err.find("Skipped"), std::string::npos) << received.err;
}

// A file over the 16 MiB limit is skipped by its listed length, never read, and named; a
// device never writes one: its sync fails, naming the limit, and the server is as it was.
TEST_P(OnEveryServer, FilesOverTheSizeLimitAreSkippedAndNeverWritten) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  // 20 << 20 is 20,971,520 bytes, above the limit of 16 MiB, which is 16,777,216.
  put_on_server(server, "huge.json", std::string(20 << 20, ' '));
  ProgramDevice phone("phone"), big("big");
  phone.add_days({{"20/12/2026", 10}});
  const ProgramRun linked = phone.link(server.url());
  ASSERT_EQ(linked.status, 0) << shown(linked);
  EXPECT_NE(linked.err.find("korvana: Skipped huge.json: it is larger than 16 MiB."), std::string::npos) << linked.err;

  // A date of control characters: 12 MB in the save file (each "\x01"), 18 MB as JSON ("\u0001").
  big.add_days({{std::string(3'000'000, '\x01'), 10}});
  // Holds huge.json and the phone's file. The refused device must add no name to this list, not
  // even that of an unfinished file.
  const std::vector<std::string> before = device_files(server);
  const ProgramRun refused = big.link(server.url());
  EXPECT_EQ(refused.status, 2) << shown(refused);
  EXPECT_NE(refused.err.find("This device's file would be larger than 16 MiB"), std::string::npos) << refused.err;
  EXPECT_EQ(device_files(server), before);
}

// An address that names a file of the server, or a folder that is not there, is told for what it
// is; nothing is stored.
TEST_P(OnEveryServer, AnAddressOfAFileOrOfNoFolderSaysSo) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  testing::write_all(server.folder() + "/notes.txt", "shopping: eggs\n");
  if (::geteuid() == 0) {
    if (const passwd* pw = ::getpwnam("www-data")) (void)::chown((server.folder() + "/notes.txt").c_str(), pw->pw_uid, pw->pw_gid);
  }
  ProgramDevice phone("phone");
  phone.add_days({{"20/12/2026", 10}});
  const std::string before = phone.save_bytes();
  // Pairs of an address and the last words expected for it. The file is tried with and without a
  // slash at its end, because a slash makes it look like a folder and must not change the answer.
  const struct {
    std::string url;
    std::string says;
  } cases[] = {
      {server.url() + "notes.txt", "korvana: cannot link: The address is a file, not a folder.\n"},
      {server.url() + "notes.txt/", "korvana: cannot link: The address is a file, not a folder.\n"},
      {server.url() + "missing/", "korvana: cannot link: The folder " + server.url() + "missing/ does not exist on the server.\n"},
  };
  for (const auto& c : cases) {
    // Adds the address to each failure in this round, so the case that failed can be told from the
    // others.
    SCOPED_TRACE(c.url);
    const ProgramRun r = phone.link(c.url);
    EXPECT_EQ(r.status, 2) << shown(r);
    // The end of the error output is compared, so other notices may come before the message but
    // nothing after it.
    EXPECT_TRUE(r.err.ends_with(c.says)) << r.err << server.log();
    EXPECT_EQ(phone.save_bytes(), before);
    EXPECT_FALSE(std::filesystem::exists(phone.password_file()));
  }
  EXPECT_EQ(testing::read_all(server.folder() + "/notes.txt"), "shopping: eggs\n");
}

// The tests carry the server program's name, so a failure tells at once which server it happened
// on.
INSTANTIATE_TEST_SUITE_P(Servers, OnEveryServer, ::testing::ValuesIn(testing::kDavPrograms),
                         [](const auto& server) { return std::string(testing::name_of(server.param)); });

TEST(SyncProgram, TheSameHistoryOnTwoDevicesIsOneHistory) {
  DavServer server(DavProgram::SabreDav);
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone"), copy("copy");
  // Two of the days are equal in date and repetitions within one device, and they must stay two.
  // Only the match between the devices is to be folded: three days on each, not six and not two.
  for (ProgramDevice* d : {&phone, &copy}) d->add_days({{"20/12/2026", 10}, {"20/12/2026", 10}, {"21/12/2026", 12}});
  ASSERT_EQ(phone.link(server.url()).status, 0);
  const ProgramRun linked = copy.link(server.url());
  ASSERT_EQ(linked.status, 0) << shown(linked);
  EXPECT_NE(linked.out.find("3 training days here, 0 received."), std::string::npos) << linked.out;
  ASSERT_EQ(phone.sync().status, 0);
  EXPECT_EQ(phone.dates().size(), 3u);
  // 10 + 10 + 12 = 32. Adding both histories would give 64, and folding the two equal days into
  // one would give 22.
  EXPECT_EQ(phone.total(), 32);
  EXPECT_EQ(copy.total(), 32);
}

TEST(SyncProgram, TwoDevicesSyncingAtTheSameMomentLoseNoDay) {
  DavServer server(DavProgram::Nginx);  // ignores If-Match: one file per device is what keeps days
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone"), laptop("laptop");
  phone.add_days({{"20/12/2026", 10}});
  ASSERT_EQ(phone.link(server.url()).status, 0);
  ASSERT_EQ(laptop.link(server.url()).status, 0);
  for (int round = 0; round < 3; ++round) {
    // The phone adds 21/12 to 23/12 with 11, 12 and 13, the laptop 21/11 to 23/11 with 20, 21 and
    // 22. As no date occurs twice, a lost day and a doubled one can both be seen by counting
    // dates.
    phone.add_days({{std::to_string(21 + round) + "/12/2026", 11 + round}});
    laptop.add_days({{std::to_string(21 + round) + "/11/2026", 20 + round}});
    // Both processes are started before either is waited for, so that their syncs overlap. Waiting
    // for the first before starting the second would make them take turns.
    const pid_t a = phone.start_sync(), b = laptop.start_sync();
    const ProgramRun ra = phone.wait(a), rb = laptop.wait(b);
    ASSERT_EQ(ra.status, 0) << shown(ra);
    ASSERT_EQ(rb.status, 0) << shown(rb);
  }
  // In the last round either may have read the folder before the other wrote to it. These syncs
  // run one after another so that both devices catch up before they are compared.
  ASSERT_EQ(phone.sync().status, 0);
  ASSERT_EQ(laptop.sync().status, 0);
  ASSERT_EQ(phone.sync().status, 0);
  const std::vector<std::string> dates = phone.dates();
  // One day from before the race and three rounds of one day on each device: 1 + 3 + 3 = 7.
  EXPECT_EQ(dates.size(), 7u);
  EXPECT_EQ(std::set<std::string>(dates.begin(), dates.end()).size(), 7u);
  EXPECT_EQ(laptop.dates().size(), 7u);
  EXPECT_EQ(phone.total(), 10 + 11 + 12 + 13 + 20 + 21 + 22);
  EXPECT_EQ(laptop.total(), phone.total());
}

TEST(SyncProgram, AddressesAndServersItCannotUseAreRefusedInPlainWordsAndNothingIsStored) {
  testing::SilentServer listener;  // sees any connection made to it
  ProgramDevice phone("phone");
  phone.add_days({{"20/12/2026", 10}});
  const std::string before = phone.save_bytes();
  // The listener's port goes into the addresses that must be turned down without a connection. The
  // ftp address leads straight to it, so a scheme tried before it was checked would be counted
  // there.
  const std::string port = std::to_string(listener.port());
  const struct {
    std::string url;
    std::string says;
  } cases[] = {
      {"ftp://127.0.0.1:" + port + "/dav/", "must start with https://"},
      {"http://dav.example.org:" + port + "/dav/", "Use https:// for dav.example.org"},
      {"http://192.0.2.1:" + port + "/dav/", "Use https:// for 192.0.2.1"},
      {"dav.example.org/dav/", "not a web address"},
      {"http://127.0.0.1:" + std::to_string(testing::free_port()) + "/dav/", "cannot be reached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const ProgramRun r = phone.link(c.url);
    EXPECT_EQ(r.status, 2) << shown(r);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(phone.save_bytes(), before);
    EXPECT_FALSE(std::filesystem::exists(phone.password_file()));
  }
  EXPECT_EQ(listener.connections(), 0);
}

TEST(SyncProgram, JunkAndForeignFilesInTheFolderAreSkippedAndLeftAlone) {
  DavServer server(DavProgram::Apache);
  ASSERT_TRUE(server.up()) << server.log();
  const std::string folder = server.folder() + "/Korvana";
  std::filesystem::create_directories(folder + "/photos");
  // Three of the names have the 32 hexadecimal digits of a device file, so it is their content
  // that rules them out. The text file is ruled out by its name.
  const std::vector<std::pair<std::string, std::string>> foreign = {
      {"notes.txt", "shopping: eggs\n"},
      {"0123456789abcdef0123456789abcdef.json", "{ not json"},
      {"fedcba9876543210fedcba9876543210.json", R"({"format": "korvana-sync", "version": 2, "days": []})"},
      {"00000000000000000000000000000000.json", R"({"format": "something-else", "version": 1})"},
  };
  for (const auto& [name, bytes] : foreign) testing::write_all(folder + "/" + name, bytes);
  if (::geteuid() == 0) {
    // The walk yields what is inside the folder but not the folder itself, which is why the folder
    // changes owner in a separate step below.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
      const passwd* pw = ::getpwnam("www-data");
      if (pw) (void)::chown(e.path().c_str(), pw->pw_uid, pw->pw_gid);
    }
    const passwd* pw = ::getpwnam("www-data");
    if (pw) (void)::chown(folder.c_str(), pw->pw_uid, pw->pw_gid);
  }
  ProgramDevice phone("phone");
  phone.add_days({{"20/12/2026", 10}});
  const ProgramRun linked = phone.link(server.url());
  ASSERT_EQ(linked.status, 0) << shown(linked);
  EXPECT_NE(linked.out.find("Synced with 0 other devices: 1 training day here, 0 received."), std::string::npos)
      << linked.out;
  EXPECT_NE(linked.err.find("Skipped notes.txt"), std::string::npos) << linked.err;
  EXPECT_NE(linked.err.find("Skipped 0123456789abcdef0123456789abcdef.json"), std::string::npos) << linked.err;
  for (const auto& [name, bytes] : foreign) EXPECT_EQ(testing::read_all(folder + "/" + name), bytes) << name;
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/photos"));
  // The foreign files are still there at the second sync, and they must not make it fail either.
  EXPECT_EQ(phone.sync().status, 0);
}

TEST(SyncProgram, HttpsIsVerifiedAgainstTheSystemsCertificatesAndTheCaFileOfTheSettings) {
  DavServer server(DavProgram::Nginx, "http://127.0.0.2/", DavServer::Tls::On);
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone");
  phone.add_days({{"20/12/2026", 10}});
  const std::string before = phone.save_bytes();

  // The server's certificate comes from an authority the system does not know. The link must fail
  // before anything is stored, which the comparison of the save file below shows.
  const ProgramRun untrusted = phone.link(server.url());
  EXPECT_EQ(untrusted.status, 2) << shown(untrusted);
  EXPECT_NE(untrusted.err.find("The server's certificate is not trusted (127.0.0.1)."), std::string::npos)
      << untrusted.err;
  EXPECT_EQ(phone.save_bytes(), before);

  testing::write_all(phone.config() + "/settings.ini", "[sync]\nca_file = " + server.ca_file() + "\n");
  const std::vector<std::string> settings = {"--settings", phone.config() + "/settings.ini"};
  // The arguments are written out because the device's own link() does not pass this settings
  // file. The password goes in through standard input, ended by a line break.
  std::vector<std::string> link = {"--sync-link", server.url(), "--user", DavServer::kUser, "--data-dir", phone.data()};
  link.insert(link.end(), settings.begin(), settings.end());
  const ProgramRun trusted = phone.run(link, std::string(DavServer::kPassword) + "\n");
  ASSERT_EQ(trusted.status, 0) << shown(trusted) << server.log();
  EXPECT_NE(trusted.out.find("1 training day here"), std::string::npos) << trusted.out;
  // The device is linked by now, so the status is 2 for a failed sync and not 1 for a missing
  // link.
  EXPECT_EQ(phone.sync().status, 2) << "without the settings file the CA is not trusted";
  std::vector<std::string> sync = {"--sync", "--data-dir", phone.data()};
  sync.insert(sync.end(), settings.begin(), settings.end());
  EXPECT_EQ(phone.run(sync).status, 0);
}

// At a terminal (a pseudo-terminal of util-linux's `script`) the password is asked for, and
// what is typed is not shown.
TEST(SyncProgram, AtATerminalThePasswordIsAskedForWithoutEcho) {
  if (::access("/usr/bin/script", X_OK) != 0) GTEST_SKIP() << "/usr/bin/script is missing";
  DavServer server(DavProgram::Nginx);
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone");
  // The paths stand in single quotes because the whole text is handed to a shell as one command.
  const std::string command = std::string("'") + KORVANA_BINARY + "' --sync-link " + server.url() +
                              " --user anna --data-dir '" + phone.data() + "'";
  // Typed a second later, once the prompt is up (typing ahead of it is flushed, as getpass does).
  const ProgramRun r = phone.wait(phone.start_program(
      {"/bin/sh", "-c", "(sleep 1; printf '%s\\n' \"$PW\") | script -qec \"$C\" /dev/null"}, "",
      {"PW=" + std::string(DavServer::kPassword), "C=" + command}));
  EXPECT_NE(r.out.find("Password for anna at " + server.url() + ": "), std::string::npos) << shown(r);
  EXPECT_NE(r.out.find("Linked "), std::string::npos) << shown(r);
  // The output is all that the terminal showed, so a typed password that was echoed would be found
  // in it.
  EXPECT_EQ(r.out.find(DavServer::kPassword), std::string::npos) << "echoed: " << r.out;
}

// Inside a session bus of its own with a keyring unlocked for it, as a desktop session has.
TEST(SyncProgram, ThePasswordGoesToTheSecretServiceWhenOneAnswers) {
  for (const char* tool : {"/usr/bin/dbus-run-session", "/usr/bin/gnome-keyring-daemon", "/usr/bin/secret-tool"}) {
    if (::access(tool, X_OK) != 0) GTEST_SKIP() << tool << " is missing (scripts/deps/test.txt)";
  }
  DavServer server(DavProgram::Nginx);
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone");
  phone.add_days({{"20/12/2026", 10}});
  // The steps run in one shell because the keyring lives as long as this session bus. The password
  // is looked up after linking and again after unlinking, and the sync between them is given none,
  // so it has to get it from the keyring. The printed marks such as "link=" let the checks below
  // find each step's result.
  const std::string script =
      "printf %s keyring-pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1\n"
      "printf '%s\\n' \"$PW\" | \"$K\" --sync-link \"$URL\" --user anna --data-dir \"$D\" 2>link.err\n"
      "echo link=$?; cat link.err\n"
      "echo kept=$(secret-tool lookup server \"$URL\" user anna)\n"
      "\"$K\" --sync --data-dir \"$D\"; echo sync=$?\n"
      "\"$K\" --sync-unlink --data-dir \"$D\" >/dev/null; echo unlink=$?\n"
      "echo left=$(secret-tool lookup server \"$URL\" user anna)\n";
  // The runtime folder is set to the phone's config folder, which keeps this keyring's sockets
  // apart from those of a desktop session on the same machine.
  const ProgramRun r = phone.wait(phone.start_program(
      {"/usr/bin/dbus-run-session", "--", "/bin/sh", "-c", "cd \"$D\" && " + script}, "",
      {"XDG_RUNTIME_DIR=" + phone.config(), "PW=" + std::string(DavServer::kPassword), "K=" KORVANA_BINARY,
       "URL=" + server.url(), "D=" + phone.data()}));
  EXPECT_NE(r.out.find("link=0\n"), std::string::npos) << shown(r);
  EXPECT_EQ(r.out.find("No Secret Service"), std::string::npos) << "no notice: " << r.out;
  EXPECT_NE(r.out.find("kept=" + std::string(DavServer::kPassword) + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Synced with 0 other devices: 1 training day here, 0 received.\nsync=0\n"),
            std::string::npos) << r.out;
  // The line break right after "left=" shows that the lookup found nothing once the device was
  // unlinked.
  EXPECT_NE(r.out.find("unlink=0\nleft=\n"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(phone.password_file())) << "no copy in a file";
  EXPECT_EQ(phone.save_bytes().find(DavServer::kPassword), std::string::npos);
}

// The command line, the headless app and the window keep and find the password in the folder of
// the same --settings; a config folder made for the password file is the owner's alone.
TEST(SyncProgram, ThePasswordIsKeptBesideTheSettingsFileForEveryWayIn) {
  DavServer server(DavProgram::Apache);
  ASSERT_TRUE(server.up()) << server.log();
  ProgramDevice phone("phone");
  phone.add_days({{"20/12/2026", 10}});
  // The test does not write this settings file. Its path alone decides the folder of the password
  // file, and both folders on the way to it have to be made by the program.
  const std::string settings = phone.config() + "/elsewhere/korvana/settings.ini";
  const std::string password_file = phone.config() + "/elsewhere/korvana/sync-passwords.json";
  const std::vector<std::string> where = {"--data-dir", phone.data(), "--settings", settings};
  const auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), where.begin(), where.end());
    return args;
  };

  // The program inherits this umask. With 022 a folder made with the usual mode would come out as
  // 0755, so the 0700 checked below must have been asked for. The old umask is put back right
  // after the run.
  const mode_t old_umask = ::umask(022);
  const ProgramRun linked = phone.run(with({"--sync-link", server.url(), "--user", DavServer::kUser}),
                                      std::string(DavServer::kPassword) + "\n");
  ::umask(old_umask);
  ASSERT_EQ(linked.status, 0) << shown(linked);
  EXPECT_NE(linked.err.find(password_file), std::string::npos) << linked.err;
  EXPECT_TRUE(std::filesystem::exists(password_file));
  EXPECT_FALSE(std::filesystem::exists(phone.password_file())) << "not in the default config folder";
  for (const std::string& folder : {phone.config() + "/elsewhere", phone.config() + "/elsewhere/korvana"}) {
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }

  // The headless app takes its commands from standard input. It is given no password, so "sync
  // done" means it found the one the command line had stored.
  const ProgramRun in_app = phone.run(with({"--headless"}), "sync wait\nframes 2\n");
  EXPECT_EQ(in_app.status, 0) << shown(in_app);
  EXPECT_NE(in_app.out.find("sync done"), std::string::npos) << in_app.out;
  EXPECT_EQ(phone.run(with({"--sync"})).status, 0);
  const ProgramRun elsewhere = phone.sync();  // the default config folder keeps no password
  // The link is in the save file, so the device counts as linked. What is missing is the password,
  // and that gives 2 rather than 1.
  EXPECT_EQ(elsewhere.status, 2) << shown(elsewhere);
  EXPECT_NE(elsewhere.err.find("The password for this folder is not kept here."), std::string::npos) << elsewhere.err;
  EXPECT_EQ(phone.run(with({"--sync-unlink"})).status, 0);
  EXPECT_FALSE(std::filesystem::exists(password_file));
}

TEST(SyncProgram, TheCommandLineTellsWhatItNeeds) {
  ProgramDevice phone("phone");
  // Misuse of the options ends with 2, and a device that has no link ends with 1. Each row holds
  // at least two arguments, which the trace in the loop relies on.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {{"--sync-link", "https://dav.example.org/"}, 2, "--sync-link: needs --user NAME"},
      {{"--sync", "--user", "anna"}, 2, "--user: only for --sync-link"},
      {{"--sync", "--sync-unlink"}, 2, "one of --sync-link, --sync, --sync-unlink at a time"},
      {{"--sync", "--theme", "dark"}, 2, "--theme: not an option of --sync-link, --sync or --sync-unlink"},
      {{"--sync", "--data-dir", phone.data()}, 1, "not linked"},
      {{"--sync-unlink", "--data-dir", phone.data()}, 1, "not linked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ProgramRun r = phone.run(c.args);
    EXPECT_EQ(r.status, c.status) << shown(r);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // No input is passed here, so there is no line to read a password from. The program must say so
  // and stop instead of trying the server with an empty one.
  const ProgramRun empty = phone.run({"--sync-link", "http://127.0.0.1:9/dav/", "--user", "anna", "--data-dir",
                                      phone.data()});
  EXPECT_EQ(empty.status, 2);
  EXPECT_NE(empty.err.find("no password"), std::string::npos) << empty.err;
  // Neither the refused link nor the sync and unlink of a device without a link may create a save
  // file in the data folder.
  EXPECT_FALSE(std::filesystem::exists(phone.save_path()));
}

}  // namespace
}  // namespace korvana
