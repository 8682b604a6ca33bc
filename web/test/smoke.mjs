// The browser test of the web build: serves the build folder on localhost, opens the page in
// Debian's Chromium (headless, software WebGL) and plays the game as a player would:
//   - on a desktop-sized window: the first pack loads and a first frame is drawn in a canvas
//     that fills the window; the privacy notice is a picture; its privacy button opens the privacy page in
//     a new tab; a tap leads on to the tutorial; the sound waits for that first tap; the second
//     pack arrives after the first frame; localStorage keeps the progress across a reload and a
//     damaged item is reported and read as empty;
//   - on a phone (844 x 390, touch): level 1 is won through touch events, replaying the level's
//     script at the game's own times; midway a hidden tab freezes the clock, an upright phone
//     shows the hint to turn it and pauses, and a lost WebGL context pauses the game, which
//     draws again and plays on when the context is restored; each serve is felt as a short
//     buzz; the win is kept across a reload;
//   - made for a thumb, on the phone with real touch events: the scenery fills the bands beside
//     the design area, a finger swept across small targets takes each within 72 design points
//     about its centre, a drag off the tray leaves the strip where it is, a finger resting on the
//     counter does not stop another from cooking, and the loading bar is full when it leaves;
//   - a context the browser never restores shows the reload message;
//   - a second visit plays offline from the service worker's cache, and a new version replaces
//     the cached one whole at the visit after it came out;
//   - a browser without WebGL shows the player what to do, and one without WebAssembly bulk
//     memory is told it needs a newer browser;
//   - the loading scene's backdrops come right after the first frame, before the rest: a play
//     tapped on the main menu before they are in waits, the button pressed, and the loading scene
//     opens with its backdrop once they land;
//   - a second pack that fails to download is tried again: a level still opens after two failed
//     attempts; while it keeps failing, a player who starts a level from the main menu reads why
//     the loading scene waits and, the network back, "Try again" or the browser's coming back
//     online lets the level start at once.
// Usage: node smoke.mjs [build folder]   (default: build-web beside the sources)
// Screenshots go to <build folder>/smoke/. Exits 0 when every check passed.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveFolder } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const sourceDir = resolve(here, '..', '..');
const buildDir = resolve(process.argv[2] || join(sourceDir, 'build-web'));
const shotDir = join(buildDir, 'smoke');
const desktop = { viewport: { width: 1200, height: 700 }, deviceScaleFactor: 2, hasTouch: true };
// A phone's screen in CSS pixels. One device pixel each: software WebGL draws three times the
// pixels of a real phone too slowly for the level's script to keep the game's pace.
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const design = { width: 960, height: 640 };
const loadTimeout = 90_000;
// The level's script: touches at the game's times from a direct start on level 1.
const levelScript = join(sourceDir, 'tests', 'flow', 'fixtures', 'level1_whole.replay');

// Where the privacy notice's buttons are, in design points (origin bottom-left).
const okButton = { x: 334.04, y: 201.2 };
const privacyButton = { x: 630.18, y: 201.2 };
// The main menu's play button, and level 1 on the level selection's first board.
const playButton = { x: 421.84, y: 398.36 };
const levelOneButton = { x: 244.28, y: 368.8 };

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

// "T down X Y" lines (fingers may be named: down2); comments and blank lines skipped.
function readScript(path) {
  const events = [];
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    const words = line.replace(/#.*/, '').trim().split(/\s+/);
    if (words.length < 2 || words[0] === '') continue;
    const kind = words[1].replace(/\d+$/, '');
    events.push({ time: Number(words[0]), kind, x: Number(words[2]), y: Number(words[3]) });
  }
  return events;
}

// Design point to CSS pixels of the page: the canvas's rectangle, y flipped.
async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}
// The design area inside the canvas: fitted whole at one scale and centred; the rest of the
// canvas is the bands.
function designBox(box) {
  const scale = Math.min(box.width / design.width, box.height / design.height);
  const width = design.width * scale, height = design.height * scale;
  return { left: box.left + (box.width - width) / 2, top: box.top + (box.height - height) / 2, width, height, scale };
}
function toPage(box, point) {
  const area = designBox(box);
  return {
    x: area.left + (point.x / design.width) * area.width,
    y: area.top + (1 - point.y / design.height) * area.height,
  };
}

// How much a PNG screenshot varies: decoded by the page itself, so no image library is needed.
async function pictureStats(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
      if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 48) ++lit;
    }
    return { width: image.width, height: image.height, colours: colours.size, lit: lit / (pixels.length / 4) };
  }, png.toString('base64'));
}

// The canvas shows a scene: many colours over most of it (a blank or black canvas has one).
async function canvasLooksDrawn(page, name) {
  const png = await page.locator('#canvas').screenshot({ scale: 'css' });
  writeFileSync(join(shotDir, `${name}.png`), png);
  const stats = await pictureStats(page, png);
  const ok = stats.colours >= 64 && stats.lit > 0.5;
  check(`the ${name} picture is not blank`, ok,
        `${stats.width}x${stats.height}, ${stats.colours} colours, ${(stats.lit * 100).toFixed(0)}% lit`);
}

async function pageShot(page, name) {
  writeFileSync(join(shotDir, `${name}.png`), await page.screenshot());
}

const state = (page) => page.evaluate(() => window.Module.state());
const gameTime = (page) => page.evaluate(() => window.Module.time());
const pageFacts = (page) => page.evaluate(() => window.tarvolinPage);

