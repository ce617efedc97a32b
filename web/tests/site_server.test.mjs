// SPDX-License-Identifier: GPL-3.0-or-later
import { mkdtemp, mkdir, rm, symlink, writeFile } from 'node:fs/promises';
import { randomBytes } from 'node:crypto';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test, expect } from '@playwright/test';
import { watchPageErrors } from '../harness/page_errors.mjs';
import { startSiteServer } from '../site_server.mjs';

// The smallest valid module: the magic number and the version.
const emptyWasm = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
// Larger than any buffer on the way, as the engines' modules are.
const bigModule = Buffer.concat([emptyWasm, randomBytes(3 << 20)]);
const secret = 'not for the site';

let folder;
let site;

test.beforeAll(async () => {
  folder = await mkdtemp(path.join(tmpdir(), 'site-server-'));
  const root = path.join(folder, 'site');
  await mkdir(path.join(root, 'sub'), { recursive: true });
  await mkdir(path.join(root, 'bare'));
  const files = {
    'index.html':
      '<!doctype html><title>Racine</title><link rel="icon" href="data:,">' +
      '<script type="module" src="main.mjs"></script>',
    'main.mjs':
      "const { instance } = await WebAssembly.instantiateStreaming(fetch('empty.wasm'));\n" +
      "const { loaded } = await import('./helper.js');\n" +
      'window.ready = loaded && instance instanceof WebAssembly.Instance;\n',
    'helper.js': 'export const loaded = true;\n',
    'empty.wasm': emptyWasm,
    'big.wasm': bigModule,
    'app.webmanifest': '{"name": "Essai"}',
    'style.css': 'body { margin: 0; }',
    'data.json': '{}',
    'icon.svg': '<svg xmlns="http://www.w3.org/2000/svg"/>',
    'notes.TXT': 'texte',
    'blob.bin': 'x',
    'sub/index.html': '<!doctype html><title>Sous-dossier</title>',
    'bare/file.txt': 'x',
  };
  for (const [name, content] of Object.entries(files)) {
    await writeFile(path.join(root, name), content);
  }
  await writeFile(path.join(folder, 'outside.txt'), secret);
  await symlink('../outside.txt', path.join(root, 'link_out'));
  await symlink('style.css', path.join(root, 'link_in.css'));
  site = await startSiteServer({ root, port: 0 });
});

test.afterAll(async () => {
  await site?.close();
  await rm(folder, { recursive: true, force: true });
});

// A request exactly as written, which no client library would normalise first.
function fetchRaw(target, method = 'GET') {
  const { hostname, port } = new URL(site.url);
  return new Promise((resolve, reject) => {
    const outgoing = request({ hostname, port, path: target, method }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }),
      );
    });
    outgoing.on('error', reject);
    outgoing.end();
  });
}

function expectIsolated(headers) {
  expect(headers['cross-origin-opener-policy']).toBe('same-origin');
  expect(headers['cross-origin-embedder-policy']).toBe('require-corp');
}

test.describe('content types', () => {
  const cases = [
    ['/index.html', 'text/html; charset=utf-8'],
    ['/main.mjs', 'text/javascript; charset=utf-8'],
    ['/helper.js', 'text/javascript; charset=utf-8'],
    ['/empty.wasm', 'application/wasm'],
    ['/app.webmanifest', 'application/manifest+json'],
    ['/style.css', 'text/css; charset=utf-8'],
    ['/data.json', 'application/json'],
    ['/icon.svg', 'image/svg+xml'],
    ['/notes.TXT', 'text/plain; charset=utf-8'],
    ['/blob.bin', 'application/octet-stream'],
  ];
  for (const [target, type] of cases) {
    test(`${target} is ${type}, isolated`, async () => {
      const answer = await fetchRaw(target);
      expect(answer.status).toBe(200);
      expect(answer.headers['content-type']).toBe(type);
      expect(answer.headers['x-content-type-options']).toBe('nosniff');
      expectIsolated(answer.headers);
    });
  }

  test('a file comes whole, and HEAD gives its length without it', async () => {
    for (const [target, content] of [
      ['/empty.wasm', emptyWasm],
      ['/big.wasm', bigModule],
    ]) {
      const get = await fetchRaw(target);
      expect(get.body.equals(content), target).toBe(true);
      const head = await fetchRaw(target, 'HEAD');
      expect(head.status).toBe(200);
      expect(head.headers['content-length']).toBe(String(content.length));
      expect(head.body.length).toBe(0);
    }
  });
});

test.describe('folders', () => {
  test('the root and a folder answer with their index.html', async () => {
    expect((await fetchRaw('/')).body.toString()).toContain('<title>Racine</title>');
    expect((await fetchRaw('/sub/')).body.toString()).toContain('<title>Sous-dossier</title>');
    expect((await fetchRaw('/sub/?x=1')).status).toBe(200);
  });

  test('a folder without its slash is sent to it, with the query kept', async () => {
    for (const [target, location] of [
      ['/sub', '/sub/'],
      ['/sub?lang=fr', '/sub/?lang=fr'],
      ['//sub', '/sub/'],
    ]) {
      const answer = await fetchRaw(target);
      expect(answer.status, target).toBe(301);
      expect(answer.headers.location, target).toBe(location);
    }
  });

  test('a folder without index.html is not listed', async () => {
    const answer = await fetchRaw('/bare/');
    expect(answer.status).toBe(404);
    expect(answer.body.toString()).not.toContain('file.txt');
    expectIsolated(answer.headers);
  });

  test('a missing file is not found, and a link inside the folder is followed', async () => {
    expect((await fetchRaw('/missing.html')).status).toBe(404);
    expect((await fetchRaw('/link_in.css')).headers['content-type']).toBe('text/css; charset=utf-8');
  });
});

test.describe('nothing outside the folder', () => {
  const targets = [
    '/../outside.txt',
    '/sub/../../outside.txt',
    '/%2e%2e/outside.txt',
    '/%2E%2E/outside.txt',
    '/sub/..%2f..%2foutside.txt',
    '/..%5coutside.txt',
    '/link_out',
    '/outside.txt%00.html',
  ];
  for (const target of targets) {
    test(`${target} is refused`, async () => {
      const answer = await fetchRaw(target);
      expect([400, 403, 404]).toContain(answer.status);
      expect(answer.body.toString()).not.toContain(secret);
      expectIsolated(answer.headers);
    });
  }

  test('a malformed escape is a bad request', async () => {
    expect((await fetchRaw('/%ff')).status).toBe(400);
  });

  test('only GET and HEAD are answered', async () => {
    for (const method of ['POST', 'PUT', 'DELETE']) {
      const answer = await fetchRaw('/index.html', method);
      expect(answer.status, method).toBe(405);
      expect(answer.headers.allow).toBe('GET, HEAD');
    }
  });
});

test('a page it serves is cross-origin isolated and loads modules and WebAssembly', async ({ page }) => {
  const { errors } = watchPageErrors(page.context());
  await page.goto(site.url);
  await expect.poll(() => page.evaluate(() => window.ready)).toBe(true);
  expect(await page.evaluate(() => crossOriginIsolated && typeof SharedArrayBuffer === 'function')).toBe(true);
  expect(errors).toEqual([]);
});

test('a port already taken is an error, not a second server', async () => {
  const { port } = new URL(site.url);
  await expect(startSiteServer({ root: folder, port: Number(port) })).rejects.toMatchObject({
    code: 'EADDRINUSE',
  });
});
