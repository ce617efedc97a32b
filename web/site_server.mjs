// SPDX-License-Identifier: GPL-3.0-or-later
// Serves one folder as a static site, cross-origin isolated so that pages may share memory with
// their workers, under a strict content security policy, and nothing outside that folder.
//
// The files are sent by serve-static (the Express project's), which does the HTTP part: HEAD,
// ranges, ETag and Last-Modified with their conditional requests. What is ours is around it: the
// headers of every answer, errors and Node's own refusals included; the types; which paths may
// be served at all (regular files inside the folder, a folder only through its index.html, never
// a listing); and bounds on what one connection may hold.
import { constants } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { STATUS_CODES, createServer } from 'node:http';
import path from 'node:path';
import serveStatic from 'serve-static';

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

// The site's policy: its own scripts and WebAssembly, compiled from its own files, and nothing
// from elsewhere. The pages carry the same in a <meta>, for hosts that send none; what a <meta>
// cannot say (frame-ancestors) only the header does.
export const contentSecurityPolicy = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "img-src 'self' data:",
  "connect-src 'self'",
  "worker-src 'self'",
  "manifest-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

// Sent with every answer, errors included: a page loaded from an error is isolated too.
export const commonHeaders = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
  'Content-Security-Policy': contentSecurityPolicy,
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  // A rebuilt site shows at the next load (revalidated by its ETag); the site's service worker
  // keeps it offline.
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

// A regular file inside the folder, which this process can open; a link that leaves the folder
// answers with nothing, and a file it cannot read with a refusal, HEAD as GET.
async function checkFile(root, file) {
  let real;
  try {
    real = await realpath(file);
  } catch {
    throw new Refusal(404);
  }
  if (!isInside(root, real)) {
    throw new Refusal(403);
  }
  const info = await stat(real);
  if (info.isDirectory()) {
    return 'folder';
  }
  if (!info.isFile()) {
    throw new Refusal(404);
  }
  try {
    await (await open(real, constants.O_RDONLY)).close();
  } catch {
    throw new Refusal(403);
  }
  return 'file';
}

// Checks what the target names before serve-static sends it: a folder without its slash is sent
// to it, one with its slash answers with its index.html or nothing.
async function checkTarget(root, target) {
  const [, rawPath, query = ''] = target.match(/^([^?#]*)(\?[^#]*)?/);
  const segments = segmentsOf(rawPath);
  if (segments.some((segment) => segment.startsWith('.'))) {
    throw new Refusal(404);
  }
  const file = path.join(root, ...segments);
  if ((await checkFile(root, file)) === 'file') {
    return;
  }
  const folder = segments.map(encodeURIComponent).join('/');
  if (!rawPath.endsWith('/')) {
    // Relative links in the folder's page resolve against the folder only with the slash. The
    // address is rebuilt from the segments, so that it never names another host.
    throw new Refusal(301, { Location: (folder === '' ? '/' : `/${folder}/`) + query });
  }
  if ((await checkFile(root, path.join(file, 'index.html'))) !== 'file') {
    throw new Refusal(404);
  }
}

function clearHeaders(response) {
  for (const name of response.getHeaderNames()) {
    response.removeHeader(name);
  }
}

function answerRefusal(response, refusal) {
  const body = `${refusal.status} ${STATUS_CODES[refusal.status]}\n`;
  clearHeaders(response);
  response.writeHead(refusal.status, {
    ...commonHeaders,
    ...refusal.headers,
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
  });
  response.end(response.req.method === 'HEAD' ? undefined : body);
}

// Node's own answers to what it cannot parse, with the site's headers; the connection closes.
function refuseUnparsed(error, socket) {
  const response = socket._httpMessage;
  if (error.code === 'ECONNRESET' || !socket.writable || response?.headersSent) {
    socket.destroy();
    return;
  }
  const status =
    error.code === 'HPE_HEADER_OVERFLOW'
      ? 431
      : error.code === 'ERR_HTTP_REQUEST_TIMEOUT'
        ? 408
        : 400;
  const body = `${status} ${STATUS_CODES[status]}\n`;
  const headers = {
    ...commonHeaders,
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
    Connection: 'close',
  };
  const head = Object.entries(headers)
    .map(([name, value]) => `${name}: ${value}\r\n`)
    .join('');
  socket.end(`HTTP/1.1 ${status} ${STATUS_CODES[status]}\r\n${head}\r\n${body}`);
}

// A request pipelined behind others on its connection waits for its turn before anything is
// opened for it, so that a connection holds one file at a time however many it asks for; one
// that asks for more than `maxWaiting` without reading the answers is closed.
function makeTurns(maxWaiting) {
  const waiting = new WeakMap();
  return (request, response) => {
    if (response.socket) {
      return Promise.resolve(true);
    }
    const socket = request.socket;
    const count = (waiting.get(socket) ?? 0) + 1;
    waiting.set(socket, count);
    if (count > maxWaiting) {
      socket.destroy();
    }
    return new Promise((resolve) => {
      const settle = (attached) => {
        response.off('socket', onSocket);
        request.off('close', onClose);
        waiting.set(socket, (waiting.get(socket) ?? 1) - 1);
        resolve(attached);
      };
      const onSocket = () => settle(true);
      const onClose = () => settle(false);
      response.once('socket', onSocket);
      request.once('close', onClose);
    });
  };
}

// Starts serving `root` on host:port (port 0 takes a free one); resolves once it listens, with
// the site's address, the server itself and a close() that stops it. A connection on which
// nothing moves for `idleTimeout` ms, a client that stopped reading included, is closed.
export async function startSiteServer({
  root,
  host = '127.0.0.1',
  port = 8080,
  idleTimeout = 30_000,
  maxWaiting = 32,
}) {
  const realRoot = await realpath(root);
  if (!(await stat(realRoot)).isDirectory()) {
    throw new Error(`${root} is not a folder`);
  }
  const sendFiles = serveStatic(realRoot, {
    index: ['index.html'],
    redirect: false,
    fallthrough: false,
    dotfiles: 'ignore',
    cacheControl: false,
    etag: true,
    lastModified: true,
    setHeaders: (response, file) => response.setHeader('Content-Type', contentTypeOf(file)),
  });
  const waitTurn = makeTurns(maxWaiting);

  const fail = (response, error) => {
    try {
      if (response.headersSent) {
        response.destroy();
      } else if (error instanceof Refusal) {
        answerRefusal(response, error);
      } else {
        // serve-static's errors carry their status (404, 412, 416…); anything else is ours.
        const status = Number.isInteger(error?.status) && error.status >= 400 ? error.status : 500;
        answerRefusal(response, new Refusal(status, status === 416 ? error.headers : {}));
      }
    } catch {
      response.destroy();
    }
  };

  const server = createServer(async (request, response) => {
    if (!(await waitTurn(request, response))) {
      return;
    }
    for (const [name, value] of Object.entries(commonHeaders)) {
      response.setHeader(name, value);
    }
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        throw new Refusal(405, { Allow: 'GET, HEAD' });
      }
      await checkTarget(realRoot, request.url);
    } catch (error) {
      fail(response, error);
      return;
    }
    sendFiles(request, response, (error) => fail(response, error ?? new Refusal(404)));
  });
  server.on('clientError', refuseUnparsed);
  server.setTimeout(idleTimeout);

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
    server,
    close: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}

// A port as the command line gives it: decimal digits only, 0 to 65535.
export function parsePort(text) {
  if (!/^[0-9]{1,5}$/.test(text ?? '')) {
    return null;
  }
  const port = Number(text);
  return port <= 65535 ? port : null;
}