async function waitFor(page, predicate, argument, timeout = 10_000) {
  try {
    await page.waitForFunction(predicate, argument, { timeout, polling: 50 });
    return true;
  } catch {
    return false;
  }
}
const waitForScene = (page, scene, timeout = 10_000) => waitFor(page,
  (name) => { const s = window.Module.state(); return s.scene === name && !s.inTransition; }, scene, timeout);

async function openGame(page, url) {
  try {
    await page.goto(url);
  } catch (error) {
    // A new version taking over opens the page again before the first load finished.
    if (!/ERR_ABORTED|interrupted by another navigation/.test(error.message)) throw error;
  }
  try {
    await page.waitForFunction(() => window.tarvolinPage.firstFrame || window.tarvolinPage.failure,
                               null, { timeout: loadTimeout, polling: 100 });
  } catch {
    return 'no frame within ' + loadTimeout / 1000 + ' s';
  }
  return page.evaluate(() => window.tarvolinPage.failure);
}

// Game seconds that pass in `ms` of real time.
async function clockAdvance(page, ms) {
  const before = await gameTime(page);
  await page.waitForTimeout(ms);
  return (await gameTime(page)) - before;
}

// Every AudioContext the page makes, held to a phone browser's rule (headless Chromium does not
// keep it): suspended, and resumable only once the player has touched, clicked or typed.
function watchAudio() {
  window.audioContexts = [];
  let activated = false;
  for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, (event) => { if (event.isTrusted) activated = true; }, true);
  }
  const Original = window.AudioContext;
  window.AudioContext = function (...args) {
    const context = new Original(...args);
    if (!activated) context.suspend();
    const resume = context.resume.bind(context);
    context.resume = () => activated ? resume() : Promise.reject(new DOMException('no gesture yet', 'NotAllowedError'));
    window.audioContexts.push(context);
    return context;
  };
  window.AudioContext.prototype = Original.prototype;
}

// Fingers on the touch screen through the browser's own touch events (Chromium's input
// domain), so that drags move as a finger does.
async function touchScreen(page) {
  const session = await page.context().newCDPSession(page);
  return async (type, at) => {
    await session.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' || type === 'touchCancel' ? [] : [{ x: at.x, y: at.y, id: 1 }],
    });
  };
}

// The asset packs the page asks the server for, by file name.
function watchPacks(page) {
  const packs = [];
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname.split('/').pop();
    if (/\.data$/.test(name)) packs.push(name);
  });
  return packs;
}

// A device downloads the packs both picture sets share and those of its own set, never the
// other set's.
function checkPictureSet(what, packs, set) {
  const other = set === '2x' ? '1x' : '2x';
  const wanted = ['tarvolin.data', `tarvolin-${set}.data`, 'tarvolin-loading.data', 'tarvolin-more.data',
                  `tarvolin-more-${set}.data`];
  check(`${what} downloads the shared packs and the ${set} pictures only`,
        wanted.every((name) => packs.includes(name)) && !packs.some((name) => name.includes(`-${other}.`)),
        packs.join(', '));
}

function newProblems(page) {
  const problems = [];
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  return problems;
}

