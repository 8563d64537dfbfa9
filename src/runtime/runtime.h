#pragma once
// The frame loop: rooms, controllers, countdowns, tap and dialog-result delivery, and the tasks
// other threads and callbacks post onto the loop.
//
// Order of one frame (run_frame):
//   1. The frame counter advances.
//   2. Posted tasks run, each as a handler of its own (a save file opened in one is closed before
//      the next starts; a go_to() in one takes effect when it returns): first those whose delay
//      (post_after) ends this frame, in the order posted, then those posted for the next frame
//      (post), in the order posted. A task posted while they run, from a task or from another
//      thread, waits for a later frame.
//   3. Queued input (taps, keys and dialog results, in the order queued) is delivered. Each event
//      goes to the controllers alive when that event's delivery starts, in creation order; a
//      controller created while an event is handled does not receive that event. A key goes to
//      the key handler, which moves the focus or turns it into a tap, delivered there and then;
//      a key it turns into no tap goes on to the controllers' key handlers.
//   4. Countdowns due this frame fire, controller by controller in creation order, and within a
//      controller by countdown id.
//   5. Every live controller's step handler runs, in creation order.
//   6. Every live controller's draw handler runs, in creation order.
// A handler that ends a controller stops it receiving anything further, also later in the same
// phase. go_to() and restart() take effect when the outermost running handler returns: every
// controller of the room then ends (persistent ones survive go_to) and the new room starts.
// The first room is started by start(), in frame 0, before the first frame runs.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/controller.h"

namespace korvana::rt {

// Frames per second of the loop; countdowns are counted in frames.
inline constexpr int kFramesPerSecond = 30;

// Handles a key when it is delivered: returns the point of the tap it stands for, or nothing
// (the focus moved, or the key does nothing here).
using KeyHandler = std::function<std::optional<Point>(Key)>;

struct RoomSpec {
  std::string name;
  // Creates the controllers the room starts with.
  std::function<void(Runtime&)> start;
};

// Told of every lifecycle event, for transcripts and tests.
class Observer {
 public:
  virtual ~Observer() = default;
  virtual void room_entered(std::string_view room) = 0;
  virtual void controller_created(const Controller& c) = 0;
  virtual void controller_ended(const Controller& c) = 0;
  virtual void restarted() = 0;
};

// A backend owns its Runtime: it is made first, so that the platform's pieces that deliver from
// elsewhere (a worker thread, a helper program, a browser callback) can post to it, and the app
// gives it its rooms.
class Runtime {
 public:
  Runtime() = default;
  Runtime(std::vector<RoomSpec> rooms, int first_room);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void set_observer(Observer* observer) { observer_ = observer; }
  // Runs on every restart, after the old controllers have ended and before the first room starts.
  void set_restart_hook(std::function<void()> hook) { restart_hook_ = std::move(hook); }

  // The rooms, with the one start() enters; before start().
  void set_rooms(std::vector<RoomSpec> rooms, int first_room);
  // Enters the first room.
  void start();
  // Runs one frame (see the order above).
  void run_frame();
  // Input for the next frame.
  void queue_tap(Point p) { input_.emplace_back(p); }
  void queue_dialog_result(const DialogResult& r) { input_.emplace_back(r); }
  void queue_key(Key k) { input_.emplace_back(k); }
  void queue_scroll(double dy) { input_.emplace_back(Scroll{dy}); }
  // Runs `task` on the loop at the start of the next frame (see the order above). Safe to call
  // from any thread; the task itself runs on the loop's thread, never at the same time as a
  // handler.
  void post(std::function<void()> task);
  // Runs `task` on the loop at the start of the frame `frames` frames after the current one
  // (the next one for frames <= 1), before the tasks posted for that frame (see the order
  // above). From the loop's thread only: a handler or a posted task.
  void post_after(int frames, std::function<void()> task);
  // Without a handler, keys do nothing.
  void set_key_handler(KeyHandler handler) { key_handler_ = std::move(handler); }

  // Places a new controller in the current room and runs its creation handler before returning.
  template <class T, class... Args>
  T& create(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    adopt(std::move(owned));
    return c;
  }

  void go_to(int room);
  void restart();

  long long frame() const { return frame_; }
  int room() const { return room_; }
  // Live controllers in creation order (tests and backends look; they do not change them).
  std::vector<const Controller*> live() const;

 private:
  friend class Controller;
  struct Scroll {
    double dy;
  };
  using Input = std::variant<Point, Key, Scroll, DialogResult>;
  // Calls `handler` on every controller alive now, in creation order, skipping those it ends.
  template <class F>
  void deliver(F&& handler);
  void deliver_tap(Point p);
  struct Transition {
    enum Kind { None, GoTo, Restart } kind = None;
    int room = 0;
  };

  void adopt(std::unique_ptr<Controller> c);
  void end_controller(Controller& c);
  template <class F>
  void invoke(Controller& c, F&& handler);
  void apply_transition();
  void enter_room(int room);
  void collect(std::vector<Controller*>& out) const;
  void compact();
  void run_posted();

  std::vector<RoomSpec> rooms_;
  int first_room_ = 0;
  int room_ = 0;
  long long frame_ = 0;
  int depth_ = 0;  // handlers currently running, nested
  Transition pending_;
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<Controller*> phase_;   // receivers of the phase being run
  std::vector<Controller*> ending_;  // controllers a transition is ending
  std::deque<Input> input_;
  Observer* observer_ = nullptr;
  std::function<void()> restart_hook_;
  KeyHandler key_handler_;
  std::mutex posted_lock_;
  std::vector<std::function<void()>> posted_;  // under posted_lock_
  std::multimap<long long, std::function<void()>> delayed_;  // by their frame; the loop's thread only
  std::vector<std::function<void()>> running_;  // the tasks of this frame, on the loop's thread
};

}  // namespace korvana::rt
