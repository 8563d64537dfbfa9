/*
 * Pins down the text format that IniDocument reads and writes, by passing values and whole files
 * through parse(), the setters and serialize() and comparing the results. Most round trips go
 * through parsed(), which builds a second document from the written text, so that nothing left in
 * the first one's memory can hide a loss. Two promises run through the tests: what the writer puts
 * out parses as undamaged, and writing it again gives the same bytes. The later tests turn to
 * damaged input, large input and edits laid over a parsed text that must itself stay as it was.
 */
#include "storage/ini_document.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace korvana::storage {
namespace {

using namespace std::string_literals;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compares bits, because == would take -0.0 for 0 and miss a lost sign. NaN is handled first: two
// NaNs count as the same whatever their sign or payload, since the format has just one word for
// them.
bool same_double(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Drops parse()'s verdict on damage. Tests that care about the verdict call parse() themselves.
IniDocument parsed(std::string_view text) {
  IniDocument doc;
  doc.parse(text);
  return doc;
}

TEST(IniNumber, WritesShortestFormThatReadsBackBitForBit) {
  struct Case {
    double value;
    const char* text;
  };
  // 9007199254740993 is 2^53 + 1, which no double can hold: the literal already rounds to the even
  // neighbour ending in 992, and that is what gets written. A third needs 16 digits to read back
  // exactly, while 0.1 needs one. A negative NaN loses its sign on the way out.
  const Case cases[] = {
      {833, "833"},
      {0, "0"},
      {-0.0, "-0"},
      {123456, "123456"},
      {-5, "-5"},
      {0.1, "0.1"},
      {1738404000.5, "1738404000.5"},
      {1e300, "1e+300"},
      {9007199254740993.0, "9007199254740992"},
      {1.0 / 3, "0.3333333333333333"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {kNaN, "nan"},
      {-kNaN, "nan"},
      {kInf, "inf"},
      {-kInf, "-inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_number(c.value), c.text);
    const auto back = parse_number(format_number(c.value));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(same_double(*back, c.value)) << *back;

    // And through a whole file.
    IniDocument doc;
    // The same value again, now through set_number(), the written line and number(), so that a
    // fault in storing or splitting the line shows up apart from the two conversion functions.
    doc.set_number("save1", "Total", c.value);
    const auto reread = parsed(doc.serialize()).number("save1", "Total");
    ASSERT_TRUE(reread.has_value());
    EXPECT_TRUE(same_double(*reread, c.value));
  }
}

TEST(IniNumber, ParsesWholeTrimmedValueOnly) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // One leading sign is allowed, so "+42" reads but "+-5" does not. Anything left over after the
  // number rejects the whole value: "12abc" is not 12, and "0x10" is not 0. Numbers out of range
  // are refused too, so 1e400 does not turn into infinity nor 1e-400 into 0, though infinity
  // written as a word is accepted in any letter case.
  const Case cases[] = {
      {"42", 42},          {"  42\t", 42},     {"+42", 42},        {"-42", -42},
      {"1e3", 1000},       {"2.5E-1", 0.25},   {".5", 0.5},        {"NaN", kNaN},
      {"-INF", -kInf},     {"Infinity", kInf}, {"", std::nullopt}, {"   ", std::nullopt},
      {"+", std::nullopt}, {"+-5", std::nullopt}, {"--5", std::nullopt}, {"12abc", std::nullopt},
      {"abc", std::nullopt}, {"0x10", std::nullopt}, {"1 2", std::nullopt},
      {"1e400", std::nullopt}, {"1e-400", std::nullopt}, {"5/3/2024", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const auto got = parse_number(c.text);
    // Must be an assertion that stops the test: if a value came back where none was expected, the
    // comparison below would dereference an empty optional.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_TRUE(same_double(*got, *c.expected)) << *got;
    }
  }
}

TEST(IniText, EveryTextReadsBackUnchanged) {
  // Each text would be misread if written bare or unescaped: as a comment, a header, a second =,
  // trimmed blanks or a line break. The one with a NUL needs the s suffix, as a plain literal
  // would end at that byte. "833" and "nan" check that a text that looks like a number keeps its
  // spelling.
  const std::vector<std::string> texts = {
      "",
      "5/3/2024",
      "a=b=c",
      "; not a comment",
      "# not a comment",
      "[Date]",
      "\"quoted\"",
      "\"",
      "back\\slash\\",
      "\\x41 \\n stays literal",
      "  leading and trailing  ",
      "\t",
      "line1\r\nline2\nline3\r",
      "it\xE2\x80\x99s",  // U+2019
      "nul\0inside"s,
      "\x01\x1F\x7F\xFF",
      "833",
      "nan",
  };
  IniDocument doc;
  // The index serves as the key, so a text that fails can be found by its number, and an empty
  // text still has a key of its own.
  for (std::size_t i = 0; i < texts.size(); ++i) doc.set_text("Date", std::to_string(i), texts[i]);
  const std::string file = doc.serialize();
  const IniDocument back = parsed(file);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.text("Date", std::to_string(i)), texts[i]);
  }
  // One line per key plus the header: nothing in a text broke a line.
  EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')), texts.size() + 1);
}

// The file does not record whether a value was set as a number or a text; the reader chooses by
// calling number() or text(). The blanks in " 112 " survive the file and are trimmed when the
// value is read as a number.
TEST(IniText, NumbersAndTextsReadEitherWay) {
  IniDocument doc;
  doc.set_number("save1", "Progress", 833);
  doc.set_text("save1", "Code", " 112 ");
  doc.set_text("save1", "Name", "Body Row");
  const IniDocument back = parsed(doc.serialize());
  EXPECT_EQ(back.text("save1", "Progress"), "833");
  EXPECT_EQ(back.number("save1", "Code"), 112);  // a text holding a number reads as the number
  EXPECT_EQ(back.number("save1", "Name"), std::nullopt);
}

TEST(IniParse, ReadsHandWrittenFilesAsAPersonExpects) {
  struct Case {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"plain", "[save1]\nProgress=833\n", "save1", "Progress", "833"},
      {"spaces around =", "[save1]\n  Progress = 833  \n", "save1", "Progress", "833"},
      {"tabs", "[save1]\n\tProgress\t=\t833\t\n", "save1", "Progress", "833"},
      {"CRLF", "[save1]\r\nProgress=833\r\nTotal=5\r\n", "save1", "Total", "5"},
      {"BOM", "\xEF\xBB\xBF[save1]\nDay=3\n", "save1", "Day", "3"},
      {"no final newline", "[save1]\nDay=3", "save1", "Day", "3"},
      {"quoted", "[Date]\n0 = \"5/3/2024\"\n", "Date", "0", "5/3/2024"},
      {"quoted keeps spaces", "[a]\nk=\"  x  \"\n", "a", "k", "  x  "},
      {"quoted then comment", "[a]\nk=\"x\" ; note\n", "a", "k", "x"},
      {"escapes", "[a]\nk=\"q\\\"b\\\\n\\n\\x41\\q\"\n", "a", "k", "q\"b\\n\nA\\q"},
      {"bad hex escape kept", "[a]\nk=\"\\x4\"\n", "a", "k", "\\x4"},
      {"unterminated quote as it stands", "[a]\nk=\"abc\n", "a", "k", "\"abc"},
      {"junk after quote as it stands", "[a]\nk=\"a\"b\n", "a", "k", "\"a\"b"},
      {"unquoted keeps ; and #", "[a]\nk=x ; y # z\n", "a", "k", "x ; y # z"},
      {"first = splits", "[a]\nk=b=c\n", "a", "k", "b=c"},
      {"empty value", "[a]\nk=\n", "a", "k", ""},
      {"comments and blanks", "; c\n# c\n\n[a]\n; k=1\n\nk=2\n", "a", "k", "2"},
      {"key before any section", "top=1\n[a]\nk=2\n", "", "top", "1"},
      {"header with comment", "[a] ; records\nk=1\n", "a", "k", "1"},
      {"header trimmed", "[  a  ]\nk=1\n", "a", "k", "1"},
      {"sections case-sensitive", "[Save1]\nDay=1\n", "save1", "Day", std::nullopt},
      {"keys case-sensitive", "[save1]\nday=1\n", "save1", "Day", std::nullopt},
      {"duplicate key: last wins", "[a]\nk=1\nk=2\n", "a", "k", "2"},
      {"duplicate sections merge", "[a]\nx=1\n[b]\ny=2\n[a]\nk=3\n", "a", "x", "1"},
      {"duplicate sections merge 2", "[a]\nx=1\n[b]\ny=2\n[a]\nk=3\n", "a", "k", "3"},
      {"last wins across merged sections", "[a]\nk=1\n[b]\n[a]\nk=2\n", "a", "k", "2"},
      {"broken header is no section", "[a\nk=1\n", "", "k", "1"},
      {"line without = is no key", "[a]\njunk\n", "a", "junk", std::nullopt},
      {"empty key is no key", "[a]\n=5\n", "a", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IniDocument doc = parsed(c.file);
    const auto got = doc.text(c.section, c.key);
    EXPECT_EQ(got.has_value(), c.expected.has_value());
    if (got && c.expected) {
      EXPECT_EQ(*got, *c.expected);
    }
  }
}

// Covers a file edited by hand and then saved by the app: the layout is normalised, while content
// the app has no use for survives.
TEST(IniParse, KeepsWhatItDoesNotKnowThroughAWrite) {
  const std::string original =
      "\xEF\xBB\xBF; written by hand\r\n"
      "owner = me\r\n"
      "\r\n"
      "[save1]\r\n"
      "Progress = 112\r\n"
      "# a comment inside\r\n"
      "\r\n"
      "Total=\"40\" ; set by hand\r\n"
      "Total=50\r\n"
      "\r\n"
      "[Extra]\r\n"
      "  Colour = dark blue  \r\n"
      "[save1]\r\n"
      "Firsttime=0\r\n";
  IniDocument doc;
  doc.parse(original);
  doc.set_number("save1", "Day", 1);
  doc.set_text("Date", "0", "5/3/2024");
  // Replaces a value that is already there, so Colour keeps its place, whereas Day above is new
  // and goes after Firsttime, which the second [save1] block brought into the merged section.
  doc.set_number("Extra", "Colour", 7);

  // Comments, the blank line inside the section, the unknown key before any section and the
  // unknown section stay in their order; duplicates are written once; new keys go at the end of
  // their section and new sections at the end of the file.
  const std::string expected =
      "; written by hand\n"
      "owner=me\n"
      "\n"
      "[save1]\n"
      "Progress=112\n"
      "# a comment inside\n"
      "\n"
      "Total=50\n"
      "Firsttime=0\n"
      "Day=1\n"
      "\n"
      "[Extra]\n"
      "Colour=7\n"
      "\n"
      "[Date]\n"
      "0=\"5/3/2024\"\n";
  // The byte order mark, the carriage returns and the blanks around = are gone. Total stands where
  // it first appeared but has the later value, 50, and the note behind the first one went with it.
  // Numbers are written bare and the text set here in quotes.
  EXPECT_EQ(doc.serialize(), expected);
  // Writing what was read changes nothing more.
  EXPECT_EQ(parsed(expected).serialize(), expected);
  // Duplicates, comments and a byte order mark are not damage, so the verdict is still true.
  EXPECT_TRUE(IniDocument().parse(original));
}

// What the writer never produces is damage: parse() says so and leaves out what does not read.
TEST(IniParse, TellsDamageAndLeavesOutWhatDoesNotRead) {
  struct Case {
    const char* name;
    std::string file;
    bool whole;
    std::string written;  // what is left, as the writer puts it
  };
  // A last line without a line break counts as damage although its value is kept, because j=30 may
  // be the start of a longer number. The two bad headers differ: one with a control byte takes its
  // lines with it, as their section is unknown, while an unclosed one is merely skipped, so j=2
  // joins [a]. Control bytes are damage when raw and fine when escaped.
  const Case cases[] = {
      {"empty", "", true, ""},
      {"app file", "[save1]\nDay=2\n\n[Date]\n0=\"1/2/2025\"\n", true,
       "[save1]\nDay=2\n\n[Date]\n0=\"1/2/2025\"\n"},
      {"later version's keys", "v=3\n[save1]\nDay=2\nStreak=4\n[Cloud]\nid=\"x\"\n", true,
       "v=3\n\n[save1]\nDay=2\nStreak=4\n\n[Cloud]\nid=\"x\"\n"},
      {"escaped control bytes", "[a]\nk=\"\\x00\\x01\\t\"\n", true, "[a]\nk=\"\\x00\\x01\\t\"\n"},
      {"garbage line", "[a]\nk=1\n\x8F\xA1 junk\nj=2\n", false, "[a]\nk=1\nj=2\n"},
      {"empty key", "[a]\n=5\nk=1\n", false, "[a]\nk=1\n"},
      {"truncated in a line", "[a]\nk=1\nj=30", false, "[a]\nk=1\nj=30\n"},
      {"truncated in a header", "[a]\nk=1\n[Dailyt", false, "[a]\nk=1\n"},
      {"NUL run at the end", "[a]\nk=1\nj=3"s + std::string(40, '\0') + "\n", false, "[a]\nk=1\n"},
      {"NUL in a key", "[a]\nk\0=1\nj=2\n"s, false, "[a]\nj=2\n"},
      {"control byte in a comment", "[a]\n;\x01\nj=2\n", false, "[a]\nj=2\n"},
      {"corrupted header drops its lines", "[a]\nk=1\n[D\x02]\n0=30\n[b]\nj=2\n", false,
       "[a]\nk=1\n\n[b]\nj=2\n"},
      {"malformed header is left out", "[a]\nk=1\n[b\nj=2\n", false, "[a]\nk=1\nj=2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniDocument doc;
    EXPECT_EQ(doc.parse(c.file), c.whole);
    const std::string written = doc.serialize();
    EXPECT_EQ(written, c.written);
    EXPECT_TRUE(IniDocument().parse(written));  // what is written always reads as a whole
  }
}

TEST(IniParse, IgnoresNamesTheFileCannotHold) {
  struct Case {
    std::string section;
    std::string key;
  };
  // Written out, these names would read back as something else: ] would end the header early, =
  // would split the key too soon, outer blanks would be trimmed, and a key starting with [, ; or #
  // would become a header or a comment.
  const Case cases[] = {
      {"a]b", "k"}, {"a\nb", "k"}, {" a", "k"}, {"a\t", "k"}, {"a", ""},   {"a", "k=v"},
      {"a", "k\n"}, {"a", " k"},   {"a", "[k"}, {"a", ";k"},  {"a", "#k"}, {"a", "k\rx"},
      {"a\x01", "k"}, {"a", "k\0"s}, {"a", "k\x7F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section + "/" + c.key);
    IniDocument doc;
    // Both setters refuse by returning false, and the document stays empty: a refused key must not
    // leave its section behind.
    EXPECT_FALSE(doc.set_number(c.section, c.key, 1));
    EXPECT_FALSE(doc.set_text(c.section, c.key, "x"));
    EXPECT_TRUE(doc.empty());
  }
  IniDocument doc;
  EXPECT_TRUE(doc.set_text("", "top", "x"));  // the section before any header is allowed
  EXPECT_EQ(parsed(doc.serialize()).text("", "top"), "x");
}

// The setters return true only when the stored value changed. NaN needs its own check, because it
// differs from itself under == and would otherwise count as a change on each call.
TEST(IniParse, SettingTheSameValueIsNoChange) {
  IniDocument doc;
  EXPECT_TRUE(doc.set_number("save1", "Progress", 112));
  EXPECT_FALSE(doc.set_number("save1", "Progress", 112));
  EXPECT_TRUE(doc.set_number("save1", "Progress", 113));
  EXPECT_TRUE(doc.set_number("save1", "Nan", kNaN));
  EXPECT_FALSE(doc.set_number("save1", "Nan", kNaN));
}

// Random files built from the bytes that matter to the syntax: parsing never fails, and the
// written form is a fixed point that keeps every value.
TEST(IniParse, HostileBytesParseAndRewriteStably) {
  // The line break is listed twice to make it twice as likely, which gives more and shorter lines.
  // The NUL is appended separately, as inside the literal it could be overlooked.
  const std::string alphabet = "[]=;#\"\\ \t\r\n\nxk1\xEF\xBB\xBF\xE2\x80\x99"s + '\0';
  // The fixed seed repeats the same inputs on each run, so a failing round can be reproduced; the
  // trace below prints its bytes.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 400);
  for (int round = 0; round < 2000; ++round) {
    std::string input;
    for (int i = length(rng); i > 0; --i) input += alphabet[pick(rng)];
    SCOPED_TRACE(::testing::PrintToString(input));
    const IniDocument first = parsed(input);
    const std::string written = first.serialize();
    IniDocument second;
    // Holds even when the input was damaged, since whatever did not read was left out before
    // writing.
    EXPECT_TRUE(second.parse(written));
    ASSERT_EQ(second.serialize(), written);
    // Equal bytes alone would not show that a value changed its meaning between the first reading
    // and the second, so each key is also looked up in the rewritten document.
    first.for_each_key([&](std::string_view s, std::string_view k, IniDocument::Value v) {
      EXPECT_EQ(second.text(s, k), v.text);
    });
  }
}

// No clock is checked. Work that grew with the square of the 200000 repeats would be some 40
// thousand million steps, and the test would visibly hang.
TEST(IniParse, HugeLinesAndManyDuplicatesTakeLinearTime) {
  std::string input = "[a]\nlong=" + std::string(8 << 20, 'x') + "\n";
  input += std::string(4 << 20, '#') + "\n";  // a long comment
  // Sections a and b alternate, so each round reopens both and sets k again. The last round leaves
  // k at 199999.
  for (int i = 0; i < 200000; ++i) input += "[a]\nk=" + std::to_string(i) + "\n[b]\n";
  input += "[a]\nnum=1e300\nneg=-5\nnan=NaN\ninf=inf\n";
  const IniDocument doc = parsed(input);
  EXPECT_EQ(doc.text("a", "long")->size(), std::size_t{8} << 20);
  EXPECT_EQ(doc.number("a", "k"), 199999);
  EXPECT_EQ(doc.number("a", "num"), 1e300);
  EXPECT_EQ(doc.number("a", "neg"), -5);
  EXPECT_TRUE(std::isnan(*doc.number("a", "nan")));
  EXPECT_EQ(doc.number("a", "inf"), kInf);
  // Written back with each section and key once.
  const std::string written = doc.serialize();
  // The long value and the long comment take 12 MiB, which leaves 1 MiB for the rest. The repeated
  // lines alone come to about 3 MiB, so the bound fails if they are written back unmerged.
  EXPECT_LT(written.size(), std::size_t{13} << 20);
  EXPECT_EQ(parsed(written).number("a", "k"), 199999);
}

TEST(IniParse, ManyDistinctKeysStayFindable) {
  IniDocument doc;
  for (int i = 0; i < 100000; ++i) doc.set_number("Dailytotal", std::to_string(i), i % 300);
  const IniDocument back = parsed(doc.serialize());
  // Steps of 997 sample 101 keys across the whole range. The key 100000 below is one past the last
  // that was set, so it must not be found.
  for (int i = 0; i < 100000; i += 997) {
    EXPECT_EQ(back.number("Dailytotal", std::to_string(i)), i % 300);
  }
  EXPECT_EQ(back.number("Dailytotal", "100000"), std::nullopt);
}

// The parsed text is kept as it was handed over; values set afterwards lie beside it. Every
// value reads back through edits of every length, many of them (which reorganise the texts kept
// beside), and a text taken from the document itself.
TEST(IniDocumentEdits, OverlayTheParsedTextWithoutChangingIt) {
  const std::string original =
      "\xEF\xBB\xBF[save1]\r\nDay=12\r\n; kept\r\n[Date]\n0=\"1/2/2025\"\n1=\"a\\\"b\"\n";
  IniDocument doc;
  EXPECT_TRUE(doc.parse(original));
  // Compared with the byte order mark and the mixed line ends still in place, which serialize()
  // would drop.
  EXPECT_EQ(doc.parsed_text(), original);

  doc.set_number("save1", "Day", 7);                 // shorter
  doc.set_text("Date", "0", "12/12/2025");           // longer
  doc.set_text("Date", "1", "a\"b");                 // the same decoded text: no change
  doc.set_text("Date", "2", "new");                  // a new key
  doc.set_number("Extra", "n", 1);                   // a new section
  // The lengths run from 0 to 39 over and over, so the new text is by turns longer and shorter
  // than the one it replaces. The last, 99999 % 40, is 39 characters.
  for (int i = 0; i < 100000; ++i) doc.set_text("save1", "Note", std::string(i % 40, 'x'));
  // The argument points into storage that this same call may rearrange, so the text has to survive
  // until it has been stored.
  doc.set_text("save1", "Copy", *doc.text("save1", "Note"));  // a view into the document

  EXPECT_EQ(doc.parsed_text(), original);
  EXPECT_EQ(doc.number("save1", "Day"), 7);
  EXPECT_EQ(doc.text("Date", "0"), "12/12/2025");
  EXPECT_EQ(doc.text("Date", "1"), "a\"b");
  EXPECT_EQ(doc.text("Date", "2"), "new");
  EXPECT_EQ(doc.text("save1", "Note"), std::string(99999 % 40, 'x'));
  EXPECT_EQ(doc.text("save1", "Copy"), doc.text("save1", "Note"));
  const std::string expected =
      "[save1]\nDay=7\n; kept\nNote=\"" + std::string(99999 % 40, 'x') + "\"\nCopy=\"" +
      std::string(99999 % 40, 'x') + "\"\n\n[Date]\n0=\"12/12/2025\"\n1=\"a\\\"b\"\n2=\"new\"\n\n" +
      "[Extra]\nn=1\n";
  EXPECT_EQ(doc.serialize(), expected);
  EXPECT_EQ(parsed(expected).serialize(), expected);
}

// A text handed over whole is kept as it is, damage included, so that its bytes can be copied
// aside before the file is written over; a later parse replaces it.
TEST(IniDocumentEdits, KeepsTheBytesOfADamagedText) {
  // Holds a line with a raw control byte, a readable key after it and a header cut off by a NUL.
  // The key j must still read, as damage costs only the parts it touches.
  const std::string damaged = "[a]\nk=1\n\x8F\x01 junk\nj=\"2\"\n[Dailyt"s + '\0';
  std::string handed = damaged;
  IniDocument doc;
  // Hands over a second copy by move, so that damaged is left for the comparison.
  EXPECT_FALSE(doc.parse(std::move(handed)));
  EXPECT_EQ(doc.parsed_text(), damaged);
  EXPECT_EQ(doc.text("a", "j"), "2");
  EXPECT_TRUE(doc.parse("[b]\nx=1\n"));
  EXPECT_EQ(doc.parsed_text(), "[b]\nx=1\n");
  EXPECT_EQ(doc.text("a", "k"), std::nullopt);
}

}  // namespace
}  // namespace korvana::storage
