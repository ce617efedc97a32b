// SPDX-License-Identifier: GPL-3.0-or-later
// The square's engine as the page sees it: a worker that holds the model and paints the square
// on a canvas of its own, one command at a time. A cancel always wins while the command is
// pending, even once its work has ended. Where the worker has threads, the cancel reaches the
// running command, which takes itself back, or the command committed that the page has yet to
// hear of, which the worker takes back. Where it has none, the command holds the worker's only
// thread: a cancel ends the worker, and another one builds the square again as it was before
// the command, from the picture the first one sent, on a new canvas.

const workerUrl = new URL('./snowflake_worker.js', import.meta.url);

export class SquareEngine {
  // `newCanvas(previous)` gives the canvas of the square: the page's at first, then one in
  // place of the previous, which `retire(previous)` takes away once the new one shows the
  // square. `options`, for the tests: a memory limit, fewer threads, or singleThread to do
  // without.
  constructor({ newCanvas, retire, options = {} }) {
    this.newCanvas = newCanvas;
    this.retire = retire;
    this.options = options;
    this.onProgress = () => {};
    this.onFailure = () => {};
    this.settings = { pen: 0xff0000, background: 0xffffff, clear: true };
    this.pending = null;
    // A replacement of a failed worker, which commands wait for.
    this.recovering = Promise.resolve();
  }

  // Starts the worker for a canvas of that size, `scale` device pixels per logical one;
  // resolves with what the worker says of itself.
  start({ boxSize, scale, width, height }) {
    this.geometry = { boxSize, scale, width, height };
    return this.startWorker(null);
  }

  startWorker(restore) {
    const previous = this.canvas;
    this.canvas = this.newCanvas(previous);
    const offscreen = this.canvas.transferControlToOffscreen();
    const worker = new Worker(workerUrl, { type: 'module' });
    this.worker = worker;
    worker.onerror = (event) => {
      event.preventDefault();
      this.recover(event.message || 'Erreur inattendue');
    };
    return new Promise((resolve) => {
      worker.onmessage = ({ data }) => {
        if (data.type === 'ready') {
          this.threads = data.threads;
          this.cancellable = data.cancellable;
          this.generation = data.generation;
          worker.onmessage = ({ data: message }) => this.receive(message);
          if (previous) {
            this.retire(previous);
          }
          resolve(data);
        }
      };
      worker.postMessage(
        {
          type: 'start',
          canvas: offscreen,
          ...this.geometry,
          memoryLimit: this.options.memoryLimit,
          threads: this.options.threads,
          singleThread: this.options.singleThread,
          restore,
        },
        [offscreen],
      );
    });
  }

  receive(message) {
    if (message.type === 'progress') {
      this.onProgress(message.fraction);
    } else if (message.type === 'picture') {
      this.picture = message;
    } else if (message.type === 'ended') {
      if (this.holdTold) {
        this.holdTold = false;
        this.told = { message, worker: this.worker };
        this.held = true;
      } else {
        this.end(message);
      }
    } else if (message.type === 'held') {
      this.held = true;
    } else if (message.type === 'snapshot') {
      this.snapshotDone?.(message);
    } else if (message.type === 'failed') {
      this.recover(message.text);
    }
  }

  end(message) {
    const { command, details, resolve, cancelled } = this.pending;
    // Cancelled before the page heard of the end: the worker takes the command back, and says
    // so with another 'ended'.
    if (message.outcome === 'done' && cancelled) {
      this.worker.postMessage({ type: 'takeBack' });
      this.pending.cancelled = false;
      return;
    }
    this.pending = null;
    if (message.outcome === 'done') {
      this.worker.postMessage({ type: 'committed' });
      this.generation = message.generation;
      if (command === 'drawingColour') {
        this.settings.pen = details.colour;
      } else if (command === 'background') {
        this.settings.background = details.colour;
      } else if (command === 'resize') {
        Object.assign(this.geometry, { scale: details.scale, width: details.width, height: details.height });
      }
    }
    resolve(message);
  }

  // Runs a command: next, previous, restart, drawingColour or background ({colour: 0xRRGGBB}),
  // resize ({scale, width, height}) or repaint. Resolves with {outcome, generation, sides,
  // memory}, the outcome being done, unchanged, cancelled, memory or another failure's text.
  run(command, details = {}) {
    return this.recovering.then(() => this.send(command, details));
  }

  send(command, details) {
    return new Promise((resolve) => {
      this.pending = { command, details, resolve };
      this.worker.postMessage({ type: 'command', command, ...details });
    });
  }

  setMode(clear) {
    this.settings.clear = clear;
    this.worker.postMessage({ type: 'mode', clear });
  }

  cancel() {
    if (!this.pending) {
      return;
    }
    if (this.cancellable) {
      this.pending.cancelled = true;
      this.worker.postMessage({ type: 'cancel' });
      return;
    }
    this.worker.terminate();
    const { resolve } = this.pending;
    this.pending = null;
    const picture = this.picture;
    this.startWorker({ generation: this.generation, ...this.settings, bytes: picture.bytes }).then((ready) =>
      resolve({ outcome: 'cancelled', generation: ready.generation, sides: ready.sides, memory: ready.memory }),
    );
  }

  // The page is left: a running command is cancelled where the worker can be reached, and the
  // worker ended where it cannot.
  leave() {
    if (!this.pending) {
      return;
    }
    if (this.cancellable) {
      this.pending.cancelled = true;
      this.worker.postMessage({ type: 'cancel' });
    } else {
      this.worker.terminate();
      this.pending = null;
      this.ended = true;
    }
  }

  // A worker that failed is replaced by one that builds the model again at the generation last
  // shown and repaints it, as a repaint after a failure would; the command that was running
  // ends with the failure's text, which the page shows.
  recover(text) {
    this.worker.terminate();
    const pending = this.pending;
    this.pending = null;
    this.recovering = (async () => {
      await this.startWorker({ generation: this.generation, ...this.settings, bytes: null });
      const repainted = await this.send('repaint', {});
      if (pending) {
        pending.resolve({ ...repainted, outcome: text });
      } else {
        this.onFailure(text);
      }
    })();
  }

  // For the tests: every command from now on cancels itself once that share of its work is
  // done (0: none does), as a user would who waits that long.
  cancelAt(share) {
    this.worker.postMessage({ type: 'cancelAt', share });
  }

  // For the tests: the next command waits, until `release`, at the start of its phase of that
  // index (where the worker has threads), once its work has ended ('ended'), or once the worker
  // has committed it and told the page, before the page hears of it ('told'). `held` says
  // when it waits.
  hold(where) {
    this.held = false;
    if (where === 'told') {
      this.holdTold = true;
    } else {
      this.worker.postMessage({ type: 'hold', where });
    }
  }

  release() {
    this.held = false;
    const told = this.told;
    this.told = null;
    if (told) {
      // Unless a cancel has ended that worker meanwhile.
      if (told.worker === this.worker && this.pending) {
        this.end(told.message);
      }
    } else {
      this.worker.postMessage({ type: 'release' });
    }
  }

  // For the tests: the worker fails with that text, as it would on a fault of its own.
  fail(text) {
    this.worker.postMessage({ type: 'fail', text });
  }

  // For the tests: the canvas's pixels as shown, where the labels lie, the model's counters
  // and the memory that a step may still have.
  snapshot() {
    return new Promise((resolve) => {
      this.snapshotDone = resolve;
      this.worker.postMessage({ type: 'snapshot' });
    });
  }
}
