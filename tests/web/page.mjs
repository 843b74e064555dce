// Plays the web page in headless Chromium (Debian's, driven by playwright-core) and checks it:
//   node tests/web/page.mjs URL OUT_DIR
// 1. desktop layout (1280x720, mouse): splash, main menu, level selection, the first mission;
//    the driving bundle's level selection, its first level, and that level again to Game Over.
//    Screenshots go to OUT_DIR for the image diff against the native references.
// 2. a phone (844x390 at device pixel ratio 2, touch only, tapping where the game says it
//    draws each control: Module.vantrelProbe, app/PageProbe.h): the menus, mission 0 played to
//    its completion panel (the stick, the arm controls) and its coins, the pause panel; the
//    driving menus, the shop and its dialogs, level 1, its pause menu and Game Over. On every
//    screen the page also takes each phone shape of FIT_VIEWPORTS (16:9 to 21:9) and checks that
//    every widget and control the game shows lies inside the canvas (fit-*.png in OUT_DIR).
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

// A point of the 1280x720 layout on the page's canvas. A negative x counts from the right
// edge, for what the game anchors there (the shop's Select button) on a wider screen.
function at(page, x, y) {
  const v = page.viewportSize();
  const scale = Math.min(v.width / 1280, v.height / 720);
  const px = x < 0 ? v.width + x * scale : (v.width - 1280 * scale) / 2 + x * scale;
  return [px, (v.height - 720 * scale) / 2 + y * scale];
}

// The phone shapes every screen must fit, in CSS pixels (at the phone context's pixel ratio):
// 16:9, the 844x390 phone the run plays on, a 20:9 and a 21:9 one.
const PHONE = { width: 844, height: 390 };
const FIT_VIEWPORTS = [[640, 360], [844, 390], [915, 412], [1280, 548]];

// Asks the game (app/PageProbe.h).
function probe(page, query) {
  return page.evaluate((q) => Module.ccall('vantrel_probe', 'string', ['number', 'string'], [Module.vantrelProbe, q]), query);
}

async function screenSize(page) {
  return (await probe(page, 'screen')).split(' ').map(Number);
}

// The CSS point at a fraction (fx, fy from the bottom left) of an object's place, as the game
// draws it now; null when it is not shown.
async function where(page, path, fx = 0.5, fy = 0.5) {
  const r = await probe(page, 'where ' + path);
  if (!r) return null;
  const [x, y, w, h] = r.split(' ').map(Number);
  const [W, H] = await screenSize(page);
  const v = page.viewportSize();
  return [(x + w * fx) * v.width / W, (H - (y + h * fy)) * v.height / H];
}

async function fingers(page, type, points) {
  const cdp = page.vantrelCdp || (page.vantrelCdp = await page.context().newCDPSession(page));
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
}

// A tap on an object where the game draws it; false when it is not shown.
async function tapOn(page, path) {
  const p = await where(page, path);
  if (!p) return false;
  await fingers(page, 'touchStart', [p]);
  await page.waitForTimeout(120);
  await fingers(page, 'touchEnd', []);
  return true;
}

// Polls a condition of the page (a function of the probe) until it holds or time runs out.
async function until(page, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const got = await test();
    if (got || Date.now() > end) return got;
    await page.waitForTimeout(100);
  }
}

