// Times the maze's hint in the web build, in headless Chromium as a 390 x 844 phone: opens the
// labyrinth (unlocked through the saved progress), lines the rings up with touch drags, then asks
// for hints in the maze, holding the circled control after each, and prints how long each answer
// took from the tap (the app's own clock) and over how many frames it was worked out. A
// measurement, not a test.
//
//   node tools/web/hint_times.mjs [HINTS] [BUILD_DIR]      (default 6, build/web)
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {AppPage} from '../../tests/web/app_page.mjs';
import {Browser, sleep} from '../../tests/web/chromium.mjs';

import {startServer} from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const [hintsWanted = '6', build = path.join(root, 'build/web')] = process.argv.slice(2);
const playLimit =
    JSON.parse(readFileSync(path.join(root, 'content/catalogue/labyrinth.json'), 'utf8')).playLimit;

const wrap360 = (a) => ((a % 360) + 360) % 360;

// Rings 1 to 3 dragged by these angles line up with ring 0 (the game's own rule of how a drag
// turns its neighbours, inverted).
function aligningDrags(angles) {
  const inverse = [[0, 1, 1], [-1, 2, 2], [-1, 1, 2]];
  const rel = [angles[1] - angles[0], angles[2] - angles[0], angles[3] - angles[0]];
  return inverse.map((row) => wrap360(-row.reduce((s, m, j) => s + m * rel[j], 0)));
}

function labyrinth(dump) {
  const root = AppPage.withComponent(dump, 'Labirynth');
  return {root, game: AppPage.component(root, 'Labirynth')};
}

function hints(dump) {
  return AppPage.component(AppPage.find(dump, 'GameCanvas'), 'HintController') || {};
}

async function canvasScale(app, dump) {
  const canvas = await app.page.eval(
      'JSON.parse(JSON.stringify(document.getElementById("canvas").getBoundingClientRect()))');
  return canvas.width / dump.screen.width;
}

async function touch(page, type, x, y) {
  await page.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{x, y, radiusX: 4, radiusY: 4, force: 1, id: 1}],
  });
}

async function alignRings(app) {
  for (let pass = 0; pass < 3; ++pass) {
    const dump = await app.dump();
    const {root, game} = labyrinth(dump);
    if (game.gameState === 2)
      return;
    const centre = await app.centreOf(dump, root.name + '/LabyrinthCanvas/Rings/Ring0');
    const scale = await canvasScale(app, dump);
    const drags = aligningDrags(game.ringAngles);
    for (let ring = 1; ring <= 3; ++ring) {
      let d = drags[ring - 1];
      if (d > 180)
        d -= 360;
      if (Math.abs(d) < 0.01)
        continue;
      const r = ((game.distances[ring - 1] + game.distances[ring]) / 2) * scale;
      const at = (deg) => {
        const t = (deg * Math.PI) / 180;
        return [centre.x + r * Math.cos(t), centre.y - r * Math.sin(t)];
      };
      const start = 30 * ring;
      await touch(app.page, 'touchStart', ...at(start));
      const steps = Math.max(1, Math.ceil(Math.abs(d) / 10));
      for (let s = 1; s <= steps; ++s) {
        await sleep(20);
        await touch(app.page, 'touchMove', ...at(start + (d * s) / steps));
      }
      await sleep(50);
      await touch(app.page, 'touchEnd');
      await sleep(100);
    }
  }
  await app.waitFor('the maze opens', (d) => labyrinth(d).game.gameState === 2);
}

async function waitForRest(app) {
  let last = null;
  for (let i = 0; i < 40; ++i) {
    await sleep(250);
    const d = await app.dump();
    const ball = AppPage.find(d, labyrinth(d).root.name + '/Ball');
    if (!ball || !ball.activeInHierarchy)
      return false;
    const p = ball.position;
    if (last && Math.hypot(p.x - last.x, p.y - last.y) < 0.003)
      return true;
    last = p;
  }
  return true;
}

const {server, url} = await startServer(build);
const browser = await Browser.launch();
try {
  const page = await browser.newPage();
  await page.emulatePhone({width: 390, height: 844, scale: 3});
  await page.navigate(url);
  let app = new AppPage(page);
  await app.waitUntilRunning();
  // A returning player's progress: the labyrinth open, its how-to card seen.
  const prefs = {
    format: 'tinkerbox-prefs',
    version: 1,
    ints: {playCount: playLimit, fistStartPrefs: 1, Story: 1, 'howto.Labyrinth': 1},
    texts: {},
  };
  const syncs = await app.state('t.syncs');
  await page.eval(`FS.writeFile('/prefs/prefs.json', ${JSON.stringify(JSON.stringify(prefs))});
                   Module.tinkerbox.syncToDisk(); 0`);
  while ((await app.state('t.syncs')) <= syncs)
    await sleep(50);
  await page.navigate(url);
  app = new AppPage(page);
  await app.waitUntilRunning();
  await app.waitFor('the labyrinth takes taps', (d) => AppPage.takesTaps(d, 'Labyrinth'));
  await app.tapOn('Labyrinth');
  await app.waitFor('the difficulties show', (d) => AppPage.takesTaps(d, 'Relax'));
  await app.tapOn('Relax');
  await app.waitFor('the rings show', (d) => labyrinth(d).game?.gameState === 1);
  await sleep(500);
  await alignRings(app);
  const times = [];
  for (let n = 0; n < Number(hintsWanted); ++n) {
    if (!(await waitForRest(app)))
      break;  // out: the maze is won
    const before = hints(await app.dump()).workSeconds;
    await app.tapOn('GameCanvas/Bar/Hint');
    const d = await app.waitFor(
        'the hint shows',
        (x) => hints(x).showing && !hints(x).thinking && hints(x).workSeconds !== before);
    const h = hints(d);
    times.push(h.answerSeconds * 1000);
    console.log(`maze hint ${n + 1}: shown ${(h.answerSeconds * 1000).toFixed(0)} ms after the tap, ${
        (h.workSeconds * 1000).toFixed(1)} ms of work in ${h.slices} slice(s), hold ${
        h.direction > 0 ? 'Left' : 'Right'}`);
    const angle = labyrinth(d).game.mazeAngle || 0;
    let within = wrap360(angle) % 90;
    let left = h.direction > 0 ? 90 - within : within;
    if (left < 0.5)
      left += 90;
    const control = await app.centreOf(
        d, labyrinth(d).root.name + '/LabyrinthCanvas/Controls/' + (h.direction > 0 ? 'Left' : 'Right'));
    await touch(page, 'touchStart', control.x, control.y);
    await sleep((left / labyrinth(d).game.Speed) * 1000);
    await touch(page, 'touchEnd');
  }
  if (times.length)
    console.log(`slowest of ${times.length}: ${Math.max(...times).toFixed(0)} ms`);
} finally {
  await browser.close();
  server.close();
}