// The desktop window: loading, the privacy notice, the first tap, the store.
async function desktopChecks(browser, url) {
  const context = await browser.newContext(desktop);
  await context.addInitScript(() => {
    window.openedPages = [];
    window.open = (address) => {
      window.openedPages.push(address);
      return {};
    };
  });
  await context.addInitScript(watchAudio);
  const page = await context.newPage();
  const problems = newProblems(page);
  const packs = watchPacks(page);
  const started = Date.now();
  const failure = await openGame(page, url);
  check('the page loads its first pack and draws a first frame', !failure,
        failure || `${((Date.now() - started) / 1000).toFixed(1)} s`);
  if (failure) return;

  const box = await canvasBox(page);
  const buffer = await page.evaluate(() => [window.Module.canvas.width, window.Module.canvas.height]);
  check('the canvas fills the window, in device pixels',
        box.width === desktop.viewport.width && box.height === desktop.viewport.height &&
        box.left === 0 && box.top === 0 &&
        buffer[0] === Math.round(box.width * 2) && buffer[1] === box.height * 2,
        `${box.width}x${box.height} at ${box.left}, buffer ${buffer[0]}x${buffer[1]}`);
  let now = await state(page);
  check('the game opens on the privacy notice', now.scene === 'PrivacyPolicy', `scene ${now.scene}`);
  await page.waitForTimeout(300);
  await canvasLooksDrawn(page, 'privacy-notice');
  check('the second pack arrives in the background after the first frame',
        await waitFor(page, () => window.tarvolinPage.restArrived, null, 60_000));
  // Two pixels a CSS pixel on a page of 1200 x 700: 2.2 buffer pixels a design point.
  checkPictureSet('a dense screen', packs, '2x');

  const audioBefore = await page.evaluate(() => window.audioContexts.map((c) => c.state));
  const click = toPage(box, privacyButton);
  await page.mouse.click(click.x, click.y);
  now = await state(page);
  const opened = await page.evaluate(() => window.openedPages);
  check('a click on the privacy button opens the privacy page in a new tab',
        opened.length === 1 && now.urls.length === 1 && opened[0] === now.urls[0] && /^https:/.test(opened[0]),
        opened.join(', '));

  const ok = toPage(box, okButton);
  await page.touchscreen.tap(ok.x, ok.y);
  check('a tap on the accept button leads on to the tutorial', await waitForScene(page, 'TutorialScene'),
        `scene ${(await state(page)).scene}`);
  const audioAfter = await page.evaluate(() => window.audioContexts.map((c) => c.state));
  check('the sound waits for the player: silent before the first click, playing after it',
        !audioBefore.includes('running') && audioAfter.includes('running'),
        `before [${audioBefore}], after [${audioAfter}]`);
  await canvasLooksDrawn(page, 'tutorial');
  // The tutorial's large opaque pages are kept at 16 bits on a dense screen; a lost context
  // brings them back so.
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await waitFor(page, () => window.tarvolinPage.contextLost, null, 5000);
  await page.evaluate(() => window.loseContext.restoreContext());
  const restored = await waitFor(page, () => !window.tarvolinPage.contextLost, null, 5000);
  await page.waitForTimeout(500);
  check('a lost context on a dense screen comes back', restored);
  await canvasLooksDrawn(page, 'tutorial-after-context-restored');
  check('nothing went wrong on the page', problems.length === 0, problems.slice(0, 5).join(' | '));

  // The store: what localStorage holds is what the game reads (the progress is key "1").
  const storeText = (values) => {
    let body = 'tarvolin-store 1\n';
    for (const [key, value] of Object.entries(values)) body += `${key} ${value}\n`;
    let hash = 2166136261;
    for (const c of Buffer.from(body)) hash = Math.imul(hash ^ c, 16777619) >>> 0;
    return body + 'checksum ' + hash.toString(16).padStart(8, '0') + '\n';
  };
  const reloadWithStore = async (text) => {
    await page.evaluate((item) => localStorage.setItem('tarvolin.store', item), text);
    problems.length = 0;
    const why = await openGame(page, url);
    return why ? { scene: null, progress: null, why } : await state(page);
  };
  now = await reloadWithStore(storeText({ 1: 2 }));
  check('a progress kept in localStorage is read back after a reload', now.progress === 2,
        now.why || `progress ${now.progress}`);
  now = await reloadWithStore('tarvolin-store 1\n1 7\nchecksum 00000000\n');
  const warned = now.log && now.log.some((line) => line.includes("localStorage item 'tarvolin.store' is damaged"));
  check('a damaged localStorage item is reported and read as empty, the game running on',
        now.progress === 0 && warned && now.scene === 'PrivacyPolicy', now.why || `progress ${now.progress}`);
  const kept = await page.evaluate(() => localStorage.getItem('tarvolin.store.damaged'));
  check('a damaged localStorage item is kept under a second key before anything replaces it',
        kept === 'tarvolin-store 1\n1 7\nchecksum 00000000\n', JSON.stringify(kept));

  // Two tabs: progress stored in the other one comes into this one.
  now = await reloadWithStore(storeText({ 1: 2 }));
  const otherTab = await context.newPage();
  await otherTab.goto(url + 'manifest.webmanifest');
  await otherTab.evaluate((item) => localStorage.setItem('tarvolin.store', item), storeText({ 1: 21 }));
  const cameIn = await waitFor(page, () => window.Module.state().progress === 21);
  check('progress stored in another tab comes into this one', cameIn,
        `progress ${(await state(page)).progress}`);
  // A level selection open meanwhile shows it at once: more numbers open.
  const selectionWhy = await openGame(page, url + '?start=selection');
  const selectionOpen = !selectionWhy && await waitForScene(page, 'SelectionScene');
  const openBefore = selectionOpen ? (await state(page)).selection.openLevels : null;
  await otherTab.evaluate((item) => localStorage.setItem('tarvolin.store', item), storeText({ 1: 31 }));
  const opened31 = selectionOpen && await waitFor(page, () => window.Module.state().selection.openLevels === 31);
  check('an open level selection shows the levels another tab won', opened31 && openBefore === 21,
        selectionWhy || `open levels ${openBefore}, then ${selectionOpen ? (await state(page)).selection.openLevels : '-'}`);
  await otherTab.close();

  // An address the program would refuse.
  problems.length = 0;
  const why = await openGame(page, url + '?start=nowhere');
  const menu = why ? null : await waitForScene(page, 'MainScene');
  const told = await page.evaluate(() => window.tarvolinPage.addressProblem);
  check('an unknown ?start= opens the main menu and tells the player why', menu && /main menu/.test(told || ''),
        `${told} ${why || ''}`);
  await context.close();
}

