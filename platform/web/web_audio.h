// The browser's sound device: our mixer on the page's thread, its blocks played by
// an AudioWorklet once the player's first key or touch has let the page make sound.
#pragma once

namespace platform::web_audio {

// How far ahead of the device the mixer fills, in milliseconds, once what the device
// holds is under FEED_MS; waits wake at least every FEED_MS so that it never runs
// dry. Each block sent is a task for the page and one for the audio thread: a few
// large blocks cost less than one per wake-up, and a sound starts no later than with
// the device kept AHEAD_MS ahead.
constexpr double AHEAD_MS = 40;
constexpr double FEED_MS = 20;

// Mixes what the device will need up to AHEAD_MS ahead when it holds under FEED_MS;
// while the device is not running, moves the channels on by the clock instead, as a
// silent desktop does. True when a channel plays on in the device, which is then to
// be fed again within FEED_MS; with none playing the device plays silence of its own.
bool feed();

}  // namespace platform::web_audio
