#include "app/app.h"

#include <cmath>
#include <functional>

#include "app/storage_strip.h"
#include "core/rooms.h"
#include "text/translate.h"
#include "menu/start_control.h"
#include "records/record_control.h"
#include "services/ad_control.h"
#include "save/save_file.h"
#include "settings/setting_control.h"
#include "training/reminder_plan.h"
#include "training/training_control.h"

namespace korvana::app {

using core::Room;

std::vector<rt::RoomSpec> App::rooms(App& app) {
  // Every room first tells the device whether the screen is to stay on in it.
  auto room = [&app](Room r, std::function<void(rt::Runtime&)> start) {
    return rt::RoomSpec{std::string(core::kRoomNames[static_cast<std::size_t>(r)]),
                        [&app, r, start = std::move(start)](rt::Runtime& rt) {
                          app.keep_screen_on_in(r);
                          start(rt);
                        }};
  };
  return {
      // The ads controller joins the main menu once per launch and restart (see AdControl).
      room(Room::MainMenu,
           [&app](rt::Runtime& rt) {
             rt.create<menu::StartControl>(app.ctx_);
             services::AdControl::ensure(app.ctx_);
           }),
      room(Room::Training,
           [&app](rt::Runtime& rt) { rt.create<training::TrainingControl>(app.ctx_); }),
      room(Room::Records,
           [&app](rt::Runtime& rt) { rt.create<records::RecordControl>(app.ctx_); }),
      room(Room::Settings,
           [&app](rt::Runtime& rt) { rt.create<settings::SettingControl>(app.ctx_, app.sync_); }),
  };
}

void App::keep_screen_on_in(Room room) {
  const bool on = room == Room::Training;
  if (on == screen_kept_on_) return;
  screen_kept_on_ = on;
  ctx_.platform.device.keep_screen_on(on);
}

App::App(rt::Runtime& runtime, const core::Platform& platform, core::Addresses addresses,
         const sync::MultistatusReader& listing)
    : runtime_(runtime),
      sync_({platform.http, listing, platform.save, platform.clock, device_ids_,
             [this](double seconds, std::function<void()> then) {
               runtime_.post_after(static_cast<int>(std::ceil(seconds * rt::kFramesPerSecond)),
                                   std::move(then));
             }},
            platform.passwords),
      ctx_{runtime_, platform, std::move(addresses), {}, sync_},
      storage_(platform.save, platform.clock) {
  runtime_.set_rooms(rooms(*this), core::room_id(Room::MainMenu));
  // No app global survives a restart: every screen sets what it reads.
  runtime_.set_restart_hook([this] { ctx_.globals = core::Globals{}; });
}

void App::start() {
  runtime_.start();
  runtime_.post([this] {
    renew_reminders();
    sync_.request(sync::Trigger::Start);
  });
}

void App::came_to_foreground() {
  runtime_.post([this] {
    renew_reminders();
    sync_.request(sync::Trigger::Foreground);
  });
}

// After the backend has shown the reminders due at start, so renewing them loses none unseen.
void App::renew_reminders() {
  save::SaveFile file(ctx_.platform.save);
  training::renew_chosen_day_reminders(ctx_.platform, file);
}

void App::run_frame() {
  // Many apps may live in one process (the tests'): the texts speak this one's language.
  if (text::language() != ctx_.language) text::set_language(ctx_.language);
  runtime_.run_frame();
  storage_.check();
  if (storage_.failing()) draw_storage_strip(ctx_.platform.canvas, storage_);
}

}  // namespace korvana::app
