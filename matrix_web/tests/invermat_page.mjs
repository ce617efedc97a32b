// SPDX-License-Identifier: GPL-3.0-or-later
// The page as its tests meet it: opened at a fresh start, its controls found by their roles and
// names, as a user or a screen reader finds them.
import { test as siteTest, expect } from '../../web/harness/test.mjs';

export { expect };

export const caption = 'Inversion par la méthode de Pan & Reiff';

export class InvermatPage {
  constructor(page) {
    this.page = page;
    this.form = page.locator('#Form1');
    this.grid = page.getByRole('grid', { name: 'Matrice' });
    this.spin = page.getByRole('spinbutton', { name: 'Nombre de rangées' });
    this.hasard = page.getByRole('button', { name: 'Remplissage aléatoire' });
    this.inversion = page.getByRole('button', { name: 'Inversion' });
    this.clear = page.getByRole('button', { name: 'Effacer la grille' });
    this.quit = page.getByRole('button', { name: 'Quitte' });
    this.box = page.getByRole('alertdialog');
  }

  async open() {
    await this.page.goto('invermat/');
    await expect(this.form).toHaveAttribute('aria-busy', 'false');
  }

  cell(column, row) {
    return this.grid.getByRole('row').nth(row).getByRole('gridcell').nth(column);
  }

  // The texts of the n x n cells, row by row, as the store holds them.
  async cells(n) {
    return this.grid.evaluate((grid, n) => {
      const texts = [];
      const rows = grid.querySelectorAll('[role="row"]');
      for (let row = 0; row < n; ++row) {
        const cells = rows[row].querySelectorAll('[role="gridcell"]');
        for (let column = 0; column < n; ++column) {
          texts.push(cells[column].textContent);
        }
      }
      return texts;
    }, n);
  }

  // Lays the grid out at order n, as a user would: a click into the box, then its arrows.
  async layOut(n) {
    await this.spin.click();
    const step = n > 3 ? 'ArrowUp' : 'ArrowDown';
    for (let k = 0; k < Math.abs(n - 3); ++k) {
      await this.page.keyboard.press(step);
    }
    await expect(this.spin).toHaveValue(String(n));
  }

  // Types the texts into the n x n cells, row by row: a click on each cell, then Enter.
  async typeCells(n, texts) {
    for (let k = 0; k < n * n; ++k) {
      await this.cell(k % n, Math.floor(k / n)).click();
      await this.page.keyboard.type(texts[k]);
      await this.page.keyboard.press('Enter');
    }
  }

  // The one box expected: its text, closed with its OK button.
  async closeBox(text) {
    await expect(this.box).toHaveAccessibleDescription(text);
    await this.box.getByRole('button', { name: 'OK' }).click();
    await expect(this.box).toHaveCount(0);
  }
}

export const test = siteTest.extend({
  invermat: async ({ page }, use) => {
    const invermat = new InvermatPage(page);
    await invermat.open();
    await use(invermat);
  },
});
