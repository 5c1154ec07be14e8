// Serves the web build on 127.0.0.1 only: the files the build's shipped.json names (made by
// pack_page.mjs), brotli or gzip where the browser takes it, GET and HEAD, and 404 for
// anything else in the build folder (its CMake files, libraries, data folder) or outside it.
// Used by `./play --web` and by the browser test.
//
//   node tools/web/serve.mjs FOLDER [PORT]     (PORT 0 or absent: any free port)
import {createHash} from 'node:crypto';
import {promises as fs} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {kListName} from './pack_page.mjs';

// The encodings this server may answer with, best first.
const kPreferred = ['br', 'gzip'];

// The encodings an Accept-Encoding header allows (q above 0), "*" standing for any.
export function acceptedEncodings(header) {
  const allowed = new Set();
  let any = false;
  const refused = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.toLowerCase().split(';');
    const token = name.trim();
    if (!token)
      continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const weight = q ? Number(q.slice(2)) : 1;
    const ok = Number.isFinite(weight) && weight > 0;
    if (token === '*')
      any = ok;
    else if (ok)
      allowed.add(token);
    else
      refused.add(token);
  }
  return kPreferred.filter((e) => allowed.has(e) || (any && !refused.has(e)));
}

// One build's files, read whole at once: a request is answered from one version even while a
// rebuild writes the next one. A file that no longer matches its hash belongs to a build still
// being made.
async function loadSnapshot(base, listText) {
  const list = JSON.parse(listText);
  const read = async (name, sha256) => {
    const data = await fs.readFile(path.join(base, name));
    if (createHash('sha256').update(data).digest('hex') !== sha256)
      throw new Error(`${name} changed after ${kListName} was written (a build under way?)`);
    return data;
  };
  const files = new Map();
  for (const f of list.files) {
    const variants = {identity: await read(f.path, f.sha256)};
    for (const [encoding, copy] of Object.entries(f.encodings || {}))
      variants[encoding] = await read(copy.path, copy.sha256);
    files.set('/' + f.path, {type: f.type, etag: f.sha256.slice(0, 32), variants});
  }
  return {listText, entry: '/' + list.entry, files};
}

// Resolves once listening; the promise gives the server and its address.
export async function startServer(root, port = 0) {
  const base = path.resolve(root);
  const listFile = path.join(base, kListName);
  const readListText = () => fs.readFile(listFile, 'utf8');
  let listText;
  try {
    listText = await readListText();
  } catch {
    throw new Error(`no ${kListName} in ${base}: build the web preset first`);
  }
  let snapshot = await loadSnapshot(base, listText);
  // A rebuild rewrites the list last: the next request after that serves the new build.
  let loading = null;
  async function current() {
    const text = await readListText().catch(() => snapshot.listText);
    if (text !== snapshot.listText) {
      loading = loading ||
          loadSnapshot(base, text)
              .then((s) => {
                snapshot = s;
              })
              .catch((e) => console.error(`serve: keeping the last build (${e.message})`))
              .finally(() => {
                loading = null;
              });
      await loading;
    }
    return snapshot;
  }

  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    const s = await current();
    // The path exactly as sent: a shipped name matches only itself, so "..", "%2e%2e",
    // "//", absolute URLs' other paths and folders all miss.
    const target = String(req.url).split('?')[0];
    const file = s.files.get(target === '/' ? s.entry : target);
    if (!file) {
      res.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('not found\n');
      return;
    }
    const encoding =
        acceptedEncodings(req.headers['accept-encoding']).find((e) => file.variants[e]) ||
        'identity';
    const body = file.variants[encoding];
    const etag = `"${file.etag}-${encoding}"`;
    const headers = {
      'Content-Type': file.type,
      'Vary': 'Accept-Encoding',
      'Cache-Control': 'no-cache',
      'ETag': etag,
      'X-Content-Type-Options': 'nosniff',
    };
    if (encoding !== 'identity')
      headers['Content-Encoding'] = encoding;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const {port: actual} = server.address();
      resolve({server, url: `http://127.0.0.1:${actual}/`});
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node tools/web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  try {
    const {url} = await startServer(root, Number(port || 0));
    console.log(`Tinkerbox is served at ${url} (this machine only; Ctrl+C stops it)`);
  } catch (e) {
    console.error(
        e.code === 'EADDRINUSE' ? `port ${port} is taken: choose another with --port N` :
                                  `cannot serve: ${e.message}`);
    process.exit(1);
  }
}
