// SPDX-License-Identifier: GPL-3.0-or-later
// The built site as the tests in Firefox and WebKitGTK serve it: a copy whose pages each load,
// first of their scripts, one that gathers what the page reports as failed (an uncaught error or
// rejection, a console error, a refusal of the content policy) for the test to read, where the
// driver itself tells nothing. Nivex's page comes with the tests' seams, as the Chromium tests
// serve it (snowflake_web/tests/nivex_fixture.mjs): their worker and engines in place of the
// page's, and their look into the page, which reads the square back. Beside it, in
// nivex-sans-wasm/, the same page without its WebAssembly, as a filter would leave it, which the
// service worker does not keep. The copy's service worker is written again with the added
// scripts among the files it keeps, so that they are there offline too.
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { sourceRoot } from './paths.mjs';

const run = promisify(execFile);

export const watcherName = 'test_page_errors.js';

// Runs in the page before its own scripts: a classic script, as the policy allows from the site.
const watcher = `// SPDX-License-Identifier: GPL-3.0-or-later
// For the tests: what this page reports as failed, in window.testPageErrors.
(() => {
  const errors = [];
  window.testPageErrors = errors;
  const text = (value) =>
    value instanceof Error ? value.name + ': ' + value.message + (value.stack ? '\\n' + value.stack : '') : String(value);
  window.addEventListener('error', (event) => errors.push('page error: ' + text(event.error ?? event.message)));
  window.addEventListener('unhandledrejection', (event) => errors.push('page error: ' + text(event.reason)));
  document.addEventListener('securitypolicyviolation', (event) =>
    errors.push('console error: refused by ' + event.violatedDirective + ': ' + event.blockedURI));
  const consoleError = console.error.bind(console);
  console.error = (...parts) => {
    errors.push('console error: ' + parts.map(text).join(' '));
    consoleError(...parts);
  };
})();
`;

export const seamsName = 'test_page_seams.js';
export const withoutWasm = 'nivex-sans-wasm';

// The tests' worker, engines and look into the page, in place of Nivex's own.
async function addNivexSeams(root) {
  const nivex = path.join(root, 'nivex');
  const support = path.join(sourceRoot, 'snowflake_web/tests/support');
  const engines = path.join(sourceRoot, 'build/wasm/snowflake_web/tests/seams');
  await cp(path.join(support, 'seams_worker.js'), path.join(nivex, 'snowflake_worker.js'));
  await cp(path.join(support, 'page_seams.js'), path.join(nivex, seamsName));
  for (const name of (await readdir(engines)).filter((file) => file.startsWith('nivex_engine'))) {
    await cp(path.join(engines, name), path.join(nivex, name));
  }
  const page = path.join(nivex, 'index.html');
  const html = await readFile(page, 'utf8');
  const withSeams = html.replace(/(<script src="[^"]*test_page_errors\.js"><\/script>\n)/, `$1  <script src="${seamsName}"></script>\n`);
  if (withSeams === html) {
    throw new Error('nivex/index.html has no watcher to put the seams after');
  }
  await writeFile(page, withSeams);
  // The same page, its WebAssembly missing.
  const folder = path.join(root, withoutWasm);
  await cp(nivex, folder, { recursive: true });
  for (const name of (await readdir(folder)).filter((file) => file.endsWith('.wasm'))) {
    await rm(path.join(folder, name));
  }
}

export async function prepareWatchedSite(builtSite = path.resolve(sourceRoot, process.env.SITE_DIR ?? 'build/wasm/site')) {
  const fileList = path.resolve(builtSite, '../site_files.txt');
  const files = (await readFile(fileList, 'utf8')).split('\n').filter(Boolean);
  const folder = await mkdtemp(path.join(tmpdir(), 'watched-site-'));
  const root = path.join(folder, 'site');
  await cp(builtSite, root, { recursive: true });
  await writeFile(path.join(root, watcherName), watcher);
  for (const file of files.filter((name) => name.endsWith('.html'))) {
    const page = path.join(root, file);
    const html = await readFile(page, 'utf8');
    const tag = `<script src="${path.posix.relative(path.posix.dirname(`/${file}`), `/${watcherName}`)}"></script>`;
    const withWatcher = html.replace(/(<meta http-equiv="Content-Security-Policy"[^>]*>\n)/, `$1  ${tag}\n`);
    if (withWatcher === html) {
      throw new Error(`${file} has no content policy to put the watcher after`);
    }
    await writeFile(page, withWatcher);
  }
  await addNivexSeams(root);
  const watchedList = path.join(folder, 'site_files.txt');
  await writeFile(watchedList, [...files, watcherName, `nivex/${seamsName}`].join('\n') + '\n');
  await run('cmake', [
    `-DSITE_DIR=${root}`,
    `-DFILE_LIST=${watchedList}`,
    `-DWORKER=${path.join(sourceRoot, 'web/service_worker.js')}`,
    '-P',
    path.join(sourceRoot, 'web/assemble_site.cmake'),
  ]);
  return { root, remove: () => rm(folder, { recursive: true, force: true }) };
}
