// SPDX-License-Identifier: GPL-3.0-or-later
// Serves the site folder on this machine: node web/serve.mjs [--root DIR] [--host HOST] [--port N]
import { parseArgs } from 'node:util';
import { parsePort, startSiteServer } from './site_server.mjs';

const { values } = parseArgs({
  options: {
    root: { type: 'string', default: 'build/wasm/site' },
    host: { type: 'string', default: '127.0.0.1' },
    port: { type: 'string', default: '8080' },
  },
});

const port = parsePort(values.port);
if (port === null) {
  console.error(`serve: not a port: ${values.port}`);
  process.exit(2);
}

let site;
try {
  site = await startSiteServer({ root: values.root, host: values.host, port });
} catch (error) {
  const why = error.code === 'EADDRINUSE' ? `${values.host}:${port} is already in use` : error.message;
  console.error(`serve: ${why}`);
  process.exit(1);
}
console.log(`Serving ${values.root} at ${site.url} (Ctrl+C stops)`);

for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => site.close().then(() => process.exit(0)));
}
