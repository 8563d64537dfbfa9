#pragma once
// Every platform service of the windowed app, wired together.

#include <memory>
#include <random>
#include <string>

#include "common/system/run_options.h"
#include "common/canvas/keyboard_focus.h"
#include "common/native/curl_http_client.h"
#include "common/native/system_passwords.h"
#include "dav_xml/expat_multistatus_reader.h"
#include "common/overlays/overlay_dialogs.h"
#include "common/overlays/overlay_stack.h"
#include "common/standins/standin_ads.h"
#include "common/canvas/recording_canvas.h"
#include "common/script/seeded_random.h"
#include "common/standins/silent_announcer.h"
#include "common/standins/standin_social.h"
#include "desktop/file_chooser.h"
#include "desktop/launcher.h"
#include "desktop/outbox.h"
#include "desktop/reminder_notifier.h"
#include "desktop/sdl_sound.h"
#include "desktop/speechd_speech.h"
#include "desktop/system_services.h"
#include "desktop/url_opener.h"
#include "core/context.h"
#include "runtime/runtime.h"
#include "storage/ini_file.h"

namespace korvana::desktop {

// Pieces that deliver from elsewhere (the helper programs' threads) post to `runtime`.
struct DesktopPlatform {
  DesktopPlatform(rt::Runtime& runtime, const common::Options& options,
                  DesktopPreferences preferences, const overlay::TextMeasure& measure);
  core::Platform app_platform();

  // Refers to the POSIX file system and does not own it. It comes first because the notifier,
  // browser, outbox, save and passwords are built with it.
  platform::FileSystem& fs;
  common::RecordingCanvas canvas;
  SdlSound sound;
  SpeechdSpeech speech;
  SystemClock clock;
  overlay::OverlayStack overlays;
  overlay::OverlayDialogs dialogs;
  // Must stay above the chooser, notifier and browser, which are all given it.
  SpawnLauncher launcher;
  FileChooser chooser;
  ReminderNotifier notifier;
  UrlOpener browser;
  Outbox outbox;
  overlay::StandInSocial social;
  overlay::StandInAds ads;
  DesktopDevice device;
  StderrLog log;
  common::SeededRandom random;
  storage::IniFile save;
  common::SilentAnnouncer announcer;
  common::CurlHttpClient http;
  // Held by pointer because open_system_passwords decides which store it is.
  std::unique_ptr<platform::PasswordStore> passwords;
  dav_xml::ExpatMultistatusReader listing;
  // Bound to `canvas` above, which must be declared first.
  common::KeyboardFocus focus{canvas};
};

}  // namespace korvana::desktop
