// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page as the tests drive it: opened, commands run to their end, and what the square
// shows read back through the worker that paints it. The page is served with the tests' own
// worker and engine in place of its own (support/ and the wasm tree's snowflake_web/tests/seams/),
// which answer the tests' messages beside the page's.
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';
import { expect, sourceRoot, test } from '../../web/harness/test.mjs';

const run = promisify(execFile);

const supportFolder = path.join(sourceRoot, 'snowflake_web/tests/support');
const seamsFolder = path.join(sourceRoot, 'build/wasm/snowflake_web/tests/seams');
const withSeams = new WeakSet();

// The tests' worker and engine in place of the page's, in every page of the context.
export async function useSeams(context) {
  if (withSeams.has(context)) {
    return;
  }
  withSeams.add(context);
  if (!existsSync(seamsFolder)) {
    throw new Error('No tests\' engine: scripts/build-site builds it');
  }
  await context.addInitScript({ path: path.join(supportFolder, 'page_seams.js') });
  await context.route(/\/nivex\/[^/?]+$/, async (route) => {
    const name = path.basename(new URL(route.request().url()).pathname);
    const file =
      name === 'snowflake_worker.js' ? path.join(supportFolder, 'seams_worker.js') : path.join(seamsFolder, name);
    if (!existsSync(file)) {
      await route.fallback();
      return;
    }
    // With the site's headers, isolation included.
    await route
      .fulfill({
        body: await readFile(file),
        headers: {
          'Content-Type': file.endsWith('.wasm') ? 'application/wasm' : 'text/javascript; charset=utf-8',
          'Cross-Origin-Opener-Policy': 'same-origin',
          'Cross-Origin-Embedder-Policy': 'require-corp',
          'Cross-Origin-Resource-Policy': 'same-origin',
          'Cache-Control': 'no-cache',
        },
      })
      // A page that has gone meanwhile takes nothing more.
      .catch(() => {});
  });
}

// Opens the page with the query given (dialog-delay, threads, memory-limit, single-thread) and
// waits for its first picture.
export async function openNivex(page, query = '') {
  await useSeams(page.context());
  await page.goto(`nivex/${query}`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

// Until no command runs.
export async function settled(page) {
  await page.waitForFunction(() => document.querySelector('.form').getAttribute('aria-busy') === 'false');
}

export async function press(page, name, times = 1) {
  for (let i = 0; i < times; i++) {
    await page.getByRole('button', { name, exact: true }).click();
    await settled(page);
  }
}

// Chooses a command of the menu Options with the mouse.
export async function choose(page, name) {
  await page.getByRole('menuitem', { name: 'Options' }).click();
  await page.getByRole('menuitem', { name, exact: true }).click();
  await settled(page);
}

// Opens a colour item of the menu Options, and in its dialog picks `value` (#rrggbb; none: the
// colour it opened on) and presses OK, or `Annuler` where the value is 'Annuler'; waits for
// the command it runs.
export async function chooseColour(page, item, value) {
  await page.getByRole('menuitem', { name: 'Options' }).click();
  await page.getByRole('menuitem', { name: item }).click();
  const dialog = page.getByRole('dialog', { name: 'Sélectionner une couleur' });
  await expect(dialog).toBeVisible();
  if (value === 'Annuler') {
    await dialog.getByRole('button', { name: 'Annuler' }).click();
  } else {
    if (value !== undefined) {
      await dialog.getByLabel('Couleur').fill(value);
    }
    await dialog.getByRole('button', { name: 'OK' }).click();
  }
  await expect(dialog).toBeHidden();
  await settled(page);
}

// What the square shows: its pixels (R, G, B, A), where the labels lie, and the model.
export async function snapshot(page) {
  const shot = await page.evaluate(async () => {
    const s = await window.nivexSeams.snapshot();
    const bytes = new Uint8Array(s.bytes);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return { ...s, bytes: btoa(text) };
  });
  return { ...shot, bytes: Buffer.from(shot.bytes, 'base64') };
}

const referenceProgram = path.join(sourceRoot, 'build/wasm/snowflake_web/tests/square_reference.js');

// The Qt-free canvas's pixels of each scene, 'Sans:3:1' and the like, in the page's byte order,
// from the wasm tree's program under node.
export async function referencePictures(scenes) {
  if (!existsSync(referenceProgram)) {
    throw new Error('No square_reference: scripts/build-site builds it');
  }
  const folder = test.info().outputPath('reference');
  await mkdir(folder, { recursive: true });
  await run(process.execPath, ['--no-experimental-fetch', referenceProgram, folder, ...scenes]);
  return Promise.all(scenes.map((scene) => readFile(path.join(folder, `${scene}.rgba`))));
}

// Whether a device pixel lies in a label's character cells, with a pixel of margin for the
// rounding of scaled cells.
function inLabels(labels, scale, x, y) {
  return labels.some(
    (cell) =>
      x >= Math.floor(cell.x * scale) - 1 &&
      x < Math.ceil((cell.x + cell.width) * scale) + 1 &&
      y >= Math.floor(cell.y * scale) - 1 &&
      y < Math.ceil((cell.y + cell.height) * scale) + 1,
  );
}

// The pixels of the snapshot that differ from the reference, labels aside.
export function differingPixels(shot, reference, scale = 1) {
  expect(shot.bytes.length).toBe(reference.length);
  let differing = 0;
  for (let y = 0; y < shot.height; y++) {
    for (let x = 0; x < shot.width; x++) {
      const at = 4 * (y * shot.width + x);
      if (shot.bytes.readUInt32LE(at) !== reference.readUInt32LE(at) && !inLabels(shot.labels, scale, x, y)) {
        differing++;
      }
    }
  }
  return differing;
}

// The colour of a device pixel, as #rrggbb.
export function colourAt(shot, x, y) {
  const at = 4 * (y * shot.width + x);
  return `#${[0, 1, 2].map((i) => shot.bytes[at + i].toString(16).padStart(2, '0')).join('')}`;
}

// What a taken-back step leaves held: its storage and its copy of the picture are given back,
// and only the bookkeeping of the allocator and the model may stay, a few bytes.
export function expectMemoryBack(before, after) {
  expect(Math.abs(after.memory - before.memory), 'bytes held since').toBeLessThan(64 * 1024);
}