// The page at each phone shape: once the game has taken the new screen, every widget and
// control it shows must lie inside the canvas; a screenshot of each shape goes to OUT_DIR.
// Back at the phone's own shape afterwards.
async function fits(page, tag, screen) {
  const outside = [];
  const dpr = await page.evaluate(() => devicePixelRatio);
  const resize = async (w, h) => {
    await page.setViewportSize({ width: w, height: h });
    const want = `${Math.round(w * dpr)} ${Math.round(h * dpr)}`;
    await until(page, async () => (await probe(page, 'screen')) === want, 5);
    await page.waitForTimeout(300);
  };
  const scene = await page.evaluate(() => Module.vantrelScene);
  let checked = 0;
  for (const [w, h] of FIT_VIEWPORTS) {
    await resize(w, h);
    // A screen that moves on by itself (the splash) is checked for as long as it shows.
    if (await page.evaluate(() => Module.vantrelScene) !== scene) break;
    checked++;
    const [W, H] = await screenSize(page);
    for (const line of (await probe(page, 'layout')).split('\n').filter(Boolean)) {
      const [name, rect] = line.split('\t');
      const [x, y, rw, rh] = rect.split(' ').map(Number);
      // Wholly off the screen is a panel parked until it slides in; partly off is cut off.
      const off = x + rw <= 0 || y + rh <= 0 || x >= W || y >= H;
      if (!off && (x < -1 || y < -1 || x + rw > W + 1 || y + rh > H + 1)) outside.push(`${name} at ${w}x${h} (${rect} of ${W}x${H})`);
    }
    await shot(page, `fit-${tag}-${screen}-${w}x${h}.png`);
  }
  await resize(PHONE.width, PHONE.height);
  step(outside.length === 0 && checked > 0, `${tag}: ${screen} fits ${FIT_VIEWPORTS.slice(0, checked).map((v) => v.join('x')).join(', ')}` +
    (outside.length ? ': outside the canvas: ' + [...new Set(outside)].join('; ') : ''));
}

// A mouse click at a point of the 1280x720 layout (the desktop run).
async function press(page, x, y) {
  const [px, py] = at(page, x, y);
  await page.mouse.move(px, py);
  await page.mouse.down();
  await page.waitForTimeout(120);
  await page.mouse.up();
}

// The desktop run of the missions, by mouse.
async function playThrough(page, tag) {
  await page.goto(url + '?touch=0');
  // The start screen: the bundle is picked by a click, which also lets the sound start.
  await page.locator('#start button[data-bundle="missions"]').click();
  if (!step(await sceneIs(page, 'Splash', 60), `${tag}: the page loads and shows the splash`)) return;
  await shot(page, `${tag}-splash.png`);
  if (!step(await sceneIs(page, 'Main Menu', 20), `${tag}: the main menu follows the splash`)) return;
  await page.waitForTimeout(700);
  await shot(page, `${tag}-main-menu.png`);
  await press(page, 640, 495); // Play
  if (!step(await sceneIs(page, 'Level Selection', 15), `${tag}: Play opens the level selection`)) return;
  await page.waitForTimeout(800);
  await shot(page, `${tag}-level-selection.png`);
  await press(page, 230, 260); // level 1 (the first tile of the top row)
  if (!step(await sceneIs(page, 'GamePlay', 30), `${tag}: level 1 starts the first mission`)) return;
  await page.waitForTimeout(3000);
  await shot(page, `${tag}-mission.png`);
}

// The hint line of the mission HUD.
const hint = (page) => probe(page, 'text HUD/Hint/Text');
async function hintMatches(page, re, seconds) {
  return until(page, async () => re.test(await hint(page)), seconds);
}

// A finger put on an on-screen stick and pushed by (dx, dy) of its radius (y up), held until
// the hint matches `re` (or for `seconds`).
async function pushStick(page, path, dx, dy, re, seconds) {
  const c = await where(page, path), edge = await where(page, path, 1, 0.5);
  if (!c) return false;
  const r = edge[0] - c[0];
  await fingers(page, 'touchStart', [c]);
  await page.waitForTimeout(100);
  await fingers(page, 'touchMove', [[c[0] + dx * r, c[1] - dy * r]]);
  const ok = await hintMatches(page, re, seconds);
  await fingers(page, 'touchEnd', []);
  return ok;
}

// The driving stick pushed in short strokes until the hint matches: the machine arrives slowly
// and stops close to where the hint changed, however slowly the browser draws.
async function strokeStick(page, path, re, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (re.test(await hint(page))) return true;
    if (!await strokeOnce(page, path, 250)) return false;
    await page.waitForTimeout(150);
  }
  return false;
}

// One short stroke of an on-screen stick, pushed to its top edge for `ms`; false when the
// stick is not drawn.
async function strokeOnce(page, path, ms) {
  const c = await where(page, path), edge = await where(page, path, 1, 0.5);
  if (!c) return false;
  await fingers(page, 'touchStart', [c]);
  await page.waitForTimeout(60);
  await fingers(page, 'touchMove', [[c[0], c[1] - (edge[0] - c[0])]]);
  await page.waitForTimeout(ms);
  await fingers(page, 'touchEnd', []);
  return true;
}

