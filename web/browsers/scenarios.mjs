// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' main scenarios, as a user meets them, for a browser that Playwright does not drive
// (Firefox ESR, WebKitGTK): the landing page, Invermat's worked examples, typed in too, and its
// message box,
// Nivex on the engine that the browser can run, its steps to 12 with the square's pixels, its
// square on the screen at every load, a long step taken back with Annuler, a start that fails
// said in French, the page left and come back to, and the site offline after one visit. Each page error or console error fails the scenario that met it. Nivex's page is read
// through the tests' seams (snowflake_web/tests/support/), which the watched site serves.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';
import { promisify } from 'node:util';
import { PNG } from 'pngjs';
import { sourceRoot } from '../harness/paths.mjs';
import { prepareWatchedSite, withoutWasm } from '../harness/watched_site.mjs';
import { startSiteServer } from '../site_server.mjs';

const run = promisify(execFile);

const referenceProgram = path.join(sourceRoot, 'build/wasm/snowflake_web/tests/square_reference.js');

// The Qt-free canvas's pixels of each scene ('Sans:12:1'…), from the wasm tree's program.
async function referencePictures(scenes) {
  if (!existsSync(referenceProgram)) {
    throw new Error('No square_reference: scripts/build-site builds it');
  }
  const folder = await mkdtemp(path.join(tmpdir(), 'square-reference-'));
  try {
    await run(process.execPath, ['--no-experimental-fetch', referenceProgram, folder, ...scenes]);
    return await Promise.all(scenes.map((scene) => readFile(path.join(folder, `${scene}.rgba`))));
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// The pixels that differ from the reference, the labels' character cells (and a pixel around)
// aside, as the Chromium tests count them.
function differingPixels(shot, reference) {
  assert.equal(shot.bytes.length, reference.length, 'the square has the reference picture\'s size');
  const inLabels = (x, y) =>
    shot.labels.some(
      (cell) =>
        x >= Math.floor(cell.x) - 1 &&
        x < Math.ceil(cell.x + cell.width) + 1 &&
        y >= Math.floor(cell.y) - 1 &&
        y < Math.ceil(cell.y + cell.height) + 1,
    );
  let differing = 0;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const at = 4 * (y * shot.width + x);
      if (shot.bytes.readUInt32LE(at) !== reference.readUInt32LE(at) && !inLabels(x, y)) {
        differing++;
      }
    }
  }
  return differing;
}

const invermatReady = () => document.querySelector('#Form1')?.getAttribute('aria-busy') === 'false';
const nivexReady = () => document.documentElement.dataset.ready === 'true';
const nivexSettled = () => document.querySelector('.form')?.getAttribute('aria-busy') === 'false';
const openBox = () => document.querySelector('dialog[open][role="alertdialog"] p')?.textContent;

function cellsOf(n) {
  const rows = document.querySelectorAll('#Matrice [role="row"]');
  const texts = [];
  for (let row = 0; row < n; ++row) {
    const cells = rows[row].querySelectorAll('[role="gridcell"]');
    for (let column = 0; column < n; ++column) {
      texts.push(cells[column].textContent);
    }
  }
  return texts;
}

async function snapshot(session) {
  const shot = await session.evaluate(async () => {
    const s = await window.nivexSeams.snapshot();
    const bytes = new Uint8Array(s.bytes);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return { width: s.width, height: s.height, labels: s.labels, generation: s.generation, sides: s.sides, bytes: btoa(text) };
  });
  return { ...shot, bytes: Buffer.from(shot.bytes, 'base64') };
}

// The pixels of the pen's colour in an area of an RGBA picture `width` pixels wide (all of it
// unless given): in the square as the browser shows it, as many as in the window's picture once
// that is on the screen.
const pen = [0xff, 0x00, 0x00];

function penPixels(rgba, width = rgba.length / 4, { x, y, w, h } = { x: 0, y: 0, w: width, h: rgba.length / 4 / width }) {
  let count = 0;
  for (let row = y; row < y + h; row++) {
    for (let column = x; column < x + w; column++) {
      const at = 4 * (row * width + column);
      if (rgba[at] === pen[0] && rgba[at + 1] === pen[1] && rgba[at + 2] === pen[2]) {
        count++;
      }
    }
  }
  return count;
}

