#include "app/app.h"

#include "app/storage_strip.h"
#include "core/rooms.h"
#include "menu/start_control.h"
#include "records/record_control.h"
#include "services/ad_control.h"
#include "settings/setting_control.h"
#include "training/training_control.h"

namespace korvana::app {

using core::Room;

std::vector<rt::RoomSpec> App::rooms(App& app) {
  auto name = [](Room r) { return std::string(core::kRoomNames[static_cast<std::size_t>(r)]); };
  return {
      // The ads controller joins the main menu once per launch and restart (see AdControl).
      {name(Room::rm_start),
       [&app](rt::Runtime& rt) {
         rt.create<menu::StartControl>(app.ctx_);
         services::AdControl::ensure(app.ctx_);
       }},
      {name(Room::rm_training),
       [&app](rt::Runtime& rt) { rt.create<training::TrainingControl>(app.ctx_); }},
      {name(Room::rm_record),
       [&app](rt::Runtime& rt) { rt.create<records::RecordControl>(app.ctx_); }},
      {name(Room::rm_setting),
       [&app](rt::Runtime& rt) { rt.create<settings::SettingControl>(app.ctx_); }},
  };
}

App::App(const core::Services& services, core::Settings settings)
    : runtime_(rooms(*this), core::room_id(Room::rm_start)),
      ctx_{runtime_, services, std::move(settings), {}},
      storage_(services.save, services.clock) {
  // No app global survives a restart: every screen sets what it reads.
  runtime_.set_restart_hook([this] { ctx_.globals = core::Globals{}; });
}

void App::run_frame() {
  runtime_.run_frame();
  storage_.check();
  if (storage_.failing()) draw_storage_strip(ctx_.services.canvas, storage_);
}

}  // namespace korvana::app
