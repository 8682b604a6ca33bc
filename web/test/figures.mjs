// The browser build's figures (scripts/web-figures.sh): sizes, first frame on slow links, code
// against Emscripten's smallest WebGL sample, frame pacing against the same sample, and the
// busiest level's frame on a phone with a slow CPU against a page that draws 300 textured quads.
//   node figures.mjs SAMPLE_FOLDER BUILD_FOLDER ...
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { loadavg } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serveFolder } from '../serve.mjs';

const [sampleDir, ...buildDirs] = process.argv.slice(2).map((p) => resolve(p));
const pacingSeconds = Number(process.env.FIGURES_PACING_SECONDS || 60);
const viewport = { width: 1200, height: 700 };
// One device pixel per CSS pixel: the game's canvas (1050 x 700) then has about as many pixels as
// the sample's (1024 x 768), so that software WebGL's drawing cost weighs alike on both.
const pixelRatio = Number(process.env.FIGURES_PIXEL_RATIO || 1);
// The phone: its screen held sideways, its CPU as many times slower as Chromium's throttling
// makes it, for as many seconds of the level. One device pixel per CSS pixel here too, so that
// the software WebGL's drawing stays off the figures (they are the main thread's). The page and
// each build take turns, round after round, so that a machine whose load drifts weighs on both
// alike; the ratios are taken within a round and given as min, median and max over the rounds.
const phone = {
  viewport: { width: 844, height: 390 },
  pixelRatio: Number(process.env.FIGURES_PHONE_PIXEL_RATIO || 1),
  throttling: Number(process.env.FIGURES_PHONE_THROTTLING || 4),
  seconds: Number(process.env.FIGURES_PHONE_SECONDS || 15),
  rounds: Number(process.env.FIGURES_PHONE_ROUNDS || 5),
  level: Number(process.env.FIGURES_PHONE_LEVEL || 45),
};
// FIGURES_ONLY_PHONE=1: the phone figures alone.
const onlyPhone = process.env.FIGURES_ONLY_PHONE === '1';
const quadPage = resolve(new URL('.', import.meta.url).pathname, 'quads');

const size = (file) => {
  const bytes = readFileSync(file);
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
};
const kb = (n) => (n / 1024).toFixed(1);
const shipped = (dir) => readdirSync(dir).filter((f) => statSync(join(dir, f)).isFile() &&
  /\.(html|js|wasm|data|webmanifest|png)$/.test(f)).sort();

function sizes(dir) {
  const files = Object.fromEntries(shipped(dir).map((f) => [f, size(join(dir, f))]));
  const sum = (names) => names.filter((n) => files[n]).reduce((a, n) => ({ raw: a.raw + files[n].raw, gzip: a.gzip + files[n].gzip }), { raw: 0, gzip: 0 });
  const code = sum(['tarvolin.js', 'tarvolin.wasm']);
  // What a device of each picture set downloads: the shared files and its set's packs (not the
  // manifest's screenshots, which only an install dialog fetches).
  const ofSet = (set) => (name) => !/^screenshot-/.test(name) &&
    (!/-(1x|2x)\./.test(name) || name.includes(`-${set}.`));
  const sets = {};
  for (const set of ['1x', '2x']) {
    sets[set] = {
      first: sum(['index.html', 'tarvolin.js', 'tarvolin.wasm', 'tarvolin.data', `tarvolin-${set}.js`, `tarvolin-${set}.data`]),
      all: sum(Object.keys(files).filter(ofSet(set))),
    };
  }
  return { files, code, sets };
}

// Every animation callback that drew, with its timestamp: the same measure for the game and the
// sample, whatever their loops.
function watchFrames() {
  window.drawnFrames = [];
  let drew = false;
  // The sample draws with WebGL 2, whose context is a class of its own.
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ['drawElements', 'drawArrays', 'clear']) {
      const original = proto[name];
      proto[name] = function (...args) { drew = true; return original.apply(this, args); };
    }
  }
  // And how long each such callback ran: the page's own work for the frame.
  window.frameWork = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    drew = false;
    const start = performance.now();
    callback(time);
    if (drew) {
      window.drawnFrames.push(time);
      window.frameWork.push(performance.now() - start);
    }
  });
}

function pacing(stamps) {
  const intervals = [];
  for (let i = 1; i < stamps.length; ++i) intervals.push(stamps[i] - stamps[i - 1]);
  intervals.sort((a, b) => a - b);
  const at = (q) => intervals[Math.min(intervals.length - 1, Math.floor(q * intervals.length))];
  return { frames: stamps.length, median: at(0.5), p99: at(0.99), ratio: at(0.99) / at(0.5) };
}

