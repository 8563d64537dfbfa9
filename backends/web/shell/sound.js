// The click: a short tick made with Web Audio. Browsers allow sound only after the user has
// touched the page, so the audio starts on the first tap.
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

  function play() {
    if (!audio) return;
    const t = audio.currentTime;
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

  kv.sound = { unlock, play };
})(window.kv = window.kv || {});
