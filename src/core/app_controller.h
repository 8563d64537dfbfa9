#pragma once
// The base of every app controller: access to the context and the small helpers that every
// screen uses (create a controller, change room, draw, the click sound), and the contracts it
// keeps for each: the input lock of a screen that has one, and the countdowns' ids.

#include <string_view>
#include <utility>

#include "core/band.h"
#include "core/context.h"
#include "core/fonts.h"
#include "core/layout.h"
#include "core/rooms.h"
#include "core/sounds.h"
#include "runtime/controller.h"
#include "text/translate.h"

namespace korvana::core {

// Whether a screen has the input lock: locked from its creation until 15 frames later, while a
// tap only plays the click and its actions are published as locked.
enum class HasLock : bool { No, Yes };

class AppController : public rt::Controller {
 public:
  static constexpr int kLockFrames = 15;
  // The countdowns a screen has of its own, with ids 0 to kScreenCountdowns - 1.
  static constexpr int kScreenCountdowns = kCountdowns - 1;

 protected:
  AppController(AppContext& ctx, HasLock lock);

  AppContext& ctx() const { return ctx_; }
  Globals& globals() const { return ctx_.globals; }
  const Platform& platform() const { return ctx_.platform; }

  // Creates a controller of the app in the current room, from the context and `args`; its
  // creation runs before this returns.
  template <class T, class... Args>
  T& create(Args&&... args) const {
    return ctx_.runtime.create<T>(ctx_, std::forward<Args>(args)...);
  }
  void go_to(Room room) const { ctx_.runtime.go_to(room_id(room)); }
  void click() const { ctx_.platform.sound.play(kClickSound); }

  // Whether taps count: always on a screen without the lock, once it is released on one with it.
  bool lock_released() const { return !locked_; }

  // Countdown `id` of the screen's own fires once, `frames` frames from the current frame, and
  // runs on_screen_countdown(id); setting it again replaces the earlier time, frames <= 0
  // cancels it. Within a frame the input lock's countdown fires before the screen's, and the
  // screen's fire by id.
  void set_screen_countdown(int id, int frames);
  virtual void on_screen_countdown(int id) { (void)id; }

  void text(Font font, const TextPlace& place, std::string_view s,
            platform::Colour colour = platform::Colour::Black) const {
    ctx_.platform.canvas.text(static_cast<int>(font), place.x(), place.y0, place.align, colour, s,
                              place.rect());
  }
  void rect(double x, double y, double w, double h,
            platform::Colour colour = platform::Colour::Accent) const {
    ctx_.platform.canvas.rect(x, y, w, h, colour);
  }
  void image(std::string_view name, rt::Point at, int frame = 0) const {
    ctx_.platform.canvas.image(name, frame, at.x, at.y);
  }
  // A button's image, drawn on its place.
  void image(std::string_view name, const ButtonPlace& button, int frame = 0) const {
    ctx_.platform.canvas.image(name, frame, button.x, button.y);
  }

  // Publishes one of this frame's actions (from on_draw), named by its English words (which it
  // shows in the language in force): `band` as a rectangle whose open sides reach the canvas's
  // edges, locked while the screen's input lock holds.
  void offer(std::string_view name, const Band& band,
             platform::ActionRole role = platform::ActionRole::Plain) const {
    offer_words(text::tr(name), name, band, role);
  }
  // The same for words that are not a message of their own: `shown` as the user sees them,
  // `english` as in English.
  void offer_words(std::string_view shown, std::string_view english, const Band& band,
                   platform::ActionRole role = platform::ActionRole::Plain,
                   platform::ActionChoice choice = platform::ActionChoice::None) const;
  // One of a set of alternatives, marked when it is the one in force.
  void offer_choice(std::string_view shown, std::string_view english, const Band& band,
                    bool chosen) const {
    offer_words(shown, english, band, platform::ActionRole::Plain,
                chosen ? platform::ActionChoice::Chosen : platform::ActionChoice::Unchosen);
  }
  // The screen's way back, which Escape activates.
  void offer_back(std::string_view name, const Band& band) const {
    offer(name, band, platform::ActionRole::Back);
  }
  void announce(std::string_view text) const { ctx_.platform.announcer.announce(text); }

 private:
  static constexpr int kLockCountdown = 0;  // the runtime's id of the lock's countdown

  // Releases the lock on its countdown, and hands the screen's countdowns on.
  void on_countdown(int id) final;

  AppContext& ctx_;
  long long opened_;  // the frame the screen opened in: its actions' screen
  bool locked_;
};

}  // namespace korvana::core
