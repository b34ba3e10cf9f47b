// The page in Debian's chromium, driven by playwright-core: what a player sees and
// keeps, checked against the native headless driver's own pictures and tables.
//
//   node browser_test.mjs --page WEB-FOLDER --driver BUILD/quorvax-headless
//                         --data BUILD --modules NODE_MODULES [NAME ...]
//   node browser_test.mjs --list
//
// Each test has a fresh browser profile; any console error or page error fails it.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { baseUrl, chromiumFrom, launch, serve, sleep } from './chromium.mjs';

const ENTER = 13, SPACE = 32, ESCAPE = 27, DOWN = 40;
const VIEWPORT = { width: 800, height: 640 };
const READY_MS = 1600;  // from Enter to a game in play, when Space fires

const options = { names: [] };
for (let i = 2; i < process.argv.length; i++) {
  const arg = process.argv[i];
  if (arg === '--list') options.list = true;
  else if (arg.startsWith('--')) options[arg.slice(2)] = process.argv[++i];
  else options.names.push(arg);
}

// ---- The native driver ---------------------------------------------------------------
function nativeFolder(files) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvax_web_native_'));
  for (const name of ['image', 'audio']) fs.symlinkSync(path.resolve(options.data, name), path.join(folder, name));
  for (const [name, bytes] of Object.entries(files || {})) fs.writeFileSync(path.join(folder, name), bytes);
  return folder;
}

function runNative(folder, args) {
  const done = spawnSync(path.resolve(options.driver), args, { cwd: folder, timeout: 120000 });
  return { status: done.status, stderr: String(done.stderr) };
}

// The native picture of a client area of width by height after the given key lines.
function nativePicture(width, height, keyLines, at, files) {
  const folder = nativeFolder(files);
  fs.writeFileSync(path.join(folder, 'keys.txt'), [`0 size ${width} ${height}`, ...keyLines].join('\n') + '\n');
  const run = runNative(folder, ['--seed', '1', '--keys', 'keys.txt', '--until', String(at + 10),
    '--shot', `${at}:shot.png`]);
  check(run.status === 3, `native run: status ${run.status}: ${run.stderr}`);
  return fs.readFileSync(path.join(folder, 'shot.png'));
}

// ---- Checks and the browser -----------------------------------------------------------
class Failure extends Error {}
function check(condition, message) {
  if (!condition) throw new Failure(message);
}

async function openPage(browser, base, contextOptions = {}, query = '') {
  const context = await browser.newContext({ viewport: VIEWPORT, acceptDownloads: true, ...contextOptions });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(base + query);
  return { context, page, errors };
}

// Waits until the canvas has shown frames and the caption reads title.
async function waitFor(page, title) {
  await page.waitForFunction((wanted) => typeof Module !== 'undefined' && Module.quorvaxScreen &&
    Module.quorvaxScreen.frames > 0 && document.title === wanted, title, { timeout: 20000 });
}

async function tap(page, key) {
  await page.keyboard.down(key);
  await sleep(40);
  await page.keyboard.up(key);
}

async function canvasSize(page) {
  return page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
}

// How many of the canvas's pixels differ from the PNG's (-1: the sizes differ).
async function pixelsDifferingFrom(page, png) {
  return page.evaluate(async (base64) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + base64;
    await picture.decode();
    const c = Module.canvas;
    if (picture.width !== c.width || picture.height !== c.height) return -1;
    const scratch = new OffscreenCanvas(c.width, c.height).getContext('2d');
    scratch.drawImage(picture, 0, 0);
    const want = scratch.getImageData(0, 0, c.width, c.height).data;
    const have = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) differing++;
    }
    return differing;
  }, png.toString('base64'));
}

// Where the cannon stands: the mean column of the white pixels in the canvas's lowest
// rows, which only the cannon reaches.
async function cannonX(page) {
  return page.evaluate(() => {
    const c = Module.canvas;
    const top = Math.floor(c.height * 0.98);
    const data = c.getContext('2d').getImageData(0, top, c.width, c.height - top).data;
    let sum = 0, count = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] > 200 && data[i + 1] > 200 && data[i + 2] > 200) {
        sum += (i / 4) % c.width;
        count++;
      }
    }
    return count ? sum / count : -1;
  });
}

