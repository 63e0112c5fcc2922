// Serves the browser build's site on this machine only: node tools/web-serve.mjs [FOLDER] [PORT]
// (FOLDER defaults to build/web/site, which `make web` fills). Only the files in that folder are
// served, each as its precompressed twin (.br, else .gz) where the browser takes that encoding;
// anything else is refused. The browser test starts the same server on a free port
// (serve(folder, 0)).
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { join, resolve, extname } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

function sizeOf(file) {
  try {
    const s = statSync(file);
    return s.isFile() ? s.size : -1;
  } catch {
    return -1;
  }
}

// The encodings the request accepts (q=0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name.toLowerCase());
  }
  return names;
}

export function serve(folder = 'build/web/site', port = 8080) {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname).slice(1);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name === '') name = 'stickbox.html';
    // A plain file name of the site, of a kind it serves: no folders, no twins asked for by name.
    const type = /^[\w.-]+$/.test(name) && !name.startsWith('.') ? types[extname(name)] : undefined;
    const size = type ? sizeOf(join(root, name)) : -1;
    if (size < 0) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    let file = join(root, name), length = size;
    const takes = accepted(req.headers['accept-encoding']);
    for (const [encoding, suffix] of encodings) {
      const twin = sizeOf(file + suffix);
      if (takes.has(encoding) && twin >= 0) {
        file += suffix;
        length = twin;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    headers['Content-Length'] = length;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await serve(process.argv[2] || 'build/web/site', Number(process.argv[3] || 8080));
  console.log(`Stickbox: http://127.0.0.1:${server.address().port}/stickbox.html (Ctrl+C stops)`);
}
