// SPDX-License-Identifier: GPL-3.0-or-later
// The square's engine as the page sees it: a worker that holds the model and paints the square
// on a canvas of its own, one command at a time, through the protocol of nivex_protocol.js.
// Where the worker has threads, a cancel reaches the running command, which takes itself back.
// Where it has none, the command holds the worker's only thread: a cancel ends the worker, and
// another one builds the square again as it was before the command, from the picture the first
// one sent, on a new canvas.
import { startFailureText, tooOldText } from '../common/start_failure.js';
import { Command, FromWorker, Outcome, ToWorker } from './nivex_protocol.js';

const workerUrl = new URL('./snowflake_worker.js', import.meta.url);
// The worker's own modules, which a worker that cannot start may have lacked.
const workerFiles = [
  './snowflake_worker.js',
  './square_worker.js',
  './views_worker.js',
  './nivex_protocol.js',
  '../common/start_failure.js',
].map((file) => new URL(file, import.meta.url).href);
// How long a worker may take to start the engine with threads, before one without takes its
// place: Firefox, given fewer processors than it tells the page, now and then blocks the worker
// for good as it starts the engine's workers, where no timer of its own can fire; and a network
// that slow loads the engine without threads sooner.
const threadedStartMilliseconds = 10_000;
// Workers replaced in a row, each failing again, before the page gives the square up: one that
// fails as it rebuilds the square, or as it first paints it, would otherwise be replaced
// without end.
const mostReplacements = 2;

