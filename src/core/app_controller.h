#pragma once
// The base of every app controller: access to the context and the small helpers that every
// screen uses (create a controller, change room, draw, the click sound, the input lock).

#include <string_view>
#include <utility>

#include "core/band.h"
#include "core/context.h"
#include "core/fonts.h"
#include "core/input_lock.h"
#include "core/layout.h"
#include "core/rooms.h"
#include "runtime/controller.h"
#include "text/translate.h"

namespace korvana::core {

inline constexpr std::string_view kClickSound = "snd_click";

class AppController : public rt::Controller {
 protected:
  explicit AppController(AppContext& ctx) : ctx_(ctx), opened_(ctx.runtime.frame()) {}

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

  // Starts the 15-frame input lock; on_countdown releases it. A screen with countdowns of its
  // own overrides on_countdown and calls AppController::on_countdown first.
  void start_lock(InputLock& lock) {
    lock_ = &lock;
    lock.state = InputLock::State::Locked;
    set_countdown(InputLock::kCountdown, InputLock::kFrames);
  }
  void on_countdown(int id) override {
    if (id == InputLock::kCountdown && lock_) lock_->state = InputLock::State::Released;
  }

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
  // edges, locked while `lock` (when given) holds.
  void offer(std::string_view name, const Band& band, const InputLock* lock = nullptr,
             platform::ActionRole role = platform::ActionRole::Plain) const {
    offer_words(text::tr(name), name, band, lock, role);
  }
  // The same for words that are not a message of their own: `shown` as the user sees them,
  // `english` as in English.
  void offer_words(std::string_view shown, std::string_view english, const Band& band,
                   const InputLock* lock = nullptr,
                   platform::ActionRole role = platform::ActionRole::Plain,
                   platform::ActionChoice choice = platform::ActionChoice::None) const;
  // One of a set of alternatives, marked when it is the one in force.
  void offer_choice(std::string_view shown, std::string_view english, const Band& band,
                    bool chosen) const {
    offer_words(shown, english, band, nullptr, platform::ActionRole::Plain,
                chosen ? platform::ActionChoice::Chosen : platform::ActionChoice::Unchosen);
  }
  // The screen's way back, which Escape activates.
  void offer_back(std::string_view name, const Band& band, const InputLock* lock = nullptr) const {
    offer(name, band, lock, platform::ActionRole::Back);
  }
  void announce(std::string_view text) const { ctx_.platform.announcer.announce(text); }

 private:
  AppContext& ctx_;
  long long opened_;  // the frame the screen opened in: its actions' screen
  InputLock* lock_ = nullptr;
};

}  // namespace korvana::core
