// SPDX-License-Identifier: GPL-3.0-or-later
import { chmod, mkdtemp, mkdir, rm, symlink, writeFile } from 'node:fs/promises';
import { execFileSync, spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { readdirSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test, expect } from '@playwright/test';
import { watchPageErrors } from '../harness/page_errors.mjs';
import { contentSecurityPolicy, startSiteServer } from '../site_server.mjs';

const serveScript = fileURLToPath(new URL('../serve.mjs', import.meta.url));

// The smallest valid module: the magic number and the version.
const emptyWasm = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
// Larger than any buffer on the way, as the engines' modules are.
const bigModule = Buffer.concat([emptyWasm, randomBytes(3 << 20)]);
const secret = 'not for the site';

let folder;
let root;
let site;

test.beforeAll(async () => {
  folder = await mkdtemp(path.join(tmpdir(), 'site-server-'));
  root = path.join(folder, 'site');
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
    '.hidden': secret,
    'locked.txt': secret,
  };
  for (const [name, content] of Object.entries(files)) {
    await writeFile(path.join(root, name), content);
  }
  await writeFile(path.join(folder, 'outside.txt'), secret);
  await symlink('../outside.txt', path.join(root, 'link_out'));
  await symlink('style.css', path.join(root, 'link_in.css'));
  await chmod(path.join(root, 'locked.txt'), 0o000);
  execFileSync('mkfifo', [path.join(root, 'pipe.txt')]);
  site = await startSiteServer({ root, port: 0 });
});

test.afterAll(async () => {
  await site?.close();
  await rm(folder, { recursive: true, force: true });
});

