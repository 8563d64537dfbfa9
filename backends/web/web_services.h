#pragma once
// The platform services of the web app. Each forwards to the page (page.h); the answers that
// come back later (a dialog's result, the sign-in prompt, the interstitial closed) reach
// the app through the functions main.cpp exports.

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/standins/interstitial_status.h"
#include "common/standins/sign_in_status.h"
#include "platform/actions.h"
#include "platform/ads_service.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/dialogs.h"
#include "platform/facebook_client.h"
#include "platform/log.h"
#include "platform/notifier.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/speech.h"

namespace korvana::web {

class WebSound final : public platform::Sound {
 public:
  void play(std::string_view name) override;
};

// The Web Speech API, in a voice of the language (shell/speech.js).
class WebSpeech final : public platform::Speech {
 public:
  bool available(std::string_view language) override;
  void speak(std::string_view text, std::string_view language) override;
};

class WebClock final : public platform::Clock {
 public:
  platform::DateTime now() const override;
};

class WebDialogs final : public platform::Dialogs {
 public:
  int open_number_dialog(std::string_view prompt, double default_value) override;
  void show_message(std::string_view text) override;
  int ask(std::string_view question, std::string_view cancel, std::string_view confirm) override;
  int pick_file() override;
  std::optional<PickedFile> picked_file(int id) const override;
  // The page put the picked file at picked_path(id) and its name beside it (picked_name_path).
  void file_picked(int id, std::string name) { picked_[id] = {std::move(name), picked_path(id)}; }
  static std::string picked_path(int id) { return "/tmp/picked/" + std::to_string(id); }
  static std::string picked_name_path(int id) { return picked_path(id) + ".name"; }
  int open_form(std::string_view title, std::string_view note, std::vector<FormField> fields,
                std::string_view cancel, std::string_view confirm) override;
  std::optional<std::vector<std::string>> take_form_values(int id) override;
  // The page hands over field `index` of confirmed form `id`, before its answer.
  void form_value(int id, int index, std::string value);

 private:
  int last_id_ = 0;
  std::map<int, PickedFile> picked_;
  std::map<int, std::size_t> form_sizes_;
  std::map<int, std::vector<std::string>> forms_;
};

// Reminders go into the page's schedule, which shows them as notifications when due.
class WebNotifier final : public platform::Notifier {
 public:
  void schedule(platform::DateTime at, std::string_view title, std::string_view message,
                std::string_view data) override;
  void arm_alarm(platform::DateTime at, std::string_view title, std::string_view message) override;
  void cancel_alarm() override;
  void cancel_all() override;
};

// Opens http and https addresses (common/openable_address.h) in a new tab; the page refuses
// every other kind too.
class WebBrowser final : public platform::Browser {
 public:
  void open_url(std::string_view url) override;
  // A download, or the share sheet where the browser shares files; always kept.
  platform::Status open_file(std::string_view name, std::string_view contents) override;
  // The first file (an export's backup) is offered like open_file; the page shows the user
  // where it goes, so `kept` stays empty.
  platform::Status save_files(const std::vector<UserFile>& files, std::vector<std::string>& kept) override;
};

// The stand-in for the social network: a sign-in prompt the user allows or refuses (its status
// as common/sign_in_status.h tells), and posts kept in a local outbox.
class WebFacebook final : public platform::FacebookClient {
 public:
  void init() override {}
  platform::SignIn status() override { return status_.sign_in(); }
  void login(const std::vector<std::string>& permissions) override;
  void graph(std::string_view path, std::string_view method,
             const platform::GraphFields& fields) override;
  // The user's answer to the sign-in prompt.
  void answer(bool allowed) { status_.answer(allowed); }

 private:
  common::SignInStatus status_;
};

// The stand-in for the ads service: a banner strip and an interstitial overlay, both marked as
// ads; the interstitial's status as common/interstitial_status.h tells.
class WebAds final : public platform::AdsService {
 public:
  void init(const platform::AdUnits& units) override;
  void add_banner() override;
  void load_interstitial() override { interstitial_.load(); }
  std::string interstitial_status() override { return interstitial_.text(); }
  void show_interstitial() override;
  // Advances the load by one frame of the loop.
  void advance_frame() { interstitial_.advance_frame(); }
  // The user closed the interstitial.
  void closed() { interstitial_.closed(); }

 private:
  common::InterstitialStatus interstitial_;
};

class WebDevice final : public platform::Device {
 public:
  platform::OsKind os() const override;
  // Nothing to do in a page: the screen is kept on during a training day (keep_screen_on).
  void power_saving_off() override {}
  void keep_screen_on(bool on) override;
  bool reduced_motion() const override;
  void use_theme(platform::ThemeChoice choice) override;
  // The browser's: the first of its languages that Korvana speaks.
  std::string_view default_language() const override { return default_language_; }
  // Hands the page the button words in that language, then the language itself.
  void use_language(std::string_view code) override;
  // The page's files are in the browser's storage.
  bool data_folder_reachable() const override { return false; }

 private:
  std::string default_language_ = browser_language();
  static std::string browser_language();
};

class WebLog final : public platform::Log {
 public:
  void line(std::string_view text) override;
};

// Hands each announcement to the page (shell/actions.js), for its live region to speak.
class WebAnnouncer final : public platform::Announcer {
 public:
  void announce(std::string_view text) override;
};

class WebRandom final : public platform::Random {
 public:
  std::size_t below(std::size_t n) override;

 private:
  std::mt19937_64 engine_{std::random_device{}()};
};

}  // namespace korvana::web
