/*
 * Runs a script against the app and turns its shot lines into PNG files, with transcript lines for
 * the boxes drawn. run_script prepares SDL, the resources, the screenshot folder, the fonts and
 * the camera, and makes the app only once these have succeeded. common::run_script then passes in
 * each line, which goes either to the local shot handler or to the app. A shot combines the app's
 * last frame, focus ring and open overlays, and ShotCamera paints and saves them.
 */
#include "desktop/script_runner.h"

#include <SDL_image.h>

#include <algorithm>

#include "common/canvas/keyboard_focus.h"
#include "common/script/open_overlay_scene.h"
#include "common/script/printed_values.h"
#include "common/script/script_run.h"
#include "desktop/desktop_preferences.h"
#include "desktop/painter.h"
#include "desktop/resources.h"
#include "desktop/sdl_fonts.h"
#include "desktop/sdl_session.h"
#include "platform/canvas.h"
#include "storage/posix_file_system.h"

namespace korvana::desktop {
namespace {

const char* kind_name(DrawnBox::Kind k) {
  switch (k) {
    case DrawnBox::Kind::Image: return "image";
    case DrawnBox::Kind::Text: return "text";
    case DrawnBox::Kind::Shape: return "shape";
  }
  // Reached when k matches none of the cases; without it the function would end without a value.
  return "shape";
}

// Renders to a canvas-sized surface with SDL's software renderer: no window, no video driver.
class ShotCamera {
 public:
  // Relies on the order the members are declared in: surface_ must exist before renderer_, which
  // draws into it. If either cannot be created, painter_ stays empty and ok() is false.
  ShotCamera(const Resources& r, SdlFonts& fonts)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(platform::kCanvasWidth),
                                                static_cast<int>(platform::kCanvasHeight), 32,
                                                SDL_PIXELFORMAT_RGBA32)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
    if (renderer_) painter_.emplace(renderer_, r.art, fonts);
  }
  ~ShotCamera() {
    // The painter goes first, while its renderer still exists, and the surface last, since the
    // renderer draws into it. Left to the implicit destruction of members, painter_ would go after
    // both.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  ShotCamera(const ShotCamera&) = delete;
  ShotCamera& operator=(const ShotCamera&) = delete;

  bool ok() const { return painter_.has_value(); }
  // Needs ok() to be true, as painter_ is used without a check. Returns false when the PNG cannot
  // be written.
  bool shoot(const FrameContent& content, Tone tone, const std::string& path,
             std::vector<DrawnBox>& boxes) {
    painter_->set_tone(tone);
    painter_->paint(content, &boxes);
    // SDL may queue drawing commands; presenting carries them out on surface_ before it is saved.
    SDL_RenderPresent(renderer_);
    return IMG_SavePNG(surface_, path.c_str()) == 0;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::optional<Painter> painter_;
};

}  // namespace

// The name becomes part of a file path: with no slash or dot allowed, the picture lands directly
// in the screenshot folder.
bool valid_shot_name(std::string_view name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    // isalnum is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

int run_script(const program::CommandLine& c, const MakeScriptedApp& make_app, std::istream& script,
               std::ostream& out, std::ostream& err) {
  // Declared first so that it is destroyed last, after the fonts and the camera.
  SdlSession sdl(0);
  if (!sdl.ok()) {
    err << "korvana: cannot start the renderer (" << SDL_GetError() << ")\n";
    return 1;
  }
  auto resources = load_resources(c.assets_dir, err);
  if (!resources) return 1;
  if (c.screenshots && !storage::posix_file_system().create_dirs(*c.screenshots, platform::Access::kShared).is_ok()) {
    err << "korvana: cannot create the screenshot folder " << *c.screenshots << '\n';
    return 1;
  }
  SdlFonts fonts(resources->fonts);
  // The camera's painter keeps references to the art and the fonts, so both must be declared
  // before it.
  ShotCamera camera(*resources, fonts);
  if (!camera.ok()) {
    err << "korvana: cannot start the renderer (" << SDL_GetError() << ")\n";
    return 1;
  }
  const std::unique_ptr<common::ScriptedApp> app = make_app(out);

  // `shot NAME` is this runner's own line; every other line is the app's.
  auto shot = [&](const common::ScriptLine& line) -> common::LineOutcome {
    const std::string_view name = line.args.empty() ? std::string_view() : line.args[0];
    if (line.args.size() != 1 || !valid_shot_name(name)) {
      return common::LineProblem("shot takes a name of letters, digits, - and _");
    }
    // The folder is optional until here: a script without shot lines runs without one.
    if (!c.screenshots) return common::LineProblem("shot needs --screenshots DIR");
    const std::string path = *c.screenshots + "/" + std::string(name) + ".png";
    std::vector<DrawnBox> boxes;
    const Tone tone = tone_for(app->theme(), c.theme.value_or(Tone::Light));
    overlay::Scene shown;
    // With nothing focused, the scene starts empty and holds just the overlay's items.
    if (const common::RecordedAction* focused = app->focus().focused()) {
      const auto& frame = app->canvas().last_frame();
      shown = common::focus_ring(common::focus_ring_box(focused->area, frame));
    }
    const overlay::Scene front = common::open_overlay_scene(app->open_overlays(), fonts);
    shown.insert(shown.end(), front.begin(), front.end());
    if (!camera.shoot({app->canvas().last_frame(), shown}, tone, path, boxes)) {
      err << "korvana: cannot write " << path << " (" << SDL_GetError() << ")\n";
      // A picture that cannot be written stops the script with status 1, before any of its boxes
      // reach the transcript.
      return common::LineOutcome::halted(1);
    }
    app->transcript().line("shot " + std::string(name) + ".png");
    for (const DrawnBox& b : boxes) {
      app->transcript().line("box " + std::string(kind_name(b.kind)) + ' ' + common::number(b.box.x0) +
                             ' ' + common::number(b.box.y0) + ' ' + common::number(b.box.x1) +
                             ' ' + common::number(b.box.y1) + ' ' + common::quoted(b.what));
    }
    return common::LineOutcome();
  };
  const int status = common::run_script(script, out, err, [&](const common::ScriptLine& line) {
    return line.verb == "shot" ? shot(line) : common::LineOutcome(app->run_line(line));
  });
  out.flush();
  return status;
}

}  // namespace korvana::desktop
