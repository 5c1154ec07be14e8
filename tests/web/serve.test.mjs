// The web server against the real build folder: the shipped files come compressed as the
// browser allows, with their types, and everything else there (CMake's files, the compile
// database with this machine's paths, the libraries) or outside it is 404.
//
//   node --test tests/web/serve.test.mjs      (after tools/web/build.sh; TB_WEB_BUILD=DIR)
import assert from 'node:assert/strict';
import {existsSync, readFileSync} from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

import {acceptedEncodings, startServer} from '../../tools/web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = process.env.TB_WEB_BUILD || path.join(root, 'build/web');

// The request exactly as written (no client-side normalising of the path), the body raw.
function request(url, target, {method = 'GET', headers = {}} = {}) {
  const {port} = new URL(url);
  return new Promise((resolve, reject) => {
    const req = http.request({host: '127.0.0.1', port, method, path: target, headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on(
          'end',
          () =>
              resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

function decode(encoding, body) {
  if (encoding === 'br')
    return zlib.brotliDecompressSync(body);
  if (encoding === 'gzip')
    return zlib.gunzipSync(body);
  assert.equal(encoding, undefined, `unexpected Content-Encoding ${encoding}`);
  return body;
}

let server, url;
before(async () => {
  assert.ok(
      existsSync(path.join(build, 'shipped.json')),
      `no packed web build in ${build}: run tools/web/build.sh`);
  ({server, url} = await startServer(build));
});
after(() => server && server.close());

test('the server listens on this machine only', () => {
  assert.equal(server.address().address, '127.0.0.1');
});

test('shipped files come in the best encoding the browser takes, with their type', async () => {
  const html = 'text/html; charset=utf-8', js = 'text/javascript; charset=utf-8';
  const wasm = 'application/wasm', data = 'application/octet-stream';
  const cases = [
    // [path, Accept-Encoding, expected encoding, type, file on disk]
    ['/', 'gzip, deflate, br', 'br', html, 'tinkerbox.html'],
    ['/tinkerbox.html', 'gzip', 'gzip', html, 'tinkerbox.html'],
    ['/tinkerbox.wasm', 'gzip, deflate, br, zstd', 'br', wasm, 'tinkerbox.wasm'],
    ['/tinkerbox.wasm', 'gzip', 'gzip', wasm, 'tinkerbox.wasm'],
    ['/tinkerbox.wasm', undefined, undefined, wasm, 'tinkerbox.wasm'],
    ['/tinkerbox.js', 'br;q=0, gzip;q=0.5', 'gzip', js, 'tinkerbox.js'],
    ['/tinkerbox.js', 'identity', undefined, js, 'tinkerbox.js'],
    ['/tinkerbox.data', '*', 'br', data, 'tinkerbox.data'],
    ['/tinkerbox.data', '*, br;q=0', 'gzip', data, 'tinkerbox.data'],
    ['/tinkerbox.data?v=1', 'deflate', undefined, data, 'tinkerbox.data'],
    ['/tinkerbox.webmanifest', 'br', 'br', 'application/manifest+json', 'tinkerbox.webmanifest'],
    ['/service_worker.js', 'gzip', 'gzip', js, 'service_worker.js'],
    // A PNG is compressed already: no smaller copy, so it goes as it is.
    ['/icons/tinkerbox-192.png', 'br, gzip', undefined, 'image/png', 'icons/tinkerbox-192.png'],
  ];
  for (const [target, accept, encoding, type, file] of cases) {
    const what = `${target} with Accept-Encoding ${accept}`;
    const headers = accept === undefined ? {} : {'Accept-Encoding': accept};
    const r = await request(url, target, {headers});
    assert.equal(r.status, 200, what);
    assert.equal(r.headers['content-encoding'], encoding, what);
    assert.equal(r.headers['content-type'], type, what);
    assert.equal(r.headers['vary'], 'Accept-Encoding', what);
    assert.equal(Number(r.headers['content-length']), r.body.length, what);
    assert.ok(
        decode(encoding, r.body).equals(readFileSync(path.join(build, file))),
        `${what}: the body is not ${file}`);
  }
});

test('HEAD gives the headers of GET and no body; a known version is not sent again', async () => {
  const headers = {'Accept-Encoding': 'br'};
  const get = await request(url, '/tinkerbox.wasm', {headers});
  const head = await request(url, '/tinkerbox.wasm', {method: 'HEAD', headers});
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(head.headers['content-length'], get.headers['content-length']);
  assert.equal(head.headers['content-encoding'], 'br');
  const again = await request(
      url, '/tinkerbox.wasm', {headers: {...headers, 'If-None-Match': get.headers.etag}});
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  // Another encoding is another body: its tag must differ.
  const gz = await request(url, '/tinkerbox.wasm', {headers: {'Accept-Encoding': 'gzip'}});
  assert.notEqual(gz.headers.etag, get.headers.etag);
  const post = await request(url, '/tinkerbox.html', {method: 'POST'});
  assert.equal(post.status, 405);
});

test('nothing else of the build folder, nor anything outside it, is served', async () => {
  const refused = [
    '/CMakeCache.txt',
    '/compile_commands.json',
    '/libtb_app.a',
    '/libtb_engine.a',
    '/Makefile',
    '/shipped.json',
    '/tinkerbox.wasm.br',  // the copies are bodies of their file, not files of their own
    '/data',
    '/data/',
    '/data/content',
    '/CMakeFiles/',
    '/../CMakeCache.txt',
    '/../../README.md',
    '/%2e%2e/%2e%2e/README.md',
    '/%2E%2E%2F%2E%2E%2FREADME.md',
    '/..%2f..%2fREADME.md',
    '/./tinkerbox.html/../CMakeCache.txt',
    '//etc/passwd',
    '/etc/passwd',
    `/${path.join(build, 'CMakeCache.txt')}`,
    `${path.join(build, 'CMakeCache.txt')}`,
    '/tinkerbox.html/',
    '/tinkerbox.html%00.a',
  ];
  for (const target of refused) {
    const r = await request(url, target, {headers: {'Accept-Encoding': 'br, gzip'}});
    assert.equal(r.status, 404, `${target} gave ${r.status}`);
    assert.ok(!r.body.includes('CMAKE'), `${target} leaked a build file`);
  }
});

test('Accept-Encoding is read with its weights', () => {
  const cases = [
    [undefined, []],
    ['', []],
    ['gzip, deflate, br', ['br', 'gzip']],
    ['BR', ['br']],
    ['gzip;q=1.0, br;q=0', ['gzip']],
    ['br ; q=0.001', ['br']],
    ['*', ['br', 'gzip']],
    ['*;q=0, gzip', ['gzip']],
    ['identity', []],
    ['br;q=bogus', []],
  ];
  for (const [header, expected] of cases)
    assert.deepEqual(acceptedEncodings(header), expected, `Accept-Encoding: ${header}`);
});
