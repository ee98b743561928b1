// The site's static file server, on the loopback address only: `make web` serves the build with it, and the
// browser tests and the audit start and stop it themselves (stopping it is how the offline test takes the
// network away). Only files inside the site folder are served, symbolic links included.
//
// The build writes a brotli (.br) and a gzip (.gz) copy beside each file that compresses; the server sends
// brotli to a browser that takes it, else gzip, else the file itself, with `Vary: Accept-Encoding`. Every
// answer says `Cache-Control: no-cache` with an ETag: the file names carry no version, so the browser asks
// again each time and gets a short 304 while nothing changed. The long-lived copy is the service worker's
// cache, versioned by a hash of the build; its install asks past the HTTP cache anyway.
//
//   node tests/e2e/static-server.mjs DIR [--port N]   serves DIR until Ctrl-C (port 8080 by default)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
};

// The encodings the build writes, in the order the server prefers them, with the suffix of their copy.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// The codings a request's Accept-Encoding allows (a q of 0 refuses one; `*` allows the rest).
export function acceptedEncodings(header) {
  const allowed = new Set();
  const refused = new Set();
  let star = false;
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const ok = !q || Number(q.slice(2)) > 0;
    if (name === '*') star = ok;
    else (ok ? allowed : refused).add(name);
  }
  return kEncodings.map(([name]) => name).filter((name) => allowed.has(name) || (star && !refused.has(name)));
}

export class StaticServer {
  constructor(root) {
    this.root = fs.realpathSync(path.resolve(root));
    this.server = null;
    this.port = 0;
    this.requests = [];  // what was asked for, in order: { path, encoding, bytes, status }
  }

  get url() { return `http://127.0.0.1:${this.port}/`; }

  async start() {
    this.server = http.createServer((req, res) => this.handle(req, res));
    // A restarted server keeps its port, so that the page's origin (and its storage) stays the same.
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(this.port, '127.0.0.1', resolve);
    });
    this.port = this.server.address().port;
  }

  async stop() {
    if (!this.server) return;
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
    this.server = null;
  }

  // The real path of a file inside the site, or null (outside it, missing, not a plain file).
  inside(file) {
    try {
      const real = fs.realpathSync(file);
      if (!real.startsWith(this.root + path.sep)) return null;
      const stat = fs.statSync(real);
      return stat.isFile() ? { file: real, stat } : null;
    } catch {
      return null;
    }
  }

  handle(req, res) {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const logged = { path: pathname, encoding: 'identity', bytes: 0, status: 200 };
    this.requests.push(logged);
    const answer = (status, headers, body) => {
      logged.status = status;
      res.writeHead(status, headers).end(body);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return answer(405);
    if (pathname.endsWith('/')) pathname += 'index.html';
    if (pathname.includes('\0')) return answer(400);
    const wanted = path.resolve(this.root, '.' + pathname);
    if (!wanted.startsWith(this.root + path.sep)) return answer(403);
    const plain = this.inside(wanted);
    if (!plain) return answer(404, { 'Content-Type': 'text/plain' }, 'not found');

    const type = kTypes[path.extname(plain.file)] || 'application/octet-stream';
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff' };
    let sent = plain, encoding = 'identity';
    const copies = kEncodings.filter(([, suffix]) => this.inside(plain.file + suffix));
    if (copies.length) {
      headers['Vary'] = 'Accept-Encoding';
      const accepted = acceptedEncodings(req.headers['accept-encoding']);
      const pick = copies.find(([name]) => accepted.includes(name));
      if (pick) {
        const copy = this.inside(plain.file + pick[1]);
        // A copy older than its file is from an earlier build: the file itself is right.
        if (copy && copy.stat.mtimeMs >= plain.stat.mtimeMs) {
          sent = copy;
          encoding = pick[0];
          headers['Content-Encoding'] = encoding;
        }
      }
    }
    const etag = `"${plain.stat.size.toString(36)}-${Math.floor(plain.stat.mtimeMs).toString(36)}-${encoding}"`;
    headers['ETag'] = etag;
    logged.encoding = encoding;
    const matches = String(req.headers['if-none-match'] || '').split(',').some((t) => t.trim() === etag);
    if (matches) return answer(304, headers);
    headers['Content-Length'] = sent.stat.size;
    if (req.method === 'HEAD') return answer(200, headers);
    logged.bytes = sent.stat.size;
    res.writeHead(200, headers);
    fs.createReadStream(sent.file).pipe(res);
  }
}

// Run as a program: serve a folder until interrupted.
if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
  const dir = args.find((a, i) => !a.startsWith('--') && (portAt < 0 || i !== portAt + 1));
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node tests/e2e/static-server.mjs DIR [--port N]');
    process.exit(2);
  }
  const server = new StaticServer(dir);
  server.port = port;
  server.start().then(() => {
    console.log(`web-serve: the game is at ${server.url} (Ctrl-C stops)`);
  }, (e) => {
    console.error(`web-serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  });
  const quit = () => server.stop().then(() => process.exit(0));
  process.on('SIGINT', quit);
  process.on('SIGTERM', quit);
}
