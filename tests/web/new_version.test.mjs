// A new build while the installed app runs the old one: the running page learns of it, goes on
// with what it has, and its next start runs the new version whole, from a cache that holds
// nothing of the old one. Served from a copy of the build, which the test rebuilds by changing
// the page and packing it again with the build's own step.
//
//   node --test tests/web/new_version.test.mjs      (after tools/web/build.sh; TB_WEB_BUILD=DIR)
import assert from 'node:assert/strict';
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {kListName, kWorkerName, packPage} from '../../tools/web/pack_page.mjs';
import {startServer} from '../../tools/web/serve.mjs';

import {AppPage} from './app_page.mjs';
import {Browser, sleep} from './chromium.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.TB_WEB_BUILD || path.join(root, 'build/web');
const workerTemplate = path.join(root, 'engine/web/service_worker.js');

// The shipped files of `from` (and their compressed copies) into `to`; returns their names,
// the page first, as the build packs them.
function copyBuild(from, to) {
  const list = JSON.parse(readFileSync(path.join(from, kListName), 'utf8'));
  for (const file of list.files)
    for (const name of [file.path, ...Object.values(file.encodings).map((e) => e.path)]) {
      mkdirSync(path.dirname(path.join(to, name)), {recursive: true});
      copyFileSync(path.join(from, name), path.join(to, name));
    }
  copyFileSync(path.join(from, kListName), path.join(to, kListName));
  return list.files.map((f) => f.path).filter((name) => name !== kWorkerName);
}

async function until(what, check, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value)
      return value;
    assert.ok(Date.now() < end, `timed out waiting until ${what}`);
    await sleep(100);
  }
}

// Every file in the page's caches, hashed in the page: {cacheName: {path: sha256}}.
const kCachedFiles = `(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
      out[name][new URL(request.url).pathname.slice(1)] =
          Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return out;
})()`;

// The next build's page carries this; the page in use tells which it is.
const kMarker = '<meta name="build" content="next">';
const kRunsNext = '!!document.querySelector(\'meta[name="build"]\')';

test('a new build takes over at the next start, whole', async (t) => {
  const site = mkdtempSync(path.join(os.tmpdir(), 'tinkerbox-site-'));
  const names = copyBuild(build, site);
  const {server, url} = await startServer(site);
  const browser = await Browser.launch();
  t.after(async () => {
    await browser.close();
    server.close();
    rmSync(site, {recursive: true, force: true});
  });
  const page = await browser.newPage();
  await page.emulatePhone({width: 390, height: 844, scale: 3});
  await page.navigate(url);
  const app = new AppPage(page);
  await app.waitUntilRunning();
  const oldVersion = JSON.parse(readFileSync(path.join(site, kListName), 'utf8')).version;
  await until(
      'the worker serves the page',
      async () => (await app.state('t.workerVersion()')) === oldVersion);

  // The next build: another page, packed by the build's own step.
  const html = path.join(site, 'tinkerbox.html');
  writeFileSync(html, readFileSync(html, 'utf8').replace('<title>', kMarker + '<title>'));
  const next = await packPage(site, names, {worker: workerTemplate});
  assert.notEqual(next.version, oldVersion);

  // The old version starts once more (its worker answers at once) and learns of the new one.
  await page.reload();
  await app.waitUntilRunning();
  assert.equal(await page.eval(kRunsNext), false, 'this start still runs the old page');
  await until(
      'the page knows the new version is ready',
      async () => (await app.state('t.update')) === 'ready');
  assert.deepEqual(
      await page.eval('caches.keys()'), [`tinkerbox-${next.version}`], 'the old cache is gone');

  // The next start runs the new version, and its cache holds exactly the new build's files.
  await page.reload();
  await app.waitUntilRunning();
  assert.equal(await page.eval(kRunsNext), true, 'the next start runs the new page');
  assert.equal(await app.state('t.workerVersion()'), next.version);
  assert.equal(await app.state('t.update'), 'none');
  const expected = Object.fromEntries(
      next.files.filter((f) => f.path !== kWorkerName).map((f) => [f.path, f.sha256]));
  assert.deepEqual(await page.eval(kCachedFiles), {[`tinkerbox-${next.version}`]: expected});
});
