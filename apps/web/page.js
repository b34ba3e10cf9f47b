// The page around the game's canvas: how the program is started (to play, or to
// watch a journal), the menu of recorded sessions, opening a journal, the touch
// controls and the name field for a phone's own keyboard, and the offline cache.
'use strict';

const REPLAY_FOLDER = '/persist/replays';
const OPENED_JOURNAL = '/persist/opened.qvj';
const params = new URLSearchParams(location.search);
const page = {
  stage: document.getElementById('stage'),
  message: document.getElementById('message'),
  sessions: document.getElementById('sessions'),
  sessionsButton: document.getElementById('sessions-button'),
  journalFile: document.getElementById('journal-file'),
  keyboardButton: document.getElementById('keyboard-button'),
  name: document.getElementById('name'),
  touch: document.getElementById('touch'),
};

function show(text) {
  page.message.textContent = text;
  page.message.classList.add('shown');
}

// ---- Starting the program ------------------------------------------------------------
// ?replay=URL watches the journal at URL (beside the page); ?opened watches the one the
// player last opened from a file; otherwise the player plays, and the session is
// recorded in /persist/replays.
const replayUrl = params.get('replay');
const watching = replayUrl !== null || params.has('opened');
var Module = {
  canvas: document.getElementById('screen'),
  arguments: watching ? ['--replay', replayUrl !== null ? '/watch.qvj' : OPENED_JOURNAL] : [],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  preRun: [],
  onQuorvaxError: show,
  // Marks when the first frame reached the screen, for the page's benchmark.
  onQuorvaxFrame: () => {
    performance.mark('quorvax-first-frame');
    Module.onQuorvaxFrame = null;
  },
  onExit: (status) => {
    if (watching) {
      show(status === 0 ? 'The recorded session has ended.' : 'This journal cannot be watched (status ' + status + ').');
    } else {
      show('Quorvax has ended. Reload the page to play again.');
    }
  },
};
if (replayUrl !== null) {
  Module.preRun.push(() => {
    addRunDependency('quorvax-journal');
    fetch(new URL(replayUrl, location.href))
      .then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then((bytes) => FS.writeFile('/watch.qvj', new Uint8Array(bytes)))
      .catch((failure) => console.warn('quorvax: cannot fetch the journal ' + replayUrl + ': ' + failure))
      .finally(() => removeRunDependency('quorvax-journal'));
  });
}

// ---- Recorded sessions -------------------------------------------------------------
function recordedSessions() {
  let names = [];
  try {
    names = FS.readdir(REPLAY_FOLDER).filter((name) => name.endsWith('.qvj'));
  } catch (missing) {
    return [];
  }
  const sessions = names.map((name) => ({ name, time: FS.stat(REPLAY_FOLDER + '/' + name).mtime.getTime() }));
  return sessions.sort((a, b) => b.time - a.time || (a.name < b.name ? 1 : -1));
}

function listSessions() {
  page.sessions.replaceChildren();
  const sessions = typeof FS === 'undefined' ? [] : recordedSessions();
  for (const session of sessions) {
    const link = document.createElement('a');
    link.href = '#';
    link.textContent = session.name;
    link.setAttribute('role', 'menuitem');
    link.addEventListener('click', (event) => {
      event.preventDefault();
      const bytes = FS.readFile(REPLAY_FOLDER + '/' + session.name);
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const download = document.createElement('a');
      download.href = url;
      download.download = session.name;
      download.click();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    });
    page.sessions.append(link);
  }
  if (!sessions.length) {
    const none = document.createElement('span');
    none.className = 'none';
    none.textContent = 'No recorded session yet';
    page.sessions.append(none);
  }
}

page.sessionsButton.addEventListener('click', () => {
  const open = !page.sessions.classList.contains('open');
  if (open) listSessions();
  page.sessions.classList.toggle('open', open);
  page.sessionsButton.setAttribute('aria-expanded', String(open));
  page.sessionsButton.blur();
});

