#include "desktop/script_runner.h"

#include <SDL_image.h>

#include <algorithm>
#include <sstream>

#include "common/keyboard_focus.h"
#include "common/number_dialog.h"
#include "common/overlay_dialogs.h"
#include "common/printed_values.h"
#include "common/standin_ads.h"
#include "common/standin_social.h"
#include "desktop/desktop_preferences.h"
#include "desktop/painter.h"
#include "desktop/resources.h"
#include "desktop/sdl_fonts.h"
#include "desktop/sdl_session.h"
#include "headless/headless_app.h"
#include "platform/canvas.h"
#include "storage/posix_file_system.h"

namespace korvana::desktop {
namespace {

// What the desktop would show over the app for what the headless platform has open: the ad
// banner once added, and in front the overlay opened first. The full-screen interstitial covers
// the banner, which is then left out.
overlay::Scene shown_overlays(const headless::OpenOverlays& open, const overlay::TextMeasure& measure) {
  using Kind = headless::OpenOverlay::Kind;
  const bool covered = !open.open().empty() && open.open().front().kind == Kind::Interstitial;
  overlay::Scene s = open.banner() && !covered ? overlay::banner_strip() : overlay::Scene{};
  if (open.open().empty()) return s;
  const headless::OpenOverlay& front = open.open().front();
  const overlay::Scene shown =
      front.kind == Kind::NumberDialog
          ? overlay::NumberDialog(front.text, front.default_value, measure).scene()
      : front.kind == Kind::MessageBox   ? overlay::message_box(front.text, measure).scene()
      : front.kind == Kind::SignInPrompt ? overlay::sign_in_prompt(measure).scene()
      : front.kind == Kind::Question
          ? overlay::question_box(front.text, front.cancel, front.confirm, measure).scene()
                                         : overlay::interstitial_ad(measure).scene();
  s.insert(s.end(), shown.begin(), shown.end());
  return s;
}

const char* kind_name(DrawnBox::Kind k) {
  switch (k) {
    case DrawnBox::Kind::Image: return "image";
    case DrawnBox::Kind::Text: return "text";
    case DrawnBox::Kind::Shape: return "shape";
  }
  return "shape";
}

// Renders to a canvas-sized surface with SDL's software renderer: no window, no video driver.
class ShotCamera {
 public:
  ShotCamera(const Resources& r, SdlFonts& fonts)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(platform::kCanvasWidth),
                                                static_cast<int>(platform::kCanvasHeight), 32,
                                                SDL_PIXELFORMAT_RGBA32)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    if (renderer_) painter_.emplace(renderer_, r.art, fonts);
  }
  ~ShotCamera() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  ShotCamera(const ShotCamera&) = delete;
  ShotCamera& operator=(const ShotCamera&) = delete;

  bool ok() const { return painter_.has_value(); }
  bool shoot(const FrameContent& content, Tone tone, const std::string& path,
             std::vector<DrawnBox>& boxes) {
    painter_->set_tone(tone);
    painter_->paint(content, &boxes);
    SDL_RenderPresent(renderer_);
    return IMG_SavePNG(surface_, path.c_str()) == 0;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::optional<Painter> painter_;
};

}  // namespace

bool valid_shot_name(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

int run_script(const CommandLine& c, std::istream& script, std::ostream& out, std::ostream& err) {
  SdlSession sdl(0);
  if (!sdl.ok()) {
    err << "korvana: cannot start the renderer (" << SDL_GetError() << ")\n";
    return 1;
  }
  auto resources = load_resources(c.assets_dir, err);
  if (!resources) return 1;
  if (c.screenshots && !storage::posix_file_system().create_dirs(*c.screenshots).is_ok()) {
    err << "korvana: cannot create the screenshot folder " << *c.screenshots << '\n';
    return 1;
  }
  SdlFonts fonts(resources->fonts);
  ShotCamera camera(*resources, fonts);
  if (!camera.ok()) {
    err << "korvana: cannot start the renderer (" << SDL_GetError() << ")\n";
    return 1;
  }
  headless::HeadlessApp app(c.app, out);

  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    auto fail = [&](const std::string& why) {
      out.flush();
      err << "script line " << number << ": " << why << ": " << line << '\n';
      return 2;
    };
    std::istringstream words(line);
    std::string verb, name, extra;
    words >> verb >> name >> extra;
    if (verb == "shot") {
      if (!valid_shot_name(name) || !extra.empty()) {
        return fail("shot takes a name of letters, digits, - and _");
      }
      if (!c.screenshots) return fail("shot needs --screenshots DIR");
      const std::string path = *c.screenshots + "/" + name + ".png";
      std::vector<DrawnBox> boxes;
      const Tone tone = tone_for(app.device().theme(), c.theme.value_or(Tone::Light));
      overlay::Scene shown;
      if (const common::RecordedAction* focused = app.focus().focused()) {
        shown = common::focus_ring(focused->area);
      }
      const overlay::Scene front = shown_overlays(app.open_overlays(), fonts);
      shown.insert(shown.end(), front.begin(), front.end());
      if (!camera.shoot({app.canvas().last_frame(), shown}, tone, path, boxes)) {
        err << "korvana: cannot write " << path << " (" << SDL_GetError() << ")\n";
        return 1;
      }
      const std::string frame = std::to_string(app.app().runtime().frame());
      out << frame << " shot " << name << ".png\n";
      for (const DrawnBox& b : boxes) {
        out << frame << " box " << kind_name(b.kind) << ' ' << common::number(b.box.x0) << ' '
            << common::number(b.box.y0) << ' ' << common::number(b.box.x1) << ' '
            << common::number(b.box.y1) << ' ' << common::quoted(b.what) << '\n';
      }
      continue;
    }
    headless::ParsedLine parsed = headless::parse_script_line(line);
    if (!parsed.error.empty()) return fail(parsed.error);
    if (!parsed.command) continue;
    if (auto problem = app.execute(*parsed.command)) return fail(*problem);
  }
  out.flush();
  return 0;
}

}  // namespace korvana::desktop
