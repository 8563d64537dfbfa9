/*
 * Drives the overlays through the keys and taps a user would send, then reads back their state and
 * their scene. The first tests cover line breaking, and the next ones a number dialog, a choice
 * box and a form, each on its own. Further tests put overlays on a stack, which hands input to the
 * front one and runs its callback when it closes. The dialogs layer above that gives each question
 * an id: a number's answer goes to the runtime's controller, while a form's values wait until they
 * are fetched by id. Buttons are found by their label in the scene, so the tests hold no button
 * coordinates.
 */
#include <gtest/gtest.h>

#include "common/overlays/choice_box.h"
#include "common/canvas/font_metrics.h"
#include "common/overlays/number_dialog.h"
#include "common/overlays/overlay_dialogs.h"
#include "common/overlays/overlay_stack.h"
#include "desktop/fake_measure.h"
#include "runtime/runtime.h"

namespace korvana::overlay {
namespace {

using K = KeyPress::Kind;
// Counts bytes, not characters, at 10 units each at size 20, so the expected line breaks can be
// worked out by hand. A two-byte letter therefore takes 20 units, and four of them fill 80.
const testing::FakeMeasure kMeasure;
const std::string kPrompt =
    "To determine how fit you are , please tell us how many push up you can do nonstop: ";

// The centre of the button labelled `label` in the scene.
std::pair<double, double> centre_of(const Scene& scene, std::string_view label) {
  // A button is recognised as a rectangle with its label as the very next scene item. Starting at
  // 1 keeps `i - 1` in range, also for an empty scene.
  for (std::size_t i = 1; i < scene.size(); ++i) {
    const auto* t = std::get_if<SceneText>(&scene[i]);
    const auto* r = std::get_if<SceneRect>(&scene[i - 1]);
    if (t && r && t->text == label) return {r->box.centre_x(), r->box.centre_y()};
  }
  ADD_FAILURE() << "no button " << label;
  // ADD_FAILURE does not stop the test, so the caller goes on with a point outside the canvas.
  return {-1, -1};
}

// Asks for a fresh scene at each press, so the position found belongs to the layout as it is now.
void press(NumberDialog& d, std::string_view label) {
  auto [x, y] = centre_of(d.scene(), label);
  d.tap(x, y);
}

// "one two" takes 7 of the 8 places, and "three four" would need 10, so those two words part.
TEST(WrapWords, BreaksAtSpacesWithinTheWidthAndKeepsHardBreaks) {
  // 10 units a character at size 20: at most 8 characters in 80 units.
  EXPECT_EQ(wrap_words(kMeasure, "one two three four", 20, Weight::Regular, 80),
            (std::vector<std::string>{"one two", "three", "four"}));
  // CR LF counts as one break and leaves no empty line or stray CR. A hard break holds even where
  // more would fit: "a b c" needs only 5 places.
  EXPECT_EQ(wrap_words(kMeasure, "a\r\nb c\nd", 20, Weight::Regular, 80),
            (std::vector<std::string>{"a", "b c", "d"}));
}

// Widths here are close to the limit on purpose. "aa bbbbb," is 9 bytes, one too many, so the
// break comes after "aa"; "bbbbb, !" is exactly 8 and stays on one line. A no-break space belongs
// to its word, so the word moves down whole.
TEST(WrapWords, StartsNoLineWithPunctuationAndKeepsNoBreakSpacesWhole) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"aaaa bbbb ?", {"aaaa", "bbbb ?"}},       // French spacing with a plain space
      {"aaa bbbbb : c", {"aaa", "bbbbb :", "c"}},
      {"aa bbbbb, !", {"aa", "bbbbb, !"}},
      {"aaa bb\u00A0cc", {"aaa", "bb\u00A0cc"}},  // 10 bytes: the no-break space takes two
      {"aaaa b\u202F?", {"aaaa", "b\u202F?"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_words(kMeasure, c.text, 20, Weight::Regular, 80), c.lines) << c.text;
  }
}

// A line may end after a slash, backslash, hyphen or underscore, while a dot moves down with its
// extension. Pieces are joined again as far as they fit: "Users\" and "x\" make exactly 8 places,
// but "C:\Users\" would need 9. Without a separator the word is cut at the width, 16 letters into
// 8 and 8.
TEST(WrapWords, BreaksAWordTooWideForALineAfterItsSeparatorsElseBetweenCharacters) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"Saved to /home/someone/exports/korvana.json", {"Saved to", "/home/", "someone/", "exports/",
                                                       "korvana", ".json"}},
      {"korvana-backup_2025.json", {"korvana-", "backup_", "2025", ".json"}},
      {"C:\\Users\\x\\file", {"C:\\", "Users\\x\\", "file"}},
      {"unbreakablewords x", {"unbreaka", "blewords", "x"}},
      // Between characters, never inside one: each of these takes two bytes.
      {"\u0142\u0142\u0142\u0142\u0142\u0142\u0142\u0142\u0142", {"\u0142\u0142\u0142\u0142", "\u0142\u0142\u0142\u0142", "\u0142"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_words(kMeasure, c.text, 20, Weight::Regular, 80), c.lines) << c.text;
  }
}