async function penPixelsShown(session) {
  const area = await session.evaluate(() => {
    const box = document.querySelector('canvas').getBoundingClientRect();
    return { x: Math.round(box.x), y: Math.round(box.y), w: Math.round(box.width), h: Math.round(box.height) };
  });
  const shown = PNG.sync.read(await session.screenshot());
  return penPixels(shown.data, shown.width, area);
}

async function press(session, selector, times = 1) {
  for (let i = 0; i < times; i++) {
    await session.click(selector);
    await session.waitFor(nivexSettled);
  }
}

// The address with one more parameter of its query.
const withQuery = (address, parameter) => `${address}${address.includes('?') ? '&' : '?'}${parameter}`;

const description = () => document.getElementById('square-description').textContent;

// Declares the scenarios for one browser. `start({ baseURL })` opens a session of it; `nivex` is
// the address of Nivex's page on the engine the browser is to use by default, `singleThread`
// whether that engine is the one without threads, which the page falls back on where the
// browser offers no shared memory.
export function defineScenarios({ start, nivex = 'nivex/', singleThread = false }) {
  let watched;
  let site;
  let session;
  let references;

  before(async () => {
    watched = await prepareWatchedSite();
    site = await startSiteServer({ root: watched.root, port: 0 });
    references = await referencePictures(['Sans:3:1', 'Sans:11:1', 'Sans:12:1', 'Sans:1:1']);
    session = await start({ baseURL: site.url });
  });

  after(async () => {
    await session?.close();
    await site?.close();
    await watched?.remove();
  });

  afterEach(async () => {
    const errors = (await session.pageErrors()).splice(0);
    assert.deepEqual(errors, [], 'errors reported by the page');
  });

  test('a failure in a page is reported, so that it fails its scenario', async () => {
    await session.goto('');
    await session.evaluate(() => {
      console.error('Message volontaire');
      setTimeout(() => {
        throw new Error('Erreur volontaire');
      });
    });
    const end = Date.now() + 10_000;
    let errors;
    do {
      await new Promise((resolve) => setTimeout(resolve, 50));
      errors = [...(await session.pageErrors())];
    } while (errors.length < 2 && Date.now() < end);
    (await session.pageErrors()).splice(0);
    assert.equal(errors.length, 2, errors.join('\n'));
    assert.match(errors[0], /^console error: Message volontaire/);
    assert.match(errors[1], /^page error: .*Erreur volontaire/);
  });

  test('the landing page leads to Invermat, whose worked example gives the window\'s numbers', async () => {
    await session.goto('');
    assert.equal(await session.evaluate(() => document.title), 'Invermat et Nivex');
    await session.click('a[href="invermat/"]');
    await session.waitFor(invermatReady);
    assert.equal(await session.evaluate(() => navigator.language), 'fr-FR');
    // The grid laid out at order 3 by a click into the order box, then the first random fill.
    await session.click('#SpinEdit1 input');
    await session.waitFor(() => !document.getElementById('Matrice').hidden);
    await session.click('#Hasard');
    assert.deepEqual(await session.evaluate(cellsOf, 3), ['20', '19', '-14', '12', '10', '-6', '8', '14', '6']);
    await session.click('#Inversion');
    await session.waitFor(() => document.querySelector('#Matrice [role="gridcell"]').textContent === '-0,227848');
    // The cleared grid is a null matrix, said in the message box, which OK closes.
    await session.click('#Clear');
    await session.click('#Inversion');
    const box = await session.waitFor(() => document.querySelector('dialog[open]')?.textContent);
    assert.match(box, /Matrice nulle!/);
    await session.click('dialog[open] button');
    await session.waitFor(() => !document.querySelector('dialog') && document.activeElement?.id === 'Inversion');
  });

  test('Invermat\'s cells typed in give the window\'s texts: the inverse in fixed format, and its messages', async () => {
    await session.goto('invermat/');
    await session.waitFor(invermatReady);
    await session.click('#SpinEdit1 input');
    await session.press('ArrowDown');
    await session.waitFor(() => document.querySelectorAll('#Matrice:not([hidden]) [role="gridcell"]').length === 4);
    for (const [typed, written, message] of [
      [['4', '7', '2', '6'], ['0,600000', '-0,700000', '-0,200000', '0,400000'], null],
      [['0,00002', '0', '0', '0,0000001'], ['50000,000000', '0,000000', '0,000000', '1E7'], null],
      [['abc', '2', '1.5', '4'], ['', '2', '', '4'], 'Valeur(s) non numérique(s) dans la matrice!'],
      [['1', '2', '2', '4'], ['1', '2', '2', '4'], 'Matrice singulière!'],
      [['1', '1E39', '0', '1'], ['1', '1E39', '0', '1'], 'Débordement en virgule flottante'],
    ]) {
      for (let k = 0; k < 4; k++) {
        await session.click(`#Matrice [data-row="${Math.floor(k / 2)}"][data-column="${k % 2}"]`);
        await session.type(typed[k]);
        await session.press('Enter');
      }
      await session.click('#Inversion');
      if (message !== null) {
        assert.equal(await session.waitFor(openBox, undefined, { what: `the box for ${typed}` }), message);
        await session.click('dialog[open] button');
        await session.waitFor(() => !document.querySelector('dialog[open]'));
      }
      await session.waitUntil(async () => JSON.stringify(await session.evaluate(cellsOf, 2)) === JSON.stringify(written), {
        what: `the cells ${written} for ${typed}`,
      });
    }
  });

  // On the engine that the browser runs by default, and where that one has threads, on the one
  // without as well.
  const engines = [[nivex, singleThread]];
  if (!singleThread) {
    engines.push([withQuery(nivex, 'single-thread'), true]);
  }
  for (const [address, oneThread] of engines) {
    test(`Nivex steps to 12 with the window's pixels, and Annuler takes a long step back, on ${oneThread ? 'one thread' : 'threads'}`, async () => {
      await session.goto(withQuery(address, 'dialog-delay=0'));
      await session.waitFor(nivexReady);
      const threads = Number(await session.evaluate(() => document.documentElement.dataset.threads));
      assert.equal(threads === 1, oneThread, `the engine on ${threads} thread(s)`);
      await press(session, '#suivant', 2);
      assert.equal(differingPixels(await snapshot(session), references[0]), 0, 'generation 3');
      await press(session, '#suivant', 8);
      const eleven = await snapshot(session);
      assert.equal(eleven.generation, 11);
      assert.equal(differingPixels(eleven, references[1]), 0, 'generation 11');

      // A long step, taken back by Annuler in its dialog: model and picture as they were.
      await session.click('#suivant');
      await session.waitFor(() => document.querySelector('dialog.progress-dialog[open]') !== null);
      await session.click('dialog.progress-dialog button');
      await session.waitFor(nivexSettled);
      const back = await snapshot(session);
      assert.equal(back.generation, 11);
      assert.ok(back.bytes.equals(eleven.bytes), 'the picture of generation 11 again');

      await press(session, '#suivant');
      const twelve = await snapshot(session);
      assert.equal(twelve.generation, 12);
      assert.equal(differingPixels(twelve, references[2]), 0, 'generation 12');
      assert.equal(await session.evaluate(description), 'Génération 12, 12582912 côtés');
    });
  }

  // WebKitGTK 2.50 once showed, now and then after some loads, nothing of the first picture that a
  // worker sent to a canvas in the graphics card's memory, until the next command.
  test('Nivex loaded again and again shows its square on the screen each time', async () => {
    const drawn = penPixels(references[3]);
    assert.ok(drawn > 1000, `the triangle drawn in the pen's colour (${drawn} pixels)`);
    for (let load = 1; load <= 30; load++) {
      await session.goto(withQuery(nivex, 'dialog-delay=0'));
      await session.waitFor(nivexReady);
      await session.waitFor(nivexSettled);
      // Until the browser has put the picture on the screen, which a square left blank never is;
      // not read back from the worker first, as a read moves its canvas to the processor's memory.
      let shown;
      await session
        .waitUntil(async () => (shown = await penPixelsShown(session)) === drawn, { what: `the square at load ${load}` })
        .catch(() => {});
      assert.equal(shown, drawn, `the square on the screen at load ${load}`);
    }
  });

  test('Nivex runs on the engine that the browser can run: on threads only where it shares memory', async () => {
    await session.goto('nivex/');
    await session.waitFor(nivexReady);
    const offered = await session.evaluate(() => ({
      isolated: crossOriginIsolated,
      shared: typeof SharedArrayBuffer === 'function',
      processors: navigator.hardwareConcurrency,
      threads: Number(document.documentElement.dataset.threads),
    }));
    assert.equal(offered.isolated, true, 'the site is cross-origin isolated');
    assert.equal(offered.shared, !singleThread, 'shared memory, as this browser offers it');
    assert.equal(offered.threads, singleThread ? 1 : Math.min(offered.processors, 8), 'the engine\'s threads');
    await press(session, '#suivant');
    assert.equal(await session.evaluate(description), 'Génération 2, 12 côtés');
  });

  test('a start that fails is said in French, and leaves Quitter', async () => {
    for (const [address, text] of [
      [
        `${withoutWasm}/`,
        'Nivex ne peut pas démarrer : le serveur n’a pas donné le fichier nivex_engine.wasm (erreur 404).',
      ],
      ['nivex/?memory-limit=20000000', 'Mémoire insuffisante'],
    ]) {
      await session.goto(address);
      assert.equal(await session.waitFor(openBox, undefined, { what: `the box of ${address}` }), text);
      await session.click('dialog[open] button');
      await session.waitFor(() => document.documentElement.dataset.ready === 'failed');
      assert.deepEqual(
        await session.evaluate(() => ['suivant', 'precedent', 'quitter'].map((id) => document.getElementById(id).disabled)),
        [true, true, false],
        `the buttons of ${address}`,
      );
      assert.equal(await session.evaluate(() => document.activeElement?.id), 'quitter');
      assert.equal(await session.evaluate(() => window.nivexSeams.workers), 1, 'one worker, not replaced');
    }
  });

  test('Nivex left and come back to shows its square as it was, its worker ended meanwhile', async (t) => {
    await session.goto(withQuery(nivex, 'dialog-delay=0'));
    await session.waitFor(nivexReady);
    await press(session, '#suivant', 2);
    const before = await snapshot(session);
    await session.evaluate(() => {
      window.leftBehind = true;
    });
    await session.goto('');
    await session.back();
    await session.waitFor(() => location.pathname === '/nivex/' && document.documentElement.dataset.ready === 'true');
    // Kept by the browser's back-forward cache, the same document comes back, with a new worker.
    if (await session.evaluate(() => window.leftBehind === true)) {
      t.diagnostic('the page came back from the back-forward cache');
      await session.waitFor(() => window.nivexSeams.workers === 2, undefined, { what: 'a new worker' });
      await session.waitFor(nivexSettled);
      const after = await snapshot(session);
      assert.equal(after.generation, 3);
      assert.ok(after.bytes.equals(before.bytes), 'the picture of generation 3 again');
      await press(session, '#suivant');
      assert.equal(await session.evaluate(description), 'Génération 4, 192 côtés');
    } else {
      t.diagnostic('the browser did not keep the page: it was loaded again');
    }
    // Away again by the page's own navigation: after a page restored from its cache, puppeteer's
    // next navigation of its own would never end.
    await session.evaluate(() => {
      setTimeout(() => location.assign('/'));
    });
    await session.waitFor(() => location.pathname === '/' && document.readyState === 'complete');
  });

  test('after one visit the site opens offline, and both pages work', async () => {
    await session.goto('');
    await session.waitFor(async () => (await navigator.serviceWorker.ready) && navigator.serviceWorker.controller !== null);
    await session.waitFor(async () => (await caches.keys()).length === 1);
    // Offline: no server at all.
    await site.close();
    await session.goto('invermat');
    await session.waitFor(invermatReady);
    assert.equal(await session.evaluate(() => location.pathname), '/invermat/');
    await session.click('#SpinEdit1 input');
    await session.click('#Hasard');
    await session.click('#Inversion');
    await session.waitFor(() => document.querySelector('#Matrice [role="gridcell"]').textContent === '-0,227848');
    await session.goto(nivex);
    await session.waitFor(nivexReady);
    await press(session, '#suivant', 2);
    assert.equal(differingPixels(await snapshot(session), references[0]), 0, 'generation 3, offline');
  });
}
