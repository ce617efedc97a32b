// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile cell texts, pasted into the grid: the page keeps them as they are, stores for each
// the six bytes that the desktop stores (the golden results, made on the x87 unit), and its
// inversion treats them as the window does: non-numbers emptied, the first overflow ending the
// command.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { sourceRoot } from '../../web/harness/test.mjs';
import { test, expect } from './invermat_page.mjs';

// The core's reading of cell texts, in the wasm tree's module of the tests' own, under node.
function loadCellsSeams() {
  const folder = path.join(sourceRoot, 'build/wasm/matrix_web/tests/seams');
  const load = createRequire(import.meta.url)(path.join(folder, 'invermat_cells_seams.js'));
  // Its bytes given, rather than fetched by a path that node's fetch cannot take.
  return load({ wasmBinary: readFileSync(path.join(folder, 'invermat_cells_seams.wasm')) });
}

// The golden lines `cell '<separator>' "<text>" <bytes | invalid | overflow>`.
function goldenCells() {
  const lines = readFileSync(path.join(sourceRoot, 'tools/golden_results.txt'), 'utf8').split('\n');
  return lines.flatMap((line) => {
    const found = /^cell '(.)' (".*") (\S+)$/.exec(line);
    return found ? [{ separator: found[1], text: JSON.parse(found[2]), stored: found[3] }] : [];
  });
}

const order = 20;

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

for (const [locale, separator] of [['fr-FR', ','], ['en-US', '.']]) {
  test.describe(`under ${locale}`, () => {
    test.use({ locale });
    // Tabs and line breaks part the cells of a paste, in an open editor too, and no key types
    // them into one: no cell can hold them.
    const cases = goldenCells().filter((c) => c.separator === separator && !/[\t\r\n]/.test(c.text));

    test('cell texts are stored as the desktop stores them', async ({ invermat, page }) => {
      await invermat.layOut(order);
      // All of them in one paste, in rows of the grid's width.
      const rows = [];
      for (let k = 0; k < cases.length; k += order) {
        rows.push(cases.slice(k, k + order).map((c) => c.text).join('\t'));
      }
      await page.evaluate((text) => navigator.clipboard.writeText(text), rows.join('\n'));
      await invermat.cell(0, 0).click();
      await page.keyboard.press('Control+V');
      const placed = cases.map((c, k) => ({ ...c, column: k % order, row: Math.floor(k / order) }));

      // Each cell holds its text exactly, as a copy of it shows.
      const kept = await textsOf(invermat, page, placed, rows.length);
      expect(kept).toEqual(placed.map((c) => c.text));

      // What the inversion stores for each text: the core's own reading, by the page's separator.
      const decimalPoint = await page.evaluate(async () => (await import('./decimal_separator.js')).decimalPoint());
      const cells = await loadCellsSeams();
      const stored = kept.map((text) => cells.storedValue(text, decimalPoint));
      expect(stored).toEqual(placed.map((c) => c.stored));

      // The inversion reads the cells row by row: the non-numbers before the first overflow are
      // emptied, and the overflow ends it there, in the error box.
      const sorted = [...placed].sort((a, b) => a.row - b.row || a.column - b.column);
      const overflow = sorted.findIndex((c) => c.stored === 'overflow');
      expect(overflow).toBeGreaterThan(0);
      await invermat.inversion.click();
      await invermat.closeBox('Débordement en virgule flottante');
      const expectedTexts = sorted.map((c, k) => (k < overflow && c.stored === 'invalid' ? '' : c.text));
      const texts = await textsOf(invermat, page, sorted, rows.length);
      expect(texts).toEqual(expectedTexts);

      // Without the overflows, every non-number is emptied and reported once.
      for (const c of sorted.filter((c) => c.stored === 'overflow')) {
        await invermat.cell(c.column, c.row).click();
        await page.keyboard.press('Delete');
      }
      await invermat.inversion.click();
      await invermat.closeBox('Valeur(s) non numérique(s) dans la matrice!');
      expect(await textsOf(invermat, page, sorted, rows.length)).toEqual(
        sorted.map((c) => (c.stored === 'invalid' || c.stored === 'overflow' ? '' : c.text)),
      );
    });
  });
}

// The cells' texts by one copy of the pasted rows, whose texts hold no tab.
async function textsOf(invermat, page, at, pastedRows) {
  await invermat.cell(0, 0).click();
  await invermat.cell(order - 1, pastedRows - 1).click({ modifiers: ['Shift'] });
  await page.keyboard.press('Control+C');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const block = copied.split('\n').map((row) => row.split('\t'));
  return at.map(({ column, row }) => block[row][column]);
}