async function measurePacing(browser, url, ready) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: pixelRatio });
  await context.addInitScript(watchFrames);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(ready, null, { timeout: 120_000 });
  await page.waitForTimeout(2000);
  await page.evaluate(() => { window.drawnFrames.length = 0; });
  await page.waitForTimeout(pacingSeconds * 1000);
  const stamps = await page.evaluate(() => window.drawnFrames.slice());
  await context.close();
  return pacing(stamps);
}

const quantile = (values, q) => {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

// A page on the phone: the main thread's busy time a frame (Chromium's TaskDuration over the
// frames drawn, everything the renderer's main thread did), the animation callbacks' own time,
// and the frame intervals (median, p99, the share shown late).
async function measurePhone(browser, url, ready, settle) {
  const context = await browser.newContext({
    viewport: phone.viewport, deviceScaleFactor: phone.pixelRatio, isMobile: true, hasTouch: true,
  });
  await context.addInitScript(watchFrames);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: phone.throttling });
  await page.goto(url);
  await page.waitForFunction(ready, null, { timeout: 180_000 });
  await page.waitForTimeout(settle);
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await page.evaluate(() => { window.drawnFrames.length = 0; window.frameWork.length = 0; });
  const before = await busy();
  await page.waitForTimeout(phone.seconds * 1000);
  const after = await busy();
  const { stamps, work } = await page.evaluate(() => ({ stamps: window.drawnFrames.slice(), work: window.frameWork.slice() }));
  await context.close();
  const p = pacing(stamps);
  // The callbacks' time is read off a clock of a tenth of a millisecond, about a tenth of the
  // page's: the mean of the middle half of them resolves finer than their median, and like the
  // median it leaves out the odd callback that a collection or the machine's load lengthened.
  const sorted = work.slice().sort((a, b) => a - b);
  const middle = sorted.slice(Math.floor(sorted.length / 4), Math.ceil((sorted.length * 3) / 4));
  const intervals = stamps.slice(1).map((t, i) => t - stamps[i]);
  return {
    ...p,
    mainMs: ((after - before) * 1000) / Math.max(1, stamps.length),
    callbackMs: middle.reduce((a, b) => a + b, 0) / Math.max(1, middle.length),
    callbackMedianMs: quantile(work, 0.5),
    // Frames shown late: intervals of more than one and a half times the median.
    late: intervals.filter((t) => t > 1.5 * p.median).length / Math.max(1, intervals.length),
  };
}

const phoneLine = (what, m) => `${what}: ${m.frames} frames, main thread ${m.mainMs.toFixed(2)} ms a frame, its animation callback ${m.callbackMs.toFixed(3)} ms (median ${m.callbackMedianMs.toFixed(2)}), interval median ${m.median.toFixed(2)} ms, p99 ${m.p99.toFixed(2)} ms, ${(100 * m.late).toFixed(1)}% late`;
const spread = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
    : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  return `${sorted[0].toFixed(2)} / ${median.toFixed(2)} / ${sorted[sorted.length - 1].toFixed(2)}`;
};

// The phone figures: the page and each build's level in turn, `phone.rounds` times.
async function phoneFigures(browser, servers) {
  const quadServer = await serveFolder(quadPage, 0, null, true);
  servers.push(quadServer);
  const quadUrl = `http://127.0.0.1:${quadServer.address().port}/`;
  const levels = [];
  for (const dir of buildDirs) {
    const server = await serveFolder(dir, 0, null, true);
    servers.push(server);
    levels.push({ dir, url: `http://127.0.0.1:${server.address().port}/?start=playing&level=${phone.level}`, ratios: [] });
  }
  console.log(`phone ${phone.viewport.width} x ${phone.viewport.height} at ${phone.pixelRatio}x, CPU ${phone.throttling}x slower, ${phone.seconds} s each, ${phone.rounds} rounds`);
  for (let round = 1; round <= phone.rounds; ++round) {
    console.log(`  round ${round} (load average ${loadavg()[0].toFixed(1)})`);
    const quads = await measurePhone(browser, quadUrl, () => window.drawnFrames && window.drawnFrames.length > 10, 2000);
    console.log('    ' + phoneLine('300 quads page', quads));
    for (const level of levels) {
      // The level's first seconds: its windows open and settle before the figures start.
      const m = await measurePhone(browser, level.url, () => window.tarvolinPage && window.tarvolinPage.firstFrame, 8000);
      const r = { callback: m.callbackMs / quads.callbackMs, main: m.mainMs / quads.mainMs, p99: m.p99 / quads.p99 };
      level.ratios.push(r);
      console.log('    ' + phoneLine(`level ${phone.level} (${level.dir})`, m));
      console.log(`      = ${r.callback.toFixed(2)} x the page's animation callback, ${r.main.toFixed(2)} x its main thread a frame, p99 interval ${r.p99.toFixed(2)} x the page's`);
    }
  }
  console.log('  against the page, min / median / max over the rounds:');
  for (const level of levels) {
    const of = (key) => spread(level.ratios.map((r) => r[key]));
    console.log(`    level ${phone.level} (${level.dir}): animation callback ${of('callback')}, main thread ${of('main')}, p99 interval ${of('p99')}`);
  }
}