// Every line of a message card keeps inside the card, a long path too, as the font measures it.
TEST(MessageBox, ALongPathWrapsInsideTheCard) {
  const common::FontMetricsMeasure font;
  // The run of 60 letters has no separator inside it, which gives the path a long piece without a
  // preferred break.
  const std::string path = "/home/someone-with-a-long-name/Documents/Korvana-backups/" +
                           std::string(60, 'k') + "/korvana-2025-02-01.json";
  const Scene scene = message_box("Saved a copy as\n" + path, font).scene();
  const auto& card = std::get<SceneRect>(scene[1]).box;  // after the veil
  std::string shown;
  for (const SceneItem& item : scene) {
    const auto* t = std::get_if<SceneText>(&item);
    // Skips the rectangles and the button's label, which leaves the message lines alone.
    if (!t || t->text == "OK") continue;
    const double w = font.width(t->text, t->size, t->weight);
    // A line's x is its centre, so half the measured width lies on each side.
    EXPECT_GE(t->x - w / 2, card.x0) << t->text;
    EXPECT_LE(t->x + w / 2, card.x1) << t->text;
    shown += t->text;
  }
  // The lines are joined with nothing between them, so the hard break vanishes, and a character
  // dropped or added at a soft break would show up here.
  EXPECT_EQ(shown, "Saved a copy as" + path) << "nothing lost, the path broken after separators";
}

// The default counts as selected only for a digit: the first digit replaces "10", but Backspace
// edits it to "1", and a 7 after that appends to "17". The field holds at most four digits, so a
// fifth is ignored, and Backspace on an empty field does nothing.
TEST(NumberDialog, TypingReplacesTheDefaultThenEditsTheField) {
  struct Case {
    std::vector<KeyPress> keys;
    std::string field;
  } cases[] = {
      {{}, "10"},
      {{{K::Digit, 2}, {K::Digit, 5}}, "25"},
      {{{K::Backspace}}, "1"},
      {{{K::Backspace}, {K::Digit, 7}}, "17"},
      {{{K::Digit, 0}, {K::Digit, 3}}, "3"},  // no leading zero
      {{{K::Digit, 1}, {K::Digit, 2}, {K::Digit, 3}, {K::Digit, 4}, {K::Digit, 5}}, "1234"},
      {{{K::Backspace}, {K::Backspace}, {K::Backspace}}, ""},
  };
  for (const Case& c : cases) {
    NumberDialog d(kPrompt, 10, kMeasure);
    for (KeyPress k : c.keys) d.key(k);
    EXPECT_EQ(d.field(), c.field) << "after " << c.keys.size() << " keys";
    EXPECT_FALSE(d.finished());
  }
}

TEST(NumberDialog, KeypadOkAndCancel) {
  NumberDialog d(kPrompt, 10, kMeasure);
  // The keypad follows the same rule as the keys: 4 replaces the default 10, 2 makes 42, the erase
  // key leaves 4, and 0 makes 40.
  press(d, "4");
  press(d, "2");
  press(d, "\u232B");
  press(d, "0");
  EXPECT_EQ(d.field(), "40");
  press(d, "OK");
  ASSERT_TRUE(d.finished());
  EXPECT_TRUE(d.confirmed());
  EXPECT_EQ(d.value(), 40);

  NumberDialog cancelled(kPrompt, 10, kMeasure);
  press(cancelled, "Cancel");
  EXPECT_TRUE(cancelled.finished());
  EXPECT_FALSE(cancelled.confirmed());
}

// With an empty field both Enter and OK are refused and the dialog stays open. Escape still closes
// it, so the user is never stuck there.
TEST(NumberDialog, OkNeedsANumberAndEnterConfirmsTheDefault) {
  NumberDialog empty(kPrompt, 10, kMeasure);
  empty.key({K::Backspace});
  empty.key({K::Backspace});
  empty.key({K::Enter});
  press(empty, "OK");
  EXPECT_FALSE(empty.finished());
  empty.key({K::Escape});
  EXPECT_TRUE(empty.finished());
  EXPECT_FALSE(empty.confirmed());

  NumberDialog d(kPrompt, 10, kMeasure);
  d.key({K::Enter});
  EXPECT_TRUE(d.confirmed());
  EXPECT_EQ(d.value(), 10);
  // A default the field cannot show leaves it empty.
  EXPECT_EQ(NumberDialog(kPrompt, 2.5, kMeasure).field(), "");
  EXPECT_EQ(NumberDialog(kPrompt, -1, kMeasure).field(), "");
}

