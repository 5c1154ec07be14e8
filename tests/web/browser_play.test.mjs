// The web build in Debian's headless Chromium as a phone: a fresh install played from the menu
// to a recorded win with touch events, then the page's duties (audio on the first gesture, a
// buzz on the win, the back button, a hidden page, the layout, touches that never scroll), the
// installed app (manifest, icons, offline worker), a quick second visit, and the progress kept
// across an offline reload and a restart.
//
//   node --test tests/web/           (after `cmake --build --preset web`; TB_WEB_BUILD=DIR to
//                                     test another build, TB_WEB_SCREENSHOTS=DIR to keep shots)
import assert from 'node:assert/strict';
import {existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {kListName} from '../../tools/web/pack_page.mjs';
import {startServer} from '../../tools/web/serve.mjs';

import {AppPage, savedCounts} from './app_page.mjs';
import {Browser, sleep} from './chromium.mjs';
import {winLockPick} from './lock_pick_player.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.TB_WEB_BUILD || path.join(root, 'build/web');
const shots = process.env.TB_WEB_SCREENSHOTS || null;
const phone = {
  width: 390,
  height: 844,
  scale: 3
};

async function openApp(browser, url, viewport = phone) {
  const page = await browser.newPage();
  await page.emulatePhone(viewport);
  await page.navigate(url);
  const app = new AppPage(page);
  await app.waitUntilRunning();
  return app;
}

async function shoot(app, name) {
  if (!shots)
    return;
  mkdirSync(shots, {recursive: true});
  writeFileSync(path.join(shots, name + '.png'), await app.page.screenshot());
}

// Start-up times, from navigation to the first picture. Printed as they are; asserted only
// against bounds far above them (a quiet machine draws a first visit in about 0.25 s and a second
// in about 0.15 s), because the suite also runs on loaded two-core machines where the same
// visit can take several times as long, and a check that fails there would be no check of the
// page. What makes them quick is asserted exactly instead: the files in parallel, the wasm
// streamed, a second visit served by the worker, no game's levels read before the first
// picture, and the canvas's drawing buffer made once, before the app starts.
const kFirstVisitBoundMs = 5000;
const kSecondVisitBoundMs = 2500;

// The games on the menu, each a registration of levels left until after the first picture.
const kGames =
    readdirSync(path.join(root, 'content', 'catalogue')).filter((f) => f.endsWith('.json')).length;

// What the start did before its first picture, as the page recorded it.
async function assertLeanStart(app) {
  assert.equal(
      await app.state('t.waitingAtFirstFrame'), kGames,
      'every game\'s levels are read after the first picture');
  assert.equal(
      await app.state('t.canvasResizes'), 0,
      'the canvas keeps the drawing buffer the page made for it');
}

async function firstFrameMs(app) {
  const until = Date.now() + 30000;
  for (;;) {
    const ms = await app.state('t.firstFrameMs');
    if (ms !== null)
      return ms;
    assert.ok(Date.now() < until, 'the page never marked its first frame');
    await sleep(20);
  }
}

// The page's loads as the browser timed them, by file name.
function loads(app) {
  return app.page.eval(`Object.fromEntries(performance.getEntriesByType('resource').map(
      (e) => [new URL(e.name).pathname.slice(1), {start: e.startTime, end: e.responseEnd,
                                                  worker: e.workerStart > 0}]))`);
}

// The version the worker should cache: the build's list names it.
const shipped = () => JSON.parse(readFileSync(path.join(build, kListName), 'utf8'));

test('the web build on a phone', async (t) => {
  assert.ok(
      existsSync(path.join(build, kListName)),
      `no web build in ${build}: run cmake --preset web && cmake --build --preset web`);
  let {server, url} = await startServer(build);
  const port = Number(new URL(url).port);
  const profile = mkdtempSync(path.join(os.tmpdir(), 'tinkerbox-profile-'));
  let browser = await Browser.launch({profile});
  let failed = false;
  const step = async (name, fn) => {
    await t.test(name, {skip: failed && 'an earlier step failed'}, async () => {
      try {
        await fn();
      } catch (e) {
        failed = true;
        if (app)
          e.message +=
              '\nlast lines of the page\'s console:\n' + app.page.console.slice(-15).join('\n');
        throw e;
      }
    });
  };
  t.after(async () => {
    await browser.close();
    server.close();
    rmSync(profile, {recursive: true, force: true});
  });

  let app;
  await step('a fresh install starts with nothing saved and the audio waiting', async () => {
    app = await openApp(browser, url);
    const first = await firstFrameMs(app);
    const files = await loads(app);
    t.diagnostic(`first visit: first frame ${first.toFixed(0)} ms after navigation`);
    assert.ok(first < kFirstVisitBoundMs, `first visit took ${first} ms`);
    // The wasm and the data are asked for together, before the script has even arrived.
    assert.ok(files['tinkerbox.wasm'].start < files['tinkerbox.js'].end, JSON.stringify(files));
    assert.ok(files['tinkerbox.data'].start < files['tinkerbox.js'].end, JSON.stringify(files));
    assert.ok(
        !app.page.console.some((l) => /streaming compile failed/.test(l)),
        'the wasm compiles as it streams');
    await assertLeanStart(app);
    const d = await app.dump();
    assert.equal(d.prefs.ints.playCount ?? 0, 0, 'a fresh profile has no wins');
    assert.ok(AppPage.shown(d, 'StoryIntroStart'), 'the first run shows the story intro');
    assert.equal(
        await app.state('t.audioState()'), 'suspended',
        'no sound may start before the player touches the page');
    await shoot(app, 'fresh_install');
    assert.equal(
        typeof (await app.state('t.persisted')), 'boolean', 'the page asks for persistent storage');
  });

  await step('the first real tap starts the audio (a touchstart alone does not)', async () => {
    const d = await app.dump();
    const {x, y} = await app.centreOf(d, 'StoryIntroStart');
    const point = [{x, y, radiusX: 4, radiusY: 4, force: 1, id: 1}];
    await app.page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point});
    await sleep(150);
    assert.equal(await app.state('t.audioState()'), 'suspended', 'touchstart is no gesture');
    await app.page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await app.waitFor('the intro closes', (dd) => !AppPage.shown(dd, 'StoryIntroStart'));
    for (let i = 0; i < 20 && (await app.state('t.audioState()')) !== 'running'; ++i)
      await sleep(50);
    assert.equal(await app.state('t.audioState()'), 'running', 'the tap unlocks the audio');
  });

  await step('the page installs as an app and its worker caches this version', async () => {
    const {version} = shipped();
    const until = Date.now() + 20000;
    while (!(await app.page.eval('!!navigator.serviceWorker.controller')) && Date.now() < until)
      await sleep(100);
    assert.equal(await app.state('t.workerVersion()'), version, 'the worker serves this build');
    assert.deepEqual(await app.page.eval('caches.keys()'), [`tinkerbox-${version}`]);
    const {installabilityErrors} = await app.page.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium would install it');
    const {url: manifestUrl, data, errors} = await app.page.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Tinkerbox');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.background_color, '#1B2233');
    // The installed app opens on the page that runs the game, inside its own scope.
    assert.equal(new URL(manifest.start_url, manifestUrl).href, url);
    assert.equal(new URL(manifest.scope, manifestUrl).href, url);
    const icons = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
    assert.deepEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);
    for (const icon of manifest.icons) {
      const size = await app.page.eval(`new Promise((resolve, reject) => {
          const image = new Image();
          image.onload = () => resolve(image.naturalWidth + 'x' + image.naturalHeight);
          image.onerror = () => reject(new Error('no icon ' + image.src));
          image.src = ${JSON.stringify(new URL(icon.src, manifestUrl).href)};
        })`);
      assert.equal(size, icon.sizes, icon.src);
    }
  });

  await step('a lock pick played to a win through touch is saved to IndexedDB', async () => {
    // The phone's motor, as a recorder.
    await app.page.eval(`window.buzzes = [];
        Object.defineProperty(navigator, 'vibrate', {configurable: true,
            value: (pattern) => { window.buzzes.push(pattern); return true; }})`);
    await app.tapOn('LockPick');
    await app.waitFor('the difficulty choice shows', (d) => AppPage.shown(d, 'Relax'));
    await app.tapOn('Relax');
    await app.waitFor('the lock shows', (d) => !!AppPage.withComponent(d, 'LockPickGame'));
    // A fresh install explains the game first, on a card a tap puts away.
    await app.waitFor('the how-to-play card shows', (d) => AppPage.shown(d, 'HowToCard'));
    await app.putCardAway();
    const syncsBefore = await app.state('t.syncs');
    await winLockPick(app);
    const d = await app.waitFor('the win screen shows', (dd) => AppPage.shown(dd, 'WinCanvas'));
    assert.equal(savedCounts(d, 'LockPick')?.relaxCount, 1, JSON.stringify(d.prefs));
    assert.equal(d.prefs.ints.playCount, 1);
    assert.deepEqual(await app.page.eval('window.buzzes'), [[40]], 'one short buzz for the win');
    await shoot(app, 'lock_pick_won');
    const until = Date.now() + 5000;
    while ((await app.state('t.syncs')) <= syncsBefore && Date.now() < until)
      await sleep(50);
    assert.ok((await app.state('t.syncs')) > syncsBefore, 'the win reached IndexedDB');
    assert.equal(await app.state('t.syncErrors'), 0);
    await app.waitFor('the win screen can be left', (dd) => AppPage.takesTaps(dd, 'WinContinue'));
    await app.tapOn('WinContinue');
    // The first win may explain, once, how locked games open.
    const back = await app.waitFor(
        'the menu or the locked-games notice shows',
        (dd) => AppPage.shown(dd, 'LockedOk') ||
            (AppPage.shown(dd, 'MainCanvas') && !AppPage.shown(dd, 'WinCanvas')));
    if (AppPage.shown(back, 'LockedOk')) {
      await app.waitFor('the notice can be closed', (dd) => AppPage.takesTaps(dd, 'LockedOk'));
      await app.tapOn('LockedOk');
    }
    await app.waitFor(
        'the menu is back',
        (dd) => AppPage.shown(dd, 'MainCanvas') && !AppPage.shown(dd, 'LockedCanvas') &&
            !AppPage.shown(dd, 'WinCanvas') && !AppPage.withComponent(dd, 'LockPickGame'));
  });

  await step('touches never scroll, zoom or select on the page', async () => {
    const style = await app.page.eval(`(() => {
        const s = getComputedStyle(document.body);
        return [s.touchAction, s.overscrollBehaviorY, s.userSelect, s.overflow];
      })()`);
    assert.deepEqual(style, ['none', 'none', 'none', 'hidden']);
    const before = (await app.dump()).frame;
    // A pull down from the top (pull-to-refresh), a swipe up, sideways, then a double tap,
    // along the left edge where the menu has no button.
    const drags = [[[8, 60], [8, 700]], [[8, 760], [8, 80]], [[8, 400], [380, 420]]];
    for (const [[x0, y0], [x1, y1]] of drags) {
      const at = (f) => [{x: x0 + (x1 - x0) * f, y: y0 + (y1 - y0) * f, id: 1}];
      await app.page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(0)});
      for (let i = 1; i <= 10; ++i) {
        await app.page.send(
            'Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(i / 10)});
        await sleep(16);
      }
      await app.page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    }
    await app.page.tap(8, 500);
    await sleep(80);
    await app.page.tap(8, 500);
    await sleep(400);
    const view = await app.page.eval(`[scrollX, scrollY, document.scrollingElement.scrollTop,
        visualViewport.scale, visualViewport.offsetTop, String(getSelection())]`);
    assert.deepEqual(view, [0, 0, 0, 1, 0, ''], 'the page stays put');
    const d = await app.dump();
    assert.ok(d.frame > before, 'the app went on drawing');
    assert.ok(
        AppPage.shown(d, 'MainCanvas') && !AppPage.shown(d, 'Relax'), 'the menu is still there');
  });

  await step('a second visit is served by the worker and starts quickly', async () => {
    await app.page.navigate('about:blank');
    await app.page.navigate(url);
    await app.waitUntilRunning();
    const second = await firstFrameMs(app);
    t.diagnostic(`second visit: first frame ${second.toFixed(0)} ms after navigation`);
    assert.ok(second < kSecondVisitBoundMs, `second visit took ${second} ms`);
    const files = await loads(app);
    for (const name of ['tinkerbox.js', 'tinkerbox.wasm', 'tinkerbox.data'])
      assert.ok(files[name]?.worker, `${name} came from the worker: ${JSON.stringify(files)}`);
    await assertLeanStart(app);
  });

  await step('a hidden page pauses the game and its countdown', async () => {
    await app.tapOn('LockPick');
    await app.waitFor('the difficulty choice shows', (d) => AppPage.shown(d, 'Hard'));
    await app.tapOn('Hard');
    const timerOf = (d) => {
      const o = d.objects.find((x) => x.components.some((c) => c.type === 'TimeController'));
      return AppPage.component(o, 'TimeController');
    };
    let d = await app.waitFor('the countdown runs', (dd) => timerOf(dd)?.shouldCount === true);
    await sleep(500);
    // What the browser does when the player switches away: the page becomes hidden.
    await app.page.eval(
        `Object.defineProperty(document, 'hidden', {value: true, configurable: true});
                         document.dispatchEvent(new Event('visibilitychange'))`);
    d = await app.dump();
    const [time, left] = [d.gameTime, timerOf(d).currentTime];
    await sleep(1200);
    d = await app.dump();
    assert.equal(d.gameTime, time, 'game time stands still while hidden');
    assert.equal(timerOf(d).currentTime, left, 'the countdown stands still while hidden');
    assert.notEqual(await app.state('t.audioState()'), 'closed');
    await app.page.eval(`delete document.hidden;
                         document.dispatchEvent(new Event('visibilitychange'))`);
    d = await app.waitFor('the countdown runs again', (dd) => timerOf(dd).currentTime < left);
  });

  await step('the back button goes back a screen and never leaves the page mid-game', async () => {
    assert.ok(AppPage.withComponent(await app.dump(), 'LockPickGame'), 'still in the game');
    await app.page.eval('history.back()');
    await app.waitFor(
        'the menu is back',
        (d) => AppPage.shown(d, 'MainCanvas') && !AppPage.withComponent(d, 'LockPickGame'));
    await sleep(300);
    assert.match(await app.page.eval('location.href'), /^http:\/\/127\.0\.0\.1/);
    // Escape on the menu asks the app to end: the page must go on running.
    const before = (await app.dump()).frame;
    await app.page.key('Escape', 'Escape', 27);
    await app.tapOn('LockPick');
    const d = await app.waitFor('the page still answers', (dd) => AppPage.shown(dd, 'Relax'));
    assert.ok(d.frame > before);
    await app.tapOn('DifficultyBack');
    await app.waitFor(
        'the menu is back',
        (dd) => AppPage.shown(dd, 'MainCanvas') && !AppPage.shown(dd, 'DifficultyBack'));
    // An idle menu skips its frames: far fewer app frames than animation frames.
    const idleFrom = (await app.dump()).frame;
    await sleep(1000);
    const idleFrames = (await app.dump()).frame - idleFrom;
    assert.ok(idleFrames <= 15, `${idleFrames} frames in an idle second`);
    // On the menu the back button leaves the app, as it would leave an app on a phone.
    await app.page.eval('history.back()');
    // A question asked while the page is being left fails with "navigated": ask again.
    const href = () => app.page.eval('location.href').catch((e) => {
      if (/navigated|closed/.test(e.message))
        return 'leaving';
      throw e;
    });
    const until = Date.now() + 5000;
    while (!(await href()).startsWith('about:') && Date.now() < until)
      await sleep(100);
    assert.equal(await app.page.eval('location.href'), 'about:blank', 'back on the menu leaves');
    await app.page.navigate(url);
    await app.waitUntilRunning();
  });

  await step('the canvas fills the phone in portrait and in landscape', async () => {
    const rect = () => app.page.eval(
        'JSON.parse(JSON.stringify(document.getElementById("canvas").getBoundingClientRect()))');
    let r = await rect();
    assert.deepEqual([r.left, r.top, r.width, r.height], [0, 0, 390, 844]);
    await app.page.emulatePhone({width: 844, height: 390, scale: 3});
    await sleep(300);
    r = await rect();
    assert.deepEqual([r.left, r.top, r.width, r.height], [0, 0, 844, 390]);
    await app.waitFor('the app draws at the new size', (d) => d.screen.width > d.screen.height);
    await shoot(app, 'landscape');
    await app.page.emulatePhone(phone);
    await sleep(300);
  });

  await step('safe-area insets keep the top bar reachable', async () => {
    await app.page.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 47, bottom: 34}});
    await sleep(300);
    const r = await app.page.eval(
        'JSON.parse(JSON.stringify(document.getElementById("canvas").getBoundingClientRect()))');
    assert.deepEqual([r.top, r.height], [47, 844 - 47 - 34], 'the canvas keeps out of the insets');
    let d = await app.waitFor(
        'the app draws at the new size', (dd) => dd.screen.height === Math.round((844 - 81) * 3));
    const muted = d.prefs.ints.audioPrefs ?? 0;
    const mute = await app.centreOf(d, 'Mute');
    assert.ok(mute.y > 47, 'the mute button sits below the notch');
    await app.tapOn('Mute', d);
    d = await app.waitFor(
        'the mute setting changes', (dd) => (dd.prefs.ints.audioPrefs ?? 0) !== muted);
    await shoot(app, 'safe_area');
    await app.tapOn('Mute', d);
    await app.waitFor(
        'the mute setting is back', (dd) => (dd.prefs.ints.audioPrefs ?? 0) === muted);
    await app.page.send('Emulation.setSafeAreaInsetsOverride', {insets: {}});
  });

  await step('with no network, a reload shows the menu and keeps the progress', async () => {
    // The phone offline, and the server gone as well.
    await app.page.setOffline(true);
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await app.page.reload();
    await app.waitUntilRunning();
    const d = await app.waitFor('the menu shows', (dd) => AppPage.shown(dd, 'MainCanvas'));
    assert.equal(d.prefs.ints.playCount, 1, JSON.stringify(d.prefs));
    assert.equal(savedCounts(d, 'LockPick')?.relaxCount, 1);
    assert.ok(!AppPage.shown(d, 'StoryIntroStart'), 'the intro is shown once only');
    await shoot(app, 'offline_reload');
    await app.page.setOffline(false);
    ({server} = await startServer(build, port));
  });

  await step('a browser restart keeps the progress', async () => {
    await browser.close();
    browser = await Browser.launch({profile});
    app = await openApp(browser, url);
    const d = await app.dump();
    assert.equal(d.prefs.ints.playCount, 1, JSON.stringify(d.prefs));
    assert.equal(savedCounts(d, 'LockPick')?.relaxCount, 1);
    await shoot(app, 'after_restart');
  });
});
