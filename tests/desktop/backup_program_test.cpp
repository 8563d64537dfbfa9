// `korvana --export`, `--export-csv` and `--import` run as a user runs them.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "desktop/run_program.h"
#include "support/temp_dir.h"
#include "platform/date_time.h"
#include "storage/ini_document.h"

namespace korvana::desktop {
namespace {

using testing::read_all;
using testing::run_program;
using testing::TempDir;
using testing::write_all;

// Unknown sections and keys, texts that need escapes, non-ASCII text, and numbers at the edges.
constexpr const char* kOddSave =
    "[save1]\nProgress=312\nDay=3\nTotal=60\nFirsttime=0\nNextworkout=1738404000.5\n"
    "Note=\"a \\\"q\\\" = ; # \\n end \"\nBig=1e+300\nTiny=5e-324\nNotANumber=nan\nNegZero=-0\n"
    "Numeric=\"42\"\n\n"
    "[Date]\n0=\"1/2/2025\"\n1=\"29/2/2025\"\n2=\"3,2\\\"x\"\n\n"
    "[Dailytotal]\n0=10\n1=20.5\n2=30\n\n"
    "[Later version]\nlist=inf\nminus=-inf\nname=\"\xC3\xBC" "ber\"\n";

// One day of 10 repetitions, and neither a Total nor a Nextworkout. The tests put it where a save
// already exists, so the program's questions count it as "the 1 training day here".
constexpr const char* kOtherSave = "[save1]\nProgress=111\nDay=1\n\n[Date]\n0=\"9/9/2024\"\n\n[Dailytotal]\n0=10\n";

// What one run of the program leaves behind. In the tests below status 0 means done, 1 means the
// question was not answered with yes, and 2 means a file was refused or could not be written.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Gives each test its own temporary folder with an empty data folder inside it. Backups, inputs
// and captured output lie beside the data folder, not in it, so data_files() lists just what the
// test and the program put there.
class BackupProgram : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string data = dir.file("data");

  void SetUp() override { std::filesystem::create_directory(data); }

  // Runs the program to its end and returns what it printed. The names "in", "out" and "err" in
  // dir belong to this method and are overwritten by the next run, so a test must not keep files
  // of its own under them. With the default input the program meets the end of its input at the
  // first read.
  Outcome korvana(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), KORVANA_BINARY);
    write_all(dir.file("in"), input);
    const int status = run_program(args, dir.file("out"), dir.file("err"), environ, dir.file("in"));
    return {status, read_all(dir.file("out")), read_all(dir.file("err"))};
  }
  std::string saved() const { return read_all(data + "/savedata.ini"); }
  // The order in which a directory is listed is unspecified, so the names are sorted before a test
  // compares them with a fixed list.
  std::vector<std::string> data_files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Every key as (text, quoted) with numbers as their bits, so that -0 and NaN compare exactly.
std::map<std::pair<std::string, std::string>, std::string> values_of(const std::string& ini) {
  storage::IniDocument doc;
  // An ASSERT macro needs a function that returns void, so a text that does not parse fails the
  // test here but the function still goes on and returns a map.
  EXPECT_TRUE(doc.parse(ini));
  std::map<std::pair<std::string, std::string>, std::string> values;
  doc.for_each_key([&](std::string_view s, std::string_view k, storage::IniDocument::Value v) {
    // A quoted value stays a text even if it looks like a number: Numeric="42" becomes "text 42",
    // while a bare 42 would become a "number" entry. A restore that dropped or added quotes
    // therefore shows up as a difference.
    const auto n = v.form == storage::ValueForm::Quoted ? std::nullopt : storage::parse_number(v.text);
    // As doubles -0 equals 0 and NaN differs even from itself, so comparing the numbers would hide
    // one change and report another that is none. By its bits -0 gives "number
    // 9223372036854775808" and 0 gives "number 0".
    values[{std::string(s), std::string(k)}] =
        n ? "number " + std::to_string(std::bit_cast<std::uint64_t>(*n)) : "text " + std::string(v.text);
  });
  return values;
}