// Checks the rectangles against the 640 by 960 canvas; the texts are passed over.
TEST(NumberDialog, LaysOutWithinTheCanvas) {
  NumberDialog d(kPrompt, 10, kMeasure);
  for (const SceneItem& item : d.scene()) {
    if (const auto* r = std::get_if<SceneRect>(&item)) {
      EXPECT_GE(r->box.x0, 0);
      EXPECT_LE(r->box.x1, 640);
      EXPECT_GE(r->box.y0, 0);
      EXPECT_LE(r->box.y1, 960);
    }
  }
}

// `chosen()` is the index in the list of labels: "Allow" is 1, and Escape picks 0, here "Refuse".
TEST(ChoiceBox, ButtonsKeysAndTapsBesideThem) {
  ChoiceBox b(ChoiceBox::Style::Card, "Sign in", "text", {"Refuse", "Allow"}, kMeasure);
  b.tap(5, 5);  // on the veil, beside the card
  EXPECT_FALSE(b.finished());
  auto [x, y] = centre_of(b.scene(), "Allow");
  b.tap(x, y);
  EXPECT_EQ(b.chosen(), 1u);

  ChoiceBox esc(ChoiceBox::Style::Card, "", "text", {"Refuse", "Allow"}, kMeasure);
  esc.key({K::Escape});
  EXPECT_EQ(esc.chosen(), 0u);
  ChoiceBox enter(ChoiceBox::Style::FullScreen, "", "text", {"Close"}, kMeasure);
  enter.key({K::Enter});
  EXPECT_TRUE(enter.finished());
}

TEST(OverlayStack, TheFrontOverlayTakesAllInputInOpeningOrder) {
  OverlayStack stack;
  std::vector<std::string> done;
  // The callback holds references to `stack` and `done`, so both must live until this box is
  // closed.
  stack.open(ChoiceBox(ChoiceBox::Style::Card, "", "first", {"OK"}, kMeasure),
             [&](std::size_t) {
               done.push_back("first");
               // Opened from the callback: shown after those already waiting.
               stack.open(ChoiceBox(ChoiceBox::Style::Card, "", "third", {"OK"}, kMeasure),
                          [&](std::size_t) { done.push_back("third"); });
             });
  stack.open(NumberDialog(kPrompt, 10, kMeasure), [&](bool ok, double v) {
    // The cast drops the decimals, since std::to_string would write 8.0 as "8.000000".
    done.push_back(std::string(ok ? "number " : "cancel ") + std::to_string(static_cast<int>(v)));
  });
  EXPECT_TRUE(stack.tap(1, 1));  // beside the first card: nothing happens, yet it is taken
  EXPECT_TRUE(done.empty());
  // Enter closes the first box, whose callback queues the third behind the number dialog. The 8
  // replaces the default and the second Enter confirms it. Escape then closes the third box, and
  // its callback runs as well.
  EXPECT_TRUE(stack.key({K::Enter}));
  EXPECT_TRUE(stack.key({K::Digit, 8}));
  EXPECT_TRUE(stack.key({K::Enter}));
  EXPECT_TRUE(stack.key({K::Escape}));
  EXPECT_TRUE(stack.empty());
  // With nothing open, the stack reports the tap as not taken.
  EXPECT_FALSE(stack.tap(320, 480));
  EXPECT_TRUE(stack.scene().empty());
  EXPECT_EQ(done, (std::vector<std::string>{"first", "number 8", "third"}));
}

// Keeps a copy of each result, in the order they arrive.
class Recorder final : public rt::Controller {
 public:
  std::string_view name() const override { return "recorder"; }
  void on_dialog_result(const rt::DialogResult& r) override { results.push_back(r); }
  std::vector<rt::DialogResult> results;
};

TEST(OverlayDialogs, AnswersReachTheAppWithTheDialogsId) {
  // The runtime creates the controller and the test keeps only its address, which is set when the
  // room is built. It must not be used before that or after the runtime is gone.
  Recorder* recorder = nullptr;
  rt::Runtime runtime({{"room", [&](rt::Runtime& rt) { recorder = &rt.create<Recorder>(); }}}, 0);
  runtime.start();
  OverlayStack stack;
  OverlayDialogs dialogs(stack, kMeasure);
  dialogs.attach(runtime);
  const int first = dialogs.open_number_dialog(kPrompt, 10);
  const int second = dialogs.open_number_dialog(kPrompt, 5);
  dialogs.show_message("Your Record Have Been Posted To Facebook!");
  EXPECT_NE(first, 0);
  EXPECT_NE(first, second);
  // The 3 replaces the first dialog's 10 and Enter confirms it; Escape cancels the second. The
  // message box, opened last, now has the front, and its closing adds no result, so two are
  // expected below.
  stack.key({K::Digit, 3});
  stack.key({K::Enter});
  stack.key({K::Escape});
  EXPECT_FALSE(stack.empty());  // the message box waits for its OK
  stack.key({K::Enter});
  EXPECT_TRUE(stack.empty());
  // The results are examined only after a frame has run.
  runtime.run_frame();
  ASSERT_EQ(recorder->results.size(), 2u);
  EXPECT_EQ(recorder->results[0].id, first);
  EXPECT_TRUE(recorder->results[0].confirmed);
  EXPECT_EQ(recorder->results[0].value, 3);
  EXPECT_EQ(recorder->results[1].id, second);
  EXPECT_FALSE(recorder->results[1].confirmed);
}

}  // namespace
}  // namespace korvana::overlay

