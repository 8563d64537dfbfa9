#pragma once
// A card that lists choices one under another, each a wide button with a name and a line below
// it, above a row of buttons: the backups found for a restore. Digits 1 to 9 pick that row,
// Enter the first row, Escape the first button.

#include <optional>
#include <string>
#include <vector>

#include "common/overlays/overlay_input.h"
#include "common/overlays/overlay_scene.h"

namespace korvana::overlay {

class PickList {
 public:
  struct Row {
    std::string name;
    std::string detail;  // drawn smaller, under the name
    double name_size = 0;  // set by the list: the name shrunk to fit its row
  };
  // At most kMaxRows rows are shown; the rest are left out.
  static constexpr std::size_t kMaxRows = 5;

  PickList(const std::string& title, std::vector<Row> rows, std::vector<std::string> buttons,
           const TextMeasure& measure);

  void tap(double x, double y);
  void key(const KeyPress& k);

  bool finished() const { return chosen_.has_value(); }
  // Once finished: a row's index, or the number of rows plus a button's index.
  std::size_t chosen() const { return chosen_.value_or(0); }

  Scene scene() const;

 private:
  std::vector<std::string> title_lines_;
  std::vector<Row> rows_;
  std::vector<Box> row_boxes_;
  std::vector<Button> buttons_;
  std::optional<std::size_t> chosen_;
  Box panel_;
  const TextMeasure* measure_;  // the buttons' labels are fitted by it
};

// The list of the backups found for a restore, each a row (its file name over its folder), with
// Cancel and Other File under them.
PickList backup_list(std::vector<PickList::Row> rows, const TextMeasure& measure);
// Its words in the language in force.
struct BackupListWords {
  std::string title, cancel, other;
};
BackupListWords backup_list_words();

}  // namespace korvana::overlay
