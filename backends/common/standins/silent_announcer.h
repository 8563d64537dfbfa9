#pragma once
// An announcer for a backend with no screen reader to speak to (the desktop window): the
// announcements are dropped.

#include "platform/actions.h"

namespace korvana::common {

class SilentAnnouncer final : public platform::Announcer {
 public:
  void announce(std::string_view) override {}
};

}  // namespace korvana::common