// The pixels of a narrow band above the cannon, from below the shields to the
// cannon, where its shot appears first.
async function aboveCannon(page) {
  const x = await cannonX(page);
  return page.evaluate((centre) => {
    const c = Module.canvas;
    const half = Math.ceil(c.width * 0.02), top = Math.floor(c.height * 0.7);
    const left = Math.max(0, Math.round(centre) - half);
    return Array.from(c.getContext('2d').getImageData(left, top, 2 * half, Math.floor(c.height * 0.95) - top).data);
  }, x);
}

function changed(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++;
  return n;
}

async function expectMenuAsNative(page, what) {
  await waitFor(page, 'Quorvax');
  const [width, height] = await canvasSize(page);
  const png = nativePicture(width, height, [], 1000);
  // The menu is still; a frame drawn a moment later is the same.
  await sleep(300);
  const differing = await pixelsDifferingFrom(page, png);
  check(differing === 0, `${what}: ${differing} of ${width}x${height} pixels differ from the native picture`);
}

async function scoreFile(page) {
  return page.evaluate(() => {
    try {
      return Array.from(FS.readFile('/persist/quorvax_score.dat'));
    } catch (missing) {
      return null;
    }
  });
}

// Plays a game that ends with Escape and enters name at the prompt. The Escape that
// ends the game is still the current key when name entry begins; if a frame is due
// at once, it confirms name entry with no name and the high-score screen follows, as
// it does for a player. How often depends on the page's timing, so the game is then
// played again, up to ATTEMPTS times.
const ATTEMPTS = 12;
async function playAndEnterName(page, name, shots) {
  for (let attempt = 0; attempt < ATTEMPTS; attempt++) {
    await tap(page, 'Enter');
    await sleep(READY_MS + 400);
    for (let i = 0; i < shots; i++) {
      await tap(page, 'Space');
      await sleep(300);
    }
    await page.keyboard.press('Escape');
    await sleep(800);
    if (await page.evaluate(() => document.title) === 'High Score') {
      await tap(page, 'Escape');
      await waitFor(page, 'Quorvax');
      continue;
    }
    await page.keyboard.type(name, { delay: 60 });
    await tap(page, 'Enter');
    const reached = await page.waitForFunction(() => document.title === 'High Score', null, { timeout: 3000 })
      .then(() => true, () => false);
    if (reached) return;
    await waitFor(page, 'Quorvax');
  }
  throw new Failure(`${ATTEMPTS} games never reached name entry and the high-score screen`);
}

