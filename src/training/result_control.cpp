#include "training/result_control.h"

#include "core/band.h"
#include "services/share_control.h"

namespace korvana::training {
namespace {

// With a Facebook button the full version moves up a band to make room for it.
struct Layout {
  core::Band full_version;
  double full_version_y;
};
constexpr Layout kWithoutShare{{{700, 800}}, 750};
constexpr Layout kWithShare{{{600, 700}}, 650};
constexpr core::Band kShare{{700, 800}};
constexpr core::Band kContinue{{800, 900}};

const Layout& layout_for(bool share) { return share ? kWithShare : kWithoutShare; }

}  // namespace

void ResultControl::on_create() {
  start_lock(con);
  message_ = message();
}

void ResultControl::on_tap(rt::Point p) {
  if (con.released()) {
    if (layout_for(share_ == Share::Yes).full_version.hit(p))
      services().browser.open_url(ctx().settings.full_version_url);
    if (share_ == Share::Yes && kShare.hit(p)) create<services::ShareControl>();
    if (kContinue.hit(p)) go_to(core::Room::rm_record);
  }
  click();
}

void ResultControl::on_draw() {
  using core::Font;
  using core::kCentreX;
  text(Font::Title, kCentreX, 230, globals().title);
  text(Font::Body, kCentreX, 350, message_);
  image("spr_fullversion", kCentreX, layout_for(share_ == Share::Yes).full_version_y);
  if (share_ == Share::Yes) image("spr_fb", kCentreX, 750);
  image("spr_continue", kCentreX, 850);
}

}  // namespace korvana::training
