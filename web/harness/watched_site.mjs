// SPDX-License-Identifier: GPL-3.0-or-later
// The built site as the tests in Firefox and WebKitGTK serve it: a copy whose pages each load,
// first of their scripts, one that gathers what the page reports as failed (an uncaught error or
// rejection, a console error, a refusal of the content policy) for the test to read, where the
// driver itself tells nothing. Nivex's page there runs the tests' own worker and engine in place of
// its own (snowflake_web/tests/support/ and the wasm tree's snowflake_web/tests/seams/), which
// answer the tests' messages beside the page's, as in the Chromium tests. The copy's service
// worker is written again with those files among the ones it keeps, so that they are there
// offline too.
import { execFile } from 'node:child_process';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { sourceRoot } from './paths.mjs';

const run = promisify(execFile);

export const watcherName = 'test_page_errors.js';
const seamsName = 'test_page_seams.js';
const nivexSupport = path.join(sourceRoot, 'snowflake_web/tests/support');
const nivexSeams = path.join(sourceRoot, 'build/wasm/snowflake_web/tests/seams');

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

export async function prepareWatchedSite(builtSite = path.resolve(sourceRoot, process.env.SITE_DIR ?? 'build/wasm/site')) {
  const fileList = path.resolve(builtSite, '../site_files.txt');
  const files = (await readFile(fileList, 'utf8')).split('\n').filter(Boolean);
  const folder = await mkdtemp(path.join(tmpdir(), 'watched-site-'));
  const root = path.join(folder, 'site');
  await cp(builtSite, root, { recursive: true });
  await writeFile(path.join(root, watcherName), watcher);
  await cp(path.join(nivexSupport, 'page_seams.js'), path.join(root, seamsName));
  await cp(path.join(nivexSupport, 'seams_worker.js'), path.join(root, 'nivex/snowflake_worker.js'));
  for (const engine of await readdir(nivexSeams)) {
    if (/^nivex_engine.*\.(mjs|wasm|js)$/.test(engine)) {
      await cp(path.join(nivexSeams, engine), path.join(root, 'nivex', engine));
    }
  }
  for (const file of files.filter((name) => name.endsWith('.html'))) {
    const page = path.join(root, file);
    const html = await readFile(page, 'utf8');
    const script = (name) => `<script src="${path.posix.relative(path.posix.dirname(`/${file}`), `/${name}`)}"></script>`;
    const tag = file.startsWith('nivex/') ? `${script(watcherName)}\n  ${script(seamsName)}` : script(watcherName);
    const withWatcher = html.replace(/(<meta http-equiv="Content-Security-Policy"[^>]*>\n)/, `$1  ${tag}\n`);
    if (withWatcher === html) {
      throw new Error(`${file} has no content policy to put the watcher after`);
    }
    await writeFile(page, withWatcher);
  }
  const watchedList = path.join(folder, 'site_files.txt');
  await writeFile(watchedList, [...files, watcherName, seamsName].join('\n') + '\n');
  await run('cmake', [
    `-DSITE_DIR=${root}`,
    `-DFILE_LIST=${watchedList}`,
    `-DWORKER=${path.join(sourceRoot, 'web/service_worker.js')}`,
    '-P',
    path.join(sourceRoot, 'web/assemble_site.cmake'),
  ]);
  return { root, remove: () => rm(folder, { recursive: true, force: true }) };
}
