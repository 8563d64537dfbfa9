// The app's sounds, made with Web Audio: the click, a short tick, and the end of a rest, a
// rising two-note chime with a short vibration where the device has one. Browsers allow sound
// only after the user has touched the page, so the audio starts on the first tap.
"use strict";
(function (kv) {
  let audio = null;

  function unlock() {
    if (!window.AudioContext) return;
    if (!audio) audio = new AudioContext();
    if (audio.state === "suspended") audio.resume().catch(() => {});
  }
  // Some phones start audio only at the end of a touch.
  window.addEventListener("touchend", unlock, { passive: true });

  function click(t) {
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.frequency.setValueAtTime(1800, t);
    osc.frequency.exponentialRampToValueAtTime(600, t + 0.03);
    gain.gain.setValueAtTime(0.25, t);
    gain.gain.exponentialRampToValueAtTime(0.001, t + 0.05);
    osc.connect(gain).connect(audio.destination);
    osc.start(t);
    osc.stop(t + 0.06);
  }

  function note(t, frequency) {
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.frequency.setValueAtTime(frequency, t);
    gain.gain.setValueAtTime(0.001, t);
    gain.gain.exponentialRampToValueAtTime(0.3, t + 0.005);
    gain.gain.exponentialRampToValueAtTime(0.001, t + 0.16);
    osc.connect(gain).connect(audio.destination);
    osc.start(t);
    osc.stop(t + 0.17);
  }

  function play(name) {
    if (name === "snd_rest_over" && navigator.vibrate) navigator.vibrate(200);
    if (!audio) return;
    const t = audio.currentTime;
    if (name === "snd_rest_over") {
      note(t, 880);
      note(t + 0.16, 1318.5);
    } else {
      click(t);
    }
  }

  kv.sound = { unlock, play };
})(window.kv = window.kv || {});
