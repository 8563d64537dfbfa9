/*
 * Turns the state of the open overlays into one list of shapes: the banner's strip first, if it is
 * to be seen, then those of the overlay at the front of the queue. The overlays behind the front
 * one add nothing until it is closed.
 */
#include "common/script/open_overlay_scene.h"

#include "common/overlays/number_dialog.h"
#include "common/overlays/overlay_dialogs.h"
#include "common/overlays/pick_list.h"
#include "common/standins/standin_ads.h"
#include "common/standins/standin_social.h"

namespace korvana::common {

overlay::Scene open_overlay_scene(const OpenOverlays& open, const overlay::TextMeasure& measure) {
  using Kind = OpenOverlay::Kind;
  // Only the front overlay counts here: an interstitial waiting behind a message box leaves the
  // banner in view.
  const bool covered = !open.open().empty() && open.open().front().kind == Kind::Interstitial;
  overlay::Scene s = open.banner() && !covered ? overlay::banner_strip(measure) : overlay::Scene{};
  if (open.open().empty()) return s;
  const OpenOverlay& front = open.open().front();
  std::vector<overlay::PickList::Row> rows;
  for (const OpenOverlay::Backup& b : front.backups) rows.push_back({b.name, b.folder});
  // The last branch takes the one kind not tested by name, Interstitial, so a new kind needs its
  // own test before it.
  const overlay::Scene shown =
      front.kind == Kind::NumberDialog
          ? overlay::NumberDialog(front.text, front.default_value, measure).scene()
      : front.kind == Kind::MessageBox   ? overlay::message_box(front.text, measure).scene()
      : front.kind == Kind::SignInPrompt ? overlay::sign_in_prompt(measure).scene()
      : front.kind == Kind::Question
          ? overlay::question_box(front.text, front.cancel, front.confirm, measure).scene()
      : front.kind == Kind::BackupList ? overlay::backup_list(std::move(rows), measure).scene()
                                       : overlay::interstitial_ad(measure).scene();
  s.insert(s.end(), shown.begin(), shown.end());
  return s;
}

}  // namespace korvana::common