// Goes the whole way round: save to backup, a look into the backup's JSON, then backup to a new
// save whose values are compared with the first. The final comparison is by value and not by byte,
// so the layout of the restored file is free.
TEST_F(BackupProgram, ExportHoldsEverySectionAndRestoresEveryValueExactly) {
  write_all(data + "/savedata.ini", kOddSave);
  const Outcome exported = korvana({"--export", dir.file("backup.json"), "--data-dir", data});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "Wrote 3 training days to " + dir.file("backup.json") + "\n");

  const auto backup = nlohmann::ordered_json::parse(read_all(dir.file("backup.json")));
  EXPECT_EQ(backup["format"], "korvana-backup");
  EXPECT_EQ(backup["version"], 1);
  // This run is given no clock, so the stamp is the time of the test and can be checked for its
  // form alone.
  EXPECT_TRUE(platform::parse_iso_local(backup["exported"].get<std::string>()));
  // Day 1 names 29 February in 2025, which is no leap year, and day 2 holds no date at all. Both
  // keep their text as saved and get a null iso_date, so an odd date is neither lost nor
  // corrected.
  EXPECT_EQ(backup["days"], nlohmann::ordered_json::parse(R"([
      {"key": 0, "date": "1/2/2025", "iso_date": "2025-02-01", "reps": 10},
      {"key": 1, "date": "29/2/2025", "iso_date": null, "reps": 20.5},
      {"key": 2, "date": "3,2\"x", "iso_date": null, "reps": 30}])"));
  const auto& s = backup["save"];
  // JSON has no literal for NaN or the infinities, so the backup carries them as strings. Whether
  // they come back as the values they were is settled by the values_of comparison at the end of
  // the test.
  EXPECT_EQ(s["save1"]["NotANumber"], "nan");
  EXPECT_EQ(s["Later version"]["list"], "inf");
  EXPECT_EQ(s["Later version"]["minus"], "-inf");
  // The literal is split after \xBC because 'b' and 'e' are hex digits and would otherwise be read
  // as part of the escape.
  EXPECT_EQ(s["Later version"]["name"], "\xC3\xBC" "ber");
  EXPECT_EQ(s["save1"]["Numeric"], "42");
  // The sign lives in the floating-point form: an integer zero has none, and a -0 written as an
  // integer would be restored as plain 0.
  EXPECT_TRUE(s["save1"]["NegZero"].is_number_float());

  TempDir empty;
  // This folder does not exist yet, so the import has to create it, and the space in its name has
  // to survive the command line.
  const std::string fresh = empty.file("new folder");
  const Outcome restored = korvana({"--import", dir.file("backup.json"), "--data-dir", fresh, "--yes"});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(values_of(read_all(fresh + "/savedata.ini")), values_of(kOddSave));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fresh), {}), 1) << "no copy without a file";
}

// Runs without --yes, so the question is asked and answered from the input. The newest day in the
// preview is the one with the highest key, 2, shown by its saved text although that text is no
// date.
TEST_F(BackupProgram, RestoreOverOtherDaysAsksAndKeepsTheFileThatWasThere) {
  std::filesystem::create_directory(dir.file("from"));
  write_all(dir.file("from/savedata.ini"), kOddSave);
  ASSERT_EQ(korvana({"--export", dir.file("backup.json"), "--data-dir", dir.file("from")}).status, 0);
  write_all(data + "/savedata.ini", kOtherSave);
  // Takes the first name for a kept copy, so the import must go on to number 2 and leave this file
  // as it is.
  write_all(data + "/savedata.ini.before-import-1", "an earlier copy");

  const Outcome run = korvana({"--import", dir.file("backup.json"), "--data-dir", data}, "y\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(dir.file("backup.json") + ": 3 training days, the newest on 3,2\"x, level 3.\n"),
            std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Replace the 1 training day here with the 3 from " + dir.file("backup.json") +
                         "? [y/N] "),
            std::string::npos) << run.out;
  // Compared byte for byte: the copy is the old file itself, not a rewritten form of it.
  EXPECT_EQ(read_all(data + "/savedata.ini.before-import-2"), kOtherSave);
  EXPECT_EQ(read_all(data + "/savedata.ini.before-import-1"), "an earlier copy");
  EXPECT_EQ(values_of(saved()), values_of(kOddSave));
}

