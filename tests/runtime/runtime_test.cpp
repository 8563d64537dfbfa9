// The ordering rules that every screen relies on.

#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace korvana::rt {
namespace {

using Log = std::vector<std::string>;

// A controller whose handlers are set per test and which records every event it gets.
class Probe : public Controller {
 public:
  Probe(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::string_view name() const override { return name_; }

  // These stay empty unless a test sets them, and each is checked before its call. They get the
  // probe itself, so a test can call the protected members that the using lines below make public.
  std::function<void(Probe&)> create_fn, step_fn, end_fn;
  std::function<void(Probe&, int)> countdown_fn;
  std::function<void(Probe&, Point)> tap_fn;
  bool keep = false;

  void on_create() override { record("create"); if (create_fn) create_fn(*this); }
  void on_step() override { record("step"); if (step_fn) step_fn(*this); }
  void on_draw() override { record("draw"); }
  void on_countdown(int id) override {
    record("countdown " + std::to_string(id));
    // The event is logged before the handler runs, so the handler's own lines, and those of
    // controllers it creates, come after it in the log.
    if (countdown_fn) countdown_fn(*this, id);
  }
  void on_tap(Point p) override {
    record("tap");
    if (tap_fn) tap_fn(*this, p);
  }
  void on_dialog_result(const DialogResult& r) override { record("dialog " + std::to_string(r.id)); }
  void on_end() override { record("on_end"); if (end_fn) end_fn(*this); }
  bool persistent() const override { return keep; }

  void record(const std::string& what) {
    // An entry reads "frame name event", such as "1 a tap". Frame 0 covers what happens before the
    // first run_frame().
    log_.push_back(std::to_string(runtime().frame()) + " " + name_ + " " + what);
  }
  using Controller::end;
  using Controller::runtime;
  using Controller::set_countdown;

 private:
  // Held by reference, so the log must outlive the probe. World declares its log before its
  // runtime, and members are destroyed in reverse order.
  Log& log_;
  std::string name_;
};

// Two rooms: room 0 starts with "a", room 1 with "b".
struct World {
  Log log;
  // Called when room 0 is built, so a test must assign it before start(). By then on_create() of
  // "a" has already run, so a create_fn set here comes too late for "a" itself.
  std::function<void(Probe&)> setup_a = [](Probe&) {};
  Runtime rt{{{"room0", [this](Runtime& r) { setup_a(r.create<Probe>(log, "a")); }},
              {"room1", [this](Runtime& r) { r.create<Probe>(log, "b"); }}},
             0};

