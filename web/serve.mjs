// Serves a folder of the web build on localhost, as the page needs it: with the types that
// streaming WebAssembly compilation and the service worker need, with validators (ETag and
// Last-Modified) so that a browser asks again cheaply, and only the page's own kinds of files:
// nothing outside the folder, and none of the build's other files (CMakeCache.txt and the like).
//   node web/serve.mjs [FOLDER] [PORT]   (default: build-web beside the sources, port 8000)
// Also used by the browser test (serveFolder).
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createGzip } from 'node:zlib';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const mimeTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Answers every request from `root`; `onRequest` (if given) sees each path asked for. With
// `gzip`, responses go compressed to browsers that accept it, as a web host sends them.
// `replaced` maps a path to the text served in place of its file (a test's new version).
export function serveFolder(root, port = 0, onRequest = null, gzip = false, replaced = {}) {
  root = resolve(root);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (onRequest) onRequest(path);
    if (replaced[path] !== undefined) {
      response.writeHead(200, { 'Content-Type': mimeTypes[extname(path)] || 'text/plain', 'Cache-Control': 'no-cache' });
      response.end(replaced[path]);
      return;
    }
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    // The page's files lie in the folder itself, never below it (CMakeFiles/ and the like).
    if (dirname(file) !== root || !mimeTypes[extname(file)] || !existsSync(file) ||
        !statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    const info = statSync(file);
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
    const headers = {
      'Content-Type': mimeTypes[extname(file)],
      'Cache-Control': 'no-cache',
      'ETag': etag,
      'Last-Modified': modified.toUTCString(),
    };
    const askedTag = request.headers['if-none-match'];
    const askedSince = Date.parse(request.headers['if-modified-since'] || '');
    if (askedTag ? askedTag.split(/\s*,\s*/).includes(etag) : askedSince >= modified.getTime()) {
      response.writeHead(304, headers).end();
      return;
    }
    const compress = gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    if (compress) headers['Content-Encoding'] = 'gzip';
    response.writeHead(200, headers);
    const stream = createReadStream(file);
    (compress ? stream.pipe(createGzip({ level: 9 })) : stream).pipe(response);
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = dirname(fileURLToPath(import.meta.url));
  const folder = resolve(process.argv[2] || join(here, '..', 'build-web'));
  const port = Number(process.argv[3] || 8000);
  if (!existsSync(join(folder, 'index.html'))) {
    console.error(`serve: ${folder} has no index.html; build it first (scripts/web.sh --build-only)`);
    process.exit(2);
  }
  serveFolder(folder, port).then(() => console.log(`http://localhost:${port}/ serves ${folder}`));
}
