#!/usr/bin/env node
// The browser build played in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, on a phone-sized touch screen. It serves build-web/web/ with tools/web/serve.sh, then
//   1. waits for the first drawn frame (the page showed the title picture until then; the canvas is
//      as sharp as the screen), counts what the first visit downloaded against the goal, and reads
//      the manifest and the page; a phone turned on its side shows the "turn your phone" screen
//      over a paused game (a desktop's wide window does not), and upright the game goes on,
//   2. taps through the title and the consent screen (sound starts with that first touch),
//   3. on the map opens level 1 and plays one swipe with touch events that makes a line, and the
//      page neither scrolls nor zooms; the browser's back button opens the settings and Escape
//      closes them,
//   4. reloads with ?autoplay=1 and lets the game's bot win level 1; ?level=N then plays only a
//      level the player has opened (any level with dev=1),
//   5. reloads (the service worker's copy: the warm start) and finds level 2 open on the map (the
//      progress came back from IndexedDB),
//   6. hides the tab: the game pauses, its save reaches IndexedDB and no sound comes out; shown
//      again, it goes on, with sound,
//   7. opens a second tab: it says the game is open elsewhere and starts nothing; its "Play here"
//      has the first tab save and stop, and starts with the first tab's progress; a tab that does
//      not answer (asleep) has the game taken from it all the same,
//   8. clears the site's storage while playing: the player is told progress cannot be saved,
//   9. goes offline, reloads, and the game still starts (the service worker's copy); its Quit
//      button leaves for the page before, and where there is none the page offers a new start
//      (and lets another tab play meanwhile); the consent screen's privacy policy opens in a tab
//      of its own,
//  10. on a host that lets browsers keep every file for a day, a returning player is offered each
//      new release ("A new version is ready — tap to update") and gets it whole, the game's script
//      and wasm of one release: at once when tapped, at the next start when not.
// Sound is held back until the first touch, as a phone's browser does (headless Chromium lets
// every page play at once, so the test makes the page's audio contexts start suspended until the
// page has had a touch): the game's sound must be running after the title's first tap.
// It prints what it measured (first frame cold and warm, frame times mid-cascade, download size)
// as JSON.
//
//   node tools/web/browser_test.cjs [--site DIR] [--screenshots DIR] [--report FILE]
// Chromium: $CHROMIUM, else chromium on PATH. puppeteer-core: from NODE_PATH (tools/web/ci.sh).
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = path.resolve(option('--site', path.join(root, 'build-web', 'web')));
const shots = option('--screenshots', '');
const reportFile = option('--report', '');

const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const report = {};
// The first visit, compressed as sent, at most half of what it took before its sounds were Ogg,
// its font cut to the game's characters and its files sent compressed (3,831,429 bytes gzip).
const downloadGoalBytes = Math.floor(3831429 / 2);

function log(line) { console.log(line); }
function fail(message) { throw new Error(message); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  fail('No chromium on PATH (Debian: apt-get install chromium); or set CHROMIUM');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
    s.on('error', reject);
  });
}

