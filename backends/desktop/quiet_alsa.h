#pragma once
// The sound library's ALSA backend prints its probing errors ("cannot find card '0'", "Unknown
// PCM default") to standard error on a machine without a sound card. This turns them off
// before the audio starts; the audio then opens or fails as before, quietly.

namespace korvana::desktop {

// Gives the system's ALSA library, if it is installed, an error handler that drops messages.
// The library stays loaded, so the audio backend finds it with the handler in place.
void silence_alsa_messages();

}  // namespace korvana::desktop
