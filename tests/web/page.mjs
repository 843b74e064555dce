// Plays the web page in headless Chromium (Debian's, driven by playwright-core) and checks it:
//   node tests/web/page.mjs URL OUT_DIR
// 1. desktop layout (1280x720, mouse): splash, main menu, level selection, the first mission;
//    the driving bundle's level selection, its first level, and that level again to Game Over. Screenshots go to OUT_DIR for
//    the image diff against the native references.
// 2. a phone (844x390 at device pixel ratio 2, touch only): the same path by taps, and level 1
//    on the accelerator pedal to Game Over.
// 3. the data folder survives closing and reopening the browser.
// Each step prints one line; any failure ends the run with exit code 1.
// Environment: PLAYWRIGHT_DIR (the node_modules holding playwright-core), CHROMIUM.
import { createRequire } from 'module';
import fs from 'fs';
import os from 'os';
import path from 'path';

const require = createRequire(path.join(process.env.PLAYWRIGHT_DIR || '.', 'x.js'));
const { chromium } = require('playwright-core');
const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node tests/web/page.mjs URL OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-chromium-'));

let failures = 0;
const step = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAILED'} ${what}`);
  if (!ok) failures++;
  return ok;
};

async function open(options) {
  return chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, headless: true, ...options,
  });
}

// Watches the page's console for errors the game reports.
function watch(page, log) {
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
}

async function sceneIs(page, name, seconds) {
  try {
    await page.waitForFunction((n) => window.Module && Module.vantrelScene === n, name, { timeout: seconds * 1000 });
    return true;
  } catch {
    return false;
  }
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(out, name) });
}

// Positions on a 1280x720 picture, on the page: wider screens keep the 16:9 middle at full
// height (the menus are anchored to the centre).
// A point of the 1280x720 layout on the page's canvas. A negative x counts from the right
// edge, for what the game anchors there (the shop's Select button) on a wider screen.
function at(page, x, y) {
  const v = page.viewportSize();
  const scale = Math.min(v.width / 1280, v.height / 720);
  const px = x < 0 ? v.width + x * scale : (v.width - 1280 * scale) / 2 + x * scale;
  return [px, (v.height - 720 * scale) / 2 + y * scale];
}

async function press(page, touch, x, y) {
  const [px, py] = at(page, x, y);
  if (touch) {
    // A finger held for a few frames, as a person taps (the game reads touches per frame).
    const cdp = page.vantrelCdp || (page.vantrelCdp = await page.context().newCDPSession(page));
    const points = [{ x: px, y: py, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await page.waitForTimeout(120);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await page.mouse.move(px, py);
    await page.mouse.down();
    await page.waitForTimeout(120);
    await page.mouse.up();
  }
}

async function playThrough(page, touch, tag) {
  await page.goto(url + (touch ? '?touch=1' : '?touch=0'));
  // The start screen: the bundle is picked by a tap, which also lets the sound start.
  const missions = page.locator('#start button[data-bundle="missions"]');
  await (touch ? missions.tap() : missions.click());
  if (!step(await sceneIs(page, 'Splash', 60), `${tag}: the page loads and shows the splash`)) return;
  await shot(page, `${tag}-splash.png`);
  if (!step(await sceneIs(page, 'Main Menu', 20), `${tag}: the main menu follows the splash`)) return;
  await page.waitForTimeout(700);
  await shot(page, `${tag}-main-menu.png`);
  await press(page, touch, 640, 495); // Play
  if (!step(await sceneIs(page, 'Level Selection', 15), `${tag}: Play opens the level selection`)) return;
  await page.waitForTimeout(800);
  await shot(page, `${tag}-level-selection.png`);
  await press(page, touch, 230, 260); // level 1 (the first tile of the top row)
  if (!step(await sceneIs(page, 'GamePlay', 30), `${tag}: level 1 starts the first mission`)) return;
  await page.waitForTimeout(3000);
  await shot(page, `${tag}-mission.png`);
}

// The data folder's files and their contents, as the page's file system has them.
async function dataFiles(page) {
  return page.evaluate(() => {
    const files = {};
    const walk = (dir) => {
      for (const name of Module.FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const p = dir + '/' + name;
        if (Module.FS.isDir(Module.FS.stat(p).mode)) walk(p);
        else files[p] = Module.FS.readFile(p, { encoding: 'utf8' });
      }
    };
    walk('/data');
    return files;
  });
}

async function driveThrough(page, touch, tag) {
  await page.goto(url + '?bundle=driving' + (touch ? '&touch=1' : '&touch=0'));
  if (!step(await sceneIs(page, 'Main Menu', 60), `${tag}: the driving bundle opens on its main menu`)) return;
  // On the first run the settings panel greets the player; Close, then the career path.
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-driving-menu.png`);
  const path = [[640, 519, 'Main Menu'], [260, 398, 'Mode Selection'], [892, 360, 'Vehicle Selection'],
    [-150, 655, 'Level Selection']];
  // By touch too: the mode tiles answer the pointer, which the first finger drives.
  for (const [x, y, scene] of path) {
    await press(page, touch, x, y);
    if (!step(await sceneIs(page, scene, 10), `${tag}: on to ${scene}`)) {
      await shot(page, `${tag}-driving-stuck.png`);
      return;
    }
    await page.waitForTimeout(700);
  }
  if (path.length < 4) return;
  await shot(page, `${tag}-driving-levels.png`);
  await press(page, touch, 208, 245); // level 1
  if (!step(await sceneIs(page, 'Level1', 30), `${tag}: level 1 of the driving bundle starts`)) return;
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-driving-level.png`);
  if (touch) await pedalToGameOver(page, tag);
}

// By touch: a finger held on the accelerator pedal (anchored at the bottom right) until the
// level ends on "Game Over", by its clock or by the lives the walls take.
async function pedalToGameOver(page, tag) {
  const [px, py] = at(page, -115, 597);
  const cdp = page.vantrelCdp || (page.vantrelCdp = await page.context().newCDPSession(page));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py, id: 1 }] });
  const t0 = Date.now();
  const over = await sceneIs(page, 'Game Over', 200);
  console.log(`  (Game Over after ${((Date.now() - t0) / 1000).toFixed(0)} s)`);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  if (!step(over, `${tag}: level 1, a finger on the accelerator, ends in Game Over`)) return;
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-game-over.png`);
}

// Driving level 1 by keyboard, the accelerator held, until the level ends on "Game Over" (its
// 148 s run out, if the road has not ended it first). The free drive tile would be quicker,
// but it does not answer the pointer at 1280x720, natively either (its collider misses the tile).
async function driveToGameOver(page, tag) {
  await page.goto(url + '?bundle=driving&touch=0');
  if (!step(await sceneIs(page, 'Main Menu', 60), `${tag}: the driving bundle opens again`)) return;
  await page.waitForTimeout(1500);
  for (const [x, y, scene] of [[640, 519, 'Main Menu'], [260, 398, 'Mode Selection'],
    [892, 360, 'Vehicle Selection'], [1130, 655, 'Level Selection'], [208, 245, 'Level1']]) {
    await press(page, false, x, y);
    if (!step(await sceneIs(page, scene, 40), `${tag}: on to ${scene}`)) {
      await shot(page, `${tag}-free-drive-stuck.png`);
      console.log('  the page shows ' + await page.evaluate(() => Module.vantrelScene));
      return;
    }
    await page.waitForTimeout(700);
  }
  await page.locator('#canvas').focus();
  await page.keyboard.down('w');
  const t0 = Date.now();
  const over = await sceneIs(page, 'Game Over', 200);
  console.log(`  (Game Over after ${((Date.now() - t0) / 1000).toFixed(0)} s)`);
  await page.keyboard.up('w');
  if (!step(over, `${tag}: level 1, accelerator held, ends in Game Over`)) return;
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-game-over.png`);
}

