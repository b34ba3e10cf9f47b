// The page's side of the browser backend, run before the program starts: the input
// queue that keyboard, focus, size and gamepad events fill and the program drains,
// and the canvas that shows the frames it hands over.
(function () {
  'use strict';
  const KEY = 1, CLOSE = 2, FOCUS_LOST = 3, RESIZE = 4;

  // KeyboardEvent.code to the Windows virtual-key code the program expects.
  const VK_BY_CODE = {
    Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16,
    ControlLeft: 17, ControlRight: 17, AltLeft: 18, AltRight: 18, Pause: 19, CapsLock: 20,
    Escape: 27, Space: 32, PageUp: 33, PageDown: 34, End: 35, Home: 36,
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46,
    NumpadMultiply: 106, NumpadAdd: 107, NumpadSubtract: 109, NumpadDecimal: 110,
    NumpadDivide: 111, Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190,
    Slash: 191, Backquote: 192, BracketLeft: 219, Backslash: 220, BracketRight: 221, Quote: 222,
  };
  for (let i = 0; i < 10; i++) {
    VK_BY_CODE['Digit' + i] = 48 + i;
    VK_BY_CODE['Numpad' + i] = 96 + i;
  }
  for (let i = 0; i < 26; i++) VK_BY_CODE['Key' + String.fromCharCode(65 + i)] = 65 + i;
  for (let i = 1; i <= 12; i++) VK_BY_CODE['F' + i] = 111 + i;
  const CONTROL_CHARACTERS = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };

  // A letter or digit key carries what the player's layout shows on it, as on Windows.
  function virtualKey(event) {
    if (event.key.length === 1 && /[a-z0-9]/i.test(event.key) && /^(Key|Digit)/.test(event.code)) {
      return event.key.toUpperCase().charCodeAt(0);
    }
    return VK_BY_CODE[event.code] || 0;
  }

  function typedCharacter(event) {
    const point = event.key.codePointAt(0);
    if (event.key.length === String.fromCodePoint(point).length) return point;
    return CONTROL_CHARACTERS[event.key] || 0;
  }

  const queue = [];
  let wake = null;
  function wakeUp() {
    if (wake) wake();
  }
  function push(event) {
    queue.push(event);
    wakeUp();
  }

  // Gamepads as the keys they stand for: the pad and the left stick as the arrows,
  // the first button as Space, Start as Enter, Back as Escape. They are read only
  // once one has been seen, since asking for them keeps the browser polling devices;
  // for the same reason the browser is asked to look for one only from the player's
  // first click or tap on the page: a keyboard player's page never polls.
  const PAD_KEYS = [[12, 38], [13, 40], [14, 37], [15, 39], [0, 32], [9, 13], [8, 27]];
  const STICK_KEYS = [[0, -1, 37], [0, 1, 39], [1, -1, 38], [1, 1, 40]];
  let gamepads = false;
  let padSeen = false;
  const held = new Map();
  function pollGamepads() {
    if (!gamepads || !padSeen) return;
    for (const pad of navigator.getGamepads()) {
      if (!pad) continue;
      const down = new Set();
      // (emscripten's JavaScript optimiser knows no destructuring.)
      for (const key of PAD_KEYS) if (pad.buttons[key[0]] && pad.buttons[key[0]].pressed) down.add(key[1]);
      for (const key of STICK_KEYS) if ((pad.axes[key[0]] || 0) * key[1] > 0.5) down.add(key[2]);
      const before = held.get(pad.index) || new Set();
      for (const vk of down) if (!before.has(vk)) push([KEY, vk, 1, 0, 0]);
      for (const vk of before) if (!down.has(vk)) push([KEY, vk, 0, 0, 0]);
      held.set(pad.index, down);
    }
  }

  Module.quorvaxInput = {
    // A key as the page's own controls (touch zones, the name field) make it.
    key(vk, down, character) { push([KEY, vk, down ? 1 : 0, 0, down ? character || 0 : 0]); },
    close() { push([CLOSE, 0, 0, 0, 0]); },
    take() {
      pollGamepads();
      return queue.shift();
    },
    // Resolves when an event is queued or after ms (never, when negative).
    wait(ms) {
      if (queue.length) return Promise.resolve();
      return new Promise((resolve) => {
        const done = () => { clearTimeout(timer); wake = null; resolve(); };
        const timer = ms >= 0 ? setTimeout(done, ms) : undefined;
        wake = done;
      });
    },
    wakeUp,
    useGamepads() {
      gamepads = true;
      window.addEventListener('pointerdown', () => {
        window.addEventListener('gamepadconnected', () => {
          padSeen = true;
          wakeUp();
        });
      }, { capture: true, once: true });
    },
    // Whether the program reads typed text now (name entry).
    typing(on) {
      if (Module.onQuorvaxTyping) Module.onQuorvaxTyping(on);
    },
  };

  function onKey(event) {
    if (event.target && event.target.dataset && event.target.dataset.quorvaxOwnKeys) return;
    const vk = virtualKey(event);
    if (!vk) return;
    const down = event.type === 'keydown';
    push([KEY, vk, down ? 1 : 0, event.repeat ? 1 : 0, down ? typedCharacter(event) : 0]);
    // The page must not scroll, nor the browser take F11, for a key the game uses;
    // the browser's own shortcuts with Ctrl or the Meta key stay the browser's.
    if (!event.ctrlKey && !event.metaKey) event.preventDefault();
  }
  // The program's end unwinds its stack with an ExitStatus; when it ends inside a
  // wait, that surfaces as the wait's promise rejected, which is no error.
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
  });
  window.addEventListener('keydown', onKey);
  window.addEventListener('keyup', onKey);
  window.addEventListener('blur', () => push([FOCUS_LOST, 0, 0, 0, 0]));
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') push([FOCUS_LOST, 0, 0, 0, 0]);
  });

  // ---- The canvas ------------------------------------------------------------------
  const canvas = () => Module.canvas;
  // The canvas's size in device pixels: the client area the program draws.
  function deviceSize() {
    const box = canvas().getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))];
  }
  let reported = [0, 0];
  function reportSize() {
    const size = deviceSize();
    if (size[0] === reported[0] && size[1] === reported[1]) return;
    reported = size;
    push([RESIZE, size[0], size[1], 0, 0]);
  }

  // The canvas is drawn at the display refresh the program asked for, by the program's
  // quorvax_present, called without waking the program from its wait.
  let refreshAsked = false;
  let image = null;
  function refreshed() {
    refreshAsked = false;
    if (!runtimeExited && !ABORT) Module['_quorvax_present']();
  }

  Module.quorvaxScreen = {
    frames: 0,
    draw(pixels, width, height, first, last) {
      const c = canvas();
      if (c.width !== width || c.height !== height) {
        c.width = width;
        c.height = height;
      }
      if (!image || image.width !== width || image.height !== height) image = new ImageData(width, height);
      // 0x00BBGGRR per pixel is R, G, B, 0 in memory: only the alpha is missing.
      const from = first * width, to = last * width;
      const source = HEAPU32.subarray((pixels >> 2) + from, (pixels >> 2) + to);
      const target = new Uint32Array(image.data.buffer, from * 4, to - from);
      for (let i = 0; i < source.length; i++) target[i] = source[i] | 0xff000000;
      c.getContext('2d').putImageData(image, 0, 0, 0, first, width, last - first);
      Module.quorvaxScreen.frames++;
      if (Module.onQuorvaxFrame) Module.onQuorvaxFrame();
    },
    wantRefresh() {
      if (refreshAsked) return;
      refreshAsked = true;
      requestAnimationFrame(refreshed);
    },
    clientWidth() { reported = deviceSize(); return reported[0]; },
    clientHeight() { return deviceSize()[1]; },
    fullscreen(on) {
      const page = document.documentElement;
      if (on && !document.fullscreenElement && page.requestFullscreen) {
        page.requestFullscreen().catch(() => {});
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      }
    },
    showError(text) {
      if (Module.onQuorvaxError) Module.onQuorvaxError(text);
    },
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    if (typeof ResizeObserver !== 'undefined') new ResizeObserver(reportSize).observe(canvas());
    window.addEventListener('resize', reportSize);
  });
})();