// A request exactly as written, which no client library would normalise first.
function fetchRaw(target, method = 'GET', headers = {}, url = site.url) {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const outgoing = request({ hostname, port, path: target, method, headers }, (response) => {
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

// Bytes exactly as written, on a connection of their own, and all that comes back until the
// server closes it.
function exchangeRaw(bytes) {
  const { hostname, port } = new URL(site.url);
  return new Promise((resolve, reject) => {
    const socket = connect({ host: hostname, port }, () => socket.end(bytes));
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('close', () => resolve(Buffer.concat(chunks).toString('latin1')));
  });
}

function headersOfRaw(answer) {
  const [head] = answer.split('\r\n\r\n');
  const [statusLine, ...lines] = head.split('\r\n');
  const headers = {};
  for (const line of lines) {
    const colon = line.indexOf(':');
    headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
  }
  return { status: Number(statusLine.split(' ')[1]), headers };
}

function expectIsolated(headers) {
  expect(headers['cross-origin-opener-policy']).toBe('same-origin');
  expect(headers['cross-origin-embedder-policy']).toBe('require-corp');
  expect(headers['content-security-policy']).toBe(contentSecurityPolicy);
  expect(headers['x-content-type-options']).toBe('nosniff');
}

// The descriptors this process has open: the test's and the server's, which runs in it.
function openDescriptors() {
  return readdirSync('/proc/self/fd').length;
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

test.describe('every answer carries the site headers', () => {
  test('files, folders, redirects and refusals', async () => {
    for (const target of ['/index.html', '/', '/sub', '/missing', '/%ff', '/link_out']) {
      expectIsolated((await fetchRaw(target)).headers);
    }
    expectIsolated((await fetchRaw('/index.html', 'POST')).headers);
  });

  test("Node's own refusals of what it cannot parse: 400 and 431", async () => {
    for (const [bytes, status] of [
      ['NONSENSE\r\n\r\n', 400],
      ['GET / HTTP/1.1\r\nHost: x\r\nBad Header\r\n\r\n', 400],
      [`GET / HTTP/1.1\r\nHost: x\r\nX-Big: ${'a'.repeat(20_000)}\r\n\r\n`, 431],
    ]) {
      const answer = headersOfRaw(await exchangeRaw(bytes));
      expect(answer.status, bytes.slice(0, 30)).toBe(status);
      expectIsolated(answer.headers);
    }
  });
});

test.describe('what is not a readable file of the site', () => {
  test('a hidden file, a pipe and a file outside by a link are not served', async () => {
    for (const target of ['/.hidden', '/pipe.txt', '/link_out']) {
      for (const method of ['GET', 'HEAD']) {
        const answer = await fetchRaw(target, method);
        expect([403, 404], `${method} ${target}`).toContain(answer.status);
        expect(answer.body.toString()).not.toContain(secret);
      }
    }
  });

  test('a file the server cannot read is refused, to HEAD as to GET', async () => {
    // As root every file is readable: the server is then run as nobody, who cannot read it.
    const asRoot = process.getuid?.() === 0;
    if (asRoot) {
      await chmod(folder, 0o755);
      await chmod(root, 0o755);
    }
    const server = spawn(process.execPath, [serveScript, '--root', root, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
      ...(asRoot ? { uid: 65534, gid: 65534 } : {}),
    });
    try {
      const url = await new Promise((resolve, reject) => {
        let out = '';
        server.stdout.on('data', (chunk) => {
          out += chunk;
          const match = out.match(/at (http:\S+)/);
          if (match) resolve(match[1]);
        });
        server.once('exit', (code) => reject(new Error(`serve.mjs exited with ${code}`)));
      });
      expect((await fetchRaw('/style.css', 'GET', {}, url)).status).toBe(200);
      for (const method of ['GET', 'HEAD']) {
        const answer = await fetchRaw('/locked.txt', method, {}, url);
        expect(answer.status, method).toBe(403);
        expect(answer.body.toString()).not.toContain(secret);
        expectIsolated(answer.headers);
      }
    } finally {
      server.kill();
    }
  });
});

test.describe('HEAD and revalidation', () => {
  test('HEAD answers with the headers of GET, without the body', async () => {
    for (const target of ['/index.html', '/big.wasm', '/sub/', '/missing.html']) {
      const get = await fetchRaw(target);
      const head = await fetchRaw(target, 'HEAD');
      expect(head.status, target).toBe(get.status);
      for (const name of ['content-type', 'content-length', 'etag', 'last-modified']) {
        expect(head.headers[name], `${target} ${name}`).toBe(get.headers[name]);
      }
      expect(head.body.length).toBe(0);
    }
  });

  test('a file unchanged since the last visit is not sent again', async () => {
    const first = await fetchRaw('/big.wasm');
    expect(first.headers.etag).toBeTruthy();
    expect(first.headers['last-modified']).toBeTruthy();
    expect(first.headers['cache-control']).toBe('no-cache');
    for (const conditions of [
      { 'If-None-Match': first.headers.etag },
      { 'If-Modified-Since': first.headers['last-modified'] },
    ]) {
      const again = await fetchRaw('/big.wasm', 'GET', conditions);
      expect(again.status).toBe(304);
      expect(again.body.length).toBe(0);
      expectIsolated(again.headers);
    }
    const changed = await fetchRaw('/big.wasm', 'GET', { 'If-None-Match': '"another"' });
    expect(changed.status).toBe(200);
    expect(changed.body.length).toBe(bigModule.length);
  });
});

test.describe('connections that do not read', () => {
  // Requests pipelined on connections that never read what comes back: each connection may hold
  // one file at a time, is closed once it asks for too many, and leaves nothing open behind it.
  // Waits for the server's end of `count` new connections to close, whoever closes them.
  function serverEnds(server, count) {
    const ends = [];
    const onConnection = (socket) => {
      ends.push(new Promise((resolve) => socket.once('close', resolve)));
      if (ends.length === count) {
        server.off('connection', onConnection);
      }
    };
    server.on('connection', onConnection);
    return {
      all: async () => {
        await expect.poll(() => ends.length).toBe(count);
        await Promise.all(ends);
      },
    };
  }

  // A connection that writes `bytes` and never reads.
  function connectWithoutReading(url, bytes) {
    const { hostname, port } = new URL(url);
    const socket = connect({ host: hostname, port }, () => {
      socket.pause();
      socket.write(bytes);
    });
    socket.on('error', () => {});
    return socket;
  }

  test('thousands of pipelined requests leave no descriptor behind', async () => {
    const before = openDescriptors();
    let most = before;
    const onRequest = () => {
      most = Math.max(most, openDescriptors());
    };
    const connections = 20;
    const ends = serverEnds(site.server, connections);
    site.server.on('request', onRequest);
    const requests = 'GET /big.wasm HTTP/1.1\r\nHost: x\r\n\r\n'.repeat(2000);
    const clients = Array.from({ length: connections }, () => connectWithoutReading(site.url, requests));
    try {
      // The server closes each connection, as it asks for far more than it reads.
      await ends.all();
    } finally {
      site.server.off('request', onRequest);
      for (const client of clients) {
        client.destroy();
      }
    }
    // Each connection at most: its socket on both ends and one file.
    expect(most - before).toBeLessThanOrEqual(connections * 3);
    // All given back, but for a few the test process itself may open meanwhile.
    await expect.poll(openDescriptors).toBeLessThanOrEqual(before + 4);
  });

  test('a client that stops reading holds one file, and is let go once nothing moves', async () => {
    const slow = await startSiteServer({ root, port: 0, idleTimeout: 500 });
    let client;
    try {
      const before = openDescriptors();
      let serverSide;
      slow.server.once('connection', (socket) => {
        serverSide = socket;
      });
      const ends = serverEnds(slow.server, 1);
      client = connectWithoutReading(slow.url, 'GET /big.wasm HTTP/1.1\r\nHost: x\r\n\r\n'.repeat(10));
      // Stuck: the answer fills what the connection can hold.
      await expect.poll(() => serverSide?.writableNeedDrain ?? false).toBe(true);
      // The two ends of the connection and the one file being sent (of the ten asked for), and
      // a few the test process itself may open meanwhile.
      expect(openDescriptors() - before).toBeLessThanOrEqual(6);
      await ends.all();
      client.destroy();
      // All given back, but for a few the test process itself may open meanwhile.
      await expect.poll(openDescriptors).toBeLessThanOrEqual(before + 4);
    } finally {
      client?.destroy();
      await slow.close();
    }
  });
});

test.describe('the command line', () => {
  for (const port of ['0x1FAD', '1e3', '', ' 80', '-1', '65536', '8080.0', '+80']) {
    test(`--port '${port}' is refused`, async () => {
      const result = await new Promise((resolve) => {
        const child = spawn(process.execPath, [serveScript, '--root', root, `--port=${port}`], {
          stdio: ['ignore', 'pipe', 'pipe'],
        });
        let err = '';
        child.stderr.on('data', (chunk) => {
          err += chunk;
        });
        child.on('exit', (code) => resolve({ code, err }));
      });
      expect(result.code).toBe(2);
      expect(result.err).toContain('not a port');
    });
  }
});