// The phone: level 1 won through touches, with the interruptions a phone brings midway.
async function phoneChecks(browser, url) {
  const context = await browser.newContext(phone);
  // The phone's buzzes, as the page asks for them.
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.vibrations.push(pattern); return true; },
    });
  });
  const page = await context.newPage();
  const problems = newProblems(page);
  const packs = watchPacks(page);
  const failure = await openGame(page, url + '?start=playing&level=1');
  check('the page opens level 1 on a phone', !failure, failure || '');
  if (failure) return;
  // One pixel a CSS pixel on a page of 844 x 390: 0.6 buffer pixels a design point.
  checkPictureSet('a plain screen', packs, '1x');
  const box = await canvasBox(page);
  const touch = await touchScreen(page);
  const events = readScript(levelScript);
  const kinds = { down: 'touchStart', move: 'touchMove', up: 'touchEnd', cancel: 'touchCancel' };
  // The interruptions come in the script's longest pause between two touches, where the game
  // may run on for a while (the phone's checks let it run for a second or two) as it would
  // have without them.
  let interruptAt = 0;
  for (let i = 1; i < events.length; ++i) {
    if (events[i].time - events[i - 1].time > events[interruptAt + 1].time - events[interruptAt].time) interruptAt = i - 1;
  }
  let lastTime = 0, lastFrame = -1, resumedAt = 0;
  for (let i = 0; i < events.length; ++i) {
    const event = events[i];
    if (!kinds[event.kind]) continue;
    // Each touch at the game's own time of the script, however fast the browser draws, and
    // never two in one frame (the browser would merge two moves into one).
    lastFrame = await page.evaluate(([t, after]) => new Promise((done) => {
      const wait = () => {
        const now = window.Module.time();
        if (now >= t && now > after) done(now);
        else requestAnimationFrame(wait);
      };
      wait();
    }), [event.time, lastFrame]);
    await touch(kinds[event.kind], toPage(box, event));
    lastTime = event.time;
    if (i !== interruptAt) continue;

    await canvasLooksDrawn(page, 'phone-mid-level');
    await pageShot(page, 'phone-landscape-page');
    // A hidden tab: the game's clock stands still until the page is shown again.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const hiddenAdvance = await clockAdvance(page, 1000);
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const shownAdvance = await clockAdvance(page, 300);
    check('a hidden tab freezes the game clock, which goes on when the page is shown',
          hiddenAdvance === 0 && shownAdvance > 0.1, `${hiddenAdvance.toFixed(3)} s hidden, ${shownAdvance.toFixed(3)} s shown`);

    // Upright: the hint to turn the phone, and the game paused until it is turned back.
    await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
    await page.waitForTimeout(200);
    const uprightAdvance = await clockAdvance(page, 800);
    const hint = await page.locator('#turn').isVisible();
    await pageShot(page, 'portrait-hint');
    await page.setViewportSize(phone.viewport);
    await page.waitForTimeout(200);
    const turnedAdvance = await clockAdvance(page, 300);
    check('an upright phone shows the hint to turn it and pauses the game',
          hint && uprightAdvance === 0 && turnedAdvance > 0.1 && !(await page.locator('#turn').isVisible()),
          `hint ${hint}, ${uprightAdvance.toFixed(3)} s upright, ${turnedAdvance.toFixed(3)} s turned`);

    // A lost WebGL context: paused while it is gone; restored, every picture is drawn again.
    await page.evaluate(() => {
      window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await waitFor(page, () => window.tarvolinPage.contextLost, null, 5000);
    const lostAdvance = await clockAdvance(page, 800);
    await page.evaluate(() => window.loseContext.restoreContext());
    await waitFor(page, () => !window.tarvolinPage.contextLost, null, 5000);
    const restoredAdvance = await clockAdvance(page, 400);
    check('a lost WebGL context pauses the game, which plays on when it is restored',
          lostAdvance === 0 && restoredAdvance > 0.1, `${lostAdvance.toFixed(3)} s lost, ${restoredAdvance.toFixed(3)} s restored`);
    await canvasLooksDrawn(page, 'after-context-restored');
    resumedAt = await gameTime(page);
  }
  const won = await waitFor(page, () => window.Module.state().progress === 2, null, 30_000);
  const now = await state(page);
  check('level 1 is won through touch events on a phone', won,
        `scene ${now.scene}, progress ${now.progress}, last touch at ${lastTime} s; the interruptions ` +
        `ended at ${resumedAt.toFixed(2)} s, before the touch at ${events[interruptAt + 1].time} s`);
  const buzzes = await page.evaluate(() => window.vibrations);
  check('each serve is felt as a short buzz', buzzes.filter((ms) => ms === 25).length >= 4,
        `buzzes [${buzzes}]`);
  const reloaded = await openGame(page, url);
  const after = reloaded ? { progress: null } : await state(page);
  check('the win is kept across a reload', after.progress === 2, reloaded || `progress ${after.progress}`);
  check('nothing went wrong on the phone', problems.length === 0, problems.slice(0, 5).join(' | '));
  await context.close();
}

// The level's script keeps to the game's own clock, but a frame drawn slowly by software WebGL on
// a busy machine moves that clock on by up to a quarter second, and a touch lands late. A run
// that fell behind is played once more in a fresh context; a real fault fails both times.
async function phoneChecksTwice(browser, url) {
  const first = results.length;
  await phoneChecks(browser, url);
  if (results.slice(first).every((r) => r.ok)) return;
  console.log('note the phone run fell behind or failed; playing it once more in a fresh context');
  results.splice(first);
  await phoneChecks(browser, url);
}

// Start-up on a phone held upright: the page asks the game for its state before the program
// has loaded and again once its code is compiled but its runtime not yet up, and gets nothing,
// the start going on; and the next stage's assets come as soon as the first pack is in,
// though no frame is drawn until the phone is turned.
async function uprightStartChecks(browser, url) {
  const context = await browser.newContext({ ...phone, viewport: { width: phone.viewport.height, height: phone.viewport.width } });
  await context.addInitScript(() => {
    window.earlyAnswers = [];
    const ask = (when) => {
      const answer = { when };
      try {
        answer.state = typeof window.Module.state();
        answer.time = typeof window.Module.time();
      } catch (error) {
        answer.error = String(error);
      }
      window.earlyAnswers.push(answer);
    };
    document.addEventListener('DOMContentLoaded', () => ask('before the program loads'));
    // Emscripten's loader takes the compiled module in a moment after this promise settles and
    // sets up the runtime a moment later still: a timer set now fires in between.
    const instantiate = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = (...args) => instantiate.apply(WebAssembly, args).then((result) => {
      setTimeout(() => ask('compiled, before the runtime'), 0);
      return result;
    });
  });
  const page = await context.newPage();
  const problems = newProblems(page);
  const packs = watchPacks(page);
  await page.goto(url);
  const arrived = await waitFor(page, () => window.tarvolinPage.restArrived || window.tarvolinPage.failure, null, 60_000);
  const facts = await pageFacts(page);
  check('a page opened upright fetches the next pack without drawing a frame',
        arrived && facts.restArrived && !facts.firstFrame && packs.includes('tarvolin-more.data'),
        `arrived ${facts.restArrived}, first frame ${facts.firstFrame}, packs ${packs.join(', ')}`);
  await page.setViewportSize(phone.viewport);
  const drawn = await waitFor(page, () => window.tarvolinPage.firstFrame || window.tarvolinPage.failure, null, 30_000);
  const answers = await page.evaluate(() => window.earlyAnswers);
  // Asked too early, the program of old died of it: the later answer says so.
  const now = drawn ? await state(page).catch((error) => ({ scene: error.message.split('\n')[0] })) : {};
  const silent = answers.length === 2 && answers.every((a) => !a.error && a.state === 'undefined' && a.time === 'undefined');
  check('the game\'s state asked for during start-up is nothing, and the start goes on',
        silent && now.scene === 'PrivacyPolicy' && problems.length === 0,
        `${JSON.stringify(answers)}, then scene ${now.scene} ${problems.slice(0, 3).join(' | ')}`);
  await context.close();
}

// A context the browser does not give back: the page says so and offers a reload.
// Fingers on the touch screen, several at once: every event lists the fingers still down, as a
// touch screen reports them (Chromium's input domain).
async function fingers(page) {
  const session = await page.context().newCDPSession(page);
  const down = new Map();
  const send = (type) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...down].map(([id, at]) => ({ x: at.x, y: at.y, id })),
  });
  return {
    down: async (id, at) => { down.set(id, at); await send('touchStart'); },
    move: async (id, at) => { down.set(id, at); await send('touchMove'); },
    up: async (id) => { down.delete(id); await send('touchEnd'); },
  };
}
// The next frame has been drawn (the touches sent before it have been handled).
const nextFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// What the kitchen's gesture carries: the first drag-state field that holds something, by name.
function carried(now) {
  const c = now.playing && now.playing.carrying;
  if (!c) return '';
  for (const field of ['servingItem', 'selectedKetchup', 'selectedSalad', 'rawFoodForPane', 'rawFoodForGrill', 'paneFoodPicked', 'grillFoodPicked']) {
    if (c[field]) return field === 'selectedKetchup' ? 'ketchup ' + c[field].name : c[field].name;
  }
  return '';
}