// On a data folder linked for sync the backup's days join the history instead of replacing it.
TEST_F(BackupProgram, OnALinkedDataFolderTheBackupsDaysAreAddedToTheHistory) {
  write_all(dir.file("copy.ini"), kOtherSave);
  // The [Synclink] section is what sets this data folder apart from the ones in the other tests.
  // Its server is on the loopback interface, so nothing the run might send leaves the machine.
  const std::string linked = "[save1]\nProgress=311\nDay=1\nTotal=10\n[Date]\n0=\"5/2/2025\"\n[Dailytotal]\n0=10\n"
                             "[Synclink]\nServer=\"http://127.0.0.1:9/dav/\"\nUser=\"ann\"\n";
  write_all(data + "/savedata.ini", linked);

  const Outcome run = korvana({"--import", dir.file("copy.ini"), "--data-dir", data}, "y\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Add the 1 training day from " + dir.file("copy.ini") +
                         " to the history here and on your other devices? [y/N] "),
            std::string::npos) << run.out;
  EXPECT_EQ(read_all(data + "/savedata.ini.before-import-1"), linked);
  storage::IniDocument doc;
  ASSERT_TRUE(doc.parse(saved()));
  // The days are numbered anew by date: 9 September 2024 comes before 5 February 2025, so the
  // added day takes key 0 and the day that was already here moves from 0 to 1.
  EXPECT_EQ(doc.text("Date", "0"), "9/9/2024");
  EXPECT_EQ(doc.text("Date", "1"), "5/2/2025");
  // The added file has no Total of its own, so 20 is the 10 already here plus the 10 repetitions
  // of the added day.
  EXPECT_EQ(doc.number("save1", "Total"), 20);
  EXPECT_EQ(doc.number("save1", "Progress"), 311);  // the backup's code has no stamp to win with
  // Adding days must leave the link in place, or the folder would no longer be joined to the other
  // devices.
  EXPECT_EQ(doc.text("Synclink", "User"), "ann");
}

// Import also takes an INI save directly. This data folder has no link, so the days are replaced
// rather than added, and --yes skips the question but not the copy of the old file.
TEST_F(BackupProgram, APlainSaveFileFromAnotherDeviceIsRestored) {
  write_all(dir.file("copy.ini"), kOddSave);
  write_all(data + "/savedata.ini", kOtherSave);
  ASSERT_EQ(korvana({"--import", dir.file("copy.ini"), "--data-dir", data, "--yes"}).status, 0);
  EXPECT_EQ(values_of(saved()), values_of(kOddSave));
  EXPECT_EQ(read_all(data + "/savedata.ini.before-import-1"), kOtherSave);
}

// A number quoted by hand where the app keeps a number, and a bare number where it keeps a text,
// read as the app reads them: the restored file exports as a backup that restores again.
TEST_F(BackupProgram, AHandEditedSaveFileRoundTripsThroughABackup) {
  // Total and the repetitions are quoted and the date is a bare number, each the reverse of how
  // the app writes it. The backup must show the proper kinds: 40 and 10 as numbers, "5" as a text.
  const std::string edited = "[save1]\nProgress=211\nDay=1\nTotal=\"40\"\n[Date]\n0=5\n[Dailytotal]\n0=\"10\"\n";
  write_all(dir.file("edited.ini"), edited);
  ASSERT_EQ(korvana({"--import", dir.file("edited.ini"), "--data-dir", data, "--yes"}).status, 0);
  ASSERT_EQ(korvana({"--export", dir.file("backup.json"), "--data-dir", data}).status, 0);
  const auto backup = nlohmann::ordered_json::parse(read_all(dir.file("backup.json")));
  EXPECT_EQ(backup["save"]["save1"]["Total"], 40);
  EXPECT_EQ(backup["save"]["Date"]["0"], "5");
  EXPECT_EQ(backup["save"]["Dailytotal"]["0"], 10);
  TempDir fresh;
  // The second import is the point of the round trip: a backup that kept the wrong kinds would be
  // refused, as the "text for a number" case further down is.
  const Outcome again = korvana({"--import", dir.file("backup.json"), "--data-dir", fresh.path(), "--yes"});
  EXPECT_EQ(again.status, 0) << again.err;
}

