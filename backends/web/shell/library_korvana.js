// The C++ side's calls into the page (declared in page.h). Each forwards to the page's scripts
// under window.kv; texts arrive as a pointer and a byte length.

mergeInto(LibraryManager.library, {
  kv_storage_mode: function () { return window.kv.storage.mode; },
  kv_persist: function () { window.kv.storage.persist(); },

  kv_frame_begin: function () { window.kv.painter.begin(); },
  kv_text: function (bold, x, y, align, colour, text, len, size, leading) {
    window.kv.painter.text(bold, x, y, align, colour, UTF8ToString(text, len), size, leading);
  },
  kv_image: function (name, len, frame, x, y, lines, linesLen, size, leading, labelX, labelTop) {
    window.kv.painter.image(UTF8ToString(name, len), frame, x, y,
      UTF8ToString(lines, linesLen), size, leading, labelX, labelTop);
  },
  kv_rect: function (x, y, w, h, colour) { window.kv.painter.rect(x, y, w, h, colour); },
  kv_frame_end: function () { window.kv.painter.end(); },
  kv_actions_begin: function (screen) { window.kv.actions.begin(screen); },
  kv_action: function (name, len, x0, y0, x1, y1, rx0, ry0, rx1, ry1, ready, back, choice) {
    window.kv.actions.add(UTF8ToString(name, len), x0, y0, x1, y1, ready !== 0, back !== 0,
                          { x0: rx0, y0: ry0, x1: rx1, y1: ry1 }, [null, true, false][choice] ?? null);
  },
  kv_actions_end: function () { window.kv.actions.end(); },
  kv_announce: function (text, len) { window.kv.actions.announce(UTF8ToString(text, len)); },
  kv_frames_dropped: function (count) { window.kv.stats.dropped(count); },
  kv_repeat: function (ms) { return setInterval(() => Module._kv_frame_due(performance.now()), ms); },
  kv_stop_repeating: function (id) { clearInterval(id); },

  kv_play: function (name, len) { window.kv.sound.play(UTF8ToString(name, len)); },
  kv_voice_available: function (language, len) { return window.kv.speech.available(UTF8ToString(language, len)) ? 1 : 0; },
  kv_speak: function (text, len, language, languageLen) {
    window.kv.speech.speak(UTF8ToString(text, len), UTF8ToString(language, languageLen));
  },
  kv_number_dialog: function (id, prompt, len, value) {
    window.kv.dialogs.number(id, UTF8ToString(prompt, len), value);
  },
  kv_message: function (text, len) { window.kv.dialogs.message(UTF8ToString(text, len)); },
  kv_ask: function (id, text, len, cancel, cancelLen, confirm, confirmLen) {
    window.kv.dialogs.ask(id, UTF8ToString(text, len), UTF8ToString(cancel, cancelLen),
                          UTF8ToString(confirm, confirmLen));
  },
  kv_pick_file: function (id) { window.kv.links.pickFile(id); },
  kv_http__deps: ["$stringToNewUTF8"],
  kv_http: function (id, json, len) {
    const s = JSON.parse(UTF8ToString(json, len));
    window.kv.sync.request(s).then((r) => {
      const etag = stringToNewUTF8(r.etag);
      const body = stringToNewUTF8(r.body);
      Module._kv_http_done(id, r.status, etag, body, stringToNewUTF8(r.failed));
    });
  },
  kv_url_parts__deps: ["$stringToNewUTF8"],
  kv_url_parts: function (url, len) {
    const parts = window.kv.sync.urlParts(UTF8ToString(url, len));
    return parts === null ? 0 : stringToNewUTF8(JSON.stringify(parts));
  },
  kv_page_origin__deps: ["$stringToNewUTF8"],
  kv_page_origin: function () { return stringToNewUTF8(window.location.origin); },
  kv_password_find__deps: ["$stringToNewUTF8"],
  kv_password_find: function (key, len) {
    const value = window.kv.sync.password(UTF8ToString(key, len));
    return value === null ? 0 : stringToNewUTF8(value);
  },
  kv_password_keep: function (key, keyLen, password, passwordLen) {
    return window.kv.sync.keep(UTF8ToString(key, keyLen), UTF8ToString(password, passwordLen)) ? 1 : 0;
  },
  kv_password_forget: function (key, len) { window.kv.sync.forget(UTF8ToString(key, len)); },
  kv_multistatus__deps: ["$stringToNewUTF8"],
  kv_multistatus: function (xml, len) {
    const entries = window.kv.sync.listing(UTF8ToString(xml, len));
    return entries === null ? 0 : stringToNewUTF8(JSON.stringify(entries));
  },
  kv_form: function (id, json, len) { window.kv.dialogs.form(id, JSON.parse(UTF8ToString(json, len))); },
  kv_schedule_reminder: function (at, title, titleLen, message, messageLen, data, dataLen) {
    window.kv.reminders.schedule(at, UTF8ToString(title, titleLen),
                                 UTF8ToString(message, messageLen), UTF8ToString(data, dataLen));
  },
  kv_arm_alarm: function (at, title, titleLen, message, messageLen) {
    window.kv.alarm.arm(at, UTF8ToString(title, titleLen), UTF8ToString(message, messageLen));
  },
  kv_cancel_alarm: function () { window.kv.alarm.cancel(); },
  kv_cancel_reminders: function () { window.kv.reminders.cancelAll(); },
  kv_open_url: function (url, len) { window.kv.links.open(UTF8ToString(url, len)); },
  kv_offer_file: function (name, nameLen, text, textLen) {
    window.kv.links.offerFile(UTF8ToString(name, nameLen), UTF8ToString(text, textLen));
  },

  kv_facebook_login: function () { window.kv.social.login(); },
  kv_outbox_begin: function (path, pathLen, method, methodLen) {
    window.kv.social.begin(UTF8ToString(path, pathLen), UTF8ToString(method, methodLen));
  },
  kv_outbox_field: function (name, nameLen, value, valueLen) {
    window.kv.social.field(UTF8ToString(name, nameLen), UTF8ToString(value, valueLen));
  },
  kv_outbox_end: function () { window.kv.social.end(); },
  kv_ads_init: function (banner, bannerLen, inter, interLen) {
    window.kv.ads.init(UTF8ToString(banner, bannerLen), UTF8ToString(inter, interLen));
  },
  kv_ads_banner: function () { window.kv.ads.banner(); },
  kv_ads_show_interstitial: function () { window.kv.ads.show(); },

  kv_is_ios: function () { return window.kv.device.isIos() ? 1 : 0; },
  kv_keep_screen_on: function (on) { window.kv.device.keepScreenOn(on !== 0); },
  kv_reduced_motion: function () { return window.kv.device.reducedMotion() ? 1 : 0; },
  kv_use_theme: function (choice) { window.kv.painter.useTheme(choice); },
  kv_browser_languages: function (out, size) {
    const languages = window.kv.language.browser();
    stringToUTF8(languages, out, size);
    return Math.min(lengthBytesUTF8(languages), size - 1);
  },
  kv_use_language: function (code, len) { window.kv.language.use(UTF8ToString(code, len)); },
  kv_log: function (text, len) { console.log(UTF8ToString(text, len)); },
});