// The engine could not start, or can no longer go on: its text says why, for the user.
export class EngineFailure extends Error {}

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
    // Told of a failure outside any command, once the worker is replaced or given up.
    this.onFailure = () => {};
    // As the worker last committed them.
    this.settings = { pen: 0xff0000, background: 0xffffff, clear: true };
    this.state = null;
    this.pending = null;
    // A replacement of a failed worker, which commands wait for.
    this.recovering = Promise.resolve();
    this.failedInARow = 0;
    // Once no worker can be had: why, for the user. Every command then ends at once with it.
    this.lost = null;
  }

  // Starts the worker for a canvas of that size, `scale` device pixels per logical one;
  // resolves with its state, or rejects with an EngineFailure.
  start({ boxSize, scale, width, height }) {
    this.geometry = { boxSize, scale, width, height };
    return this.startWorker(null);
  }

  // A new worker, and its canvas in place of the previous one once it has started. One that
  // cannot start is not replaced: its canvas goes, the previous one stays, and the start
  // rejects with the failure, in French.
  startWorker(restore) {
    const previous = this.canvas;
    const canvas = this.newCanvas(previous);
    this.canvas = canvas;
    this.starting = true;
    return new Promise((resolve, reject) => {
      let worker = null;
      let started = false;
      let threading = null;
      const failStart = (text) => {
        clearTimeout(threading);
        this.starting = false;
        worker?.terminate();
        if (previous) {
          canvas.remove();
          this.canvas = previous;
        }
        reject(new EngineFailure(text));
      };
      let offscreen;
      try {
        offscreen = canvas.transferControlToOffscreen();
        worker = new Worker(workerUrl, { type: 'module' });
      } catch (failure) {
        console.warn('Nivex ne peut pas démarrer :', failure);
        failStart(tooOldText('Nivex'));
        return;
      }
      this.worker = worker;
      worker.onerror = (event) => {
        event.preventDefault();
        if (started) {
          if (worker === this.worker) {
            this.recover(event.message || 'Erreur inattendue');
          }
        } else {
          // Its script, or one that it imports, did not load, or failed as it ran.
          clearTimeout(threading);
          startFailureText('Nivex', workerFiles, event.message || event).then(failStart);
        }
      };
      worker.onmessage = ({ data }) => {
        if (data.type === FromWorker.threading) {
          threading = setTimeout(() => {
            console.warn('Nivex continue sans threads : le moteur avec threads n’a pas démarré à temps');
            worker.terminate();
            this.options = { ...this.options, singleThread: true };
            this.startWorker(restore).then(resolve, reject);
          }, threadedStartMilliseconds);
        } else if (data.type === FromWorker.failed) {
          failStart(data.text);
        } else if (data.type === FromWorker.ready) {
          clearTimeout(threading);
          started = true;
          this.starting = false;
          this.threads = data.threads;
          this.cancellable = data.cancellable;
          this.generation = data.state.generation;
          this.state = data.state;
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
    this.failedInARow = 0;
    this.generation = state.generation;
    this.state = state;
    const { pen, background, clear, scale, width, height } = settings;
    this.settings = { pen, background, clear };
    Object.assign(this.geometry, { scale, width, height });
    resolve({ outcome, state });
  }

  // Runs a command of the protocol with its details; resolves with {outcome, state}.
  run(command, details = {}) {
    return this.recovering.then(() =>
      this.lost !== null
        ? { outcome: { kind: Outcome.failed, text: this.lost }, state: this.state }
        : this.send(command, details),
    );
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
    this.recovering = this.startWorker({ generation: this.generation, ...this.settings, bytes: picture.bytes }).then(
      (state) => {
        this.state = state;
        resolve({ outcome: { kind: Outcome.cancelled, text: '' }, state });
      },
      (failure) => {
        this.lose(failure);
        resolve({ outcome: { kind: Outcome.failed, text: this.lost }, state: this.state });
      },
    );
  }

  // The page goes into the browser's back-forward cache, which would keep its worker and the
  // engine's threads meanwhile: Firefox starts no more workers for a site once a few hundred
  // are about, and some dozens of Nivex's pages kept so leave none for the next one. The worker
  // ends, a running command is taken back as Annuler would, and `resume` builds the square
  // again as it was once the page is back. A worker still starting is kept.
  suspend() {
    if (this.starting || this.suspended || this.lost !== null) {
      return;
    }
    this.worker.terminate();
    this.suspended = true;
    const pending = this.pending;
    this.pending = null;
    pending?.resolve({ outcome: { kind: Outcome.cancelled, text: '' }, state: this.state });
  }

  // Resolves once the square is shown again (`lost` says where it could not be); null where the
  // page had not been suspended.
  resume() {
    if (!this.suspended) {
      return null;
    }
    this.suspended = false;
    this.recovering = (async () => {
      try {
        this.state = await this.startWorker({ generation: this.generation, ...this.settings, bytes: null });
        await this.send(Command.repaint, {});
      } catch (failure) {
        this.lose(failure);
      }
    })();
    return this.recovering;
  }

  // A worker that failed is replaced by one that builds the model again at the generation last
  // shown and repaints it, as a repaint after a failure would; the command that was running
  // ends with the failure's text, which the page shows. A replacement that cannot start, or
  // one more failure than mostReplacements in a row, and the square is given up (`lost`).
  recover(text) {
    this.worker.terminate();
    const pending = this.pending;
    this.pending = null;
    this.failedInARow += 1;
    this.recovering = (async () => {
      const outcome = { kind: Outcome.failed, text };
      let answer = { state: this.state };
      if (this.failedInARow > mostReplacements) {
        this.lose(new EngineFailure(text));
      } else {
        try {
          this.state = await this.startWorker({ generation: this.generation, ...this.settings, bytes: null });
          answer = await this.send(Command.repaint, {});
        } catch (failure) {
          this.lose(failure);
        }
      }
      if (pending) {
        pending.resolve({ ...answer, outcome });
      } else {
        this.onFailure(outcome);
      }
    })();
  }

  // No worker can be had any more: the square stays as last shown, and says why.
  lose(failure) {
    this.lost = failure instanceof EngineFailure ? failure.message : 'Erreur inattendue';
    if (!(failure instanceof EngineFailure)) {
      console.warn('Nivex :', failure);
    }
  }
}