TEST_F(BackupProgram, DecliningChangesNothing) {
  write_all(dir.file("copy.ini"), kOddSave);
  write_all(data + "/savedata.ini", kOtherSave);
  // An empty line takes the default, which is no, and the empty string is an input that ends
  // before any answer. A word that is not a yes counts as a no as well.
  for (const char* answer : {"n\n", "\n", "", "maybe\n"}) {
    const Outcome run = korvana({"--import", dir.file("copy.ini"), "--data-dir", data}, answer);
    EXPECT_EQ(run.status, 1) << "answer " << answer;
    EXPECT_NE(run.out.find("Nothing was changed."), std::string::npos) << run.out;
    EXPECT_EQ(saved(), kOtherSave);
    // No copy of the save may be left behind either when the answer is no.
    EXPECT_EQ(data_files(), std::vector<std::string>{"savedata.ini"});
  }
}

// Joins raw JSON texts under a valid header, so a refusal comes from the days or the save given.
// Because it works on text, a case can hold a key twice, which a JSON object built in memory could
// not.
std::string backup_with(const std::string& days, const std::string& save) {
  return R"({"format": "korvana-backup", "version": 1, "exported": "2025-02-01T10:00:00", "days": )" +
         days + R"(, "save": )" + save + "}";
}

TEST_F(BackupProgram, EveryBadFileIsRefusedWithItsReasonAndChangesNothing) {
  const std::string day = R"({"key": 0, "date": "1/2/2025", "iso_date": "2025-02-01", "reps": 10})";
  const std::string save = R"({"save1": {"Day": 1}, "Date": {"0": "1/2/2025"}, "Dailytotal": {"0": 10}})";
  const std::string good = backup_with("[" + day + "]", save);
  // Each message is sought as a part of the error output. Some numbers follow from the contents:
  // the bare word in "not JSON" begins at column 12, and 20,000,000 bytes exceed 16 MiB, which is
  // 16,777,216. The message for a key doubled inside a day ends in a line break to show that its
  // path stops at "days".
  struct Case {
    const char* name;
    std::string contents;  // written to FILE, unless it names another path below
    std::string message;
  } cases[] = {
      {"not JSON", R"({"format": korvana-backup})", "the file is not valid JSON (line 1, column 12"},
      {"cut short", good.substr(0, good.size() / 2), "the file is cut short"},
      {"another format", R"({"format": "notes", "version": 1})", R"(its format is "notes", not "korvana-backup")"},
      {"deeply nested format", R"({"format": )" + std::string(200000, '[') + std::string(200000, ']') + "}",
       "the file nests its lists and objects deeper than a backup does"},
      {"version 2", R"({"format": "korvana-backup", "version": 2})", "the backup is of version 2; this Korvana reads version 1"},
      {"days not a list", backup_with("{}", save), R"("days" is an object, not a list)"},
      {"negative day", backup_with(R"([{"key": -1, "date": null, "reps": 10}])", save),
       R"(entry 1 of "days" has the key -1, not a whole number from 0)"},
      {"fractional day", backup_with(R"([{"key": 0.5, "date": null, "reps": 10}])", save),
       R"(entry 1 of "days" has the key 0.5, not a whole number from 0)"},
      {"NaN day", backup_with(R"([{"key": 0, "date": "1/2/2025", "reps": "nan"}])", save),
       R"(the reps of day 0 are "nan", not a finite number from 0)"},
      {"negative reps in the save", backup_with("[]", R"({"Dailytotal": {"0": -5}})"),
       "the reps of day 0 are -5, not a finite number from 0"},
      {"text for a number", backup_with("[]", R"({"save1": {"Day": "3"}})"),
       R"([save1] Day holds the text "3" where a number belongs)"},
      {"invalid progress code", backup_with("[]", R"({"save1": {"Progress": 141}})"),
       "the progress code 141 is not one of the 72 valid codes"},
      {"day key that is no number", backup_with("[]", R"({"Date": {"01": "1/2/2025"}})"),
       "the day record [Date] 01 has a key that is not a whole number from 0"},
      {"days disagree with the save", backup_with(R"([{"key": 0, "date": "2/2/2025", "reps": 10}])", save),
       R"("days" and "save" disagree about day 0)"},
      {"duplicated key", backup_with("[" + day + "]", R"({"save1": {"Day": 1, "Day": 2}})"),
       R"(the key "Day" appears twice in the same object, under "save" / "save1")"},
      {"duplicated key in a day", backup_with(R"([{"key": 0, "date": null, "reps": 1, "reps": 2}])", save),
       R"(the key "reps" appears twice in the same object, under "days")" "\n"},
      {"20 MB", std::string(20'000'000, ' '), "holds 20000000 bytes, more than the 16 MiB a backup may have"},
      {"damaged INI file", "[save1]\nDay=1\nnot a line\n", "neither a backup nor a save file that reads as a whole"},
      {"INI without the app's section", "[notes]\na=1\n", "it has no [save1] section"},
      {"INI with a CR inside a name", "[save1]\nDay=1\n[Dat\re]\n0=\"1/2/2025\"\n",
       "the section name \"Dat\re\" cannot be kept in a save file"},
      {"INI with a name that is not UTF-8", "[save1]\nDay=1\nNote\xFF=1\n",
       "the name [save1] Note\xFF is not UTF-8 text, which a backup cannot hold"},
      {"empty file", "", "the file is empty"},
      {"missing file", "", "does not exist"},
      {"folder", "", "Is a directory"},
  };
  write_all(data + "/savedata.ini", kOtherSave);
  std::filesystem::create_directory(dir.file("a folder"));
  for (const Case& c : cases) {
    const std::string name = c.name;
    // Two cases are told by their name, not their contents, so renaming "missing file" or "folder"
    // in the table would turn it into another empty-file case.
    const std::string file = name == "missing file" ? dir.file("nothing here")
                             : name == "folder"     ? dir.file("a folder")
                                                    : dir.file("bad");
    if (file == dir.file("bad")) write_all(file, c.contents);
    // With --yes no question can stop the import, so the untouched save below is due to the
    // refusal itself.
    const Outcome run = korvana({"--import", file, "--data-dir", data, "--yes"});
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_NE(run.err.find("korvana: cannot restore from " + file + ": "), std::string::npos) << c.name;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(saved(), kOtherSave) << c.name;
    EXPECT_EQ(data_files(), std::vector<std::string>{"savedata.ini"}) << c.name;
  }
  // The same command fails while the file does not exist and succeeds once it does. This must come
  // after the loop, since the successful import replaces the save the cases are checked against.
  EXPECT_EQ(korvana({"--import", dir.file("good"), "--data-dir", data, "--yes"}).status, 2);
  write_all(dir.file("good"), good);
  EXPECT_EQ(korvana({"--import", dir.file("good"), "--data-dir", data, "--yes"}).status, 0)
      << "the fixture the cases spoil is itself good";
}

