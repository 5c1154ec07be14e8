// Screenshots of the web build in headless Chromium at common phone and tablet sizes: the menu
// of a fresh install and a game, for looking at the layout by eye.
//
//   node tools/web/screenshots.mjs OUT_DIR [BUILD_DIR]       (default build/web)
import {mkdirSync, writeFileSync} from 'node:fs';
import path from 'node:path';

import {AppPage} from '../../tests/web/app_page.mjs';
import {Browser, sleep} from '../../tests/web/chromium.mjs';

import {startServer} from './serve.mjs';

const kSizes = [
  {width: 360, height: 640, scale: 2},
  {width: 390, height: 844, scale: 3},
  {width: 412, height: 915, scale: 2.625},
  {width: 768, height: 1024, scale: 2},
];

const [out, build = 'build/web'] = process.argv.slice(2);
if (!out) {
  console.error('usage: node tools/web/screenshots.mjs OUT_DIR [BUILD_DIR]');
  process.exit(2);
}
mkdirSync(out, {recursive: true});
const {server, url} = await startServer(build);
const browser = await Browser.launch();
try {
  for (const size of kSizes) {
    const page = await browser.newPage();
    await page.emulatePhone(size);
    await page.navigate(url);
    const app = new AppPage(page);
    await app.waitUntilRunning();
    await sleep(500);
    const name = `${size.width}x${size.height}`;
    // The intro greets the first run only (the tabs share one profile).
    if (AppPage.shown(await app.dump(), 'StoryIntroStart')) {
      await app.tapOn('StoryIntroStart');
      await app.waitFor('the menu shows', (d) => !AppPage.shown(d, 'StoryIntroStart'));
    }
    await sleep(400);
    writeFileSync(path.join(out, `${name}_menu.png`), await page.screenshot());
    await app.tapOn('LockPick');
    await app.waitFor('the difficulty choice shows', (d) => AppPage.shown(d, 'Hard'));
    await app.tapOn('Hard');
    await sleep(600);
    if (AppPage.shown(await app.dump(), 'HowToCard'))
      await app.putCardAway();
    await sleep(600);
    writeFileSync(path.join(out, `${name}_game.png`), await page.screenshot());
    await page.send('Target.closeTarget', {targetId: page.targetId}).catch(() => {});
    console.log(`${name}: ${out}/${name}_menu.png, ${name}_game.png`);
  }
} finally {
  await browser.close();
  server.close();
}
