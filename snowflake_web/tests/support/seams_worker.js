// SPDX-License-Identifier: GPL-3.0-or-later
// The page's worker as the tests run it, served in place of snowflake_worker.js: the page's own,
// its views included, with the tests' messages beside its protocol. Each is answered in its
// turn, as the page's are, but `release`, taken at once.
import { SquareWorker, WorkerFailure, serveSquare } from './square_worker.js';
import { viewHandlers } from './views_worker.js';

const heldPoll = 5;

class SeamsWorker extends SquareWorker {
  constructor() {
    super();
    this.holdAfterWork = false;
    this.releaseHeld = null;
  }

  // Held here, once the work has ended and before the page is told, when the tests asked.
  async workEnded() {
    if (this.holdAfterWork) {
      this.holdAfterWork = false;
      await new Promise((resolve) => {
        this.releaseHeld = resolve;
        postMessage({ type: 'held' });
      });
    }
    return super.workEnded();
  }

  // A step held in a phase, on a thread of the engine, is told to the page once it waits.
  async command(message) {
    let watching = this.cancellable && this.holdInPhase;
    this.holdInPhase = false;
    const watch = async () => {
      while (watching && !this.module.held()) {
        await new Promise((resolve) => setTimeout(resolve, heldPoll));
      }
      if (watching) {
        postMessage({ type: 'held' });
      }
    };
    const told = watch();
    await super.command(message);
    watching = false;
    await told;
  }
}

serveSquare(
  new SeamsWorker(),
  {
    ...viewHandlers,
    // {share}: every command from now on cancels itself once that share of its work is done,
    // as a user would who waits that long (0: none does).
    cancelAt: (worker, { share }) => worker.module.setCancelAt(worker.engine, share),
    // {where}: the next command waits, until `release`, at the start of its phase of that
    // index (where the engine has threads), or once its work has ended ('ended'); answered by
    // {type: 'held'} once it waits.
    hold: (worker, { where }) => {
      if (where === 'ended') {
        worker.holdAfterWork = true;
      } else if (worker.cancellable) {
        worker.holdInPhase = true;
        worker.module.holdAt(worker.engine, where);
      }
    },
    release: (worker) => {
      worker.module?.release();
      worker.releaseHeld?.();
      worker.releaseHeld = null;
    },
    // {text}: the worker fails with that text, as it would on a fault of its own.
    fail: (worker, { text }) => {
      throw new WorkerFailure(text);
    },
    // Answered by {type: 'snapshot', width, height, bytes, labels, ...state}: the canvas's
    // pixels as shown, R, G, B, A, where the labels lie, and the square's state.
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
  },
  ['release'],
);
