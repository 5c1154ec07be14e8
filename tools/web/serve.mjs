// Serves the web build on 127.0.0.1 only: static files from one folder, GET and HEAD, nothing
// outside that folder. Used by `./play --web` and by the browser test.
//
//   node tools/web/serve.mjs FOLDER [PORT]     (PORT 0 or absent: any free port)
import {createReadStream, promises as fs} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Resolves once listening; the promise gives the server and its address.
export function startServer(root, port = 0, entry = 'tinkerbox.html') {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (pathname === '/')
      pathname = '/' + entry;
    const file = path.resolve(base, '.' + pathname);
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const stat = await fs.stat(file);
      if (!stat.isFile())
        throw new Error('not a file');
      res.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      if (req.method === 'HEAD')
        res.end();
      else
        createReadStream(file).pipe(res);
    } catch {
      res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    }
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
