// SPDX-License-Identifier: GPL-3.0-or-later
// Invermat's page: the core's module, the form over it, the error box for any failure that
// reaches the page, and the service worker that keeps the page offline.
import loadInvermatCells from './invermat_cells.mjs';
import { reportUncaughtErrors } from './error_reporter.js';
import { InvermatForm, programName } from './invermat_form.js';
import { keepOffline } from '../common/offline.js';

reportUncaughtErrors({ title: programName });
keepOffline();
new InvermatForm(document, await loadInvermatCells());
