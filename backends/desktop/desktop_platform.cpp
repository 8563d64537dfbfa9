/*
 * Builds the windowed app's services from the run's options and hands them to the app as one set.
 * The launcher and the HTTP client get callbacks that post their tasks to the runtime. The
 * reminders, the outbox and the save each have their own file in the data folder.
 */
#include "desktop/desktop_platform.h"

#include "common/system/launch_language.h"
#include "save/keys.h"
#include "storage/posix_file_system.h"

namespace korvana::desktop {

// Members are built in the order the header declares them, whatever the order here. The callbacks
// keep a reference to `runtime`, which must therefore outlive this object. Without a --language
// option the language is the environment's.
DesktopPlatform::DesktopPlatform(rt::Runtime& runtime, const common::Options& options,
                                 DesktopPreferences preferences, const overlay::TextMeasure& measure)
    : fs(storage::posix_file_system()),
      dialogs(overlays, measure),
      launcher([&runtime](std::function<void()> task) { runtime.post(std::move(task)); }),
      chooser(launcher, dialogs, overlays, measure, options.data_dir, options.export_dir),
      notifier(fs, options.data_dir + "/reminders.txt", launcher, clock),
      browser(launcher, fs, dialogs, options.data_dir, options.export_dir),
      outbox(fs, options.data_dir + "/outbox.txt", clock),
      social(overlays, measure,
             [this](std::string_view path, std::string_view method,
                    const platform::GraphFields& fields) { outbox.post(path, method, fields); }),
      ads(overlays, measure),
      device(options.os, preferences, common::launch_language(options.language, "system")),
      random(std::random_device{}()),
      save(fs, options.data_dir + "/" + std::string(save::kFileName)),
      http([&runtime](std::function<void()> task) { runtime.post(std::move(task)); }),
      passwords(common::open_system_passwords(fs, common::config_dir(options))) {
  // The dialogs are built before the chooser, which itself needs them, so the link back is made
  // here once both exist. The lambda keeps `this`, so the object must stay at its address.
  dialogs.set_file_picker([this](int id) { chooser.choose(id); });
}

core::Platform DesktopPlatform::app_platform() {
  // The values are matched by position, so their order must follow core::Platform; `canvas` fills
  // two places. `passwords` must not be null here.
  return {canvas, sound,  clock, dialogs, notifier, browser, social,    ads,
          device, log,    random, save,   canvas,   announcer, http,  *passwords, speech};
}

}  // namespace korvana::desktop
