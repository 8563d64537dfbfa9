#include "desktop/desktop_window.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "common/system/data_folder.h"
#include "common/system/quit_deadline.h"
#include "common/system/sync_grace.h"
#include "desktop/desktop_platform.h"
#include "desktop/frame_content.h"
#include "desktop/painter.h"
#include "desktop/resources.h"
#include "desktop/sdl_fonts.h"
#include "desktop/sdl_session.h"
#include "core/sounds.h"
#include "core/addresses.h"
#include "platform/canvas.h"

namespace korvana::desktop {
namespace {

using Steady = std::chrono::steady_clock;

// A window that shows the whole canvas: its natural size, or less where the screen is smaller.
SDL_Point initial_size() {
  SDL_Rect usable{0, 0, 640, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  const double fit = std::min({1.0, usable.w * 0.95 / platform::kCanvasWidth,
                               usable.h * 0.92 / platform::kCanvasHeight});
  return {static_cast<int>(platform::kCanvasWidth * fit),
          static_cast<int>(platform::kCanvasHeight * fit)};
}

// The editing keys; digits and other characters come as text, whatever the keyboard's layout.
// Ctrl+V pastes the clipboard's text.
std::optional<overlay::KeyPress> overlay_key(const SDL_Keysym& key) {
  using K = overlay::KeyPress::Kind;
  switch (key.sym) {
    case SDLK_BACKSPACE: return overlay::KeyPress{K::Backspace, 0, {}};
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return overlay::KeyPress{K::Enter, 0, {}};
    case SDLK_ESCAPE: return overlay::KeyPress{K::Escape, 0, {}};
    case SDLK_TAB: return overlay::KeyPress{(key.mod & KMOD_SHIFT) ? K::BackTab : K::Tab, 0, {}};
    case SDLK_LEFT: return overlay::KeyPress{K::Left, 0, {}};
    case SDLK_RIGHT: return overlay::KeyPress{K::Right, 0, {}};
    case SDLK_v:
      if ((key.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        overlay::KeyPress paste{K::Text, 0, text != nullptr ? text : ""};
        SDL_free(text);
        return paste;
      }
      return std::nullopt;
    default: return std::nullopt;
  }
}

// SDL's software renderer draws into the window's own pixels, which stay between frames.
bool keeps_pixels(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The keys that walk the screen's actions (common/keyboard_focus.h).
std::optional<rt::Key> focus_key(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? rt::Key::ShiftTab : rt::Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return rt::Key::Enter;
    case SDLK_SPACE: return rt::Key::Space;
    case SDLK_ESCAPE: return rt::Key::Escape;
    case SDLK_UP: return rt::Key::Up;
    case SDLK_DOWN: return rt::Key::Down;
    case SDLK_PAGEUP: return rt::Key::PageUp;
    case SDLK_PAGEDOWN: return rt::Key::PageDown;
    default: return std::nullopt;
  }
}

// Whether `shown` is the scenes of `parts` one after another.
bool shows(const overlay::Scene& shown, std::initializer_list<const overlay::Scene*> parts) {
  auto at = shown.begin();
  for (const overlay::Scene* part : parts) {
    if (shown.end() - at < std::ssize(*part) || !std::equal(part->begin(), part->end(), at)) {
      return false;
    }
    at += std::ssize(*part);
  }
  return at == shown.end();
}

// The desktop's preferences with the command line's over them.
DesktopPreferences preferences(const program::CommandLine& c) {
  DesktopPreferences p = read_desktop_preferences();
  if (c.theme) p.theme = *c.theme;
  p.reduced_motion = p.reduced_motion || c.app.reduced_motion;
  return p;
}

class Window {
 public:
  Window(const program::CommandLine& c, const Resources& r, SDL_Window* window, SDL_Renderer* renderer)
      : fonts_(r.fonts),
        platform_(runtime_, c.app, preferences(c), fonts_),
        painter_(renderer, r.art, fonts_),
        window_(window),
        renderer_(renderer),
        measure_timing_(c.measure),
        keeps_pixels_(keeps_pixels(renderer)) {
    core::Addresses addresses;
    if (c.app.settings_file) {
      storage::IniFile file(platform_.fs, *c.app.settings_file);
      addresses = core::load_addresses(file);
    }
    app_.emplace(runtime_, platform_.app_platform(), std::move(addresses), platform_.listing);
    platform_.dialogs.attach(runtime_);
    app_->runtime().set_key_handler([this](rt::Key k) { return platform_.focus.key(k); });
    common::check_data_folder(c.app.data_dir, platform_.save, app_->storage());
    app_->start();
    platform_.notifier.show_due(platform_.overlays, fonts_);
  }

  void run(Steady::time_point started);

 private:
  void handle(const SDL_Event& e);
  void tap_at_window_point(double wx, double wy);
  // A drag by `dy` window points scrolls the screen by as many canvas units, the other way.
  void drag(double dy);
  void key_down(const SDL_Keysym& key);
  // The focus ring's scene, made anew only when the focus moves.
  const overlay::Scene& focus_ring();
  void frame();

  rt::Runtime runtime_;
  SdlFonts fonts_;
  DesktopPlatform platform_;
  Painter painter_;
  std::optional<app::App> app_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool measure_timing_;
  bool running_ = true;
  bool dirty_ = true;  // the window needs drawing whatever the content
  bool keeps_pixels_;  // the renderer's output holds the last frame (the software renderer)
  FrameContent shown_;
  Tone tone_ = Tone::Light;  // the painter's
  std::optional<platform::Rect> ring_box_;
  overlay::Scene ring_;
  long long frames_ = 0;
  std::optional<Steady::time_point> started_;
};

void Window::run(Steady::time_point started) {
  started_ = started;
  constexpr auto kPeriod = std::chrono::nanoseconds(1'000'000'000 / rt::kFramesPerSecond);
  auto next = Steady::now();
  while (running_) {
    const auto now = Steady::now();
    if (now < next) {
      const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(wait))) {
        handle(e);
        while (SDL_PollEvent(&e)) handle(e);
      }
      continue;
    }
    frame();
    next += kPeriod;
    if (Steady::now() - next > 5 * kPeriod) next = Steady::now() + kPeriod;  // after a stall
  }
  // Quitting: the window closed, Ctrl+Q, or SIGTERM or SIGINT (SDL makes them an SDL_QUIT). The
  // window goes at once; a sync under way gets its short time to finish, then is abandoned.
  SDL_HideWindow(window_);
  common::give_sync_time([this] { return app_->sync().running(); }, [this] { frame(); });
  platform_.http.stop();
  common::arm_quit_deadline();
  app_->quitting();
}

void Window::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: running_ = false; break;
    case SDL_WINDOWEVENT:
      dirty_ = dirty_ || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
               e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
               e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED;
      // Back in front: a linked app syncs (at most once a minute, the app decides).
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app_->came_to_foreground();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A touch also arrives as a finger event; its mouse copy is ignored.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        tap_at_window_point(e.button.x, e.button.y);
      }
      break;
    case SDL_FINGERDOWN: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      tap_at_window_point(e.tfinger.x * static_cast<double>(w), e.tfinger.y * static_cast<double>(h));
      break;
    }
    case SDL_MOUSEMOTION:
      if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID) {
        drag(e.motion.yrel);
      }
      break;
    case SDL_FINGERMOTION: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      drag(e.tfinger.dy * static_cast<double>(h));
      break;
    }
    case SDL_MOUSEWHEEL:
      // A notch is one row of a list, 30 canvas units; the wheel's "up" shows earlier rows.
      if (platform_.overlays.empty()) {
        const double notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        app_->runtime().queue_scroll(-30 * notches);
      }
      break;
    case SDL_KEYDOWN: key_down(e.key.keysym); break;
    case SDL_TEXTINPUT:
      if (platform_.overlays.takes_text()) {
        platform_.overlays.key({overlay::KeyPress::Kind::Text, 0, e.text.text});
        break;
      }
      for (const char* c = e.text.text; *c; ++c) {
        if (*c >= '0' && *c <= '9') platform_.overlays.key({overlay::KeyPress::Kind::Digit, *c - '0', {}});
      }
      break;
    default: break;
  }
}

