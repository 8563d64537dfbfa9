/*
 * Drives the current room's controllers through each frame. Handlers and posted tasks run with
 * depth_ raised, so a go_to() or restart() made inside one only records pending_; invoke() and
 * run_posted() apply it once depth_ is back to 0. Ending a controller merely flags it, and
 * compact() frees it later, so the raw pointers gathered by collect() stay valid while a phase
 * runs.
 */
#include "runtime/runtime.h"

#include <stdexcept>

namespace korvana::rt {

void Controller::end() { runtime_->end_controller(*this); }

void Controller::set_countdown(int id, int frames) {
  if (id < 0 || id >= kCountdowns) throw std::out_of_range("countdown id");
  // In frame 100, a delay of 30 stores 130. A set countdown is at least 1, which leaves 0 free to
  // mean not set.
  due_[static_cast<std::size_t>(id)] = frames > 0 ? runtime_->frame() + frames : 0;
}

Runtime::Runtime(std::vector<RoomSpec> rooms, int first_room) {
  set_rooms(std::move(rooms), first_room);
}

Runtime::~Runtime() = default;

void Runtime::set_rooms(std::vector<RoomSpec> rooms, int first_room) {
  if (first_room < 0 || first_room >= static_cast<int>(rooms.size())) {
    throw std::out_of_range("first room");
  }
  rooms_ = std::move(rooms);
  first_room_ = first_room;
}

void Runtime::post(std::function<void()> task) {
  const std::lock_guard<std::mutex> hold(posted_lock_);
  posted_.push_back(std::move(task));
}

void Runtime::post_after(int frames, std::function<void()> task) {
  // The delay is at least one frame: in frame 10, a delay of 0 gives 11 and a delay of 3 gives 13.
  const long long due = frame_ + (frames > 1 ? frames : 1);
  delayed_.emplace(due, std::move(task));
}

void Runtime::run_posted() {
  // Everything due up to and including this frame; entries with equal keys keep their insertion
  // order.
  const auto due_end = delayed_.upper_bound(frame_);
  for (auto it = delayed_.begin(); it != due_end; ++it) running_.push_back(std::move(it->second));
  delayed_.erase(delayed_.begin(), due_end);
  {
    // The lock covers only the move into running_, so a task may itself call post() without
    // deadlock, and its addition cannot disturb the loop below.
    const std::lock_guard<std::mutex> hold(posted_lock_);
    running_.insert(running_.end(), std::make_move_iterator(posted_.begin()),
                    std::make_move_iterator(posted_.end()));
    posted_.clear();
  }
  if (running_.empty()) return;
  for (auto& task : running_) {
    ++depth_;
    task();
    --depth_;
    if (depth_ == 0) apply_transition();
  }
  running_.clear();
}

void Runtime::start() {
  enter_room(first_room_);
  compact();
}

template <class F>
void Runtime::invoke(Controller& c, F&& handler) {
  ++depth_;
  handler(c);
  --depth_;
  if (depth_ == 0) apply_transition();
}

template <class F>
void Runtime::deliver(F&& handler) {
  // All phases share phase_, so a delivery must not start inside another: the inner collect()
  // would replace the list being walked.
  collect(phase_);
  for (Controller* c : phase_) {
    if (!c->ended_) invoke(*c, handler);
  }
}

void Runtime::adopt(std::unique_ptr<Controller> owned) {
  Controller& c = *owned;
  // Set before on_create runs, since that handler may already set countdowns or call end().
  c.runtime_ = this;
  controllers_.push_back(std::move(owned));
  if (observer_) observer_->controller_created(c);
  invoke(c, [](Controller& x) { x.on_create(); });
}

void Runtime::end_controller(Controller& c) {
  // The flag is set before on_end runs, so a second end(), even from within on_end, returns here.
  if (c.ended_) return;
  c.ended_ = true;
  if (observer_) observer_->controller_ended(c);
  ++depth_;  // on_end may not trigger a transition of its own before the caller finishes
  c.on_end();
  --depth_;
}

void Runtime::go_to(int room) {
  if (room < 0 || room >= static_cast<int>(rooms_.size())) throw std::out_of_range("room");
  // A pending restart outranks any go_to(); otherwise the latest request wins.
  if (pending_.kind != Transition::Restart) pending_ = {Transition::GoTo, room};
  if (depth_ == 0) apply_transition();
}

void Runtime::restart() {
  pending_ = {Transition::Restart, first_room_};
  if (depth_ == 0) apply_transition();
}

void Runtime::apply_transition() {
  // Loops because an on_end handler or the new room's start may request another transition.
  // pending_ is cleared first so that such a request is not lost.
  while (pending_.kind != Transition::None) {
    Transition t = pending_;
    pending_ = {};
    bool restarting = t.kind == Transition::Restart;
    // Uses its own list because a caller may still be walking phase_.
    collect(ending_);
    for (Controller* c : ending_) {
      if (!c->ended_ && (restarting || !c->persistent())) end_controller(*c);
    }
    if (restarting) {
      if (observer_) observer_->restarted();
      if (restart_hook_) restart_hook_();
    }
    enter_room(t.room);
  }
}

void Runtime::enter_room(int room) {
  room_ = room;
  if (observer_) observer_->room_entered(rooms_[static_cast<std::size_t>(room)].name);
  ++depth_;
  rooms_[static_cast<std::size_t>(room)].start(*this);
  --depth_;
}

void Runtime::collect(std::vector<Controller*>& out) const {
  out.clear();
  for (const auto& c : controllers_) {
    if (!c->ended_) out.push_back(c.get());
  }
}

void Runtime::run_frame() {
  ++frame_;
  run_posted();

  // Input queued during this frame's handlers waits for the next frame.
  for (std::size_t n = input_.size(); n > 0; --n) {
    Input event = input_.front();
    input_.pop_front();
    if (const Point* p = std::get_if<Point>(&event)) {
      deliver_tap(*p);
    } else if (const Key* k = std::get_if<Key>(&event)) {
      const std::optional<Point> tap = key_handler_ ? key_handler_(*k) : std::nullopt;
      if (tap) {
        deliver_tap(*tap);
      } else {
        deliver([key = *k](Controller& x) { x.on_key(key); });
      }
    } else if (const Scroll* s = std::get_if<Scroll>(&event)) {
      deliver([dy = s->dy](Controller& x) { x.on_scroll(dy); });
    } else {
      const auto& r = std::get<DialogResult>(event);
      deliver([&r](Controller& x) { x.on_dialog_result(r); });
    }
  }

  // Each phase collects afresh: a controller created in a step handler misses this frame's steps
  // but is drawn.
  collect(phase_);
  for (Controller* c : phase_) {
    for (int id = 0; id < Controller::kCountdowns; ++id) {
      auto& due = c->due_[static_cast<std::size_t>(id)];
      if (c->ended_ || due == 0 || due > frame_) continue;
      // Cleared before the handler runs, so that the handler can set the same countdown again.
      due = 0;
      invoke(*c, [id](Controller& x) { x.on_countdown(id); });
    }
  }

  collect(phase_);
  for (Controller* c : phase_) {
    if (!c->ended_) invoke(*c, [](Controller& x) { x.on_step(); });
  }

  collect(phase_);
  for (Controller* c : phase_) {
    if (!c->ended_) invoke(*c, [](Controller& x) { x.on_draw(); });
  }

  compact();
}

void Runtime::deliver_tap(Point p) {
  deliver([p](Controller& x) { x.on_tap(p); });
}

void Runtime::compact() {
  std::erase_if(controllers_, [](const std::unique_ptr<Controller>& c) { return c->ended_; });
}

std::vector<const Controller*> Runtime::live() const {
  std::vector<const Controller*> out;
  for (const auto& c : controllers_) {
    if (!c->ended_) out.push_back(c.get());
  }
  return out;
}

}  // namespace korvana::rt
