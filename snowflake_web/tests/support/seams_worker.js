// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker as the tests run it, served in place of snowflake_worker.js: the page's own,
// with the tests' messages beside its protocol, answered in their turn as the others are.
import { SquareWorker, serveSquare } from './square_worker.js';

serveSquare(new SquareWorker(), {
  // {share}: every command from now on cancels itself once that share of its work is done, as
  // a user would who waits that long (0: none does); the tests' engine has the way for it.
  cancelAt: (worker, { share }) => worker.module.setCancelAt(worker.engine, share),
  // {text}: the worker fails with that text, as it would on a fault of its own.
  fail: (worker, { text }) => {
    throw new Error(text);
  },
  // Answered by {type: 'snapshot', width, height, bytes, labels, ...state}: the canvas's pixels
  // as shown, R, G, B, A, where the labels lie, and the square's state.
  snapshot: (worker) => {
    const labels = worker.paint();
    const image = worker.context.getImageData(0, 0, worker.canvas.width, worker.canvas.height);
    postMessage(
      {
        type: 'snapshot',
        width: image.width,
        height: image.height,
        bytes: image.data.buffer,
        labels,
        ...worker.state(),
      },
      [image.data.buffer],
    );
  },
});