// Made for a thumb, on the 844 x 390 phone with real touch events: the scenery fills the bands
// beside the design area; a finger swept across small targets takes each within 72 x 72 design
// points about its centre (44 CSS px here); a drag off the tray leaves the strip where it is; a
// finger resting on the counter does not stop another from cooking; the loading bar is full
// when the scene leaves.
async function thumbChecks(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const problems = newProblems(page);
  const failure = await openGame(page, url + '?start=playing&level=45');
  check('the page opens level 45 on a phone', !failure, failure || '');
  if (failure) return;
  await waitFor(page, () => window.Module.time() > 3, null, 20_000);
  const box = await canvasBox(page);
  const area = designBox(box);
  const finger = await fingers(page);

  // The bands: beside the design area the scenery goes on, many colours in each.
  const bands = [];
  for (const clip of [{ x: 0, y: 0, width: area.left, height: box.height },
                      { x: area.left + area.width, y: 0, width: box.width - area.left - area.width, height: box.height }]) {
    const stats = await pictureStats(page, await page.screenshot({ clip }));
    bands.push(stats);
  }
  await pageShot(page, 'phone-level-45');
  check('the bands beside the design area show the scenery, not black',
        area.left > 100 && bands.every((s) => s.colours > 40 && s.lit > 0.8),
        `bands ${Math.round(area.left)} px wide: ` + bands.map((s) => `${s.colours} colours, ${Math.round(s.lit * 100)}% lit`).join('; '));

  // Swept across: each target is taken within its touch area, measured in CSS px at 4-point
  // steps along the lines through its centre.
  const targets = [
    { name: 'red ketchup', at: { x: 279.7, y: 218.6 }, takes: 'ketchup ', axis: 'y' },
    { name: 'fries portion', at: { x: 839.9, y: 150.8 }, takes: 'fries', axis: 'y' },
    { name: 'onion bowl', at: { x: 35.3, y: 139.8 }, takes: 'onion', axis: 'y' },
    { name: 'tray hot dog', at: { x: 595.6, y: 39.6 }, takes: 'hotDog', axis: 'y' },
  ];
  const step = 4;
  const measured = [];
  let allReach = true;
  for (const t of targets) {
    let low = 0, high = 0;
    for (const sign of [-1, 1]) {
      for (let d = step; d <= 60; d += step) {
        const p = t.axis === 'x' ? { x: t.at.x + sign * d, y: t.at.y } : { x: t.at.x, y: t.at.y + sign * d };
        await finger.down(1, toPage(box, p));
        await nextFrame(page);
        const took = carried(await state(page)).startsWith(t.takes);
        await finger.up(1); // over nothing: what it took goes back or away
        await nextFrame(page);
        if (!took) break;
        if (sign < 0) low = d; else high = d;
      }
    }
    const reach = (low + high) * area.scale;
    measured.push(`${t.name} ${reach.toFixed(0)} px (${low + high} points)`);
    if (low + high < 72 - 2 * step) allReach = false;
  }
  check('a finger swept across small targets takes each within 72 design points about its centre',
        allReach, measured.join(', '));

  // The ice-cream machine's body takes its cup.
  await finger.down(1, toPage(box, { x: 60, y: 282.6 }));
  await nextFrame(page);
  const fromBody = carried(await state(page));
  await finger.up(1);
  await nextFrame(page);
  check("a touch on the ice-cream machine's body takes its cup", fromBody === 'icecream', fromBody || 'nothing');

  // A hand's grip: a finger resting on the counter, then another drags chicken off the tray onto
  // a pan, moving sideways as a thumb does; the strip stays put and the chicken lands.
  const before = await state(page);
  const trayBefore = before.playing.trayScroll;
  const rest = toPage(box, { x: 480, y: 20 });
  await finger.down(2, rest);
  await nextFrame(page);
  const from = { x: 689.6, y: 39.6 }, to = { x: 733.8, y: 132.8 - 35 };
  await finger.down(1, toPage(box, from));
  await nextFrame(page);
  for (let i = 1; i <= 8; ++i) {
    const k = i / 8;
    await finger.move(1, toPage(box, { x: from.x + (to.x - from.x) * k - 60 * Math.sin(k * Math.PI), y: from.y + (to.y - from.y) * k }));
    await nextFrame(page);
  }
  await finger.up(1);
  await nextFrame(page);
  await finger.up(2);
  await nextFrame(page);
  const after = await state(page);
  const pan = after.playing.pans[0];
  check('a drag off the tray leaves the strip where it is', after.playing.trayScroll === trayBefore,
        `strip at ${trayBefore}, then ${after.playing.trayScroll}`);
  check('a finger resting on the counter does not stop another from cooking',
        Boolean(pan && pan.food), JSON.stringify(pan && pan.food));

  // The loading scene when the host answers early: the bar runs to full before the scene goes.
  await page.goto(url + '?start=loading');
  const leftAt = await page.waitForFunction(() => {
    const s = window.tarvolinPage?.firstFrame && window.Module?.state ? window.Module.state() : null;
    if (!s) return false;
    window.barSeen = window.barSeen || [];
    if (s.loading) window.barSeen.push(s.loading.barScaleX);
    return s.scene !== 'LoadingScene' && window.barSeen.length > 0;
  }, null, { timeout: 30_000, polling: 'raf' }).then(() => true, () => false);
  const seen = await page.evaluate(() => window.barSeen || []);
  const lastBar = seen.length ? seen[seen.length - 1] : -1;
  const filling = seen.filter((v) => v > 0.2 && v < 0.95).length;
  check('the loading bar runs to full when the host answers early, then the scene leaves',
        leftAt && lastBar >= 0.999 && filling >= 2,
        `left ${leftAt}, last ${lastBar}, ${filling} frames filling of ${seen.length}`);
  // Chromium notes it when the page's handler declines a touch it sent as not cancelable (the
  // input domain marks a second finger's start so): the browser's own remark, not the game's.
  const real = problems.filter((text) => !/^Ignored attempt to cancel a touch\w* event with cancelable=false/.test(text));
  check('nothing went wrong on the thumb checks', real.length === 0, real.slice(0, 5).join(' | '));
  await context.close();
}

