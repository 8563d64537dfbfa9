#include "desktop/script_runner.h"

#include <SDL_image.h>

#include <algorithm>
#include <deque>
#include <sstream>

#include "common/choice_box.h"
#include "common/number_dialog.h"
#include "common/standin_ads.h"
#include "desktop/painter.h"
#include "desktop/resources.h"
#include "desktop/sdl_fonts.h"
#include "desktop/sdl_session.h"
#include "desktop/transcript_reader.h"
#include "headless/headless_app.h"
#include "headless/transcript.h"
#include "platform/canvas.h"

namespace korvana::desktop {
namespace {

// The overlays the desktop would show for what the headless app opened: a number dialog until
// the script answers it, a message box until the script's next tap, the ad banner once added.
class ShownOverlays {
 public:
  explicit ShownOverlays(const overlay::TextMeasure& measure) : measure_(measure), ads_(unused_, measure) {}

  void read(std::string_view transcript_line) {
    auto event = read_overlay_event(transcript_line);
    if (!event) return;
    if (auto* d = std::get_if<OpenedNumberDialog>(&*event)) {
      dialogs_.push_back({d->id, overlay::NumberDialog(d->prompt, d->default_value, measure_)});
    } else if (auto* m = std::get_if<OpenedMessageBox>(&*event)) {
      messages_.emplace_back(overlay::ChoiceBox::Style::Card, "", m->text,
                             std::vector<std::string>{"OK"}, measure_);
    } else {
      ads_.add_banner();
    }
  }
  void answered(std::optional<int> id) {
    if (dialogs_.empty()) return;
    auto it = !id ? dialogs_.end() - 1
                  : std::find_if(dialogs_.begin(), dialogs_.end(),
                                 [&](const auto& d) { return d.first == *id; });
    if (it != dialogs_.end()) dialogs_.erase(it);
  }
  void tapped() { messages_.clear(); }

  overlay::Scene scene() const {
    overlay::Scene s = ads_.banner();
    overlay::Scene front = !dialogs_.empty()    ? dialogs_.front().second.scene()
                           : !messages_.empty() ? messages_.front().scene()
                                                : overlay::Scene{};
    s.insert(s.end(), front.begin(), front.end());
    return s;
  }

 private:
  const overlay::TextMeasure& measure_;
  overlay::OverlayStack unused_;  // the banner's service opens no overlay here
  overlay::StandInAds ads_;
  std::deque<std::pair<int, overlay::NumberDialog>> dialogs_;
  std::deque<overlay::ChoiceBox> messages_;
};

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
  bool shoot(const FrameContent& content, const std::string& path, std::vector<DrawnBox>& boxes) {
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
  if (c.screenshots && !platform::posix_file_system().create_dirs(*c.screenshots).is_ok()) {
    err << "korvana: cannot create the screenshot folder " << *c.screenshots << '\n';
    return 1;
  }
  SdlFonts fonts(resources->fonts);
  ShotCamera camera(*resources, fonts);
  if (!camera.ok()) {
    err << "korvana: cannot start the renderer (" << SDL_GetError() << ")\n";
    return 1;
  }
  ShownOverlays overlays(fonts);
  std::ostringstream transcript;
  headless::HeadlessApp app(c.app, transcript);
  auto pass_on = [&] {
    std::string text = transcript.str();
    transcript.str({});
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) overlays.read(line);
    out << text;
  };
  pass_on();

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
      if (!camera.shoot({app.canvas().last_frame(), overlays.scene()}, path, boxes)) {
        err << "korvana: cannot write " << path << " (" << SDL_GetError() << ")\n";
        return 1;
      }
      const std::string frame = std::to_string(app.app().runtime().frame());
      out << frame << " shot " << name << ".png\n";
      for (const DrawnBox& b : boxes) {
        out << frame << " box " << kind_name(b.kind) << ' ' << headless::number(b.box.x0) << ' '
            << headless::number(b.box.y0) << ' ' << headless::number(b.box.x1) << ' '
            << headless::number(b.box.y1) << ' ' << headless::quoted(b.what) << '\n';
      }
      continue;
    }
    headless::ParsedLine parsed = headless::parse_script_line(line);
    if (!parsed.error.empty()) return fail(parsed.error);
    if (!parsed.command) continue;
    if (auto* answer = std::get_if<headless::DialogAnswer>(&*parsed.command)) {
      overlays.answered(answer->id);
    }
    if (std::holds_alternative<headless::Tap>(*parsed.command)) overlays.tapped();
    app.execute(*parsed.command);
    pass_on();
  }
  out.flush();
  return 0;
}

}  // namespace korvana::desktop
