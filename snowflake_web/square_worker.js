// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's model and its square live here, off the page's thread: every step and every redraw
// runs in the engine, beside this worker's thread where the engine has threads, and this thread
// only watches it, reports its progress and paints what it drew on the page's canvas. The
// messages are the protocol's (nivex_protocol.js).
import { startFailureText } from '../common/start_failure.js';
import { Command, FromWorker, Outcome, ToWorker } from './nivex_protocol.js';

// The label font: the form's, where a system has it.
const labelFont = '13px "MS Sans Serif", "Liberation Sans", Arial, sans-serif';
// The form's window-text colour, 0xRRGGBB, which the labels are written in where it stands out
// from the square (the core's rule gives their colour).
const textColour = 0x000000;
// The two builds of the engine, each a module and its WebAssembly.
const threadedEngine = ['./nivex_engine_threads.mjs', './nivex_engine_threads.wasm'];
const singleThreadEngine = ['./nivex_engine.mjs', './nivex_engine.wasm'];
// How often the running command is looked at, and its progress reported.
const pollMilliseconds = 16;

function sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// Whether the browser gives what the engine with threads needs: memory shared between this
// worker and the engine's, which a page has only where it is cross-origin isolated and the
// browser offers it (WebKitGTK says the page is isolated, yet has no SharedArrayBuffer).
export function offersThreads() {
  if (!self.crossOriginIsolated || typeof SharedArrayBuffer !== 'function') {
    return false;
  }
  try {
    return new WebAssembly.Memory({ initial: 1, maximum: 1, shared: true }).buffer instanceof SharedArrayBuffer;
  } catch {
    return false;
  }
}

// A failure of the worker with a text for the user: the core's words or the page's.
export class WorkerFailure extends Error {}

// The text of a failure that ends the worker's use: its own where it has one for the user;
// otherwise the core's word for a fault it did not foresee (a fault of the engine's C++ that
// escaped it reaches here as a bare number, a fault of the browser in English), the fault
// itself going to the console.
function failureText(failure) {
  if (failure instanceof WorkerFailure) {
    return failure.message;
  }
  console.warn('Nivex :', failure);
  return 'Erreur inattendue';
}

export class SquareWorker {
  constructor() {
    this.module = null;
    this.engine = null;
    this.canvas = null;
    this.context = null;
    // Whether a command can be stopped from here: only when it runs beside this thread.
    this.cancellable = false;
    this.running = false;
    this.lastReport = 0;
    this.reported = 0;
    // What the page's `finish` resolves.
    this.finishing = null;
  }

  // At most one report a poll, and none that would go back.
  reportProgress(fraction) {
    const now = performance.now();
    if (fraction > this.reported && (now - this.lastReport >= pollMilliseconds || fraction >= 1)) {
      this.reported = fraction;
      this.lastReport = now;
      postMessage({ type: FromWorker.progress, fraction });
    }
  }

  fontMetrics() {
    this.context.font = labelFont;
    const m = this.context.measureText('Génération');
    return { ascent: Math.round(m.fontBoundingBoxAscent), descent: Math.round(m.fontBoundingBoxDescent) };
  }

  measure(text) {
    this.context.font = labelFont;
    return Math.round(this.context.measureText(text).width);
  }

  // The labels' cells go into the picture, then the picture onto the canvas, then the glyphs;
  // gives where the labels lie.
  paint() {
    const { engine, context, canvas } = this;
    const { ascent, descent } = this.fontMetrics();
    const labels = engine.drawLabels((text) => this.measure(text), ascent + descent);
    const width = engine.pictureWidth();
    const height = engine.pictureHeight();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // A copy: the engine's memory may be shared, which an ImageData cannot hold.
    const pixels = new Uint8ClampedArray(engine.pictureBytes());
    context.putImageData(new ImageData(pixels, width, height), 0, 0);
    const { scale } = engine.settings();
    context.setTransform(scale, 0, 0, scale, 0, 0);
    context.font = labelFont;
    context.fillStyle = `#${engine.labelColour(textColour).toString(16).padStart(6, '0')}`;
    context.textBaseline = 'alphabetic';
    for (const label of labels) {
      context.fillText(label.text, label.x, label.y + ascent);
    }
    context.setTransform(1, 0, 0, 1, 0, 0);
    return labels.map((label) => ({
      x: label.x,
      y: label.y,
      width: this.measure(label.text),
      height: ascent + descent,
      text: label.text,
    }));
  }

  state() {
    const { engine } = this;
    return {
      generation: engine.generation(),
      sides: engine.sides(),
      description: engine.description(),
      memory: this.module.Engine.availableMemory(),
    };
  }

  // The engine with threads where the browser offers them and the page does not ask for none,
  // else, or where it cannot be loaded, the one without; {module, threaded}. A start that
  // fails is told in French, its cause found where the page can tell it.
  async loadEngine(singleThread) {
    const onProgress = (fraction) => this.reportProgress(fraction);
    const load = async ([script]) => {
      const { default: createNivexEngine } = await import(script);
      return createNivexEngine({ onProgress });
    };
    if (!singleThread && offersThreads()) {
      postMessage({ type: FromWorker.threading });
      try {
        return { module: await load(threadedEngine), threaded: true };
      } catch (failure) {
        console.warn('Nivex continue sans threads :', failure);
      }
    }
    try {
      return { module: await load(singleThreadEngine), threaded: false };
    } catch (failure) {
      const files = singleThreadEngine.map((file) => new URL(file, import.meta.url).href);
      throw new WorkerFailure(await startFailureText('Nivex', files, failure));
    }
  }