  // Only the events that matter to a test: steps and draws are left out unless asked for.
  Log events(bool with_frames = false) const {
    // Steps and draws are told by the end of the entry, so a name given to record() that ends in "
    // step" or " draw" would be dropped too.
    Log out;
    for (const auto& l : log) {
      bool frame_event = l.ends_with(" step") || l.ends_with(" draw");
      if (with_frames || !frame_event) out.push_back(l);
    }
    return out;
  }
};

TEST(Runtime, CreationRunsInsideCreateBeforeTheCallerGoesOn) {
  World w;
  w.setup_a = [&w](Probe& a) {
    a.tap_fn = [&w](Probe& self, Point) {
      // The child's "create" must be logged before the caller's next line, which shows that
      // create() calls on_create() directly instead of queueing it.
      self.runtime().create<Probe>(w.log, "child");
      self.record("after create");
    };
  };
  w.rt.start();
  w.rt.queue_tap({1, 1});
  w.rt.run_frame();
  EXPECT_EQ(w.events(), (Log{"0 a create", "1 a tap", "1 child create", "1 a after create"}));
}

TEST(Runtime, EndedControllerFinishesItsHandlerAndGetsNothingMore) {
  World w;
  w.setup_a = [](Probe& a) {
    // Due in frame 2, which is run below, so its absence from the log shows that ending a
    // controller drops its pending countdown.
    a.set_countdown(1, 2);
    a.tap_fn = [](Probe& self, Point) {
      // on_end() runs inside this call, but the controller must stay alive until its handler
      // returns, since the handler still uses self.
      self.end();
      self.record("still running");
    };
  };
  w.rt.start();
  w.rt.queue_tap({1, 1});
  w.rt.run_frame();
  w.rt.queue_tap({1, 1});
  w.rt.run_frame();
  w.rt.run_frame();
  // Steps and draws are included here: the controller ended during the tap of frame 1, so it gets
  // neither in that same frame, and the tap of frame 2 reaches nobody.
  EXPECT_EQ(w.events(true), (Log{"0 a create", "1 a tap", "1 a on_end", "1 a still running"}));
  EXPECT_TRUE(w.rt.live().empty());
}

TEST(Runtime, RoomChangeTakesEffectAfterTheCurrentHandler) {
  World w;
  w.setup_a = [](Probe& a) {
    a.tap_fn = [](Probe& self, Point) {
      // Unlike end(), this only asks for the change: on_end() of "a" and the creation of "b" wait
      // until the handler has returned, yet still happen in frame 1.
      self.runtime().go_to(1);
      self.record("after go_to");
    };
  };
  w.rt.start();
  w.rt.queue_tap({1, 1});
  w.rt.run_frame();
  EXPECT_EQ(w.events(), (Log{"0 a create", "1 a tap", "1 a after go_to", "1 a on_end", "1 b create"}));
  EXPECT_EQ(w.rt.room(), 1);
}

TEST(Runtime, ATapThatReplacesAScreenIsNotHandledByTheNewOne) {
  World w;
  w.setup_a = [&w](Probe& a) {
    a.tap_fn = [&w](Probe& self, Point) {
      // Ending first and creating second leaves "next" live while the tap of frame 1 is still
      // being given out. It must get only the tap queued for frame 2.
      self.end();
      self.runtime().create<Probe>(w.log, "next");
    };
  };
  w.rt.start();
  w.rt.queue_tap({1, 1});
  w.rt.run_frame();
  w.rt.queue_tap({1, 1});
  w.rt.run_frame();
  EXPECT_EQ(w.events(), (Log{"0 a create", "1 a tap", "1 a on_end", "1 next create", "2 next tap"}));
}

TEST(Runtime, CountdownSetToNFiresOnceNFramesLaterBeforeTheStep) {
  World w;
  w.setup_a = [](Probe& a) {
    // Set in frame 0, so it fires in frame 3. Its handler sets countdown 2 to 1 in frame 3, which
    // fires in frame 4 and not later in the same frame.
    a.set_countdown(0, 3);
    a.countdown_fn = [](Probe& self, int id) {
      if (id == 0) self.set_countdown(2, 1);
    };
  };
  w.rt.start();
  for (int i = 0; i < 6; ++i) w.rt.run_frame();
  Log fired;
  for (const auto& l : w.events(true)) {
    // Every countdown entry is kept whatever its frame, so a second firing in frames 5 or 6 would
    // break the comparison. Of frames 3 and 4 all entries are kept, to show their order.
    if (l.find("countdown") != std::string::npos || l.starts_with("3 ") || l.starts_with("4 ")) {
      fired.push_back(l);
    }
  }
  EXPECT_EQ(fired, (Log{"3 a countdown 0", "3 a step", "3 a draw", "4 a countdown 2", "4 a step",
                        "4 a draw"}));
}

TEST(Runtime, InputComesBeforeCountdownsWithinAFrame) {
  World w;
  // Due in frame 1, the same frame as the tap, so the log shows which of the two goes first.
  w.setup_a = [](Probe& a) { a.set_countdown(0, 1); };
  w.rt.start();
  w.rt.queue_tap({1, 1});
  w.rt.run_frame();
  EXPECT_EQ(w.events(), (Log{"0 a create", "1 a tap", "1 a countdown 0"}));
}

TEST(Runtime, PersistentControllersSurviveRoomChangesButNotRestart) {
  World w;
  bool restarted_hook = false;
  w.rt.set_restart_hook([&] { restarted_hook = true; });
  w.setup_a = [&w](Probe& a) {
    auto& keeper = a.runtime().create<Probe>(w.log, "keeper");
    // persistent() reads this flag when asked, so it can be set after creation, as long as that is
    // before the room change.
    keeper.keep = true;
  };
  w.rt.start();
  // No handler is running here, so the change is already complete when the call returns and live()
  // can be checked at once.
  w.rt.go_to(1);
  ASSERT_EQ(w.rt.live().size(), 2u);  // keeper and b
  w.rt.restart();
  EXPECT_TRUE(restarted_hook);
  EXPECT_EQ(w.rt.room(), 0);
  std::vector<std::string> names;
  for (const Controller* c : w.rt.live()) names.emplace_back(c->name());
  // a started afresh and made a new keeper; the old keeper ended with the restart.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "keeper"}));
  // No frame has been run, so the entry still carries frame 0.
  EXPECT_EQ(w.events().back(), "0 keeper create");
}

TEST(Runtime, DialogResultsReachEveryLiveController) {
  World w;
  w.setup_a = [&w](Probe& a) { a.runtime().create<Probe>(w.log, "other"); };
  w.rt.start();
  // The result is not addressed to one controller: both get it, in the order they were created,
  // and have to tell by the id whether it is theirs.
  w.rt.queue_dialog_result({7, true, 10});
  w.rt.run_frame();
  EXPECT_EQ(w.events(), (Log{"0 a create", "0 other create", "1 a dialog 7", "1 other dialog 7"}));
}

TEST(Runtime, KeysTakeTheirPlaceAmongTapsAndBecomeTheTapsTheHandlerGives) {
  World w;
  std::vector<Key> handled;
  // A returned point is delivered as a tap in the key's place in the queue; nullopt means that the
  // key causes no tap.
  w.rt.set_key_handler([&](Key k) -> std::optional<Point> {
    handled.push_back(k);
    if (k == Key::Enter) return Point{5, 6};
    return std::nullopt;
  });
  std::vector<double> tapped_x;
  w.setup_a = [&](Probe& a) { a.tap_fn = [&](Probe&, Point p) { tapped_x.push_back(p.x); }; };
  w.rt.start();
  w.rt.queue_tap({1, 1});
  w.rt.queue_key(Key::Tab);  // moves a focus only: no tap
  w.rt.queue_key(Key::Enter);
  w.rt.queue_tap({2, 2});
  w.rt.run_frame();
  EXPECT_EQ(handled, (std::vector<Key>{Key::Tab, Key::Enter}));
  // Enter's tap at x = 5 lies between the queued taps at 1 and 2, so keys and taps share one
  // order. Tab leaves no entry.
  EXPECT_EQ(tapped_x, (std::vector<double>{1, 5, 2}));
  EXPECT_EQ(w.events(), (Log{"0 a create", "1 a tap", "1 a tap", "1 a tap"}));
}

TEST(Runtime, PostedTasksRunInOrderAtTheStartOfTheNextFrameAndTheirOwnPostsWaitAFrame) {
  World w;
  w.rt.start();
  w.rt.post([&] {
    w.log.push_back(std::to_string(w.rt.frame()) + " task 1");
    w.rt.post([&] { w.log.push_back(std::to_string(w.rt.frame()) + " task 3, posted by 1"); });
  });
  w.rt.post([&] { w.log.push_back(std::to_string(w.rt.frame()) + " task 2"); });
  w.rt.queue_tap({1, 1});
  EXPECT_EQ(w.events(), (Log{"0 a create"}));  // nothing runs before the frame
  w.rt.run_frame();
  w.rt.run_frame();
  // A third frame with nothing left to do shows that no task runs twice.
  w.rt.run_frame();
  EXPECT_EQ(w.events(), (Log{"0 a create", "1 task 1", "1 task 2", "1 a tap", "2 task 3, posted by 1"}));
}

TEST(Runtime, ADelayedTaskRunsInItsFrameBeforeThatFramesPostsAndAfterDelayedOnesPostedEarlier) {
  World w;
  w.rt.start();
  // The text is copied into the task, because the parameter is gone when the task runs. The frame
  // number is read at the run, not at the post.
  auto note = [&](std::string what) {
    return [&w, what] { w.log.push_back(std::to_string(w.rt.frame()) + " " + what); };
  };
  // Delays count from the current frame, here 0, so this is due in frame 3. A delay of 0 still
  // waits for frame 1, as a delay of 1 would.
  w.rt.post_after(3, note("after 3, first"));
  w.rt.post_after(2, note("after 2"));
  w.rt.post_after(0, note("after 0, as the next frame"));
  w.rt.post_after(3, note("after 3, second"));
  w.rt.post(note("posted"));
  w.rt.post([&] {
    // Posted in frame 1: the delay counts from it, and the post waits for frame 2.
    w.rt.post_after(2, note("after 2 from frame 1"));
    w.rt.post(note("posted from frame 1"));
  });
  w.rt.queue_tap({1, 1});
  for (int i = 0; i < 4; ++i) w.rt.run_frame();
  // Frame 3 gets two tasks posted in frame 0 with delay 3 and one posted in frame 1 with delay 2
  // (1 + 2 = 3). Tasks due together run in the order they were posted, not by the length of their
  // delay.
  EXPECT_EQ(w.events(), (Log{"0 a create", "1 after 0, as the next frame", "1 posted", "1 a tap",
                             "2 after 2", "2 posted from frame 1", "3 after 3, first",
                             "3 after 3, second", "3 after 2 from frame 1"}));
}

TEST(Runtime, APostedTaskIsAHandlerOfItsOwn) {
  // A room change in a task takes effect when the task returns, before the next task runs.
  World w;
  w.rt.start();
  w.rt.post([&] {
    w.rt.go_to(1);
    // room() still gives 0 here, because the change waits for the end of this task.
    w.log.push_back("task 1 after go_to, in room " + std::to_string(w.rt.room()));
  });
  w.rt.post([&] { w.log.push_back("task 2 in room " + std::to_string(w.rt.room())); });
  w.rt.run_frame();
  EXPECT_EQ(w.events(), (Log{"0 a create", "task 1 after go_to, in room 0", "1 a on_end",
                             "1 b create", "task 2 in room 1"}));
}

TEST(Runtime, TasksPostedFromOtherThreadsAllRunOnTheLoopInEachThreadsOrder) {
  World w;
  w.rt.start();
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  const std::thread::id loop = std::this_thread::get_id();
  bool all_on_loop = true;
  {
    // The threads are joined at the end of this block, before the results are checked.
    std::vector<std::jthread> posters;
    for (int t = 0; t < kThreads; ++t) {
      posters.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i) {
          // t and i are copied, since the loops have moved on by the time the task runs. The task
          // alone writes to seen and all_on_loop, and it runs on the loop's thread, so neither
          // needs a lock.
          w.rt.post([&, t, i] {
            all_on_loop = all_on_loop && std::this_thread::get_id() == loop;
            seen[static_cast<std::size_t>(t)].push_back(i);
          });
        }
      });
    }
    while (true) {  // frames run while the threads post
      w.rt.run_frame();
      std::size_t done = 0;
      for (const auto& s : seen) done += s.size();
      // The loop goes on until all 4 * 500 = 2000 tasks have run, including those posted while a
      // frame was under way.
      if (done == kThreads * kEach) break;
    }
  }
  EXPECT_TRUE(all_on_loop);
  // Only the order within a thread is checked; how the threads' tasks mix is left open.
  for (const auto& s : seen) {
    std::vector<int> expected(kEach);
    for (int i = 0; i < kEach; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(s, expected);
  }
}

}  // namespace
}  // namespace korvana::rt
