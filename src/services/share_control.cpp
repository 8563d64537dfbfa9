#include "services/share_control.h"

#include "core/number_text.h"

namespace korvana::services {
namespace {

using core::whole_number_text;

std::string record_message(const core::Globals& g) {
  return "I have done a total of " + whole_number_text(g.total) + " reps of Korvana in " +
         whole_number_text(g.daysfollowed) + " training days.";
}

}  // namespace

std::string ShareControl::message() const {
  return "I have finished level " + whole_number_text(globals().level) + ". " +
         record_message(globals());
}

std::string ShareRecordControl::message() const { return record_message(globals()); }

}  // namespace korvana::services
