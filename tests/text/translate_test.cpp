#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/catalogue.h"
#include "text/dates.h"
#include "text/translate.h"

namespace korvana::text {
namespace {

TEST(Fill, PlacesInOrderByPositionAndPercent) {
  // Plain places take the values in turn, while numbered ones pick by position and may repeat:
  // "%1$s and %1$s" needs just one value. A width as in %5d is not understood and stays as
  // written.
  const struct {
    std::string_view pattern;
    std::initializer_list<std::string_view> values;
    std::string_view expected;
  } cases[] = {
      {"Rest %d seconds", {"60"}, "Rest 60 seconds"},
      {"%s: %s, level %d.", {"a.json", "3 days", "2"}, "a.json: 3 days, level 2."},
      {"%2$s then %1$s", {"one", "two"}, "two then one"},
      {"%1$s and %1$s", {"x"}, "x and x"},
      {"100%% done", {}, "100% done"},
      {"a %s b", {}, "a  b"},      // a missing value leaves its place empty
      {"odd %q and %", {"v"}, "odd %q and %"},  // not a place: kept as written
      {"%5d", {"v"}, "%5d"},
      {"", {"v"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fill(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(Translate, EnglishIsTheTextItselfWithEnglishPlurals) {
  set_language(Language::En);
  EXPECT_EQ(tr("Record"), "Record");
  EXPECT_EQ(tr_ctx("short date", "d/M/yyyy"), "d/M/yyyy");
  EXPECT_EQ(tr_n("%d day", "%d days", 1), "%d day");
  EXPECT_EQ(tr_n("%d day", "%d days", 0), "%d days");
  // The sign and the fraction do not count: -1 and 1.5 both take the singular, as 1 does.
  EXPECT_EQ(tr_n("%d day", "%d days", -1), "%d day");
  EXPECT_EQ(tr_n("%d day", "%d days", 1.0), "%d day");
  EXPECT_EQ(tr_n("%d day", "%d days", 1.5), "%d day");
  // NaN and infinity have no integer value, and converting them to one is undefined in C++, so
  // they need an answer of their own: the plural.
  EXPECT_EQ(tr_n("%d day", "%d days", std::nan("")), "%d days");
  EXPECT_EQ(tr_n("%d day", "%d days", std::numeric_limits<double>::infinity()), "%d days");
}

// A script names a control by its English words: the shown words say them in any context and
// plural form, and nothing else does.
TEST(Translate, SaysMatchesTheShownWordsToTheirEnglish) {
  struct Case {
    Language language;
    std::string_view shown, english;
    bool says;
  };
  const Case cases[] = {
      {Language::En, "Link", "Link", true},
      {Language::En, "Verbinden", "Link", false},
      {Language::De, "Benutzername", "User name", true},
      {Language::De, "Verbinden", "Link", true},  // under the context "sync form"
      {Language::De, "Benutzername", "Benutzername", true},
      {Language::De, "Benutzername", "Password", false},
      {Language::De, "Benutzername", "name", false},  // a key's end that is not a whole message
      {Language::Pl, "%d dni treningowych", "%d training day", true},  // a plural form
  };
  for (const Case& c : cases) {
    set_language(c.language);
    EXPECT_EQ(says(c.shown, c.english), c.says) << c.shown << " / " << c.english;
  }
  set_language(Language::En);
}

TEST(Dates, EnglishShowsTheStoredFormAndMalformedDatesStayAsStored) {
  set_language(Language::En);
  EXPECT_EQ(short_date(5, 3, 2024), "5/3/2024");
  // A date is not tidied up: 05/03/2024 keeps its zeros, and month 13, day 0, a missing or extra
  // part, a sign or a space leave the text as it was.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"5/3/2024", "5/3/2024"},   {"31/12/1999", "31/12/1999"}, {"Unknown", "Unknown"},
      {"05/03/2024", "05/03/2024"}, {"5/13/2024", "5/13/2024"}, {"0/3/2024", "0/3/2024"},
      {"5/3", "5/3"},             {"5/3/2024/1", "5/3/2024/1"}, {"a/b/c", "a/b/c"},
      {"", ""},                   {"5/3/-1", "5/3/-1"},         {"5/3/ 2024", "5/3/ 2024"},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(shown_date(stored), shown) << stored;
}

// Each language's short numeric date, for the languages built with a catalogue.
TEST(Dates, EachLanguageWritesItsShortForm) {
  // 5 March shows which parts are padded (Polish pads the month but not the day: 5.03.2024); 31
  // December has two digits in both, so it shows the separators alone.
  const struct {
    Language language;
    std::string_view march_fifth;  // 5 March 2024
    std::string_view december;     // 31 December 1999
  } cases[] = {
      {Language::De, "5.3.2024", "31.12.1999"},     {Language::Fr, "05/03/2024", "31/12/1999"},
      {Language::Es, "5/3/2024", "31/12/1999"},     {Language::It, "05/03/2024", "31/12/1999"},
      {Language::PtBr, "05/03/2024", "31/12/1999"}, {Language::Pl, "5.03.2024", "31.12.1999"},
  };
  for (const auto& c : cases) {
    if (!catalogue_of(c.language)) continue;  // built without this language's catalogue
    set_language(c.language);
    EXPECT_EQ(short_date(5, 3, 2024), c.march_fifth) << info(c.language).code;
    EXPECT_EQ(shown_date("31/12/1999"), c.december) << info(c.language).code;
    EXPECT_EQ(shown_date("Unknown"), "Unknown") << info(c.language).code;
    EXPECT_EQ(shown_date("5/13/2024"), "5/13/2024") << info(c.language).code;
  }
  // Puts English back, so that later tests in the same process do not inherit the last language of
  // the loop. The checks above are EXPECTs, which do not leave the test early, so this is reached
  // even when one fails.
  set_language(Language::En);
}

// The compiled tables are what the lookup's binary search needs: sorted, each key once, every
// message with at least one form inside the forms.
TEST(Catalogues, SortedWithTheirFormsInside) {
  for (const LanguageInfo& l : kLanguages) {
    const Catalogue* c = catalogue_of(l.language);
    if (!c) continue;
    for (std::size_t i = 0; i < c->messages.size(); ++i) {
      const Message& m = c->messages[i];
      if (i > 0) {
        // Strictly less, so two equal neighbouring keys fail as well as two in the wrong order.
        EXPECT_LT(c->messages[i - 1].key, m.key) << l.code << " at " << i;
      }
      // A count of 0 could pass the range check below and yet leave the message without a text.
      EXPECT_GE(m.count, 1u) << l.code << " " << m.key;
      // The forms used are first to first + count - 1, so the sum may equal the size: first 4 with
      // count 2 needs at least 6 forms.
      EXPECT_LE(m.first + m.count, c->forms.size()) << l.code << " " << m.key;
    }
  }
}

}  // namespace
}  // namespace korvana::text
