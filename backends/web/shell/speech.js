// The voice coach's cues through the Web Speech API, in a voice of the language asked for (its
// exact tag, else the same language of another region). A cue cuts short the one before it.
// While a cue is spoken, kv.speech.afterCue holds back what else would speak (the screen
// readers' announcements, access.js) until it ends, so that the two never speak at once.
"use strict";
(function (kv) {
  let current = null;  // the utterance being spoken
  const held = [];

  function voiceFor(language) {
    const synth = window.speechSynthesis;
    if (!synth) return null;
    const voices = synth.getVoices();
    const tag = (v) => v.lang.replace("_", "-").toLowerCase();
    const wanted = language.toLowerCase();
    return voices.find((v) => tag(v) === wanted)
      || voices.find((v) => tag(v).split("-")[0] === wanted.split("-")[0]) || null;
  }

  function ended(utterance) {
    if (current !== utterance) return;
    current = null;
    while (held.length && !current) held.shift()();
  }

  kv.speech = {
    available: (language) => voiceFor(language) !== null,
    speak(text, language) {
      const voice = voiceFor(language);
      if (!voice) return;
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.voice = voice;
      utterance.lang = voice.lang;
      utterance.onend = () => ended(utterance);
      utterance.onerror = () => ended(utterance);
      current = utterance;
      window.speechSynthesis.cancel();
      window.speechSynthesis.speak(utterance);
    },
    afterCue(then) {
      if (current) held.push(then);
      else then();
    },
  };
})(window.kv = window.kv || {});
