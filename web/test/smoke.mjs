// The browser test of the web build: serves the build folder on localhost, opens the page in
// Debian's Chromium (headless, software WebGL) and plays the first moments of the game:
//   - the assets preload and the first frame is drawn, with no error on the page;
//   - the privacy notice shows, and is a picture rather than a blank canvas;
//   - its privacy button, clicked, opens the privacy page in a new tab (window.open); its accept
//     button, tapped with a finger, leads on to the tutorial;
//   - the store is read from localStorage: a stored progress comes back after a reload, and a
//     damaged item is reported and read as empty, the game running on.
// Usage: node smoke.mjs [build folder]   (default: build-web beside the sources)
// Screenshots go to <build folder>/smoke/. Exits 0 when every check passed.
import { spawnSync } from 'node:child_process';
import { createReadStream, existsSync, mkdirSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = resolve(process.argv[2] || join(here, '..', '..', 'build-web'));
const shotDir = join(buildDir, 'smoke');
const viewport = { width: 1200, height: 700 };   // not the design's 3:2, so stretching is tested
const pixelRatio = 2;                             // a high-density screen: the canvas has 2x2 pixels per CSS pixel
const design = { width: 960, height: 640 };
const loadTimeout = 90_000;

// Where the privacy notice's buttons are, in design points (origin bottom-left).
const okButton = { x: 334.04, y: 201.2 };
const privacyButton = { x: 630.18, y: 201.2 };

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

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',   // streaming compilation needs it
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The build folder's files, nothing outside it.
function serve(root) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    if (!file.startsWith(root + sep) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': mimeTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// Design point to CSS pixels of the full-window canvas (exact fit, y flipped).
function toPage(point) {
  return {
    x: (point.x / design.width) * viewport.width,
    y: (1 - point.y / design.height) * viewport.height,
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

async function canvasLooksDrawn(page, name) {
  const png = await page.locator('#canvas').screenshot({ scale: 'css' });
  writeFileSync(join(shotDir, `${name}.png`), png);
  const stats = await pictureStats(page, png);
  // A blank canvas is one colour; the game's scenes have many, over most of the picture.
  const ok = stats.width === viewport.width && stats.height === viewport.height && stats.colours >= 64 && stats.lit > 0.5;
  check(`the ${name} picture is not blank`, ok,
        `${stats.width}x${stats.height}, ${stats.colours} colours, ${(stats.lit * 100).toFixed(0)}% lit`);
}

// A mouse click (touch 0) or a finger's tap (touch events).
async function click(page, point) {
  const at = toPage(point);
  await page.mouse.click(at.x, at.y);
}

async function tap(page, point) {
  const at = toPage(point);
  await page.touchscreen.tap(at.x, at.y);
}

const state = (page) => page.evaluate(() => window.Module.state());

async function waitForScene(page, scene) {
  try {
    await page.waitForFunction(
      (name) => { const s = window.Module.state(); return s.scene === name && !s.inTransition; },
      scene, { timeout: 10_000, polling: 50 });
    return true;
  } catch {
    return false;
  }
}

async function openGame(page, url) {
  await page.goto(url);
  try {
    await page.waitForFunction(() => window.tarvolinPage.firstFrame || window.tarvolinPage.failure,
                               null, { timeout: loadTimeout, polling: 100 });
  } catch {
    return 'no frame within ' + loadTimeout / 1000 + ' s';
  }
  return page.evaluate(() => window.tarvolinPage.failure);
}

async function main() {
  for (const file of ['index.html', 'tarvolin.js', 'tarvolin.wasm', 'tarvolin.data']) {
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

  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = [
    // WebGL without a GPU: ANGLE over SwiftShader.
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
  ];
  // Chromium's sandbox cannot start for root; only then go without it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath, headless: true, args });
  try {
    const context = await browser.newContext({ viewport, deviceScaleFactor: pixelRatio, hasTouch: true });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push('page error: ' + error.message));
    page.on('console', (message) => {
      const text = message.text();
      // The engine's log reaches the console through stderr; its errors say "[error]".
      if (message.type() === 'error' || text.startsWith('[error]')) problems.push(text);
    });
    // The pages the game opens, instead of real tabs.
    await context.addInitScript(() => {
      window.openedPages = [];
      window.open = (address) => {
        window.openedPages.push(address);
        return {};
      };
    });

    const started = Date.now();
    const failure = await openGame(page, url);
    check('the page loads its assets and draws a first frame', !failure,
          failure || `${((Date.now() - started) / 1000).toFixed(1)} s`);
    if (failure) return 1;

    const buffer = await page.evaluate(() => [window.Module.canvas.width, window.Module.canvas.height]);
    check('the canvas draws in device pixels', buffer[0] === viewport.width * pixelRatio &&
          buffer[1] === viewport.height * pixelRatio, `${buffer[0]}x${buffer[1]}`);
    let now = await state(page);
    check('the game opens on the privacy notice', now.scene === 'PrivacyPolicy', `scene ${now.scene}`);
    await page.waitForTimeout(300);
    await canvasLooksDrawn(page, 'privacy-notice');

    await click(page, privacyButton);
    now = await state(page);
    const opened = await page.evaluate(() => window.openedPages);
    check('a click on the privacy button opens the privacy page in a new tab',
          opened.length === 1 && now.urls.length === 1 && opened[0] === now.urls[0] && /^https:/.test(opened[0]),
          opened.join(', '));

    await tap(page, okButton);
    check('a tap on the accept button leads on to the tutorial', await waitForScene(page, 'TutorialScene'),
          `scene ${(await state(page)).scene}`);
    await canvasLooksDrawn(page, 'tutorial');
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
