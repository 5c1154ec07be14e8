// Times from navigation to the web app's first picture, in headless Chromium as a 390 x 844
// phone: a first visit (fresh profile, nothing cached) and a second one (served by the offline
// worker), each over several fresh browsers; prints each run and the medians.
//
//   node tools/web/visit_times.mjs [RUNS] [BUILD_DIR]      (default 5, build/web)
import {AppPage} from '../../tests/web/app_page.mjs';
import {Browser, sleep} from '../../tests/web/chromium.mjs';

import {startServer} from './serve.mjs';

const [runs = '5', build = 'build/web'] = process.argv.slice(2);
const {server, url} = await startServer(build);

async function visit(page) {
  await page.navigate(url);
  const app = new AppPage(page);
  await app.waitUntilRunning();
  return app.state('t.firstFrameMs');
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const first = [], second = [];
try {
  for (let i = 0; i < Number(runs); ++i) {
    const browser = await Browser.launch();
    try {
      const page = await browser.newPage();
      await page.emulatePhone({width: 390, height: 844, scale: 3});
      first.push(await visit(page));
      while (!(await page.eval('!!navigator.serviceWorker.controller')))
        await sleep(50);
      await page.navigate('about:blank');
      second.push(await visit(page));
      console.log(`run ${i + 1}: first visit ${first.at(-1).toFixed(0)} ms, second visit ${
          second.at(-1).toFixed(0)} ms`);
    } finally {
      await browser.close();
    }
  }
  console.log(`median of ${runs}: first visit ${median(first).toFixed(0)} ms, second visit ${
      median(second).toFixed(0)} ms`);
} finally {
  server.close();
}
