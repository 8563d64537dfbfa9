#pragma once
// What a screen asks of sync, whatever carries it out (the app's sync::Synchronizer): a sync on
// one of the occasions the app names. The screens that show sync's state are handed the
// synchronizer itself by the screen that opens them.

namespace korvana::core {

enum class SyncTrigger { Start, DayDone, ProgrammeChanged, Restored, Foreground, Now };

class SyncRequests {
 public:
  // Runs a sync now if this device is linked and the trigger allows it.
  virtual void request(SyncTrigger trigger) = 0;

 protected:
  ~SyncRequests() = default;
};

}  // namespace korvana::core