async function refusedRestoreCheck(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const failure = await openGame(page, url);
  if (failure) {
    check('a context that is never restored shows the reload message', false, failure);
    return;
  }
  await page.evaluate(() => document.getElementById('canvas').getContext('webgl')
    .getExtension('WEBGL_lose_context').loseContext());
  const shown = await waitFor(page, () => !document.getElementById('lost').hidden, null, 10_000);
  await pageShot(page, 'context-lost-message');
  const text = await page.locator('#lost').innerText();
  check('a context that is never restored shows the reload message', shown && /Reload/.test(text) && /progress is saved/.test(text),
        text.replace(/\s+/g, ' ').slice(0, 80));
  await context.close();
}

// The second visit, offline: the service worker's cache holds everything. Then a new version
// comes out: it installs while the old one plays, and the next visit runs on it, the old cache
// gone.
async function offlineCheck(browser, url, requests, replaced) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const failure = await openGame(page, url);
  const ready = !failure && await waitFor(page, () => window.tarvolinPage.offlineReady, null, 60_000);
  if (!ready) {
    check('a second visit plays offline', false, failure || 'the service worker never became ready');
    return;
  }
  await context.setOffline(true);
  const before = requests.length;
  const again = await openGame(page, url);
  const rest = !again && await waitFor(page, () => window.tarvolinPage.restArrived, null, 30_000);
  await page.waitForTimeout(500);
  if (!again) {
    await canvasLooksDrawn(page, 'offline-second-visit');
    await pageShot(page, 'offline-second-visit-page');
  }
  check('a second visit plays offline, from the service worker\'s cache',
        !again && rest && requests.length === before,
        again || `${requests.length - before} requests reached the server`);

  await context.setOffline(false);
  const worker = readFileSync(join(buildDir, 'sw.js'), 'utf8');
  const version = /const version = '([^']+)'/.exec(worker)[1];
  replaced['/sw.js'] = worker.replace(`'${version}'`, `'${version}-next'`);
  // The reload finds the new worker, which installs beside the old one and waits while the old
  // version plays; the visit after it runs on the new one.
  await openGame(page, url);
  for (let tries = 0; tries < 60; ++tries) {
    const waiting = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.waiting);
    });
    if (waiting) break;
    await page.waitForTimeout(500);
  }
  // Which visit the new worker is first free to take over depends on when the browser has it
  // installed; within a few visits the old version must be gone.
  let names = [], failedAgain = null;
  for (let visit = 0; visit < 3; ++visit) {
    failedAgain = await openGame(page, url);
    if (failedAgain) break;
    await page.waitForTimeout(1000);
    // The page may be opening again on the new version just then.
    names = await page.evaluate(() => caches.keys()).catch(() => []);
    if (names.length === 1 && names[0] === `tarvolin-${version}-next`) break;
  }
  check('a new version replaces the cached one whole within the next visits',
        !failedAgain && names.length === 1 && names[0] === `tarvolin-${version}-next`,
        failedAgain || `caches: ${names.join(', ')}`);
  delete replaced['/sw.js'];
  await context.close();
}

