// SPDX-License-Identifier: GPL-3.0-or-later
// The worker of Nivex's page: its square, served to the page (square_worker.js), and the views
// beside it (views_worker.js).
import { SquareWorker, serveSquare } from './square_worker.js';
import { viewHandlers } from './views_worker.js';

serveSquare(new SquareWorker(), viewHandlers);
