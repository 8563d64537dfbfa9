#pragma once
// What every app controller reaches: the runtime, the platform, the addresses and the
// app globals. One AppContext per app, so many apps can live in one process.

#include "core/globals.h"
#include "core/addresses.h"
#include "core/sync_requests.h"
#include "platform/actions.h"
#include "platform/ads_service.h"
#include "platform/browser.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/facebook_client.h"
#include "platform/http_client.h"
#include "storage/ini_file.h"
#include "platform/log.h"
#include "platform/notifier.h"
#include "platform/password_store.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/speech.h"
#include "runtime/runtime.h"
#include "text/language.h"

namespace korvana::core {

// The platform, as a backend supplies it. The backend owns every object.
struct Platform {
  platform::Canvas& canvas;
  platform::Sound& sound;
  platform::Clock& clock;
  platform::Dialogs& dialogs;
  platform::Notifier& notifier;
  platform::Browser& browser;
  platform::FacebookClient& facebook;
  platform::AdsService& ads;
  platform::Device& device;
  platform::Log& log;
  platform::Random& random;
  storage::IniFile& save;  // "savedata.ini"
  platform::Actions& actions;  // beside the canvas: what each frame offers
  platform::Announcer& announcer;
  // Sync: the exchanges with the user's folder, and where its password is kept.
  platform::HttpClient& http;
  platform::PasswordStore& passwords;
  platform::Speech& speech;  // the voice coach's
};

struct AppContext {
  rt::Runtime& runtime;
  Platform platform;
  Addresses addresses;
  Globals globals;
  SyncRequests& sync;  // the app's sync: it outlives every screen and a restart
  // The language this app speaks (core/language_in_force.h): each app of a process keeps its
  // own, and puts it in force for the texts while its frame runs.
  text::Language language = text::Language::En;
};

}  // namespace korvana::core
