// Lists what the web page ships and compresses it once, at build time: each named file gets a
// brotli (.br) and a gzip (.gz) copy beside it where that is smaller, and shipped.json names
// every file with its type, size, hash and copies. The server hands out what that list names
// and nothing else from the build folder.
//
//   node tools/web/pack_page.mjs BUILD_DIR [--worker TEMPLATE] FILE...
//       FILE relative to BUILD_DIR, the first one the page served at /; TEMPLATE the service
//       worker, written out as BUILD_DIR/service_worker.js with this version's files
import {createHash} from 'node:crypto';
import {promises as fs} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import zlib from 'node:zlib';

export const kListName = 'shipped.json';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);

const kEncodings = {
  br: {
    suffix: '.br',
    compress: (data) => brotli(data, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      },
    }),
  },
  gzip: {suffix: '.gz', compress: (data) => gzip(data, {level: 9})},
};

export function typeOf(name) {
  const type = kTypes[path.extname(name)];
  if (!type)
    throw new Error(`no content type known for ${name}: add its extension to kTypes`);
  return type;
}

const sha256 = (data) => createHash('sha256').update(data).digest('hex');

async function readList(dir) {
  try {
    return JSON.parse(await fs.readFile(path.join(dir, kListName), 'utf8'));
  } catch {
    return null;
  }
}

// Written beside, then renamed over: a reader sees the old file or the new one, whole.
async function writeWhole(file, data) {
  const temp = `${file}.${process.pid}.tmp`;
  await fs.writeFile(temp, data);
  await fs.rename(temp, file);
}

// A copy made by an earlier run for the same content is kept (brotli at its best takes seconds
// on the wasm); otherwise compressed again, and left out where it would not be smaller.
async function packOne(dir, name, data, before) {
  const hash = sha256(data);
  const entry = {path: name, type: typeOf(name), bytes: data.length, sha256: hash, encodings: {}};
  const old = before && before.sha256 === hash ? before.encodings || {} : {};
  const copies =
      await Promise.all(Object.entries(kEncodings).map(async ([encoding, {suffix, compress}]) => {
        const file = path.join(dir, name + suffix);
        if (old[encoding]) {
          const kept = await fs.readFile(path.join(dir, old[encoding].path)).catch(() => null);
          if (kept && sha256(kept) === old[encoding].sha256)
            return [encoding, old[encoding]];
        }
        const packed = await compress(data);
        if (packed.length >= data.length) {
          await fs.rm(file, {force: true});
          return null;
        }
        await writeWhole(file, packed);
        return [encoding, {path: name + suffix, bytes: packed.length, sha256: sha256(packed)}];
      }));
  for (const copy of copies)
    if (copy)
      entry.encodings[copy[0]] = copy[1];
  return entry;
}

// Packs `names` (relative to `dir`); with `worker` (a service worker template), also writes
// service_worker.js from it, naming this version and its files, and ships it too. Returns the
// list as written.
export const kWorkerName = 'service_worker.js';
export async function packPage(dir, names, {worker = null} = {}) {
  if (names.length === 0)
    throw new Error('nothing to pack');
  for (const name of names)
    if (path.isAbsolute(name) || path.normalize(name) !== name || name.startsWith('..') ||
        name === kWorkerName)
      throw new Error(`${name}: give files by their plain path inside the build folder`);
  const before = await readList(dir);
  const previous = new Map((before?.files || []).map((f) => [f.path, f]));
  const pack = (name, data) => packOne(dir, name, data, previous.get(name));
  const files = await Promise.all(
      names.map(async (name) => pack(name, await fs.readFile(path.join(dir, name)))));
  // One name for this set of files, whichever file changed.
  const version = sha256(files.map((f) => `${f.path}\0${f.sha256}\n`).join('')).slice(0, 16);
  if (worker) {
    const fill = {
      VERSION: version,
      ENTRY: names[0],
      FILES: JSON.stringify(files.map((f) => ({path: f.path, sha256: f.sha256}))),
    };
    const text = (await fs.readFile(worker, 'utf8')).replace(/\{\{\{ (\w+) \}\}\}/g, (all, key) => {
      if (!(key in fill))
        throw new Error(`${worker}: nothing to fill in for ${all}`);
      return fill[key];
    });
    await writeWhole(path.join(dir, kWorkerName), text);
    files.push(await pack(kWorkerName, Buffer.from(text)));
  }
  const list = {version, entry: names[0], files};
  await writeWhole(path.join(dir, kListName), JSON.stringify(list, null, 1) + '\n');
  return list;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let worker = null;
  const at = args.indexOf('--worker');
  if (at >= 0)
    worker = args.splice(at, 2)[1];
  const [dir, ...names] = args;
  if (!dir || names.length === 0 || (at >= 0 && !worker)) {
    console.error('usage: node tools/web/pack_page.mjs BUILD_DIR [--worker TEMPLATE] FILE...');
    process.exit(2);
  }
  try {
    await packPage(dir, names, {worker});
  } catch (e) {
    console.error(`pack_page: ${e.message}`);
    process.exit(1);
  }
}
