#include "app/app.h"

#include "app/placeholder_control.h"
#include "frame/rooms.h"
#include "frame/start_control.h"
#include "services/ad_control.h"

namespace korvana::app {

using frame::Room;

std::vector<rt::RoomSpec> App::rooms(App& app) {
  auto name = [](Room r) { return std::string(frame::kRoomNames[static_cast<std::size_t>(r)]); };
  auto placeholder = [&app, name](Room r) {
    return [&app, room = name(r)](rt::Runtime& rt) { rt.create<PlaceholderControl>(app.ctx_, room); };
  };
  return {
      // The ads controller joins the main menu once per launch and restart (see AdControl).
      {name(Room::rm_start),
       [&app](rt::Runtime& rt) {
         rt.create<frame::StartControl>(app.ctx_);
         services::AdControl::ensure(app.ctx_);
       }},
      {name(Room::rm_training), placeholder(Room::rm_training)},
      {name(Room::rm_record), placeholder(Room::rm_record)},
      {name(Room::rm_setting), placeholder(Room::rm_setting)},
  };
}

App::App(const frame::Services& services, frame::Settings settings)
    : runtime_(rooms(*this), frame::room_id(Room::rm_start)),
      ctx_{runtime_, services, std::move(settings), {}} {
  // No app global survives a restart: every screen sets what it reads.
  runtime_.set_restart_hook([this] { ctx_.globals = frame::Globals{}; });
}

}  // namespace korvana::app