  async start(message) {
    const { module, threaded } = await this.loadEngine(message.singleThread);
    this.module = module;
    const { Engine } = this.module;
    Engine.setMemoryLimit(message.memoryLimit || 0);
    this.canvas = message.canvas;
    // Drawn by putImageData, its whole picture at each paint, and read back: a canvas in
    // memory, not in the graphics card's. In WebKitGTK the latter, once some dozens of pages
    // have come and gone, no longer shows the first picture sent to it, and the square stays
    // blank until the next command.
    this.context = this.canvas.getContext('2d', { alpha: false, willReadFrequently: true });
    this.engine = new Engine(message.boxSize, message.scale, message.width, message.height);
    this.engine.setThreads(threaded ? (message.threads ?? Engine.mostThreads()) : 1);
    this.cancellable = threaded;
    const restore = message.restore;
    if (restore) {
      this.engine.restore(restore.generation, restore.pen, restore.background, restore.clear);
    }
    // A memory limit too low for the triangle, or for the square to be built again: the
    // core's words.
    const failure = this.engine.failure();
    if (failure) {
      throw new WorkerFailure(failure);
    }
    if (restore?.bytes) {
      this.engine.pictureBytes().set(new Uint8Array(restore.bytes));
      this.paint();
    }
    postMessage({
      type: FromWorker.ready,
      threads: this.engine.threads(),
      cancellable: this.cancellable,
      state: this.state(),
    });
  }

  async command(message) {
    const { engine } = this;
    if (!Object.values(Command).includes(message.command) || !engine.begin(message.command, message)) {
      postMessage({
        type: FromWorker.ended,
        outcome: { kind: Outcome.unchanged, text: '' },
        state: this.state(),
        settings: engine.settings(),
      });
      return;
    }
    this.running = true;
    this.lastReport = 0;
    this.reported = 0;
    postMessage({ type: FromWorker.started, text: engine.stepText(), cancellable: engine.cancellable() });
    // A worker without threads has this one: the picture as it stands goes to the page first,
    // so that a cancel, which must end this worker, can build the square again from it.
    if (!this.cancellable) {
      const bytes = engine.pictureBytes().slice().buffer;
      postMessage({ type: FromWorker.picture, bytes, width: engine.pictureWidth(), height: engine.pictureHeight() }, [
        bytes,
      ]);
    }
    engine.run();
    while (!engine.finished()) {
      this.reportProgress(engine.progress());
      await sleep(pollMilliseconds);
    }
    await this.workEnded();
    const outcome = engine.finish();
    if (outcome.kind === Outcome.done) {
      this.paint();
    }
    // Within the step: what the generation it left does not use goes back, beside this thread.
    if (engine.givesBack()) {
      engine.giveBack();
      while (!engine.finished()) {
        await sleep(pollMilliseconds);
      }
    }
    this.running = false;
    postMessage({ type: FromWorker.ended, outcome, state: this.state(), settings: engine.settings() });
  }

  // Tells the page that the work has ended, and waits for its word to finish the command: a
  // cancel that the page sent before that word has reached the engine by then.
  workEnded() {
    return new Promise((resolve) => {
      this.finishing = resolve;
      postMessage({ type: FromWorker.worked });
    });
  }

  finish() {
    const finishing = this.finishing;
    this.finishing = null;
    finishing?.();
  }

  mode({ clear }) {
    this.engine.setClearBeforeDraw(clear);
  }

  cancel() {
    if (this.running) {
      this.engine.cancel();
    }
  }
}

// Serves the page with the worker's handlers, and `more` beside them, each called with the
// worker and the message; `atOnce` names those of them taken at once rather than in their turn.
// Messages are handled in order: a command waits for `start`, and nothing else than a cancel or
// a finish comes while a command runs. A failure here ends the worker's use: the page replaces
// it.
export function serveSquare(worker = new SquareWorker(), more = {}, atOnce = []) {
  const handlers = {
    [ToWorker.start]: (message) => worker.start(message),
    [ToWorker.command]: (message) => worker.command(message),
    [ToWorker.mode]: (message) => worker.mode(message),
  };
  for (const [type, handler] of Object.entries(more)) {
    handlers[type] = (message) => handler(worker, message);
  }
  const immediate = {
    [ToWorker.cancel]: () => worker.cancel(),
    [ToWorker.finish]: () => worker.finish(),
  };
  for (const type of atOnce) {
    immediate[type] = handlers[type];
    delete handlers[type];
  }
  let queue = Promise.resolve();
  self.onmessage = ({ data }) => {
    if (immediate[data.type]) {
      immediate[data.type](data);
      return;
    }
    queue = queue
      .then(() => handlers[data.type](data))
      .catch((failure) => postMessage({ type: FromWorker.failed, text: failureText(failure) }));
  };
  return worker;
}
