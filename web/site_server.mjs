// SPDX-License-Identifier: GPL-3.0-or-later
// Serves one folder as a static site, cross-origin isolated so that pages may share memory with
// their workers, and nothing outside that folder.
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { STATUS_CODES, createServer } from 'node:http';
import path from 'node:path';
import { pipeline } from 'node:stream/promises';

const contentTypes = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.css', 'text/css; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'],
  ['.json', 'application/json'],
  ['.webmanifest', 'application/manifest+json'],
  ['.wasm', 'application/wasm'],
  ['.svg', 'image/svg+xml'],
  ['.png', 'image/png'],
  ['.ico', 'image/x-icon'],
  ['.txt', 'text/plain; charset=utf-8'],
  ['.woff2', 'font/woff2'],
]);

// Sent with every answer, errors included: a page loaded from an error is isolated too.
const commonHeaders = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
  'X-Content-Type-Options': 'nosniff',
  // A rebuilt site shows at the next load; the pages' service workers keep them offline.
  'Cache-Control': 'no-cache',
};

function contentTypeOf(file) {
  return contentTypes.get(path.extname(file).toLowerCase()) ?? 'application/octet-stream';
}

class Refusal extends Error {
  constructor(status, headers = {}) {
    super(String(status));
    this.status = status;
    this.headers = headers;
  }
}

// The request's path as segments, refused whole if any would climb out of the folder. The raw
// target is read, not a parsed URL, so that no ".." is resolved away before it is seen.
function segmentsOf(rawPath) {
  if (!rawPath.startsWith('/')) {
    throw new Refusal(400);
  }
  let decoded;
  try {
    decoded = decodeURIComponent(rawPath);
  } catch {
    throw new Refusal(400);
  }
  if (decoded.includes('\0') || decoded.includes('\\')) {
    throw new Refusal(400);
  }
  const segments = decoded.split('/').slice(1);
  if (segments.some((segment) => segment === '..')) {
    throw new Refusal(403);
  }
  return segments.filter((segment) => segment !== '' && segment !== '.');
}

function isInside(root, file) {
  const relative = path.relative(root, file);
  return relative === '' || (!relative.startsWith('..') && !path.isAbsolute(relative));
}

// The file that answers the target: a folder answers with its index.html, never with a listing,
// and a link that leaves the folder answers with nothing.
async function fileFor(root, target) {
  const [, rawPath, query = ''] = target.match(/^([^?#]*)(\?[^#]*)?/);
  const segments = segmentsOf(rawPath);
  let file;
  try {
    file = await realpath(path.join(root, ...segments));
  } catch {
    throw new Refusal(404);
  }
  if (!isInside(root, file)) {
    throw new Refusal(403);
  }
  const info = await stat(file);
  if (info.isDirectory()) {
    const folder = segments.map(encodeURIComponent).join('/');
    if (!rawPath.endsWith('/')) {
      // Relative links in the folder's page resolve against the folder only with the slash. The
      // address is rebuilt from the segments, so that it never names another host.
      throw new Refusal(301, { Location: (folder === '' ? '/' : `/${folder}/`) + query });
    }
    return fileFor(root, folder === '' ? '/index.html' : `/${folder}/index.html`);
  }
  if (!info.isFile()) {
    throw new Refusal(404);
  }
  return { file, size: info.size };
}

function answerRefusal(response, refusal) {
  const body = `${refusal.status} ${STATUS_CODES[refusal.status]}\n`;
  response.writeHead(refusal.status, {
    ...commonHeaders,
    ...refusal.headers,
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
  });
  response.end(body);
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    throw new Refusal(405, { Allow: 'GET, HEAD' });
  }
  const { file, size } = await fileFor(root, request.url);
  response.writeHead(200, {
    ...commonHeaders,
    'Content-Type': contentTypeOf(file),
    'Content-Length': size,
  });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  await pipeline(createReadStream(file), response);
}

// Starts serving `root` on host:port (port 0 takes a free one); resolves once it listens, with
// the site's address and a close() that stops it.
export async function startSiteServer({ root, host = '127.0.0.1', port = 8080 }) {
  const realRoot = await realpath(root);
  if (!(await stat(realRoot)).isDirectory()) {
    throw new Error(`${root} is not a folder`);
  }
  const server = createServer((request, response) => {
    answer(realRoot, request, response).catch((error) => {
      try {
        if (response.headersSent) {
          response.destroy();
        } else {
          answerRefusal(response, error instanceof Refusal ? error : new Refusal(500));
        }
      } catch {
        response.destroy();
      }
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      resolve();
    });
  });
  const address = server.address();
  const shownHost = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  return {
    url: `http://${shownHost}:${address.port}/`,
    close: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}
