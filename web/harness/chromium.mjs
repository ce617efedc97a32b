// SPDX-License-Identifier: GPL-3.0-or-later
// The system's Chromium, as the tests launch it: the network here is closed, so nothing of the
// browser's own may try to reach it, and no browser is ever downloaded.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';

function isExecutable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// CHROMIUM names the browser to use; otherwise the first chromium on PATH.
export function chromiumExecutable(env = process.env) {
  if (env.CHROMIUM) {
    return env.CHROMIUM;
  }
  for (const folder of (env.PATH ?? '').split(path.delimiter)) {
    const candidate = path.join(folder || '.', 'chromium');
    if (isExecutable(candidate)) {
      return candidate;
    }
  }
  throw new Error('No chromium on PATH (scripts/install installs it), and CHROMIUM is not set');
}

export function chromiumLaunchOptions() {
  const args = [
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--disable-default-apps',
    '--no-first-run',
    '--no-default-browser-check',
    '--no-pings',
  ];
  // Chromium refuses to start as root inside its own sandbox.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  return { executablePath: chromiumExecutable(), args };
}