// tools/web/serve.sh on a free port, serving `dir`; `env` adds to its environment. Each response
// is logged (path, encoding, bytes sent) to `server.log`.
async function startServer(dir, env = {}) {
  const port = await freePort();
  const logFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-serve-')), 'sent.log');
  // In a process group of its own, so that stopping it stops the Python behind the script too.
  const server = spawn(path.join(__dirname, 'serve.sh'), [String(port), dir],
    { stdio: ['ignore', 'ignore', 'inherit'], detached: true, env: { ...process.env, COOKIE_WEB_LOG: logFile, ...env } });
  server.stop = () => {
    try { process.kill(-server.pid, 'SIGTERM'); } catch (e) { /* already gone */ }
    fs.rmSync(path.dirname(logFile), { recursive: true, force: true });
  };
  // What was sent since the last call: [{ path, encoding, bytes }].
  let read = 0;
  server.sent = () => {
    if (!fs.existsSync(logFile)) return [];
    const lines = fs.readFileSync(logFile, 'utf8').split('\n').filter(Boolean);
    const fresh = lines.slice(read);
    read = lines.length;
    return fresh.map((l) => { const [p, encoding, bytes] = l.split(' '); return { path: p, encoding, bytes: +bytes }; });
  };
  const base = `http://localhost:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      const res = await fetch(base);
      if (res.ok) { server.sent(); return { server, base }; }
    } catch (e) { /* not up yet */ }
    await sleep(100);
  }
  server.stop();
  fail('The site server did not start');
}

// Polls a function in the page until it returns something truthy.
async function until(page, what, fn, arg, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    try {
      last = await page.evaluate(fn, arg);
      if (last) return last;
    } catch (e) { last = String(e); }
    await sleep(100);
  }
  const scene = await page.evaluate(() => (window.Module && Module._cookie_web_query ? JSON.parse(UTF8ToString(Module._cookie_web_query())).scene : null)).catch(() => null);
  fail(`Timed out waiting for ${what} (last answer: ${JSON.stringify(last)}; scene ${scene})`);
}

const query = (page) => page.evaluate(() => (Module._cookie_web_query ? JSON.parse(UTF8ToString(Module._cookie_web_query())) : null));

async function objectOnPage(page, name) {
  return page.evaluate((n) => {
    const out = Module.ccall('cookie_web_object', 'string', ['string'], [n]);
    const o = JSON.parse(out);
    if (!o || !o.found) return o;
    const r = Module.canvas.getBoundingClientRect();
    o.x += r.left;
    o.y += r.top;
    return o;
  }, name);
}

async function waitScene(page, scene, timeoutMs = 60000) {
  return until(page, `the scene "${scene}"`, (s) => {
    if (!Module._cookie_web_query) return false;
    const q = JSON.parse(UTF8ToString(Module._cookie_web_query()));
    return q && q.scene === s ? q : false;
  }, scene, timeoutMs);
}

// A finger's tap on a named object, once it is on screen and has stopped moving (screens and
// popups slide and grow in).
async function tap(page, name) {
  let previous = null;
  const end = Date.now() + 60000;
  for (;;) {
    const at = await objectOnPage(page, name);
    if (at && at.found && at.active && previous && Math.abs(at.x - previous.x) < 0.5 && Math.abs(at.y - previous.y) < 0.5) {
      await page.touchscreen.touchStart(at.x, at.y);
      await sleep(80);
      await page.touchscreen.touchEnd();
      return at;
    }
    if (Date.now() > end) {
      const q = await query(page).catch(() => null);
      fail(`"${name}" never came to rest on screen (last: ${JSON.stringify(at)}; scene ${q && q.scene}, popups ${q && JSON.stringify(q.popups)})`);
    }
    previous = at && at.found && at.active ? at : null;
    await sleep(250);
  }
}

// Taps until the tap has done what it should (a screen still fading in takes no taps yet), at
// most five times, as a player would.
async function tapUntil(page, name, what, done, arg) {
  for (let i = 0; i < 5; ++i) {
    await tap(page, name);
    const end = Date.now() + 2500;
    while (Date.now() < end) {
      if (await page.evaluate(done, arg).catch(() => false)) return i + 1;
      await sleep(100);
    }
  }
  fail(`Tapping "${name}" five times did not lead to ${what}`);
}

const inScene = (s) => JSON.parse(UTF8ToString(Module._cookie_web_query())).scene === s;

async function swipe(page, from, to, steps = 5) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await sleep(16);
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
  }
  await sleep(16);
  await page.touchscreen.touchEnd();
}

// A cookie's colour 1-6, or 0 for anything that does not match by colour.
function colourOf(type) {
  if (type >= 3 && type <= 26) return Math.floor((type - 3) / 4) + 1;
  if (type >= 48 && type <= 53) return type - 47;
  return 0;
}

function makesLine(items, r1, c1, r2, c2) {
  const g = items.map((row) => row.map((t) => (t === null ? 0 : colourOf(t))));
  [g[r1][c1], g[r2][c2]] = [g[r2][c2], g[r1][c1]];
  for (const [r, c] of [[r1, c1], [r2, c2]]) {
    const k = g[r][c];
    if (!k) continue;
    let h = 1, v = 1;
    for (let j = c - 1; j >= 0 && g[r][j] === k; --j) ++h;
    for (let j = c + 1; j < g[r].length && g[r][j] === k; ++j) ++h;
    for (let i = r - 1; i >= 0 && g[i][c] === k; --i) ++v;
    for (let i = r + 1; i < g.length && g[i][c] === k; ++i) ++v;
    if (h >= 3 || v >= 3) return true;
  }
  return false;
}

// The first swap of two plain neighbours (no cage) that makes a line of three.
function findLineSwap(board) {
  const { items, cage } = board;
  for (let r = 0; r < items.length; ++r) {
    for (let c = 0; c < items[r].length; ++c) {
      for (const [dr, dc] of [[0, 1], [1, 0]]) {
        const r2 = r + dr, c2 = c + dc;
        if (r2 >= items.length || c2 >= items[r].length) continue;
        if (!colourOf(items[r][c]) || !colourOf(items[r2][c2]) || cage[r][c] || cage[r2][c2]) continue;
        if (makesLine(items, r, c, r2, c2)) return { r, c, r2, c2 };
      }
    }
  }
  return null;
}

async function firstFrame(page) {
  return until(page, 'the first drawn frame', () => {
    if (!window.Module || !Module._cookie_web_frame_times) return false;
    const t = JSON.parse(UTF8ToString(Module._cookie_web_frame_times(0)));
    return t && t.drawn > 0 ? t : false;
  }, undefined, 120000);
}

async function storageSettled(page) {
  return until(page, 'the saved data in IndexedDB', () => {
    const s = Module.cookieStorage;
    return s && s.loaded && !s.syncing && s.done > 0 ? s : false;
  });
}

// Set in every page before its own scripts:
// - A phone's browser starts a page's audio suspended until its first touch; headless Chromium
//   does not, so the page's audio contexts are made to start that way. (Not by the page's own user
//   activation: the test's every evaluate counts as one.)
// - What the page's audio output holds: window.cookieSound counts the buffers SDL's audio node
//   fills, and those that held any sound.
// - Which release's wasm runs: window.cookieWasmRelease, the text of its "cookie-release" section
//   (the test's releases carry one).
function pageHooks() {
  const Real = window.AudioContext || window.webkitAudioContext;
  if (Real) {
    window.AudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
    const sound = window.cookieSound = { buffers: 0, loud: 0 };
    const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
    const create = Real.prototype.createScriptProcessor;
    Real.prototype.createScriptProcessor = function (...args) {
      const node = create.apply(this, args);
      Object.defineProperty(node, 'onaudioprocess', {
        configurable: true,
        get: () => handler.get.call(node),
        set: (fill) => handler.set.call(node, (e) => {
          fill(e);
          sound.buffers++;
          const out = e.outputBuffer;
          for (let c = 0; c < out.numberOfChannels; ++c) {
            if (out.getChannelData(c).some((x) => Math.abs(x) > 1e-3)) { sound.loud++; break; }
          }
        }),
      });
      return node;
    };
  }
  const note = (module) => {
    const section = WebAssembly.Module.customSections(module, 'cookie-release');
    window.cookieWasmRelease = section.length ? new TextDecoder().decode(section[0]) : '';
  };
  const streaming = WebAssembly.instantiateStreaming, plain = WebAssembly.instantiate;
  if (streaming) WebAssembly.instantiateStreaming = async (...args) => { const r = await streaming(...args); note(r.module); return r; };
  WebAssembly.instantiate = async (...args) => { const r = await plain(...args); if (r && r.module) note(r.module); return r; };
}

// The tab hidden (or shown again), as the browser tells a page when another tab or app comes over
// it.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const savedFile = (page, name) => page.evaluate((n) => {
  try { return FS.readFile('/data/' + n, { encoding: 'utf8' }); } catch (e) { return null; }
}, name);

const canvasSize = () => ({ w: Module.canvas.width, h: Module.canvas.height, cssW: Module.canvas.clientWidth,
  cssH: Module.canvas.clientHeight, dpr: devicePixelRatio });
const sharp = (c) => c.w === Math.round(c.cssW * c.dpr) && c.h === Math.round(c.cssH * c.dpr);

// The page as the player sees it: not scrolled, not zoomed, nothing selected.
const pageAtRest = () => scrollX === 0 && scrollY === 0 && visualViewport.scale === 1 && String(getSelection()) === '';

// The line over the canvas, when it shows.
const shownMessage = () => {
  const el = document.getElementById('message');
  return el.style.display === 'block' ? document.getElementById('message-text').textContent : false;
};

// The console's lines of every page, by type.
const consoleLines = { info: [], warn: [], error: [] };

async function openPage(browser, problems) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => {
    const type = m.type() === 'warning' ? 'warn' : m.type();
    if (consoleLines[type]) consoleLines[type].push(m.text());
    if (m.type() === 'error') problems.push(m.text());
    if (process.env.COOKIE_WEB_TEST_VERBOSE) log(`  page: ${m.text()}`);
  });
  await page.evaluateOnNewDocument(pageHooks);
  return page;
}

// A finger's tap on one of the page's own elements (a button over the canvas).
async function tapElement(page, id) {
  const at = await page.evaluate((i) => {
    const r = document.getElementById(i).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, h: r.height };
  }, id);
  if (at.h < 44) fail(`The page's "${id}" button is ${at.h} px tall, too small for a finger`);
  await page.bringToFront();
  await page.touchscreen.tap(at.x, at.y);
}