// A finger held on a control until `done` holds.
async function holdOn(page, path, done, seconds) {
  const c = await where(page, path);
  if (!c) return false;
  await fingers(page, 'touchStart', [c]);
  const ok = await until(page, done, seconds);
  await fingers(page, 'touchEnd', []);
  return ok;
}

// The arm's down control held until the hint says the soil is to be lifted out. Should the
// bucket go down beside the trench's zone (the machine stopped short of it, as a slow page
// can leave it, and the guidance line runs on from the bucket), the arm goes up again and a
// short stroke of the driving stick brings the machine on, as a player would do.
async function digAt(page) {
  const dug = async () => /lift the soil out/.test(await hint(page));
  for (let tries = 0; tries < 4; tries++) {
    if (await holdOn(page, 'Excavator Controls/Down Button', dug, 10)) return true;
    await holdOn(page, 'Excavator Controls/Up Button', async () => false, 3);
    if (!await strokeOnce(page, 'HUD/Controls/Drive', 200)) return false;
    await page.waitForTimeout(600);
  }
  return false;
}

// The phone plays the missions by touch: the menus, then mission 0 ("Dig the trench") to its
// completion panel: the walking stick to the excavator, then at each of the trench's three
// flags the driving stick there, the arm's controls to dig, lift the soil out, swing it onto
// the spoil heap and back.
async function phoneMissions(page) {
  const tag = 'phone';
  await page.goto(url + '?touch=1');
  await page.locator('#start button[data-bundle="missions"]').tap();
  if (!step(await sceneIs(page, 'Splash', 60), `${tag}: the page loads and shows the splash`)) return;
  await shot(page, `${tag}-splash.png`);
  await fits(page, tag, 'splash');
  if (!step(await sceneIs(page, 'Main Menu', 20), `${tag}: the main menu follows the splash`)) return;
  await page.waitForTimeout(700);
  await shot(page, `${tag}-main-menu.png`);
  await fits(page, tag, 'main menu');
  await tapOn(page, 'Canvas/Play');
  if (!step(await sceneIs(page, 'Level Selection', 15), `${tag}: Play opens the level selection`)) return;
  await page.waitForTimeout(800);
  await shot(page, `${tag}-level-selection.png`);
  await fits(page, tag, 'level selection');
  await tapOn(page, 'Canvas/Level0');
  if (!step(await sceneIs(page, 'GamePlay', 30), `${tag}: level 1 starts the first mission`)) return;
  if (!step(await hintMatches(page, /climb into the excavator/, 20), `${tag}: mission 0 asks to climb into the excavator`)) return;
  await shot(page, `${tag}-mission.png`);
  await fits(page, tag, 'mission HUD');
  // The pause panel, and back.
  await tapOn(page, 'HUD/Controls/Pause');
  step(await until(page, async () => (await probe(page, 'where HUD/PausePanel')) !== '', 5), `${tag}: the pause button opens the pause panel`);
  await fits(page, tag, 'pause panel');
  await tapOn(page, 'HUD/PausePanel/Resume');
  step(await until(page, async () => (await probe(page, 'where HUD/PausePanel')) === '', 5), `${tag}: Resume closes it`);
  const coins = Number(await probe(page, 'pref Coins'));
  const t0 = Date.now();
  if (!step(await pushStick(page, 'HUD/Controls/Walking/Joystick', 0, 1, /drive to flag 1/, 30),
    `${tag}: the walking stick takes the player into the excavator`)) return;
  await page.waitForTimeout(300);
  const complete = async () => (await probe(page, 'where HUD/Complete')) !== '';
  const stuck = async () => {
    console.log(`  the hint says "${await hint(page)}"`);
    await shot(page, `${tag}-mission-stuck.png`);
  };
  // Three stands along the trench: at each, the driving stick to the flag, the arm's down
  // control digs, its up control lifts the soil out, its right control swings it onto the
  // spoil heap and (but after the last) its left control swings the arm back over the trench.
  for (let i = 1; i <= 3; i++) {
    const last = i === 3;
    if (!step(await strokeStick(page, 'HUD/Controls/Drive', /: hold K\S* to dig/, 60),
      `${tag}: the driving stick drives it to the trench's flag ${i}`)) return stuck();
    if (i === 1) await fits(page, tag, 'mission HUD in the excavator');
    if (!step(await digAt(page),
      `${tag}: the arm's down control digs into the trench at flag ${i}`)) return stuck();
    if (!step(await holdOn(page, 'Excavator Controls/Up Button', async () => /onto the spoil heap/.test(await hint(page)), 30),
      `${tag}: the arm's up control lifts the soil out at flag ${i}`)) return stuck();
    if (!step(await holdOn(page, 'Excavator Controls/Right Button',
      last ? complete : async () => /swing back/.test(await hint(page)), 30),
    last ? `${tag}: the arm's right control swings the last soil onto the heap and mission 0 is complete (${((Date.now() - t0) / 1000).toFixed(0)} s)`
      : `${tag}: the arm's right control swings the soil onto the spoil heap ${i}`)) return stuck();
    if (!last && !step(await holdOn(page, 'Excavator Controls/Left Button', async () => /drive to flag|hold K/.test(await hint(page)), 30),
      `${tag}: the arm's left control swings it back over the trench`)) return stuck();
  }
  await page.waitForTimeout(1000);
  await shot(page, `${tag}-mission-complete.png`);
  const reward = await probe(page, 'text HUD/Complete/Reward');
  step(Number(await probe(page, 'pref Coins')) === coins + 100 && reward === String(coins + 100),
    `${tag}: the mission pays its 100 coins (${coins} before, the panel says ${reward})`);
  await fits(page, tag, 'completion panel');
  await tapOn(page, 'HUD/Complete/Menu');
  step(await sceneIs(page, 'Level Selection', 20) || await sceneIs(page, 'Main Menu', 5), `${tag}: the panel's Menu leaves the mission`);
}

