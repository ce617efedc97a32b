// SPDX-License-Identifier: GPL-3.0-or-later
// The square's engine as the page sees it: a worker that holds the model and paints the square
// on a canvas of its own, one command at a time, through the protocol of nivex_protocol.js.
// Where the worker has threads, a cancel reaches the running command, which takes itself back.
// Where it has none, the command holds the worker's only thread: a cancel ends the worker, and
// another one builds the square again as it was before the command, from the picture the first
// one sent, on a new canvas.
import { Command, FromWorker, Outcome, ToWorker } from './nivex_protocol.js';

const workerUrl = new URL('./snowflake_worker.js', import.meta.url);

export class SquareEngine {
  // `newCanvas(previous)` gives the canvas of the square: the page's at first, then one in
  // place of the previous, which `retire(previous)` takes away once the new one shows the
  // square. `options`: a memory limit, fewer threads, or singleThread to do without.
  constructor({ newCanvas, retire, options = {} }) {
    this.newCanvas = newCanvas;
    this.retire = retire;
    this.options = options;
    // Told of the running command: its start {text, cancellable}, then its progress.
    this.onStarted = () => {};
    this.onProgress = () => {};
    this.onFailure = () => {};
    // As the worker last committed them.
    this.settings = { pen: 0xff0000, background: 0xffffff, clear: true };
    this.pending = null;
    // A replacement of a failed worker, which commands wait for.
    this.recovering = Promise.resolve();
  }

  // Starts the worker for a canvas of that size, `scale` device pixels per logical one;
  // resolves with its state.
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
        if (data.type === FromWorker.ready) {
          this.threads = data.threads;
          this.cancellable = data.cancellable;
          this.generation = data.state.generation;
          // A worker that a cancel or a failure ended says nothing more.
          worker.onmessage = ({ data: message }) => {
            if (worker === this.worker) {
              this.receive(message);
            }
          };
          if (previous) {
            this.retire(previous);
          }
          resolve(data.state);
        }
      };
      worker.postMessage(
        {
          type: ToWorker.start,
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
    switch (message.type) {
      case FromWorker.started:
        this.onStarted(message);
        break;
      case FromWorker.progress:
        this.onProgress(message.fraction);
        break;
      case FromWorker.picture:
        this.picture = message;
        break;
      case FromWorker.worked:
        // A cancel taken before this was sent before this answer, and wins.
        this.worker.postMessage({ type: ToWorker.finish });
        break;
      case FromWorker.ended:
        this.end(message);
        break;
      case FromWorker.failed:
        this.recover(message.text);
        break;
      default:
        break;
    }
  }

  end({ outcome, state, settings }) {
    const { resolve } = this.pending;
    this.pending = null;
    this.generation = state.generation;
    const { pen, background, clear, scale, width, height } = settings;
    this.settings = { pen, background, clear };
    Object.assign(this.geometry, { scale, width, height });
    resolve({ outcome, state });
  }

  // Runs a command of the protocol with its details; resolves with {outcome, state}.
  run(command, details = {}) {
    return this.recovering.then(() => this.send(command, details));
  }

  send(command, details) {
    return new Promise((resolve) => {
      this.pending = { command, details, resolve };
      this.worker.postMessage({ type: ToWorker.command, command, ...details });
    });
  }

  setMode(clear) {
    this.settings.clear = clear;
    this.worker.postMessage({ type: ToWorker.mode, clear });
  }

  cancel() {
    if (!this.pending) {
      return;
    }
    if (this.cancellable) {
      this.worker.postMessage({ type: ToWorker.cancel });
      return;
    }
    this.worker.terminate();
    const { resolve } = this.pending;
    this.pending = null;
    const picture = this.picture;
    this.startWorker({ generation: this.generation, ...this.settings, bytes: picture.bytes }).then((state) =>
      resolve({ outcome: { kind: Outcome.cancelled, text: '' }, state }),
    );
  }

  // The page is left: a running command is cancelled where the worker can be reached, and the
  // worker ended where it cannot.
  leave() {
    if (!this.pending) {
      return;
    }
    if (this.cancellable) {
      this.worker.postMessage({ type: ToWorker.cancel });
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
      const repainted = await this.send(Command.repaint, {});
      const outcome = { kind: Outcome.failed, text };
      if (pending) {
        pending.resolve({ ...repainted, outcome });
      } else {
        this.onFailure(outcome);
      }
    })();
  }
}
