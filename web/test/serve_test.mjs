// The project's server: validators on every file, a 304 for a file the browser holds already,
// and nothing but the page's own files of the folder (no build files, nothing below or above it).
//   node web/test/serve_test.mjs
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serveFolder } from '../serve.mjs';

const folder = mkdtempSync(join(tmpdir(), 'tarvolin-serve-'));
writeFileSync(join(folder, 'index.html'), '<p>page</p>');
writeFileSync(join(folder, 'tarvolin.js'), '// program');
writeFileSync(join(folder, 'CMakeCache.txt'), 'build settings');
writeFileSync(join(folder, 'compile_commands.json'), '[]');
mkdirSync(join(folder, 'CMakeFiles'));
writeFileSync(join(folder, 'CMakeFiles', 'inside.js'), '// not the page');

const server = await serveFolder(folder);
const base = `http://127.0.0.1:${server.address().port}`;
try {
  const first = await fetch(`${base}/tarvolin.js`);
  assert.equal(first.status, 200);
  assert.equal(await first.text(), '// program');
  const etag = first.headers.get('etag');
  const modified = first.headers.get('last-modified');
  assert.ok(etag && modified, 'validators on the answer');

  for (const asked of [{ 'If-None-Match': etag }, { 'If-Modified-Since': modified }]) {
    const again = await fetch(`${base}/tarvolin.js`, { headers: asked });
    assert.equal(again.status, 304, JSON.stringify(asked));
    assert.equal(await again.text(), '');
  }
  const stale = await fetch(`${base}/tarvolin.js`, { headers: { 'If-None-Match': '"other"' } });
  assert.equal(stale.status, 200);

  assert.equal((await fetch(`${base}/`)).status, 200);
  for (const path of ['/CMakeCache.txt', '/compile_commands.json', '/CMakeFiles/inside.js',
                      '/../etc/passwd', '/missing.js']) {
    assert.equal((await fetch(`${base}${path}`)).status, 404, path);
  }
  console.log('serve: validators, 304 and the page\'s files only');
} finally {
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
