#pragma once
// A controller is an object that lives in a room and reacts to the frame loop's events.
// Handlers default to doing nothing; a controller overrides those it needs.

#include <array>
#include <string_view>

namespace korvana::rt {

class Runtime;

// A point on the canvas, in canvas units.
struct Point {
  double x = 0;
  double y = 0;
};

// The keys that walk a screen's actions (Tab to Escape) and those that scroll it (Up to
// PageDown).
enum class Key { Tab, ShiftTab, Enter, Space, Escape, Up, Down, PageUp, PageDown };

// The answer of an asynchronous dialog: which dialog, whether the user confirmed, the number given.
struct DialogResult {
  int id = 0;
  bool confirmed = false;
  double value = 0;
};

class Controller {
 public:
  static constexpr int kCountdowns = 8;

  virtual ~Controller() = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // The controller's kind, as the transcript names it ("start_control").
  virtual std::string_view name() const = 0;

  // Runs inside Runtime::create, before create returns.
  virtual void on_create() {}
  // Every frame, after input and countdowns, before drawing.
  virtual void on_step() {}
  // Every frame, after every step handler.
  virtual void on_draw() {}
  // Countdown `id` (0 to kCountdowns - 1) has run out.
  virtual void on_countdown(int id) { (void)id; }
  // A tap anywhere on the canvas; every live controller receives it.
  virtual void on_tap(Point p) { (void)p; }
  // A key that the runtime's key handler turned into no tap; every live controller receives it.
  virtual void on_key(Key key) { (void)key; }
  // A scroll by `dy` canvas units (positive: the content moves up, towards later rows), from a
  // wheel, a drag or a script; every live controller receives it.
  virtual void on_scroll(double dy) { (void)dy; }
  // The result of an asynchronous dialog; every live controller receives it.
  virtual void on_dialog_result(const DialogResult& result) { (void)result; }
  // Runs once, when the controller ends (by end(), a change of room or a restart).
  virtual void on_end() {}
  // A persistent controller survives a change of room; a restart still ends it.
  virtual bool persistent() const { return false; }

  bool ended() const { return ended_; }

 protected:
  Controller() = default;
  // A controller made for `runtime`, which may set its countdowns from its constructor on.
  explicit Controller(Runtime& runtime) : runtime_(&runtime) {}

  Runtime& runtime() const { return *runtime_; }

  // Ends this controller: on_end runs now, no further event reaches it and it is no longer
  // drawn. The handler that calls end() still runs to its end.
  void end();

  // Countdown `id` fires once, `frames` frames from the current frame. Setting it again
  // replaces the earlier time; frames <= 0 cancels it.
  void set_countdown(int id, int frames);

 private:
  friend class Runtime;
  Runtime* runtime_ = nullptr;
  bool ended_ = false;
  std::array<long long, kCountdowns> due_{};  // frame at which each countdown fires; 0 = not set
};

}  // namespace korvana::rt