// No WebGL at all: the player reads what to do, not a developer's error.
async function noWebGlCheck(browser, url) {
  const context = await browser.newContext(desktop);
  await context.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return /webgl/.test(type) ? null : original.call(this, type, ...rest);
    };
  });
  const page = await context.newPage();
  await openGame(page, url);
  const text = await page.locator('#note').innerText();
  await pageShot(page, 'no-webgl');
  check('a browser without WebGL shows the player what to do',
        /needs WebGL/.test(text) && /hardware acceleration/.test(text) && !/error|context/.test(text), text.slice(0, 80));
  await context.close();
}

// A browser whose WebAssembly lacks what the program is built with (bulk memory): told so.
async function oldWebAssemblyCheck(browser, url) {
  const context = await browser.newContext(desktop);
  await context.addInitScript(() => { WebAssembly.validate = () => false; });
  const page = await context.newPage();
  await openGame(page, url);
  const text = await page.locator('#note').innerText();
  check('a browser without WebAssembly bulk memory is told it needs a newer one',
        /needs a newer browser/.test(text), text.slice(0, 80));
  await context.close();
}

// A slow link: the loading scene's backdrops are held back until the test lets them go, while the
// player goes straight for play on the main menu. The tap is kept, the button stays pressed, no
// later pack is asked for before them, and the loading scene opens with its backdrop once they
// land.
async function slowLoadingStageCheck(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const problems = newProblems(page);
  const packs = watchPacks(page);
  let release = null;
  const held = new Promise((done) => { release = done; });
  await page.route('**/tarvolin-loading.data', async (route) => {
    await held;
    await route.continue();
  });
  const failure = await openGame(page, url + '?start=main');
  const menu = !failure && await waitForScene(page, 'MainScene');
  if (!menu) {
    check('a play tapped before the loading backdrops are in waits for them', false, failure || 'no main menu');
    release();
    return;
  }
  const box = await canvasBox(page);
  const at = toPage(box, playButton);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForTimeout(1500);
  const waiting = await state(page);
  const facts = await pageFacts(page);
  const laterAsked = packs.filter((name) => name.startsWith('tarvolin-more'));
  await pageShot(page, 'play-waiting');
  release();
  const loading = await waitForScene(page, 'LoadingScene', 15_000);
  await page.waitForTimeout(300);
  if (loading) await canvasLooksDrawn(page, 'loading-after-slow-backdrops');
  const arrived = await pageFacts(page);
  check('a play tapped before the loading backdrops are in waits on the main menu, and the loading scene opens when they land',
        waiting.scene === 'MainScene' && !waiting.inTransition && !facts.loadingArrived && laterAsked.length === 0 &&
        loading && arrived.loadingArrived,
        `while held: scene ${waiting.scene}, later packs asked ${laterAsked.length}; then loading ${loading}`);
  check('nothing went wrong on the slow link', problems.length === 0, problems.slice(0, 5).join(' | '));
  await context.close();
}

// The second pack's download fails: the first `failures` requests for it are aborted (all of
// them until `allow` is called, for Infinity).
async function failSecondPack(page, failures) {
  const seen = { requests: 0, allowed: false };
  await page.route('**/tarvolin-more.data', (route) => {
    ++seen.requests;
    if (!seen.allowed && seen.requests <= failures) route.abort('internetdisconnected');
    else route.continue();
  });
  return { seen, allow: () => { seen.allowed = true; } };
}

// A failed second pack is tried again after a growing delay; a level opens once it is in.
async function secondPackRetryCheck(browser, url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const { seen } = await failSecondPack(page, 2);
  const started = Date.now();
  const failure = await openGame(page, url + '?start=playing&level=1');
  const playing = !failure && await waitForScene(page, 'PlayingScene', 20_000);
  const facts = await pageFacts(page);
  const now = playing ? await state(page) : { progress: null };
  check('a second pack that fails twice is tried again and the level opens', playing &&
        seen.requests === 3 && facts.restFailures === 2 && facts.restArrived && now.progress === 0,
        failure || `${seen.requests} requests, ${facts.restFailures} failures, progress ${now.progress}, ` +
        `${((Date.now() - started) / 1000).toFixed(1)} s`);
  await context.close();
}

