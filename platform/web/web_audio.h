// The browser's sound device: our mixer on the page's thread, its blocks played by
// an AudioWorklet once the player's first key or touch has let the page make sound.
#pragma once

namespace platform::web_audio {

// How far ahead of the device the mixer keeps, in milliseconds; waits wake at least
// this often so that it never runs dry.
constexpr double FEED_MS = 40;

// Mixes what the device will need up to FEED_MS ahead; while the device is not
// running, moves the channels on by the clock instead, as a silent desktop does.
// True when a channel plays on in the device, which is then to be fed again within
// FEED_MS; with none playing the device plays silence of its own.
bool feed();

}  // namespace platform::web_audio