async function screenshot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name) });
  log(`  screenshot ${path.join(shots, name)}`);
}

// The title, then the consent screen (asked at every start), to the map.
async function throughTitle(page) {
  await waitScene(page, 'Splash');
  await tapUntil(page, 'TouchStartButton', 'the consent screen', inScene, 'Privacy');
  await tapUntil(page, 'AgreeButton', 'the map', inScene, 'Map');
}

async function openLevelFromMap(page, level) {
  await waitScene(page, 'Map');
  await tapUntil(page, `Level${level}`, 'the level popup', () => !!Module.ccall('cookie_web_object', 'string', ['string'], ['PlayButton']).includes('"active":true'));
  await tapUntil(page, 'PlayButton', 'the level', inScene, 'Play');
}

// A wasm file with a custom section added at its end (a valid module that runs as the first one).
function withSection(wasm, name, text) {
  const leb = (n) => { const out = []; do { let b = n & 0x7f; n >>>= 7; if (n) b |= 0x80; out.push(b); } while (n); return Buffer.from(out); };
  const body = Buffer.concat([leb(Buffer.byteLength(name)), Buffer.from(name), Buffer.from(text)]);
  return Buffer.concat([wasm, Buffer.from([0]), leb(body.length), body]);
}

// A release of its own, told apart by `tag` in both its script (Module.cookieRelease) and its
// wasm: the linker's files changed that much and made into a site by the build's own make_site.py.
function makeRelease(tag, dir) {
  const linked = path.join(site, '..', 'web-link'), link = path.join(dir, `link-${tag}`), out = path.join(dir, `site-${tag}`);
  fs.mkdirSync(link, { recursive: true });
  for (const f of ['index.html', 'index.data']) fs.copyFileSync(path.join(linked, f), path.join(link, f));
  fs.writeFileSync(path.join(link, 'index.js'), `${fs.readFileSync(path.join(linked, 'index.js'), 'utf8')}\nModule.cookieRelease = ${JSON.stringify(tag)};\n`);
  fs.writeFileSync(path.join(link, 'index.wasm'), withSection(fs.readFileSync(path.join(linked, 'index.wasm')), 'cookie-release', tag));
  execFileSync('python3', [path.join(root, 'app', 'web', 'make_site.py'), '--linked', link, '--out', out, '--uncompressed'], { stdio: 'pipe' });
  return out;
}

// The host's folder now holds that release alone.
function publish(release, live) {
  fs.rmSync(live, { recursive: true, force: true });
  fs.cpSync(release, live, { recursive: true });
}