namespace korvana::overlay {
namespace {

using Field = platform::Dialogs::FormField;

// The order matters: `values()` returns one string for each field in this order, and focus starts
// on the address.
std::vector<Field> sync_fields() {
  return {{"Server address", Field::Kind::Address, "https://"},
          {"User name", Field::Kind::Text, ""},
          {"Password", Field::Kind::Secret, ""}};
}

KeyPress text(std::string t) { return {KeyPress::Kind::Text, 0, std::move(t)}; }
KeyPress key(KeyPress::Kind k) { return {k, 0}; }

TEST(FormDialog, TypingPastingAndTheCaretEditTheFocusedField) {
  struct Case {
    const char* what;
    std::vector<KeyPress> keys;
    std::vector<std::string> values;
  } cases[] = {
      {"typed after the default", {text("dav.example.org")}, {"https://dav.example.org", "", ""}},
      {"Tab to the next field", {key(K::Tab), text("ana"), key(K::Tab), text("pw")},
       {"https://", "ana", "pw"}},
      {"Shift+Tab wraps to the last", {key(K::BackTab), text("pw")}, {"https://", "", "pw"}},
      {"Backspace takes one character, even a wide one",
       {key(K::Tab), text("zo\xC3\xAB"), key(K::Backspace)}, {"https://", "zo", ""}},
      {"the caret moves and text goes in at it",
       {key(K::Left), key(K::Left), text("X"), key(K::Right), key(K::Right), key(K::Right), text("Y")},
       {"https:X//Y", "", ""}},
      {"a paste loses its line breaks", {text("host\r\n")}, {"https://host", "", ""}},
      {"digits come as text, not as digit keys", {{K::Digit, 7}, text("7")}, {"https://7", "", ""}},
  };
  for (const Case& c : cases) {
    FormDialog form("Link a Sync Folder", "", sync_fields(), "Cancel", "Link", kMeasure);
    for (const KeyPress& k : c.keys) form.key(k);
    EXPECT_EQ(form.values(), c.values) << c.what;
    EXPECT_FALSE(form.finished()) << c.what;
  }
}

TEST(FormDialog, APasswordIsDrawnAsDotsAndHandedOverOnceWhenConfirmed) {
  OverlayStack stack;
  OverlayDialogs dialogs(stack, kMeasure);
  // No runtime is attached here: a form's values are fetched by id instead of being sent to a
  // controller.
  const int id = dialogs.open_form("Link a Sync Folder", "A note.", sync_fields(), "Cancel", "Link");
  // The button is located before anything is typed, and the tap further down relies on typing not
  // moving it.
  auto [x, y] = centre_of(stack.scene(), "Link");
  // One step back from the first field wraps to the last, the password.
  stack.key(key(KeyPress::Kind::BackTab));
  ASSERT_TRUE(stack.takes_text());
  stack.key(text("s3cret"));
  // Looks through every text drawn, so the password may not appear in part of a longer one either.
  for (const auto& item : stack.scene()) {
    if (const auto* t = std::get_if<SceneText>(&item)) {
      EXPECT_EQ(t->text.find("s3cret"), std::string::npos);
    }
  }
  EXPECT_FALSE(dialogs.take_form_values(id));  // not before it is confirmed
  stack.tap(x, y);
  EXPECT_TRUE(stack.empty());
  EXPECT_EQ(dialogs.take_form_values(id), (std::vector<std::string>{"https://", "", "s3cret"}));
  EXPECT_FALSE(dialogs.take_form_values(id));

  const int cancelled = dialogs.open_form("Link a Sync Folder", "A note.", sync_fields(), "Cancel", "Link");
  // Something is typed first, to show that Escape discards the form even when it has been changed.
  stack.key(text("x"));
  stack.key(key(KeyPress::Kind::Escape));
  EXPECT_TRUE(stack.empty());
  EXPECT_FALSE(dialogs.take_form_values(cancelled));
}

}  // namespace
}  // namespace korvana::overlay