// A journal from the player's files is kept in /persist and watched after a reload,
// which starts the program afresh in its watching form.
async function openJournal(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  FS.writeFile(OPENED_JOURNAL, bytes);
  // Reloaded once the journal is in IndexedDB, where the reloaded page looks for it.
  Module.quorvaxFiles.writeBack(() => {
    location.search = '?opened';
  });
}

page.journalFile.addEventListener('change', () => {
  if (page.journalFile.files.length) openJournal(page.journalFile.files[0]);
});
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dropping');
  if (event.dataTransfer.files.length) openJournal(event.dataTransfer.files[0]);
});

// ---- Touch ---------------------------------------------------------------------------
// The zones hold their key while touched; on the canvas a tap takes the menu's choice
// (Enter) and a swipe up or down moves it.
const SWIPE = 30;
const ENTER = 13, UP = 38, DOWN = 40;

function useTouch(on) {
  document.body.classList.toggle('touch', on);
  page.keyboardButton.hidden = !on;
}
useTouch(matchMedia('(pointer: coarse)').matches && !matchMedia('(pointer: fine)').matches);
window.addEventListener('touchstart', () => useTouch(true), { passive: true });
window.addEventListener('keydown', (event) => {
  if (event.target !== page.name) useTouch(false);
});

function tap(vk, character) {
  Module.quorvaxInput.key(vk, true, character);
  Module.quorvaxInput.key(vk, false, 0);
}

for (const zone of page.touch.children) {
  const vk = Number(zone.dataset.vk);
  const release = (event) => {
    if (!zone.classList.contains('held')) return;
    zone.classList.remove('held');
    Module.quorvaxInput.key(vk, false, 0);
    event.preventDefault();
  };
  zone.addEventListener('pointerdown', (event) => {
    zone.setPointerCapture(event.pointerId);
    zone.classList.add('held');
    Module.quorvaxInput.key(vk, true, vk === 32 ? 32 : 0);
    event.preventDefault();
  });
  zone.addEventListener('pointerup', release);
  zone.addEventListener('pointercancel', release);
}

let pressed = null;
Module.canvas.addEventListener('pointerdown', (event) => {
  if (event.pointerType !== 'mouse') pressed = event.clientY;
});
Module.canvas.addEventListener('pointerup', (event) => {
  if (pressed === null) return;
  const moved = event.clientY - pressed;
  pressed = null;
  if (moved <= -SWIPE) tap(UP, 0);
  else if (moved >= SWIPE) tap(DOWN, 0);
  else tap(ENTER, 13);
});

// The phone's own keyboard types into a hidden field; each character it makes goes
// to the game as the key that makes it. On a touch screen the field takes the focus
// while the game reads a name, so that the keyboard comes up by itself where the
// browser allows it (the Keyboard button brings it up where not).
page.keyboardButton.addEventListener('click', () => page.name.focus());
Module.onQuorvaxTyping = (on) => {
  if (!document.body.classList.contains('touch')) return;
  if (on) page.name.focus({ preventScroll: true });
  else if (document.activeElement === page.name) page.name.blur();
};
page.name.addEventListener('beforeinput', (event) => {
  event.preventDefault();
  if (event.inputType === 'deleteContentBackward') tap(8, 8);
  else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') tap(ENTER, 13);
  else if (event.data) {
    for (const character of event.data) {
      const upper = character.toUpperCase();
      const vk = /^[A-Z0-9]$/.test(upper) ? upper.charCodeAt(0) : character === ' ' ? 32 : 0;
      if (vk) tap(vk, character.codePointAt(0));
    }
  }
});
page.name.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') {
    tap(ENTER, 13);
    page.name.blur();
    event.preventDefault();
  }
});

// ---- Offline -------------------------------------------------------------------------
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js').catch((failure) => {
    console.warn('quorvax: this page will not work offline: ' + failure);
  });
}