// The phone plays the driving bundle by touch: its menus, the shop and its dialogs, level 1
// and its pause menu, then level 1 with a finger on the accelerator pedal to "Game Over".
async function phoneDriving(page) {
  const tag = 'phone';
  await page.goto(url + '?bundle=driving&touch=1');
  if (!step(await sceneIs(page, 'Main Menu', 60), `${tag}: the driving bundle opens on its main menu`)) return;
  // On the first run the settings panel greets the player.
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-driving-menu.png`);
  // The settings panel (it greets a first run; a later one opens it by its button).
  const up = async () => {
    const r = await probe(page, 'where Canvas/Setting Panel/Close');
    return r !== '' && Number(r.split(' ')[1]) > 0;
  };
  if (!await up()) await tapOn(page, 'Canvas/Buttons/Settings');
  if (step(await until(page, up, 5), `${tag}: the driving menu's settings panel shows`)) {
    await page.waitForTimeout(800);
    await fits(page, tag, 'settings panel');
    await tapOn(page, 'Canvas/Setting Panel/Close');
    step(await until(page, async () => !await up(), 5), `${tag}: Close puts it away`);
    await page.waitForTimeout(800);
  }
  await fits(page, tag, 'driving menu');
  await tapOn(page, 'Canvas/Buttons/Career');
  if (!step(await sceneIs(page, 'Mode Selection', 10), `${tag}: Career opens the mode selection`)) return;
  await page.waitForTimeout(700);
  await fits(page, tag, 'mode selection');
  await tapOn(page, 'Career');
  if (!step(await sceneIs(page, 'Vehicle Selection', 10), `${tag}: Career opens the shop`)) return;
  await page.waitForTimeout(700);
  await fits(page, tag, 'shop');
  // Its dialogs: the free cash offer, and a vehicle the cash does not buy.
  const shown = (path) => async () => (await probe(page, 'where ' + path)) !== '';
  const hidden = (path) => async () => (await probe(page, 'where ' + path)) === '';
  // Its dialogs: the free cash offer, then a locked vehicle's (to buy it, or the cash it lacks).
  const dialog = async (what, open, closers) => {
    for (const path of open) {
      await tapOn(page, path);
      await page.waitForTimeout(700);
    }
    const close = await until(page, async () => {
      for (const c of closers) if (await shown(c)()) return c;
      return null;
    }, 5);
    if (!step(close !== null, `${tag}: the shop's ${what} shows`)) return;
    await fits(page, tag, close.split('/')[0]);
    await tapOn(page, close);
    step(await until(page, hidden(close), 5), `${tag}: ${close} closes it`);
  };
  await dialog('free cash dialog', ['Free Cash'], ['Free Cash Dialog/Watch']);
  await dialog('dialog for a locked vehicle', ['Canvas/Right', 'Canvas/Select'], ['Unlock Dialog/No', 'Cash Dialog/Ok']);
  await tapOn(page, 'Canvas/Left');
  await page.waitForTimeout(700);
  await tapOn(page, 'Canvas/Select');
  if (!step(await sceneIs(page, 'Level Selection', 10), `${tag}: Select takes the sedan to the level selection`)) return;
  await page.waitForTimeout(700);
  await shot(page, `${tag}-driving-levels.png`);
  await fits(page, tag, 'driving level selection');
  await tapOn(page, 'Page 1/Level1');
  if (!step(await sceneIs(page, 'Level1', 30), `${tag}: level 1 of the driving bundle starts`)) return;
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-driving-level.png`);
  await fits(page, tag, 'driving HUD');
  await tapOn(page, 'Hud Camera/HUD/Pause');
  if (step(await until(page, shown('Hud Camera/Pause Menu/Resume'), 5), `${tag}: the pause button opens the pause menu`)) {
    await fits(page, tag, 'driving pause menu');
    await tapOn(page, 'Hud Camera/Pause Menu/Resume');
    step(await until(page, hidden('Hud Camera/Pause Menu/Resume'), 5), `${tag}: Resume closes it`);
  }
  await pedalToGameOver(page, tag);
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

// The desktop run of the driving menus into level 1, by mouse.
async function driveThrough(page, tag) {
  await page.goto(url + '?bundle=driving&touch=0');
  if (!step(await sceneIs(page, 'Main Menu', 60), `${tag}: the driving bundle opens on its main menu`)) return;
  // On the first run the settings panel greets the player; Close, then the career path.
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-driving-menu.png`);
  const path = [[640, 519, 'Main Menu'], [260, 398, 'Mode Selection'], [892, 360, 'Vehicle Selection'],
    [-150, 655, 'Level Selection']];
  for (const [x, y, scene] of path) {
    await press(page, x, y);
    if (!step(await sceneIs(page, scene, 10), `${tag}: on to ${scene}`)) {
      await shot(page, `${tag}-driving-stuck.png`);
      return;
    }
    await page.waitForTimeout(700);
  }
  if (path.length < 4) return;
  await shot(page, `${tag}-driving-levels.png`);
  await press(page, 208, 245); // level 1
  if (!step(await sceneIs(page, 'Level1', 30), `${tag}: level 1 of the driving bundle starts`)) return;
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-driving-level.png`);
}

// By touch: a finger held on the accelerator pedal (anchored at the bottom right) until the
// level ends on "Game Over", by its clock or by the lives the walls take.
async function pedalToGameOver(page, tag) {
  const pedal = await where(page, 'Hud Camera/HUD/Race');
  if (!step(pedal !== null, `${tag}: the accelerator pedal shows`)) return;
  await fingers(page, 'touchStart', [pedal]);
  const t0 = Date.now();
  const over = await fastForward(page, () => sceneIs(page, 'Game Over', 200));
  console.log(`  (Game Over after ${((Date.now() - t0) / 1000).toFixed(0)} s)`);
  await fingers(page, 'touchEnd', []);
  if (!step(over, `${tag}: level 1, a finger on the accelerator, ends in Game Over`)) return;
  await page.waitForTimeout(1500);
  await shot(page, `${tag}-game-over.png`);
  await fits(page, tag, 'Game Over');
}

// The level's clock (148 s) runs out sooner with several game frames to each painted one
// (Module.vantrelFramesPerPaint); each frame still takes the real frame step.
async function fastForward(page, wait) {
  await page.evaluate(() => { Module.vantrelFramesPerPaint = 6; });
  try {
    return await wait();
  } finally {
    await page.evaluate(() => { Module.vantrelFramesPerPaint = 1; });
  }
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
    await press(page, x, y);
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
  const over = await fastForward(page, () => sceneIs(page, 'Game Over', 200));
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
  await playThrough(page, 'desktop');
  await driveThrough(page, 'desktop');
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
  ctx = await open({ viewport: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  page = ctx.pages()[0] || await ctx.newPage();
  watch(page, log);
  await phoneMissions(page);
  await phoneDriving(page);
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