async function firstFrame(browser, url, link, ratio = pixelRatio) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: ratio });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: link.latency,
    downloadThroughput: (link.mbit * 1e6) / 8, uploadThroughput: (link.mbit * 1e6) / 8,
  });
  const started = Date.now();
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.tarvolinPage && window.tarvolinPage.firstFrame, null, { timeout: 180_000, polling: 50 });
  const seconds = (Date.now() - started) / 1000;
  await context.close();
  return seconds;
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
}

async function main() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  const servers = [];
  try {
    await phoneFigures(browser, servers);
    if (onlyPhone) return;

    const sample = ['minimal_webgl.js', 'minimal_webgl.wasm'].map((f) => size(join(sampleDir, f)));
    const sampleCode = { raw: sample[0].raw + sample[1].raw, gzip: sample[0].gzip + sample[1].gzip };
    console.log(`\n${viewport.width} x ${viewport.height} at ${pixelRatio}x`);
    console.log(`sample (${sampleDir}): code ${kb(sampleCode.raw)} KB raw, ${kb(sampleCode.gzip)} KB gzipped`);

    const sampleServer = await serveFolder(sampleDir, 0, null, true);
    servers.push(sampleServer);
    const samplePacing = await measurePacing(browser, `http://127.0.0.1:${sampleServer.address().port}/minimal_webgl.html`,
      () => window.drawnFrames && window.drawnFrames.length > 10);
    console.log(`sample pacing over ${pacingSeconds} s: ${samplePacing.frames} frames, median ${samplePacing.median.toFixed(2)} ms, p99 ${samplePacing.p99.toFixed(2)} ms, p99/median ${samplePacing.ratio.toFixed(3)}`);

    for (const dir of buildDirs) {
      console.log(`\n== ${dir}`);
      const s = sizes(dir);
      for (const [name, f] of Object.entries(s.files)) console.log(`  ${name.padEnd(22)} ${kb(f.raw).padStart(9)} KB raw ${kb(f.gzip).padStart(9)} KB gzipped`);
      console.log(`  code (js + wasm)       ${kb(s.code.raw).padStart(9)} KB raw ${kb(s.code.gzip).padStart(9)} KB gzipped = ${(s.code.gzip / sampleCode.gzip).toFixed(1)} x the sample`);
      for (const [set, f] of Object.entries(s.sets)) {
        console.log(`  ${set} before the first frame ${kb(f.first.raw).padStart(9)} KB raw ${kb(f.first.gzip).padStart(9)} KB gzipped (page, code, first packs)`);
        console.log(`  ${set} everything             ${kb(f.all.raw).padStart(9)} KB raw ${kb(f.all.gzip).padStart(9)} KB gzipped`);
      }
      const server = await serveFolder(dir, 0, null, true);
      servers.push(server);
      const url = `http://127.0.0.1:${server.address().port}/`;
      // The one-pixel set at one device pixel a CSS pixel, the two-pixel set at two (the page of
      // 1200 x 700 CSS pixels then shows a design point on 2.2 buffer pixels).
      for (const [set, ratio] of [['1x', 1], ['2x', 2]]) {
        for (const link of [{ mbit: 20, latency: 40 }, { mbit: 5, latency: 150 }]) {
          console.log(`  ${set} first frame at ${link.mbit} Mbit/s, ${link.latency} ms: ${(await firstFrame(browser, url, link, ratio)).toFixed(2)} s`);
        }
      }
      // A kitchen level where the page can open one directly; the first scene otherwise.
      const direct = readFileSync(join(dir, 'index.html'), 'utf8').includes("'arguments'");
      const p = await measurePacing(browser, url + (direct ? '?start=playing&level=1' : ''), () => window.tarvolinPage && window.tarvolinPage.firstFrame);
      console.log(`  pacing over ${pacingSeconds} s of ${direct ? 'level 1' : 'the first scene'}: ${p.frames} frames, median ${p.median.toFixed(2)} ms, p99 ${p.p99.toFixed(2)} ms, p99/median ${p.ratio.toFixed(3)} = ${(p.ratio / samplePacing.ratio).toFixed(2)} x the sample's`);
    }
  } finally {
    await browser.close();
    for (const server of servers) server.close();
  }
}

main().catch((error) => { console.error('figures: ' + (error.stack || error)); process.exit(1); });