// The second pack keeps failing while the player goes from the main menu to a level: the
// loading scene waits under a short message. The network back, the pack comes at once when the
// player asks ("Try again") or when the browser reports it is online, not at the next retry
// (eight seconds after the fourth failure), and the player picks level 1.
const packRecoveries = [
  { name: '"Try again"', shot: 'second-pack-message',
    recover: (page) => page.locator('#rest-retry').click() },
  { name: 'the browser back online', shot: null,
    recover: async (page) => {
      await page.context().setOffline(true);
      await page.context().setOffline(false);
    } },
];
async function secondPackMessageCheck(browser, url, recovery) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const { seen, allow } = await failSecondPack(page, Infinity);
  const failure = await openGame(page, url + '?start=main');
  if (failure) {
    check(`the main menu opens while the second pack fails (${recovery.name})`, false, failure);
    return;
  }
  const box = await canvasBox(page);
  const tap = (point) => { const at = toPage(box, point); return page.touchscreen.tap(at.x, at.y); };
  // The menu answers while the pack fails; no message as long as nothing waits for it.
  const menu = await waitForScene(page, 'MainScene');
  await waitFor(page, () => window.tarvolinPage.restFailures > 0, null, 10_000);
  const quietInMenu = !(await pageFacts(page)).restMessage && await page.locator('#rest').isHidden();
  await tap(playButton);
  const loading = await waitForScene(page, 'LoadingScene');
  const shown = await waitFor(page, () => window.tarvolinPage.restMessage, null, 20_000);
  await page.waitForTimeout(300);
  if (recovery.shot) await pageShot(page, recovery.shot);
  const panel = await page.locator('#rest .panel').boundingBox();
  const text = await page.locator('#rest').innerText();
  const viewport = phone.viewport;
  const centred = panel && Math.abs(panel.x + panel.width / 2 - viewport.width / 2) < 2 &&
                  Math.abs(panel.y + panel.height / 2 - viewport.height / 2) < 2 &&
                  panel.width * panel.height < 0.5 * viewport.width * viewport.height;
  check(`a failing second pack leaves the menus playing and shows a short message over the waiting loading scene (${recovery.name})`,
        menu && quietInMenu && loading && shown && centred && /could not be downloaded/.test(text) &&
        /Try again/.test(text) && (await state(page)).scene === 'LoadingScene',
        `menu ${menu}, quiet in the menu ${quietInMenu}, loading ${loading}, shown ${shown}, ` +
        `panel ${panel ? `${panel.width.toFixed(0)}x${panel.height.toFixed(0)}` : 'none'}: ${text.replace(/\s+/g, ' ')}`);

  await waitFor(page, () => window.tarvolinPage.restFailures >= 4, null, 20_000);
  await page.waitForTimeout(200);
  allow();
  const before = seen.requests;
  const asked = Date.now();
  await recovery.recover(page);
  const arrived = await waitFor(page, () => window.tarvolinPage.restArrived, null, 20_000);
  const took = Date.now() - asked;
  const selection = await waitForScene(page, 'SelectionScene', 10_000);
  const hidden = await page.locator('#rest').isHidden();
  await page.waitForTimeout(1200); // the boards slide in
  await tap(levelOneButton);
  const playing = await waitForScene(page, 'PlayingScene', 10_000);
  const now = await state(page);
  check(`${recovery.name} brings the second pack at once: the message goes and level 1 starts, the progress untouched`,
        arrived && took < 3000 && seen.requests > before && selection && hidden && playing && now.progress === 0,
        `arrived ${arrived} in ${(took / 1000).toFixed(1)} s, selection ${selection}, hidden ${hidden}, ` +
        `scene ${now.scene}, progress ${now.progress}`);
  await context.close();
}

async function main() {
  for (const file of ['index.html', 'tarvolin.js', 'tarvolin.wasm', 'tarvolin.data', 'tarvolin-1x.data',
                      'tarvolin-2x.data', 'tarvolin-loading.data', 'tarvolin-more.data', 'tarvolin-more-1x.data',
                      'tarvolin-more-2x.data', 'sw.js']) {
    if (!existsSync(join(buildDir, file))) {
      console.error(`smoke: ${join(buildDir, file)} is missing; build the web preset first (scripts/web.sh)`);
      return 2;
    }
  }
  const executablePath = findChromium();
  if (!executablePath) {
    console.error('smoke: no chromium on PATH (apt-get install chromium), nor CHROMIUM set');
    return 2;
  }
  mkdirSync(shotDir, { recursive: true });

  const requests = [];
  const replaced = {};
  const server = await serveFolder(buildDir, 0, (path) => requests.push(path), false, replaced);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = [
    // WebGL without a GPU: ANGLE over SwiftShader.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    // As a phone's browser does: sound only after the player has acted.
    '--autoplay-policy=user-gesture-required',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  // Chromium's sandbox cannot start for root; only then go without it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath, headless: true, args });
  try {
    const only = process.env.TARVOLIN_SMOKE_ONLY || '';
    if (!only || only.includes('desktop')) await desktopChecks(browser, url);
    if (!only || only.includes('phone')) await phoneChecksTwice(browser, url);
    if (!only || only.includes('upright')) await uprightStartChecks(browser, url);
    if (!only || only.includes('thumb')) await thumbChecks(browser, url);
    if (!only || only.includes('lost')) await refusedRestoreCheck(browser, url);
    if (!only || only.includes('offline')) await offlineCheck(browser, url, requests, replaced);
    if (!only || only.includes('nowebgl')) await noWebGlCheck(browser, url);
    if (!only || only.includes('oldwasm')) await oldWebAssemblyCheck(browser, url);
    if (!only || only.includes('slow')) await slowLoadingStageCheck(browser, url);
    if (!only || only.includes('retry')) await secondPackRetryCheck(browser, url);
    if (!only || only.includes('message')) {
      for (const recovery of packRecoveries) await secondPackMessageCheck(browser, url, recovery);
    }
  } finally {
    await browser.close();
    server.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

main().then(
  (status) => process.exit(status),
  (error) => {
    console.error('smoke: ' + (error && error.stack ? error.stack : error));
    process.exit(1);
  });