const runningRelease = (page) => page.evaluate(() => ({ script: window.Module && Module.cookieRelease, wasm: window.cookieWasmRelease }));

// The service workers as the page sees them, for a failure's message.
const workersSeen = (page) => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return { waiting: !!(r && r.waiting), installing: !!(r && r.installing), active: r && r.active && r.active.state,
    controlled: !!navigator.serviceWorker.controller, caches: await caches.keys() };
}).catch((x) => String(x));

async function untilRelease(page, tag) {
  return until(page, `release ${tag} running`, (t) =>
    window.Module && Module.cookieRelease === t && window.cookieWasmRelease === t && Module._cookie_web_frame_times &&
    JSON.parse(UTF8ToString(Module._cookie_web_frame_times(0))).drawn > 0, tag, 30000).catch(async (e) => {
    fail(`${e.message}; running ${JSON.stringify(await runningRelease(page).catch(() => null))}, workers ${JSON.stringify(await workersSeen(page))}`);
  });
}

// A returning player on a host that lets browsers keep every file for a day.
async function releasesArrive(browser, problems) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-releases-'));
  const live = path.join(dir, 'live');
  let server = null, page = null;
  try {
    publish(makeRelease('A', dir), live);
    let base;
    ({ server, base } = await startServer(live, { COOKIE_WEB_MAX_AGE: '86400' }));
    page = await openPage(browser, problems);
    const address = `${base}?seed=9&mute=1`;
    await page.goto(address);
    await untilRelease(page, 'A');
    await until(page, 'the service worker in control', () => !!navigator.serviceWorker.controller, undefined, 30000);
    await storageSettled(page);
    const updateOffered = () => {
      const b = document.getElementById('update');
      return getComputedStyle(b).display !== 'none' ? b.textContent : false;
    };

    // Offered while playing, and taken with a tap: the game saves, the new release starts whole.
    publish(makeRelease('B', dir), live);
    await page.goto(address);
    await untilRelease(page, 'A');  // the copy in the browser first
    const offer = await until(page, 'the new release offered', updateOffered, undefined, 30000).catch(async (e) =>
      fail(`${e.message}; workers ${JSON.stringify(await workersSeen(page))}, sent ${server.sent().map((f) => f.path).join(' ')}`));
    if (offer !== 'A new version is ready — tap to update') fail(`The update is offered as "${offer}"`);
    await tapElement(page, 'update');
    await untilRelease(page, 'B');
    log(`  "${offer}": tapped, release B runs (its script and its wasm)`);

    // Offered and let be: the next start (a reload, which a waiting release does not take by
    // itself) brings it before the game loads.
    publish(makeRelease('C', dir), live);
    await page.goto(address);
    await untilRelease(page, 'B');
    await until(page, 'the next release offered', updateOffered, undefined, 30000).catch(async (e) =>
      fail(`${e.message}; workers ${JSON.stringify(await workersSeen(page))}, sent ${server.sent().map((f) => f.path).join(' ')}`));
    await page.reload();
    await untilRelease(page, 'C');
    const running = await runningRelease(page);
    log(`  let be: the next start runs release ${running.script} (script) / ${running.wasm} (wasm)`);
  } finally {
    if (page) await page.close();
    if (server) server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  if (!fs.existsSync(path.join(site, 'index.html'))) fail(`No browser build in ${site} (tools/web/build.sh)`);
  const { server, base } = await startServer(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cookie-chromium-'));
  const flags = ['--headless=new', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--autoplay-policy=user-gesture-required'];
  // Chromium will not start as root without it; nobody else needs it.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args: flags,
    userDataDir: profile, defaultViewport: phone });
  try {
    const problems = [];
    let page = await openPage(browser, problems);

    log('1. first frame');
    // The page's own title picture, from the start until the game's first frame: the layer shown
    // as the page is read, its picture in before the game draws, and gone with the first frame.
    await page.evaluateOnNewDocument(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const title = document.getElementById('title');
        window.cookieTitleShown = !!title && getComputedStyle(title).display !== 'none' && !!title.querySelector('img[src]');
      });
    });
    await page.goto(`${base}?seed=1`);
    const first = await firstFrame(page);
    report.firstFrameMs = Math.round(first.firstFrameMs);
    const title = await until(page, 'the title picture gone with the first frame', () => {
      if (getComputedStyle(document.getElementById('title')).display !== 'none') return false;
      const src = document.querySelector('#title img').src;
      const entry = performance.getEntriesByName(src)[0];
      return { shown: window.cookieTitleShown, inMs: entry ? entry.responseEnd : null };
    }, undefined, 5000);
    if (!title.shown || title.inMs === null || title.inMs > first.firstFrameMs)
      fail(`The page did not show its title picture before the game's first frame: ${JSON.stringify(title)}, first frame ${first.firstFrameMs} ms`);
    log(`  the page's title picture in at ${Math.round(title.inMs)} ms, the game's first frame at ${report.firstFrameMs} ms`);
    const canvas = await page.evaluate(canvasSize);
    if (!sharp(canvas)) fail(`The canvas is not sized to the screen's pixels: ${JSON.stringify(canvas)}`);

    // The first visit's download: everything the server sent until the service worker (which
    // keeps its own copy) is in control.
    await until(page, 'the service worker in control', () => !!navigator.serviceWorker.controller, undefined, 30000);
    const sent = server.sent();
    const sentBytes = sent.reduce((n, f) => n + f.bytes, 0);
    report.download = { bytes: sentBytes, goalBytes: downloadGoalBytes, files: sent.map((f) => `${f.path} ${f.encoding} ${f.bytes}`) };
    log(`  first visit: ${sent.length} responses, ${(sentBytes / 1048576).toFixed(2)} MB sent (goal: at most ${(downloadGoalBytes / 1048576).toFixed(2)} MB)`);
    for (const f of sent) if (f.bytes > 20000) log(`    ${f.path} ${f.encoding} ${(f.bytes / 1024).toFixed(0)} KB`);
    if (sentBytes > downloadGoalBytes) fail(`The first visit downloaded ${sentBytes} bytes, more than the goal of ${downloadGoalBytes}`);
    if (!sent.some((f) => f.path.endsWith('.wasm') && f.encoding !== '-')) fail('The wasm was sent uncompressed: ' + JSON.stringify(sent));

    // The manifest and the page, as a browser installing the game reads them.
    const manifest = await (await fetch(new URL('manifest.webmanifest', base))).json();
    const maskable = manifest.icons.find((i) => (i.purpose || '').split(' ').includes('maskable'));
    if (manifest.short_name !== 'Cookie Cascade' || !manifest.id || !maskable || !(manifest.screenshots || []).length)
      fail('The manifest lacks a field an installed game wants: ' + JSON.stringify(manifest));
    for (const image of [...manifest.icons, ...manifest.screenshots]) {
      const bytes = Buffer.from(await (await fetch(new URL(image.src, base))).arrayBuffer());
      const size = bytes.length > 24 && bytes.toString('latin1', 1, 4) === 'PNG' ? `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}` : 'not a PNG';
      if (size !== image.sizes) fail(`${image.src} is ${size}, the manifest says ${image.sizes}`);
    }
    const pageText = await (await fetch(base)).text();
    const label = await page.evaluate(() => Module.canvas.getAttribute('aria-label'));
    if (!/<noscript>[^<]*<p[^>]*>[^<]*\w/.test(pageText) || !label) fail(`The page lacks its <noscript> line or the canvas its label ("${label}")`);
    log(`  manifest: "${manifest.short_name}", id ${manifest.id}, maskable ${maskable.src}, ${manifest.screenshots.length} screenshots; canvas "${label}"`);

    // A phone turned on its side: the "turn your phone" screen over a game that stands still and
    // is silent; upright, the game goes on. A desktop's wide window plays, with bars beside it.
    const frameNow = () => JSON.parse(UTF8ToString(Module._cookie_web_query())).frame;
    const sideways = { ...phone, width: phone.height, height: phone.width, isLandscape: true };
    const desktop = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
    for (const view of [sideways, phone, desktop, phone]) {
      await page.setViewport(view);
      await until(page, `the canvas sized to a ${view.width}x${view.height} screen`, (v) => {
        const c = Module.canvas;
        return c.width === v.width * devicePixelRatio && c.height === v.height * devicePixelRatio;
      }, view, 10000);
      const want = view === sideways;
      const settled = await until(page, 'the turn screen', (w) =>
        (getComputedStyle(document.getElementById('turn')).display !== 'none') === w, want, 5000).catch(() => false);
      if (!settled) fail(`The "turn your phone" screen is ${want ? 'not shown on a phone on its side' : `shown on a ${view.width}x${view.height} screen`}`);
      const before = await page.evaluate(frameNow);
      await sleep(500);
      const q = await query(page);
      if (want && (q.frame !== before || (q.audio && !q.audio.paused)))
        fail(`The game went on under the turn screen: frame ${before} -> ${q.frame}, sound ${JSON.stringify(q.audio)}`);
      if (!want && (q.frame <= before || (q.audio && q.audio.paused)))
        fail(`The game stands still on a ${view.width}x${view.height} screen: frame ${before} -> ${q.frame}, sound ${JSON.stringify(q.audio)}`);
    }
    log('  on its side: the turn screen over a paused, silent game; upright, and in a desktop window, it plays');
    const q0 = await query(page);
    report.renderer = q0.renderer;
    log(`  first frame ${report.firstFrameMs} ms after navigation, canvas ${canvas.w}x${canvas.h} (dpr ${canvas.dpr}), renderer ${q0.renderer}`);
    await waitScene(page, 'Splash');
    const soundBefore = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

    log('2. title and consent');
    await tapUntil(page, 'TouchStartButton', 'the consent screen', inScene, 'Privacy');
    const soundAfter = await until(page, 'sound after the first touch', () =>
      (Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running' ? 'running' : false), undefined, 10000);
    log(`  sound: ${soundBefore} before the first touch, ${soundAfter} after`);
    if (soundBefore !== 'suspended') fail(`The sound was ${soundBefore} before the first touch, not held back`);
    await tapUntil(page, 'AgreeButton', 'the map', inScene, 'Map');

    log('3. map, level 1, one swipe that makes a line');
    await sleep(1500);
    await screenshot(page, 'web_map.png');
    await openLevelFromMap(page, 1);
    const idle = await until(page, 'a board waiting for a swipe', () => {
      const q = JSON.parse(UTF8ToString(Module._cookie_web_query()));
      return q.board && q.idle ? q : false;
    }, undefined, 60000);
    const move = findLineSwap(idle.board);
    if (!move) fail('No swap on the board makes a line: ' + JSON.stringify(idle.board.items));
    const from = await objectOnPage(page, `cell:${move.r}:${move.c}`);
    const to = await objectOnPage(page, `cell:${move.r2}:${move.c2}`);
    const movesBefore = idle.board.moveLeft;
    await swipe(page, from, { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 });
    const after = await until(page, 'the line cleared and the board still again', (before) => {
      const q = JSON.parse(UTF8ToString(Module._cookie_web_query()));
      return q.board && q.idle && q.board.moveLeft === before - 1 && q.board.score > 0 ? q : false;
    }, movesBefore, 30000);
    log(`  swiped (${move.r},${move.c}) to (${move.r2},${move.c2}): moves ${movesBefore} -> ${after.board.moveLeft}, score ${after.board.score}`);
    if (!(await page.evaluate(pageAtRest))) fail('The swipe scrolled, zoomed or selected the page: ' + JSON.stringify(await page.evaluate(() => [scrollY, visualViewport.scale, String(getSelection())])));
    await screenshot(page, 'web_level.png');

    // The back button is the game's "back": in a level it opens the settings; Escape closes them.
    const popupOpen = (prefix) => JSON.parse(UTF8ToString(Module._cookie_web_query())).popups.some((p) => p.startsWith(prefix));
    await page.evaluate(() => history.back());
    await until(page, 'the settings opened by the back button', popupOpen, 'SettingsPopup', 10000);
    await sleep(600);
    await page.keyboard.press('Escape');
    await until(page, 'the settings closed by Escape', (p) => !JSON.parse(UTF8ToString(Module._cookie_web_query())).popups.some((n) => n.startsWith(p)), 'SettingsPopup', 10000);
    log('  back button: the settings opened; Escape: closed');

    log('4. the bot wins level 1');
    await page.goto(`${base}?autoplay=1&seed=3`);
    await firstFrame(page);
    await throughTitle(page);
    await openLevelFromMap(page, 1);
    await page.evaluate(() => Module._cookie_web_frame_times(1));
    const won = await until(page, 'level 1 won', () => {
      const q = JSON.parse(UTF8ToString(Module._cookie_web_query()));
      return q.popups && q.popups.some((p) => p.startsWith('WinPopup')) ? q : false;
    }, undefined, 240000);
    const times = await page.evaluate(() => JSON.parse(UTF8ToString(Module._cookie_web_frame_times(0))));
    report.cascade = { intervalMs: times.intervalMs, workMs: times.workMs };
    log(`  won with ${won.board ? won.board.moveLeft : '?'} moves left; frames during play: interval p99 ${times.intervalMs.p99.toFixed(1)} ms, game's work p99 ${times.workMs.p99.toFixed(1)} ms`);
    await storageSettled(page);

    // The address plays a level the player has opened (now 2), and any level only for a developer.
    for (const [address, want] of [['?level=2', 2], ['?level=3', 2], ['?level=3&dev=1', 3]]) {
      await page.goto(`${base}${address}&seed=6&mute=1`);
      await firstFrame(page);
      const played = await until(page, `the level ${address} plays`, () => {
        const q = JSON.parse(UTF8ToString(Module._cookie_web_query()));
        return q.scene === 'Play' && q.level ? q.level : false;
      }, undefined, 30000);
      if (played !== want) fail(`${address} played level ${played}, not ${want}`);
    }
    log('  ?level=2 plays level 2, ?level=3 the furthest opened level 2, ?level=3&dev=1 level 3');

    log('5. reload: level 2 is open on the map');
    await page.goto(`${base}?seed=4`);
    report.warmFirstFrameMs = Math.round((await firstFrame(page)).firstFrameMs);
    log(`  first frame ${report.warmFirstFrameMs} ms after navigation (the service worker's copy)`);
    await throughTitle(page);
    // The map lists the buttons that are not locked.
    const map = await until(page, 'the map\'s level buttons', () => {
      const q = JSON.parse(UTF8ToString(Module._cookie_web_query()));
      return q.map && q.map.levels && q.map.levels.length ? q.map : false;
    });
    const status = (n) => (map.levels.find((l) => l.level === n) || { status: 'LOCKED' }).status;
    log(`  level 1 ${status(1)}, level 2 ${status(2)}, level 3 ${status(3)} (opened level ${map.openedLevel})`);
    if (status(2) === 'LOCKED') fail('Level 2 is not open after the win and a reload');
    if (status(3) !== 'LOCKED') fail('Level 3 is open though only level 1 was won');

    log('6. hidden tab: the game pauses, saves and is silent, and goes on with sound when shown');
    await storageSettled(page);
    const prefsBefore = await savedFile(page, 'prefs.json');
    const syncsBefore = await page.evaluate(() => Module.cookieStorage.done);
    // Buffers of the page's audio output that held sound over a while.
    const soundOver = async (ms) => {
      const before = await page.evaluate(() => ({ ...window.cookieSound }));
      await sleep(ms);
      const after = await page.evaluate(() => ({ ...window.cookieSound }));
      return { buffers: after.buffers - before.buffers, loud: after.loud - before.loud };
    };
    const playing = await soundOver(1100);  // (the pause writes the time it happened, to the second)
    if (!playing.loud) fail(`No sound came out before the tab was hidden (${JSON.stringify(playing)}): the check below would prove nothing`);
    await setHidden(page, true);
    const hiddenSave = await until(page, 'the pause\'s save stored in IndexedDB', (before) => {
      const s = Module.cookieStorage;
      return s.done > before && !s.syncing ? s : false;
    }, syncsBefore, 10000);
    const prefsHidden = await savedFile(page, 'prefs.json');
    if (!prefsHidden || prefsHidden === prefsBefore) fail('Hiding the tab saved nothing: ' + prefsHidden);
    if (hiddenSave.error) fail('The pause\'s save did not reach IndexedDB: ' + hiddenSave.error);
    await sleep(200);  // (a buffer already on its way)
    const hiddenSound = await soundOver(1500);
    const hiddenAudio = (await query(page)).audio;
    if (hiddenSound.loud || !hiddenAudio.paused) fail(`The hidden tab is not silent: ${JSON.stringify(hiddenSound)} buffers, the game's sound ${JSON.stringify(hiddenAudio)}`);
    await setHidden(page, false);
    const framesShown = (await query(page)).frame;
    await until(page, 'the game going on after the tab is shown', (f) => JSON.parse(UTF8ToString(Module._cookie_web_query())).frame > f + 10, framesShown, 10000);
    const shownSound = await soundOver(1500);
    if (!shownSound.loud) fail(`No sound after the tab is shown again: ${JSON.stringify(shownSound)}`);
    log(`  hidden: the pause wrote prefs.json and it was stored (${hiddenSave.done - syncsBefore} write-back); sound ${playing.loud} of ${playing.buffers} buffers before, ${hiddenSound.loud} of ${hiddenSound.buffers} hidden, ${shownSound.loud} of ${shownSound.buffers} shown again; frames go on`);

    log('7. a second tab waits; its "Play here" takes the game over from the first');
    const waitsWithPlayHere = () => {
      const s = Module.cookieStorage;
      const here = document.getElementById('here');
      return s && s.elsewhere && !s.loaded && here.style.display === 'block' && !here.disabled
        ? document.getElementById('message-text').textContent : false;
    };
    const second = await openPage(browser, problems);
    await second.goto(`${base}?seed=5`);
    const waiting = await until(second, 'the second tab saying the game is open elsewhere, with "Play here"', waitsWithPlayHere, undefined, 30000);
    await sleep(1500);
    if (await second.evaluate(() => Module.cookieStorage.loaded || !!(Module._cookie_web_query && JSON.parse(UTF8ToString(Module._cookie_web_query())))))
      fail('The second tab started the game while the first one held the progress');
    log(`  second tab: "${waiting}"`);
    // "Play here": the first tab saves and stops, and the second reads what it saved.
    await tapElement(second, 'here');
    const handed = await until(page, 'the first tab saving, stopping and letting the game go', () => {
      const s = Module.cookieStorage;
      return s.stopped && !s.holding && !s.syncing && document.getElementById('message').style.display === 'block'
        ? document.getElementById('message-text').textContent : false;
    }, undefined, 10000);
    await until(second, 'the second tab reading the saved data', () => Module.cookieStorage.loaded, undefined, 20000);
    for (const file of ['prefs.json', 'cookie.dat']) {
      if ((await savedFile(page, file)) !== (await savedFile(second, file))) fail(`The second tab read another ${file} than the first one saved last`);
    }
    await firstFrame(second);
    await throughTitle(second);
    const map2 = await until(second, 'the map in the second tab', () => {
      const q = JSON.parse(UTF8ToString(Module._cookie_web_query()));
      return q.map && q.map.levels && q.map.levels.length ? q.map : false;
    });
    if (map2.openedLevel !== map.openedLevel) fail(`The second tab found opened level ${map2.openedLevel}, the first had ${map.openedLevel}`);
    log(`  "Play here": the first tab says "${handed}"; the second started, opened level ${map2.openedLevel} as the first left it`);
    await page.close();
    // A tab that does not answer (as one a phone has frozen in the background) has the game taken
    // from it all the same, and writes nothing more.
    await storageSettled(second);
    await second.evaluate(() => Module.cookieStorage.channel.close());
    const third = await openPage(browser, problems);
    await third.goto(`${base}?seed=7`);
    await until(third, 'the third tab waiting, with "Play here"', waitsWithPlayHere, undefined, 30000);
    await tapElement(third, 'here');
    await until(third, 'the third tab taking the game', () => Module.cookieStorage.loaded && Module.cookieStorage.holding, undefined, 20000);
    const lostText = await until(second, 'the second tab told it lost the game', shownMessage, undefined, 10000);
    if (!(await second.evaluate(() => Module.cookieStorage.stopped))) fail('The tab that lost the game would still write its progress');
    log(`  a tab that does not answer: the game taken from it after a wait; it says "${lostText}"`);
    await second.close();
    page = third;
    await firstFrame(page);

    log('8. the site\'s storage cleared while playing: the player is told that progress cannot be saved');
    await storageSettled(page);
    const storageSession = await page.target().createCDPSession();
    await storageSession.send('Storage.clearDataForOrigin', { origin: new URL(base).origin, storageTypes: 'indexeddb' });
    const syncsCleared = await page.evaluate(() => Module.cookieStorage.done);
    await sleep(1100);
    await setHidden(page, true);  // the pause saves
    const refused = await until(page, 'the pause\'s save refused by the browser\'s storage', (before) => {
      const s = Module.cookieStorage;
      return s.done > before && !s.syncing && s.error ? s.error : false;
    }, syncsCleared, 10000);
    await setHidden(page, false);
    const note = await until(page, 'the note that progress cannot be saved',
      () => JSON.parse(UTF8ToString(Module._cookie_web_query())).note || false, undefined, 10000);
    if (!/can't be saved/.test(note)) fail(`After the storage was cleared the note says "${note}"`);
    log(`  write-back refused (${refused}); the note: "${note}"`);

    log('9. offline: the game still starts');
    await until(page, 'the service worker in control', () => !!navigator.serviceWorker.controller, undefined, 30000);
    await page.setOfflineMode(true);
    await page.reload();
    await firstFrame(page);
    await waitScene(page, 'Splash');
    log('  started offline');

    // Quit leaves for the page the player came from (here the blank page the tab opened on), past
    // the entries a reload left, once the saved data is stored.
    await tap(page, 'QuitButton');
    for (const end = Date.now() + 15000; !page.url().startsWith('about:blank') && Date.now() < end;) await sleep(100);
    if (!page.url().startsWith('about:blank')) fail(`Quit left the page at ${page.url()}, not for the page before`);
    // With no page before, the page says the game closed and a touch on its button starts it again.
    await page.goForward();
    await firstFrame(page);
    await waitScene(page, 'Splash');
    await (await page.target().createCDPSession()).send('Page.resetNavigationHistory');
    await tap(page, 'QuitButton');
    const closedText = await until(page, 'the page saying the game has closed', shownMessage, undefined, 15000);
    const again = await page.evaluate(() => {
      const r = document.getElementById('again').getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, h: r.height };
    });
    if (again.h < 44) fail(`The Play again button is ${again.h} px tall, too small for a finger`);
    // The closed game holds no other tab back.
    const other = await openPage(browser, problems);
    await other.goto(`${base}?seed=8`);
    await until(other, 'another tab starting beside the closed game', () => Module.cookieStorage && Module.cookieStorage.loaded, undefined, 20000);
    await other.close();
    await page.bringToFront();
    await page.touchscreen.tap(again.x, again.y);
    await waitScene(page, 'Splash');
    log(`  Quit: back to the page before; with none, "${closedText}", another tab starts meanwhile, and Play again started the game (offline)`);
    // The privacy policy: the game's own page, in a tab of its own, served beside the game (and
    // kept for offline play).
    await tapUntil(page, 'TouchStartButton', 'the consent screen', inScene, 'Privacy');
    let policyTarget = null;
    for (let i = 0; i < 5 && !policyTarget; ++i) {  // (the screen may still be fading in)
      await tap(page, 'PolicyButton');
      policyTarget = await browser.waitForTarget((t) => t.url().includes('privacy_policy'), { timeout: 2500 }).catch(() => null);
    }
    if (!policyTarget) fail('Tapping "PolicyButton" five times opened no tab with the privacy policy');
    const policy = await policyTarget.page();
    // The new tab may still be on its way from about:blank to the page, and that navigation ends
    // the context a wait runs in: wait again in the page it lands on.
    let policyTitle = '';
    for (let i = 0; ; ++i) {
      try {
        await policy.waitForFunction(() => document.readyState === 'complete' && location.href.includes('privacy_policy'), { timeout: 10000 });
        policyTitle = await policy.title();
        break;
      } catch (e) {
        if (i >= 10 || !/context was destroyed|navigation/i.test(String(e))) throw e;
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
    }
    if (!/privacy policy/i.test(policyTitle)) fail(`The privacy policy's tab shows "${policyTitle}" at ${policy.url()}`);
    log(`  privacy policy (offline): "${policyTitle}" at ${new URL(policy.url()).pathname}`);
    // (every tab it opened: a slow tab may have taken a second tap)
    for (const p of await browser.pages()) if (p.url().includes('privacy_policy')) await p.close();
    await page.setOfflineMode(false);

    log('10. a host that lets browsers keep every file for a day: each new release arrives whole');
    // Chromium now and then makes no update check for the new worker in this step (not yet
    // understood, and seen on an unchanged tree): each try starts afresh, and three failures in a
    // row fail the test.
    for (let attempt = 1; ; ++attempt) {
      try {
        await releasesArrive(browser, problems);
        break;
      } catch (e) {
        if (attempt >= 3) throw e;
        log(`  try ${attempt} failed (${e.message.slice(0, 160)}); trying again from a fresh host`);
      }
    }

    // The game's log reaches the console at its own levels: its info lines as info.
    const asWarnings = consoleLines.warn.filter((l) => /^\[info\]/.test(l));
    if (!consoleLines.info.length || asWarnings.length) fail(`The game's info lines are not console.info: ${consoleLines.info.length} info lines, as warnings: ${asWarnings.slice(0, 3).join(' | ')}`);
    // Every sound the browser's data holds (Ogg, not the desktop's WAV) is one the mixer reads.
    const unread = consoleLines.error.filter((l) => /Cannot load (sound|music)/.test(l));
    if (unread.length) fail('Sounds the browser build cannot play: ' + unread.slice(0, 3).join(' | '));

    if (problems.length) log('  page messages:\n    ' + problems.join('\n    '));
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  log(JSON.stringify(report));
  if (reportFile) fs.writeFileSync(reportFile, JSON.stringify(report, null, 1) + '\n');
  log('browser test: all passed');
}

main().catch((e) => {
  console.error('browser test FAILED: ' + e.message);
  process.exit(1);
});
