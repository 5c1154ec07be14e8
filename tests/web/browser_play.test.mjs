// The web build in Debian's headless Chromium as a phone: a fresh install played from the menu
// to a recorded win with touch events, then the page's duties (audio on the first gesture, the
// back button, a hidden page, the layout) and the progress kept across a reload and a restart.
//
//   node --test tests/web/           (after `cmake --build --preset web`; TB_WEB_BUILD=DIR to
//                                     test another build, TB_WEB_SCREENSHOTS=DIR to keep shots)
import assert from 'node:assert/strict';
import {existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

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

test('the web build on a phone', async (t) => {
  assert.ok(
      existsSync(path.join(build, 'tinkerbox.html')),
      `no web build in ${build}: run cmake --preset web && cmake --build --preset web`);
  const {server, url} = await startServer(build);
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

  await step('a lock pick played to a win through touch is saved to IndexedDB', async () => {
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

  await step('the canvas fills a portrait phone and centres a column in landscape', async () => {
    const rect = () => app.page.eval(
        'JSON.parse(JSON.stringify(document.getElementById("canvas").getBoundingClientRect()))');
    let r = await rect();
    assert.deepEqual([r.left, r.top, r.width, r.height], [0, 0, 390, 844]);
    await app.page.emulatePhone({width: 844, height: 390, scale: 3});
    await sleep(300);
    r = await rect();
    assert.equal(r.height, 390);
    assert.ok(r.width <= 390 * 0.75 + 1, `landscape column ${r.width} wide`);
    assert.ok(Math.abs(r.left + r.width / 2 - 422) <= 1, 'the column is centred');
    await app.waitFor('the app draws at the new size', (d) => d.screen.width < d.screen.height);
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

  await step('a reload keeps the progress', async () => {
    await app.page.reload();
    await app.waitUntilRunning();
    const d = await app.dump();
    assert.equal(d.prefs.ints.playCount, 1, JSON.stringify(d.prefs));
    assert.equal(savedCounts(d, 'LockPick')?.relaxCount, 1);
    assert.ok(!AppPage.shown(d, 'StoryIntroStart'), 'the intro is shown once only');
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
