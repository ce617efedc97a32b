// SPDX-License-Identifier: GPL-3.0-or-later
// The worker of Nivex's page: its square, served to the page (square_worker.js).
import { serveSquare } from './square_worker.js';

serveSquare();