async function run() {
  const log = [];
  // 1. The desktop layout, by mouse; its pictures are compared with the native references.
  let ctx = await open({ viewport: { width: 1280, height: 720 } });
  let page = ctx.pages()[0] || await ctx.newPage();
  watch(page, log);
  await playThrough(page, false, 'desktop');
  await driveThrough(page, false, 'desktop');
  await driveToGameOver(page, 'desktop');
  step(await page.evaluate(() => (Module.vantrelGlErrors || 0) === 0), 'desktop: no OpenGL errors');
  // 3. What the game stored (the settings panel seen, the vehicle) is in IndexedDB once the
  // page has synced; it must be there again after the browser is closed and reopened.
  await page.waitForFunction(() => (Module.persisted || 0) > 0, null, { timeout: 10000 }).catch(() => {});
  const before = await dataFiles(page);
  await ctx.close();
  ctx = await open({ viewport: { width: 1280, height: 720 } });
  page = ctx.pages()[0] || await ctx.newPage();
  watch(page, log);
  await page.goto(url + '?touch=0');
  await page.waitForFunction(() => window.vantrelState === 'ready', null, { timeout: 60000 });
  const after = await dataFiles(page);
  const names = Object.keys(before);
  step(names.length > 0 && names.every((n) => after[n] === before[n]),
    `saves: ${names.length} file(s) of /data survive closing the browser (${names.join(', ')})`);
  await ctx.close();

  // 2. A phone held in landscape: touch only, the phone build's controls.
  ctx = await open({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page = ctx.pages()[0] || await ctx.newPage();
  watch(page, log);
  await playThrough(page, true, 'phone');
  await driveThrough(page, true, 'phone');
  step(await page.evaluate(() => (Module.vantrelGlErrors || 0) === 0), 'phone: no OpenGL errors');
  await ctx.close();
  step(!log.some((l) => /pageerror|Aborted|OpenGL error/.test(l)), 'no page errors, aborts or OpenGL errors logged');
  fs.writeFileSync(path.join(out, 'console.log'), log.join('\n') + '\n');
}

const started = Date.now();
try {
  await run();
} catch (e) {
  step(false, 'the browser run: ' + (e && e.message || e));
}
console.log(`web page: ${failures ? failures + ' failed' : 'all passed'} in ${((Date.now() - started) / 1000).toFixed(0)} s`);
fs.rmSync(profile, { recursive: true, force: true });
process.exit(failures ? 1 : 0);
