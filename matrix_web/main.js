// SPDX-License-Identifier: GPL-3.0-or-later
// Invermat's page: the core's module, the form over it and its convergence panel, the error box
// for any failure that reaches the page, and the service worker that keeps the page offline.
import loadInvermatCells from './invermat_cells.mjs';
import { ConvergencePanel } from './convergence_panel.js';
import { reportUncaughtErrors } from './error_reporter.js';
import { InvermatForm, programName } from './invermat_form.js';
import { keepOffline } from '../common/offline.js';

reportUncaughtErrors({ title: programName });
keepOffline();
const form = new InvermatForm(document, await loadInvermatCells());
new ConvergencePanel(document, { sheet: form.sheet, inversion: form.buttons.inversion });
