// SPDX-License-Identifier: GPL-3.0-or-later
// Invermat's page: the core's module, the form over it and its convergence panel, the error box
// for any failure that reaches the page, and the service worker that keeps the page offline. A
// module that cannot be loaded (a filter may block WebAssembly) is said in the error box, in
// French, and the form stays as it was drawn, busy; one still loading after a long while is
// said below the form.
import { ConvergencePanel } from './convergence_panel.js';
import { reportUncaughtErrors } from './error_reporter.js';
import { InvermatForm, programName } from './invermat_form.js';
import { showMessage } from '../common/message_box.js';
import { keepOffline } from '../common/offline.js';
import { noteSlowStart, startFailureText } from '../common/start_failure.js';

const moduleFiles = ['./invermat_cells.mjs', './invermat_cells.wasm'].map((file) => new URL(file, import.meta.url).href);

async function importCells() {
  const { default: loadInvermatCells } = await import(moduleFiles[0]);
  return loadInvermatCells();
}

async function loadCells() {
  const endNote = noteSlowStart(document.getElementById('start-note'), programName);
  try {
    return await importCells().finally(endNote);
  } catch (failure) {
    await showMessage(await startFailureText(programName, moduleFiles, failure), { title: programName, kind: 'error' });
    return null;
  }
}

reportUncaughtErrors({ title: programName });
keepOffline();
const cells = await loadCells();
if (cells) {
  const form = new InvermatForm(document, cells);
  new ConvergencePanel(document, { sheet: form.sheet, inversion: form.buttons.inversion });
}