// The date 3,2"x holds a comma and a quote, so its field is quoted and the quote doubled. A date
// that cannot be read leaves iso_date empty, and lines end in CR LF.
TEST_F(BackupProgram, CsvIsTheDaysForASpreadsheet) {
  write_all(data + "/savedata.ini", kOddSave);
  const Outcome run = korvana({"--export-csv", dir.file("days.csv"), "--data-dir", data});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_all(dir.file("days.csv")),
            "day,date,iso_date,reps\r\n"
            "0,1/2/2025,2025-02-01,10\r\n"
            "1,29/2/2025,,20.5\r\n"
            "2,\"3,2\"\"x\",,30\r\n");
}

TEST_F(BackupProgram, ExportThatCannotBeWrittenSaysSo) {
  write_all(data + "/savedata.ini", kOtherSave);
  // A plain file stands where the path needs a folder, so opening anything below it fails whatever
  // rights the test runs with.
  write_all(dir.file("a file"), "");
  for (const char* option : {"--export", "--export-csv"}) {
    const Outcome run = korvana({option, dir.file("a file/backup"), "--data-dir", data});
    EXPECT_EQ(run.status, 2) << option;
    // The name in the message ends in .tmp because the export first opens a file of that name
    // beside its target. The whole error output is compared, so any further line would fail the
    // test.
    EXPECT_EQ(run.err, "korvana: cannot write " + dir.file("a file/backup") + ": open " +
                           dir.file("a file/backup.tmp") + ": Not a directory\n");
  }
  EXPECT_EQ(saved(), kOtherSave);
}