// Ctrl+Q closes the window; while an overlay is open the keys are its own.
void Window::key_down(const SDL_Keysym& key) {
  if (key.sym == SDLK_q && (key.mod & KMOD_CTRL)) {
    running_ = false;
  } else if (!platform_.overlays.empty()) {
    if (auto k = overlay_key(key)) platform_.overlays.key(*k);
  } else if (auto k = focus_key(key)) {
    app_->runtime().queue_key(*k);
  }
}

const overlay::Scene& Window::focus_ring() {
  const common::RecordedAction* focused = platform_.focus.focused();
  const std::optional<platform::Rect> box =
      focused ? std::optional(common::focus_ring_box(focused->area, platform_.canvas.last_frame()))
              : std::nullopt;
  if (box != ring_box_) {
    ring_box_ = box;
    ring_ = box ? common::focus_ring(*box) : overlay::Scene{};
  }
  return ring_;
}

void Window::tap_at_window_point(double wx, double wy) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const double scale = std::min(w / platform::kCanvasWidth, h / platform::kCanvasHeight);
  if (scale <= 0) return;
  const double x = (wx - (w - platform::kCanvasWidth * scale) / 2) / scale;
  const double y = (wy - (h - platform::kCanvasHeight * scale) / 2) / scale;
  if (x < 0 || y < 0 || x >= platform::kCanvasWidth || y >= platform::kCanvasHeight) return;
  if (platform_.overlays.tap(x, y)) {
    platform_.sound.play(core::kClickSound);
  } else {
    app_->runtime().queue_tap({x, y});
  }
}

