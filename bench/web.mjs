// The page in Debian's chromium on this machine: logic ticks per second held in play,
// the CPU time of all the browser's processes on the menu just after loading, on the
// idle menu once the browser has settled, and in play, the page's whole download
// gzipped, and the time from navigation to the first frame. Prints each run and the
// medians.
//
// The menu is sampled twice because the first seconds after loading carry the
// browser's own start-up work (compiling the wasm's hot functions again, optimised, on
// its thread pool, which fades within about 15 s); a player left at the menu pays the
// settled figure.
//
//   node bench/web.mjs --page build/web --modules build/web-node/node_modules [--runs N]
//
// The ticks are the timer messages the game fetched, as the session's journal
// (downloaded from the page) keeps them with the page's clock: on the menu in the
// sample before Enter, in play from Enter to the Escape that ends the game. A tick the
// timer owed but the game did not fetch (it coalesced into a later one) is missed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { journalFetches, keyPressAt, ticksBetween } from './journal_ticks.mjs';
import { baseUrl, chromiumFrom, launch, serve, sleep } from '../tests/web/chromium.mjs';

const options = { runs: '3' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].slice(2)] = process.argv[i + 1];
const runs = Number(options.runs);
const SAMPLE_MS = 10000;
const PLAY_MS = 20000;
const SETTLE_MS = 20000;
const TICK_MS = 10;
const VK_RETURN = 13;
const VK_ESCAPE = 27;
const PAGE_FILES = ['index.html', 'page.js', 'quorvax.js', 'quorvax.wasm', 'quorvax.data', 'web_audio_worklet.js',
  'service-worker.js', 'manifest.webmanifest'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// CPU seconds used so far by the descendants of the process pid (the browser's
// processes, for this one, which started it).
function descendantsCpuSeconds(pid) {
  const ticksPerSecond = 100;
  const children = new Map();
  const cpu = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
      cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticksPerSecond);
    } catch (gone) {
      continue;
    }
  }
  let total = 0;
  const stack = [...(children.get(pid) || [])];
  while (stack.length) {
    const next = stack.pop();
    total += cpu.get(next) || 0;
    stack.push(...(children.get(next) || []));
  }
  return total;
}

async function cpuShare(during) {
  const before = descendantsCpuSeconds(process.pid);
  const start = Date.now();
  await during();
  return (descendantsCpuSeconds(process.pid) - before) / ((Date.now() - start) / 1000) * 100;
}

async function oneRun(chromium, base) {
  const browser = await launch(chromium);
  const context = await browser.newContext({ viewport: { width: 800, height: 640 }, acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => performance.getEntriesByName('quorvax-first-frame').length > 0);
  const firstFrame = await page.evaluate(() => performance.getEntriesByName('quorvax-first-frame')[0].startTime);
  await sleep(1000);
  const menu = await cpuShare(() => sleep(SAMPLE_MS));
  await sleep(SETTLE_MS - SAMPLE_MS);
  const settled = await cpuShare(() => sleep(SAMPLE_MS));
  await page.keyboard.press('Enter');
  const started = Date.now();
  await sleep(2000);
  // Play: the cannon sweeps and fires for the sample, measured after the ready pause.
  const play = await cpuShare(async () => {
    for (let t = 0; t < SAMPLE_MS; t += 1000) {
      await page.keyboard.down(t % 2000 ? 'ArrowLeft' : 'ArrowRight');
      await page.keyboard.press('Space');
      await sleep(1000);
      await page.keyboard.up(t % 2000 ? 'ArrowLeft' : 'ArrowRight');
    }
  });
  await sleep(Math.max(0, PLAY_MS - (Date.now() - started)));
  await page.keyboard.press('Escape');
  await sleep(1000);
  await page.click('#sessions-button');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#sessions a')]);
  const fetches = journalFetches(fs.readFileSync(await download.path()));
  await browser.close();
  const entered = keyPressAt(fetches, VK_RETURN);
  const ended = keyPressAt(fetches, VK_ESCAPE, entered);
  return { firstFrame, menu, settled, play, menuTicks: ticksBetween(fetches, entered - SAMPLE_MS, entered),
           playTicks: ticksBetween(fetches, entered, ended) };
}

const perSecond = (t) => t.ticks / (t.ms / 1000);
const missed = (t) => Math.max(0, 100 - t.ticks * TICK_MS / t.ms * 100);
const ticksText = (t) => `${perSecond(t).toFixed(1)} ticks/s (${missed(t).toFixed(1)} % missed, ` +
  `longest gap ${t.longestGap} ms)`;

async function main() {
  const chromium = chromiumFrom(options.modules);
  const folder = path.resolve(options.page);
  let gzipped = 0;
  for (const name of PAGE_FILES) gzipped += zlib.gzipSync(fs.readFileSync(path.join(folder, name)), { level: 9 }).length;
  console.log(`download, gzipped: ${(gzipped / 1024).toFixed(0)} KB (${PAGE_FILES.join(', ')})`);
  const server = await serve(folder);
  const base = baseUrl(server);
  const results = [];
  for (let i = 0; i < runs; i++) {
    const r = await oneRun(chromium, base);
    results.push(r);
    console.log(`run ${i + 1}: first frame ${r.firstFrame.toFixed(0)} ms, menu ${r.menu.toFixed(2)} % of a core, ` +
      `settled menu ${r.settled.toFixed(2)} %, play ${r.play.toFixed(2)} %; ` +
      `menu ${ticksText(r.menuTicks)}; play ${ticksText(r.playTicks)}`);
  }
  const pick = (key) => median(results.map((r) => r[key]));
  const pickTicks = (key) => median(results.map((r) => perSecond(r[key]))).toFixed(1);
  console.log(`median: first frame ${pick('firstFrame').toFixed(0)} ms, menu ${pick('menu').toFixed(2)} %, ` +
    `settled menu ${pick('settled').toFixed(2)} %, play ${pick('play').toFixed(2)} %, ` +
    `menu ${pickTicks('menuTicks')} ticks/s, play ${pickTicks('playTicks')} ticks/s`);
  server.close();
}

await main();
