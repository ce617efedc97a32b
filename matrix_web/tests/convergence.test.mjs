// SPDX-License-Identifier: GPL-3.0-or-later
// The convergence panel below the form: closed at the start, it follows each Inversion with the
// core's report, the iteration's own norms in its plot and its table, which copies as text; and
// the form stays as it is, open or closed.
import { test, expect } from './invermat_page.mjs';

test.use({ permissions: ['clipboard-read', 'clipboard-write'] });

const panelOf = (page) => page.locator('#Convergence');
const table = (page) => panelOf(page).getByRole('table');

async function open(page) {
  await panelOf(page).getByText('Convergence', { exact: true }).click();
  await expect(panelOf(page)).toHaveAttribute('open', '');
}

// The form's controls where they stand.
function formBoxes(invermat) {
  return invermat.form.evaluate((form) =>
    ['Form1', 'Matrice', 'GroupBox1', 'Hasard', 'Inversion', 'Clear', 'Quit'].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [id, r.left, r.top, r.width, r.height];
    }));
}

test('the panel is closed at the start, below the form', async ({ invermat, page }) => {
  const panel = panelOf(page);
  await expect(panel).not.toHaveAttribute('open', '');
  await expect(table(page)).toBeHidden();
  const [form, box] = await Promise.all([invermat.form.boundingBox(), panel.boundingBox()]);
  expect(box.y).toBeGreaterThanOrEqual(form.y + form.height);
  await open(page);
  await expect(panel).toContainText('Aucune inversion encore : la vue suit chaque clic sur « Inversion ».');
});

test('it follows each Inversion with the table and the plot of the norms', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  await open(page);
  await invermat.inversion.click();
  const rows = table(page).locator('tbody tr');
  await expect(rows).toHaveCount(16);
  await expect(rows.nth(0)).toHaveText(['0', '1,13514699429652', '0', ''].join(''));
  await expect(rows.nth(12)).toHaveClass('turn');
  await expect(rows.nth(12).locator('td').last()).toHaveText('tournant quadratique');
  await expect(rows.nth(15).locator('td').last()).toHaveText('inverse rendu');
  const facts = panelOf(page).locator('.convergence-facts');
  await expect(facts).toContainText('Verdict');
  await expect(facts.locator('dd').first()).toHaveText('inversée');
  await expect(facts).toContainText('1 / (43 × 53) = 1 / 2279 ≈ 0,000438789');
  await expect(panelOf(page)).toContainText('La convergence devient quadratique au pas 12');
  // One point per norm, each the norm that the table writes.
  const plotted = await panelOf(page).locator('.series circle').evaluateAll((circles) =>
    circles.map((circle) => Number(circle.dataset.norm)));
  const tabled = await rows.evaluateAll((lines) =>
    lines.map((line) => Number(line.children[1].textContent.replace(',', '.'))));
  expect(plotted).toHaveLength(16);
  plotted.forEach((norm, k) => expect(Math.abs(norm - tabled[k]) / norm).toBeLessThan(1e-14));
  // The inverse inverted back: the panel follows.
  await invermat.inversion.click();
  await expect(rows.nth(0).locator('td').first()).not.toHaveText('1,13514699429652');
});

// The norms of diag(1, 2) are exact binary fractions: the plot holds them bit for bit.
test('the plotted norms are the iteration\'s own, bit for bit', async ({ invermat, page }) => {
  await invermat.layOut(2);
  await invermat.typeCells(2, ['1', '0', '0', '2']);
  await open(page);
  await invermat.inversion.click();
  const plotted = await panelOf(page).locator('.series circle').evaluateAll((circles) =>
    circles.map((circle) => circle.dataset.norm));
  expect(plotted.slice(0, 4)).toEqual(['0.75', '0.5625', '0.31640625', '0.1001129150390625']);
  await expect(table(page).locator('tbody tr')).toHaveCount(8);
  await expect(panelOf(page).locator('figcaption')).toHaveText(
    'Un résidu nul n\'a pas de place sur l\'échelle logarithmique : le tableau le donne.');
});

test('a closed panel draws the last Inversion once opened, and F8 opens it', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.hasard.click();
  await invermat.inversion.click();
  await expect(table(page)).toBeHidden();
  await page.keyboard.press('F8');
  await expect(panelOf(page)).toHaveAttribute('open', '');
  await expect(table(page).locator('tbody tr')).toHaveCount(16);
});

test('the table copies as tab-separated text', async ({ invermat, page }) => {
  await invermat.layOut(2);
  await invermat.typeCells(2, ['4', '7', '2', '6']);
  await open(page);
  await invermat.inversion.click();
  await panelOf(page).getByRole('button', { name: 'Copier le tableau' }).click();
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const lines = copied.split('\n');
  expect(lines[0]).toBe('Pas\tRésidu ‖I − X·A‖∞\tChiffres exacts\tRemarque');
  expect(lines).toHaveLength(14);
  expect(lines[10]).toMatch(/^9\t0,0\d+\t1\ttournant quadratique$/);
});

test('the messages are the verdicts, and a cell too long for exact arithmetic is named', async ({ invermat, page }) => {
  await invermat.layOut(3);
  await invermat.typeCells(3, ['1', '2', '3', '4', '5', '6', '7', '8', '9']);
  await open(page);
  await invermat.inversion.click();
  await invermat.closeBox('Matrice singulière!');
  await expect(panelOf(page).locator('dd').first()).toHaveText('Matrice singulière!');
  await expect(panelOf(page)).toContainText('En arithmétique exacte, la matrice est singulière');
  await invermat.typeCells(3, ['1', '0', '0', '0', '1', '0', '0', '0', '1,00000000000000001']);
  await invermat.inversion.click();
  await expect(panelOf(page)).toContainText(
    'Pas de comparaison avec l\'inverse exact : la case ligne 3, colonne 3 (« 1,00000000000000001 »)');
});

// The same clicks leave the form, its cells and its messages as they are, panel open or closed.
test('the form is the same with the panel open', async ({ invermat, page }) => {
  const run = async () => {
    await invermat.layOut(5);
    await invermat.hasard.click();
    await invermat.inversion.click();
    return [await formBoxes(invermat), await invermat.cells(5)];
  };
  const closed = await run();
  await page.reload();
  await invermat.open();
  await open(page);
  const opened = await run();
  expect(opened).toEqual(closed);
});