void Window::drag(double dy) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const double scale = std::min(w / platform::kCanvasWidth, h / platform::kCanvasHeight);
  if (scale <= 0 || dy == 0 || !platform_.overlays.empty()) return;
  app_->runtime().queue_scroll(-dy / scale);
}

void Window::frame() {
  platform_.canvas.begin_frame();
  app_->run_frame();
  platform_.canvas.end_frame();
  platform_.ads.advance_frame();
  platform_.sound.idle();
  if (++frames_ % rt::kFramesPerSecond == 0) platform_.notifier.deliver_due();
  // Compared in place: an unchanged frame copies nothing.
  const std::vector<common::DrawCall>& calls = platform_.canvas.last_frame();
  const overlay::Scene& banner = platform_.ads.banner();
  const overlay::Scene& ring = focus_ring();
  const overlay::Scene& front = platform_.overlays.scene();
  if (platform_.device.tone() != tone_) {
    tone_ = platform_.device.tone();
    painter_.set_tone(tone_);
    dirty_ = true;
  }
  if (!dirty_ && calls == shown_.calls && shows(shown_.overlay, {&banner, &ring, &front})) return;
  FrameContent content{calls, banner};
  content.overlay.insert(content.overlay.end(), ring.begin(), ring.end());
  content.overlay.insert(content.overlay.end(), front.begin(), front.end());
  if (dirty_ || !keeps_pixels_) {
    painter_.paint(content);
  } else {
    painter_.repaint(content, shown_);
  }
  SDL_RenderPresent(renderer_);
  shown_ = std::move(content);
  dirty_ = false;
  if (measure_timing_ && started_) {
    const auto ms = std::chrono::duration<double, std::milli>(Steady::now() - *started_).count();
    const auto wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    std::fprintf(stderr, "korvana: first frame after %.1f ms, at %lld ns\n", ms,
                 static_cast<long long>(wall.count()));
    started_.reset();
  }
}

void report_usage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::fprintf(stderr, "korvana: cpu time %.3f s, peak memory %ld kB\n", cpu, usage.ru_maxrss);
}

}  // namespace

int run_window(const program::CommandLine& command_line, std::ostream& err) {
  const auto started = Steady::now();
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // Without a display SDL falls back to drivers that show nothing.
  const char* driver = sdl.ok() ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") {
    err << "korvana: no display to open the window on"
        << (driver ? "" : std::string(" (") + SDL_GetError() + ")") << ".\n"
        << "Run `korvana --headless` to use the app without a window.\n";
    return 1;
  }
  auto resources = load_resources(command_line.assets_dir, err);
  if (!resources) return 1;
  const SDL_Point size = initial_size();
  SDL_Window* window = SDL_CreateWindow(
      "Korvana", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    err << "korvana: cannot open a window (" << SDL_GetError() << ").\n"
        << "Run `korvana --headless` to use the app without a window.\n";
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 160, 240);
  // The screens are a few sprites redrawn a few times a second at most: SDL's software renderer
  // draws them with little work and no graphics driver in memory. Where it cannot reach the
  // window's pixels, a driver's renderer takes over.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    err << "korvana: cannot draw in the window (" << SDL_GetError() << ")\n";
    SDL_DestroyWindow(window);
    return 1;
  }
  {
    Window app(command_line, *resources, window, renderer);
    app.run(started);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (command_line.measure) report_usage();
  return 0;
}

}  // namespace korvana::desktop