// The history screen's Export and Import, as a script drives them through `korvana --headless`.
class InAppBackup : public BackupProgram {
 protected:
  // Not created here: the app has to make the folder when it first exports.
  std::string exports = dir.file("exports");

  // Opens the history screen, then runs `lines`, each followed by the 15 frames of an input lock.
  Outcome on_history(const std::vector<std::string>& lines) {
    std::string script = "frames 15\npress Record\nframes 15\npress History\nframes 15\n";
    for (const std::string& line : lines) script += line + "\nframes 15\n";
    // The fixed clock makes the dates in the exported file names predictable.
    return korvana({"--headless", "--data-dir", data, "--export-dir", exports, "--clock",
                    "2025-02-01T10:00:00"},
                   script);
  }
};

TEST_F(InAppBackup, ExportWritesTheBackupAndTheDaysUnderFreeDatedNames) {
  write_all(data + "/savedata.ini", kOddSave);
  // Both exports fall on the same date, so the second must find a free name by adding -2 to the
  // backup and to the CSV alike.
  const Outcome run = on_history({"press Export", "tap 320 480", "press Export"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string json = exports + "/korvana-backup-2025-02-01.json";
  const std::string csv = exports + "/korvana-days-2025-02-01.csv";
  EXPECT_NE(run.out.find("export-file \"" + json + "\""), std::string::npos) << run.out;
  // The transcript writes line breaks as the characters \r\n, so a message of several lines stays
  // on one line and is matched with doubled backslashes.
  EXPECT_NE(run.out.find("message-box \"Saved in the folder\\r\\n" + exports +
                         "\\r\\nkorvana-backup-2025-02-01.json (the backup)"),
            std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::exists(exports + "/korvana-backup-2025-02-01-2.json")) << "not overwritten";
  EXPECT_TRUE(std::filesystem::exists(exports + "/korvana-days-2025-02-01-2.csv"));

  ASSERT_EQ(korvana({"--export", dir.file("cli.json"), "--data-dir", data}).status, 0);
  ASSERT_EQ(korvana({"--export-csv", dir.file("cli.csv"), "--data-dir", data}).status, 0);
  auto in_app = nlohmann::ordered_json::parse(read_all(json));
  auto cli = nlohmann::ordered_json::parse(read_all(dir.file("cli.json")));
  // The clock starts at 10:00:00 and 45 frames run before the first press of Export, which puts
  // the stamp one second later.
  EXPECT_EQ(in_app["exported"], "2025-02-01T10:00:01");
  // The command line run has no fixed clock, so its stamp differs; all else in the two backups
  // must be equal. The CSV holds no stamp and is compared whole.
  in_app.erase("exported");
  cli.erase("exported");
  EXPECT_EQ(in_app, cli);
  EXPECT_EQ(read_all(csv), read_all(dir.file("cli.csv")));
}

// After a restore, record page 1 shows the restored next training day (5 March), not the one
// the app started with; the message names the folder of the copy it kept.
TEST_F(InAppBackup, RecordPageOneShowsTheRestoredNextTrainingDay) {
  std::filesystem::create_directory(dir.file("from"));
  // Nextworkout is in Unix seconds: 1741168800 is 10:00 UTC on 5 March 2025. The save it replaces
  // has no such key, so the date sought below can come from the restored file alone.
  write_all(dir.file("from/savedata.ini"),
            "[save1]\nProgress=111\nDay=1\nFirsttime=0\nNextworkout=1741168800\n\n"
            "[Date]\n0=\"4/3/2025\"\n\n[Dailytotal]\n0=12\n");
  const std::string backup = dir.file("backup.json");
  ASSERT_EQ(korvana({"--export", backup, "--data-dir", dir.file("from")}).status, 0);
  write_all(data + "/savedata.ini", kOtherSave);
  const Outcome run = on_history({"press Import", "pick " + backup, "dialog choose Replace", "press Back", "screen"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\\r\\nin the folder\\r\\n" + data + "\""), std::string::npos) << run.out;
  // The script passes through the record screen on its way to the history, so the search starts at
  // the message box to find the screen created after the restore.
  const std::size_t page = run.out.find("create record_control", run.out.find("message-box"));
  ASSERT_NE(page, std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"5/3/2025\"", page), std::string::npos) << run.out;
}

// Import lists the backups found in the export and data folders, as the desktop does; the script
// picks one by the name the list shows.
TEST_F(InAppBackup, ImportListsTheBackupsFoundAndPicksOneByItsName) {
  write_all(data + "/savedata.ini", kOddSave);
  const std::string name = "korvana-backup-2025-02-01.json";
  // The backup just exported is the one the list offers, and it is picked by its bare file name,
  // where the other tests give the full path.
  const Outcome run = on_history({"press Export", "tap 320 480", "press Import", "pick " + name});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("pick-list id=1 cancel=\"Cancel\" other=\"Other File\" title=\"Choose a backup to "
                         "restore\" file=\"" + name + "\" folder=\"" + exports + "\"\n"),
            std::string::npos) << run.out;
  EXPECT_NE(run.out.find("question=\"" + name + ": 3 training days"), std::string::npos) << run.out;
}

