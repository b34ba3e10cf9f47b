// The page in Debian's chromium on this machine: logic ticks per second held in play,
// the CPU time of all the browser's processes on the idle menu and in play, the
// page's whole download gzipped, and the time from navigation to the first frame.
// Prints each run and the medians.
//
//   node bench/web.mjs --page build/web --driver build/web-host/quorvax-headless
//                      --data build/web-host --modules build/web-node/node_modules [--runs N]
//
// The ticks come from the game's own frame counter: the session's journal, downloaded
// from the page, replayed by the native driver, gives FRAMENUM, counted once a tick
// from Enter; the page's clock gives the time from Enter to the Escape that ends the
// game.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { baseUrl, chromiumFrom, launch, serve, sleep } from '../tests/web/chromium.mjs';

const options = { runs: '3' };
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].slice(2)] = process.argv[i + 1];
const runs = Number(options.runs);
const SAMPLE_MS = 10000;
const PLAY_MS = 20000;
const TICKS_PER_SECOND = 100;
const PAGE_FILES = ['index.html', 'page.js', 'quorvax.js', 'quorvax.wasm', 'quorvax.data', 'web_audio_worklet.js'];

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
  await page.keyboard.press('Enter');
  const entered = Date.now();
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
  await sleep(Math.max(0, PLAY_MS - (Date.now() - entered)));
  await page.keyboard.press('Escape');
  const played = Date.now() - entered;
  await sleep(1000);
  await page.click('#sessions-button');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#sessions a')]);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvax_web_bench_'));
  for (const name of ['image', 'audio']) fs.symlinkSync(path.resolve(options.data, name), path.join(folder, name));
  fs.copyFileSync(await download.path(), path.join(folder, 'session.qvj'));
  await browser.close();
  // The journal ends where the page was closed, in name entry: the replay stops there.
  spawnSync(path.resolve(options.driver), ['--replay', 'session.qvj', '--state', 'state.json'], { cwd: folder });
  const frames = JSON.parse(fs.readFileSync(path.join(folder, 'state.json'), 'utf8')).FRAMENUM;
  fs.rmSync(folder, { recursive: true, force: true });
  return { firstFrame, menu, play, ticks: frames / (played / 1000) };
}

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
      `play ${r.play.toFixed(2)} %, ${r.ticks.toFixed(1)} ticks/s (${(100 - r.ticks / TICKS_PER_SECOND * 100).toFixed(1)} % missed)`);
  }
  const pick = (key) => median(results.map((r) => r[key]));
  console.log(`median: first frame ${pick('firstFrame').toFixed(0)} ms, menu ${pick('menu').toFixed(2)} %, ` +
    `play ${pick('play').toFixed(2)} %, ${pick('ticks').toFixed(1)} ticks/s`);
  server.close();
}

await main();
