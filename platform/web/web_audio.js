// The page's sound device: an AudioContext at the mixer's rate, made and resumed at
// the player's first key or touch (browsers start sound only then), and an
// AudioWorklet node that plays the blocks the program mixes.
(function () {
  'use strict';
  let rate = 0;
  let context = null;
  let node = null;
  let sent = 0;  // the context's frame up to which the worklet has blocks

  async function begin() {
    if (context) {
      if (context.state !== 'running') context.resume().catch(() => {});
      return;
    }
    if (!rate || typeof AudioWorkletNode === 'undefined') return;
    context = new AudioContext({ sampleRate: rate, latencyHint: 'interactive' });
    try {
      // locateFile: emscripten's own, which finds files beside quorvax.js.
      await context.audioWorklet.addModule(locateFile('web_audio_worklet.js'));
      node = new AudioWorkletNode(context, 'quorvax-player', { outputChannelCount: [2] });
      node.connect(context.destination);
      await context.resume();
    } catch (failure) {
      // Silence: the program carries on as on a desktop without a sound device.
      node = null;
      console.warn('quorvax: no sound: ' + failure);
    }
  }
  for (const type of ['keydown', 'pointerdown', 'touchstart']) {
    window.addEventListener(type, begin, { capture: true });
  }

  Module.quorvaxAudio = {
    open(wanted) {
      rate = wanted;
      return typeof AudioWorkletNode !== 'undefined';
    },
    running() { return !!node && context.state === 'running'; },
    context() { return context; },
    // Frames to mix now so that the worklet holds aheadMs more than it has played;
    // after a stall (a hidden page, a busy machine) it carries on from now.
    framesWanted(aheadMs) {
      const now = Math.floor(context.currentTime * rate);
      if (sent < now) sent = now;
      return Math.min(now + Math.round(aheadMs * rate / 1000) - sent, rate);
    },
    send(samples, frames) {
      const left = new Float32Array(frames), right = new Float32Array(frames);
      for (let i = 0; i < frames; i++) {
        left[i] = samples[2 * i] / 32768;
        right[i] = samples[2 * i + 1] / 32768;
      }
      node.port.postMessage([left, right], [left.buffer, right.buffer]);
      sent += frames;
    },
  };
})();