TEST_F(InAppBackup, ImportAsksWithThePreviewAndOnlyReplaceChangesTheSave) {
  std::filesystem::create_directory(dir.file("from"));
  write_all(dir.file("from/savedata.ini"), kOddSave);
  const std::string backup = dir.file("backup.json");
  ASSERT_EQ(korvana({"--export", backup, "--data-dir", dir.file("from")}).status, 0);
  write_all(dir.file("bad.json"), R"({"format": "korvana-backup", "version": 2})");

  struct Case {
    std::vector<std::string> lines;
    bool replaced;
    std::string shown;  // a transcript line that must appear
  };
  // The picker and the question share one count of ids, hence id=1 and then id=2. Nothing is
  // exported in this test, so Import finds no backups to list and opens the file picker,
  // pick-file, instead of pick-list.
  const std::vector<Case> cases{
      {{"press Import", "pick " + backup, "dialog choose Replace"}, true,
       "dialog-ask id=2 cancel=\"Cancel\" confirm=\"Replace\" question=\"" + backup +
           ": 3 training days, the newest on 3,2\\\"x, level 3.\\r\\nReplace the 1 training day here "
           "with the 3 from " + backup + "?\""},
      {{"press Import", "pick " + backup, "dialog choose Cancel"}, false, "dialog-ask id=2"},
      {{"press Import", "pick cancel"}, false, "pick-file id=1"},
      {{"press Import", "pick " + dir.file("bad.json")}, false,
       "message-box \"Nothing was restored from " + dir.file("bad.json") + ": "},
      {{"press Import", "pick " + dir.file("missing.json")}, false, " does not exist\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    // Starts each case from the same save. Otherwise the replaced save and the copy from the first
    // case would still be there and fail the checks of those that follow.
    std::filesystem::remove_all(data);
    std::filesystem::create_directory(data);
    write_all(data + "/savedata.ini", kOtherSave);
    const Outcome run = on_history(c.lines);
    // Unlike the command line, which ends with 2, the app shows a refusal as a message and the
    // script still ends with 0.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
    if (c.replaced) {
      EXPECT_EQ(values_of(saved()), values_of(kOddSave));
      EXPECT_EQ(read_all(data + "/savedata.ini.before-import-1"), kOtherSave);
      // The screen shows the restored history: a new history screen over the new save.
      EXPECT_NE(run.out.find("create history_control", run.out.find("dialog-ask")), std::string::npos);
    } else {
      EXPECT_EQ(saved(), kOtherSave);
      EXPECT_EQ(data_files(), std::vector<std::string>{"savedata.ini"});
    }
  }
}

}  // namespace
}  // namespace korvana::desktop