// ---- The tests ------------------------------------------------------------------------
const tests = {
  async menu_matches_the_native_picture(browser, base) {
    const { context, page, errors } = await openPage(browser, base);
    await expectMenuAsNative(page, 'menu');
    await context.close();
    return errors;
  },

  async enter_starts_a_game_and_space_fires(browser, base) {
    const { context, page, errors } = await openPage(browser, base);
    await waitFor(page, 'Quorvax');
    await tap(page, 'Enter');
    await sleep(READY_MS + 400);
    const before = await aboveCannon(page);
    await tap(page, 'Space');
    await sleep(100);
    check(changed(before, await aboveCannon(page)) > 0, 'Space fired no shot');
    await context.close();
    return errors;
  },

  async a_name_entered_survives_a_reload(browser, base) {
    const { context, page, errors } = await openPage(browser, base);
    await waitFor(page, 'Quorvax');
    await playAndEnterName(page, 'WEB', 0);
    const table = await scoreFile(page);
    check(table && Buffer.from(table).includes('WEB'), 'the score file holds no WEB');
    // Leaving the page writes the files back, and one waiting for that hears when it ends.
    await page.evaluate(() => new Promise((resolve) => {
      window.dispatchEvent(new PageTransitionEvent('pagehide'));
      Module.quorvaxFiles.writeBack(resolve);
    }));
    await page.reload();
    await waitFor(page, 'Quorvax');
    check(Buffer.from(await scoreFile(page)).equals(Buffer.from(table)), 'the score file changed over the reload');
    await tap(page, 'ArrowDown');
    await tap(page, 'Space');
    await waitFor(page, 'High Score');
    await sleep(300);
    const [width, height] = await canvasSize(page);
    const png = nativePicture(width, height, [`100 down ${DOWN}`, `120 up ${DOWN}`, `200 down ${SPACE}`,
      `220 up ${SPACE}`], 1000, { 'quorvax_score.dat': Buffer.from(table) });
    const differing = await pixelsDifferingFrom(page, png);
    check(differing === 0, `the high-score screen: ${differing} pixels differ from the native picture`);
    await context.close();
    return errors;
  },

  async sound_runs_after_a_key(browser, base) {
    const { context, page, errors } = await openPage(browser, base);
    await waitFor(page, 'Quorvax');
    check(await page.evaluate(() => !Module.quorvaxAudio.running()), 'sound ran before any key');
    await tap(page, 'ArrowDown');
    await page.waitForFunction(() => Module.quorvaxAudio.running(), null, { timeout: 5000 });
    check(await page.evaluate(() => Module.quorvaxAudio.context().state) === 'running', 'audio context not running');
    // The sounds travel packed; the program reads the very bytes the native one does.
    for (const name of fs.readdirSync(path.join(options.data, 'audio'))) {
      const have = Buffer.from(await page.evaluate((file) => Array.from(FS.readFile(file)), `/data/audio/${name}`));
      check(have.equals(fs.readFileSync(path.join(options.data, 'audio', name))), `${name} differs from the native sound`);
    }
    await context.close();
    return errors;
  },

  // A page that listens for gamepads keeps the browser polling devices: keys alone
  // must not start it, a click must (a gamepad player's way to say so).
  async gamepads_are_looked_for_from_a_click_only(browser, base) {
    const { context, page, errors } = await openPage(browser, base);
    await waitFor(page, 'Quorvax');
    const cdp = await context.newCDPSession(page);
    const listening = async () => {
      const { result } = await cdp.send('Runtime.evaluate', { expression: 'window' });
      const { listeners } = await cdp.send('DOMDebugger.getEventListeners', { objectId: result.objectId });
      return listeners.some((listener) => listener.type === 'gamepadconnected');
    };
    check(!(await listening()), 'the page listens for gamepads from the start');
    await tap(page, 'ArrowDown');
    check(!(await listening()), 'a key made the page listen for gamepads');
    await page.mouse.click(400, 300);
    check(await listening(), 'a click did not make the page listen for gamepads');
    await context.close();
    return errors;
  },

  async a_downloaded_journal_replays_natively_and_on_the_page(browser, base, folder) {
    const { context, page, errors } = await openPage(browser, base);
    await waitFor(page, 'Quorvax');
    await playAndEnterName(page, 'REC', 3);
    await tap(page, 'Escape');
    await waitFor(page, 'Quorvax');
    await tap(page, 'Escape');
    await page.waitForFunction(() => document.getElementById('message').classList.contains('shown'));
    const table = Buffer.from(await scoreFile(page));
    await page.click('#sessions-button');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#sessions a')]);
    const journal = fs.readFileSync(await download.path());
    const native = nativeFolder({ 'given.qvj': journal });
    const run = runNative(native, ['--replay', 'given.qvj', '--scores', 'replayed.dat']);
    check(run.status === 0, `native replay: status ${run.status}: ${run.stderr}`);
    check(fs.readFileSync(path.join(native, 'replayed.dat')).equals(table),
      'the native replay ends with another table than the page');
    // The same journal beside the page, watched there to its end.
    fs.writeFileSync(path.join(folder, 'test-session.qvj'), journal);
    await page.goto(base + '?replay=test-session.qvj');
    const ended = () => document.getElementById('message').textContent.includes('ended');
    await page.waitForFunction(ended, null, { timeout: 60000 });
    // And opened from the player's own files, through the file picker.
    await page.goto(base);
    await waitFor(page, 'Quorvax');
    await Promise.all([page.waitForURL(/\?opened$/),
      page.setInputFiles('#journal-file', { name: 'mine.qvj', mimeType: 'application/octet-stream', buffer: journal })]);
    await page.waitForFunction(ended, null, { timeout: 60000 });
    await context.close();
    return errors;
  },

  async touch_moves_and_fires(browser, base) {
    const { context, page, errors } = await openPage(browser, base, { hasTouch: true, isMobile: true });
    await waitFor(page, 'Quorvax');
    const cdp = await context.newCDPSession(page);
    const touch = async (type, selector) => {
      const box = selector ? await page.locator(selector).boundingBox() : null;
      const points = box ? [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }] : [];
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    };
    check(await page.locator('#touch').isVisible(), 'no touch controls on a touch screen');
    await touch('touchStart', '#screen');
    await touch('touchEnd');
    await page.waitForFunction(() => document.title === 'Quorvax');
    await sleep(READY_MS + 400);
    const start = await cannonX(page);
    await touch('touchStart', '#touch div[data-vk="39"]');
    await sleep(400);
    await touch('touchEnd');
    await sleep(100);
    const moved = await cannonX(page);
    check(moved > start, `the right zone did not move the cannon right (${start} to ${moved})`);
    await sleep(200);
    check(await cannonX(page) === moved, 'the cannon kept moving after the touch ended');
    const before = await aboveCannon(page);
    await touch('touchStart', '#touch div[data-vk="32"]');
    await touch('touchEnd');
    await sleep(100);
    check(changed(before, await aboveCannon(page)) > 0, 'the fire zone fired no shot');
    await context.close();
    return errors;
  },

  async f12_downloads_the_picture_and_its_notice_goes(browser, base) {
    const { context, page, errors } = await openPage(browser, base);
    await expectMenuAsNative(page, 'menu');
    const [width, height] = await canvasSize(page);
    const png = nativePicture(width, height, [], 1000);
    // F12's picture is the player's as a download: the menu as the native driver draws
    // it, and nothing of it kept in the page's files.
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 5000 }), tap(page, 'F12')]);
    check(/^quorvax_.*\.png$/.test(download.suggestedFilename()), `the picture is named ${download.suggestedFilename()}`);
    check(fs.readFileSync(await download.path()).equals(png), 'the downloaded picture is not the native one');
    check(await page.evaluate(() => FS.readdir('/pictures').length === 2 &&
      !FS.readdir('/persist').some((name) => name.endsWith('.png'))), 'the picture was kept in the page\'s files');
    await sleep(300);
    check(await pixelsDifferingFrom(page, png) > 0, 'no notice over the canvas after F12');
    await sleep(2500);
    const differing = await pixelsDifferingFrom(page, png);
    check(differing === 0, `after the notice went, ${differing} pixels differ from the native picture`);
    await context.close();
    return errors;
  },

  async a_touch_screen_brings_up_its_keyboard_for_the_name(browser, base) {
    const { context, page, errors } = await openPage(browser, base, { hasTouch: true, isMobile: true });
    await waitFor(page, 'Quorvax');
    // Keys as the page's own controls make them: a keyboard's would end touch mode.
    const key = async (vk, character, holdMs) => {
      await page.evaluate(([v, c]) => Module.quorvaxInput.key(v, true, c), [vk, character]);
      await sleep(holdMs);
      await page.evaluate((v) => Module.quorvaxInput.key(v, false, 0), vk);
    };
    const nameFocused = () => page.evaluate(() => document.activeElement === document.getElementById('name'));
    // The Escape that ends a game may end name entry at once too, as on the desktop:
    // then the game is played again.
    let focused = false;
    for (let attempt = 0; attempt < 4 && !focused; attempt++) {
      await key(ENTER, 13, 40);
      await sleep(READY_MS + 400);
      check(!(await nameFocused()), 'the name field has the focus during play');
      await key(ESCAPE, 27, 60);
      await sleep(800);
      focused = await nameFocused();
      if (!focused) {
        await key(ESCAPE, 27, 40);
        await waitFor(page, 'Quorvax');
      }
    }
    check(focused, 'the name field never took the focus in name entry');
    await page.keyboard.type('T', { delay: 60 });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.title === 'High Score', null, { timeout: 5000 });
    check(!(await nameFocused()), 'the name field kept the focus after name entry');
    await context.close();
    return errors;
  },

  async an_offline_reload_shows_the_menu(browser, base) {
    const { context, page, errors } = await openPage(browser, base);
    await waitFor(page, 'Quorvax');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await expectMenuAsNative(page, 'offline menu');
    await context.close();
    return errors;
  },
};

async function main() {
  if (options.list) {
    console.log(Object.keys(tests).join('\n'));
    return 0;
  }
  const chromium = chromiumFrom(options.modules);
  const folder = path.resolve(options.page);
  const server = await serve(folder);
  const base = baseUrl(server);
  let failed = 0;
  for (const name of options.names.length ? options.names : Object.keys(tests)) {
    const browser = await launch(chromium);
    try {
      const errors = await tests[name](browser, base, folder);
      check(errors.length === 0, 'console errors: ' + errors.join(' | '));
      console.log(`PASS ${name}`);
    } catch (failure) {
      failed++;
      console.log(`FAIL ${name}: ${failure instanceof Failure ? failure.message : failure.stack}`);
    } finally {
      await browser.close();
    }
  }
  fs.rmSync(path.join(folder, 'test-session.qvj'), { force: true });
  server.close();
  return failed ? 1 : 0;
}

process.exitCode = await main();
