// SPDX-License-Identifier: GPL-3.0-or-later
// Where the tree lies, for the harness's modules that do not run under Playwright.
import { fileURLToPath } from 'node:url';

export const sourceRoot = fileURLToPath(new URL('../..', import.meta.url));
