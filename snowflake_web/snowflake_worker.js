// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's model and its square live here, off the page's thread: every step and every redraw
// runs in the engine, beside this worker's thread where the engine has threads, and this thread
// only watches it, reports its progress and paints what it drew on the page's canvas.
//
// The page sends {type: 'start', ...}, then one command at a time, each answered by 'ended';
// 'cancel' asks the running command to stop, and wins even once its work has ended: the command
// is then taken back. 'takeBack' takes back the command last committed, for a cancel that the
// page took before it heard of the end; 'committed' says that the page heard of it uncancelled.

// The label font: the form's, where a system has it.
const labelFont = '13px "MS Sans Serif", "Liberation Sans", Arial, sans-serif';
// The window-text colour of the labels.
const textColour = '#000000';
// How often the running command is looked at, and its progress reported.
const pollMilliseconds = 16;

let Engine = null;
let engine = null;
// Device pixels per logical one, of the picture shown.
let scale = 1;
let canvas = null;
let context = null;
// Whether a command can be stopped from here: only when it runs beside this thread.
let cancellable = false;
let running = false;
let lastProgress = 0;
// For the tests: whether the next command waits, once its work has ended, before it commits;
// and what lets the command held go on.
let holdAfterWork = false;
let releaseHeld = null;

// The bar never goes back: a phase's count may be read before its index.
let shownProgress = 0;

function reportProgress(fraction) {
  const now = performance.now();
  if (fraction > shownProgress && (now - lastProgress >= pollMilliseconds || fraction >= 1)) {
    shownProgress = fraction;
    lastProgress = now;
    postMessage({ type: 'progress', fraction });
  }
}

function fontMetrics() {
  context.font = labelFont;
  const m = context.measureText('Génération');
  return { ascent: Math.round(m.fontBoundingBoxAscent), descent: Math.round(m.fontBoundingBoxDescent) };
}

function measure(text) {
  context.font = labelFont;
  return Math.round(context.measureText(text).width);
}

// The labels' cells go into the picture, then the picture onto the canvas, then the glyphs.
function paint() {
  const { ascent, descent } = fontMetrics();
  const labels = engine.drawLabels(measure, ascent + descent);
  const width = engine.pictureWidth();
  const height = engine.pictureHeight();
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  // A copy: the engine's memory may be shared, which an ImageData cannot hold.
  const pixels = new Uint8ClampedArray(engine.pictureBytes());
  context.putImageData(new ImageData(pixels, width, height), 0, 0);
  context.setTransform(scale, 0, 0, scale, 0, 0);
  context.font = labelFont;
  context.fillStyle = textColour;
  context.textBaseline = 'alphabetic';
  for (const label of labels) {
    context.fillText(label.text, label.x, label.y + ascent);
  }
  context.setTransform(1, 0, 0, 1, 0, 0);
  return labels.map((label) => ({
    x: label.x,
    y: label.y,
    width: measure(label.text),
    height: ascent + descent,
    text: label.text,
  }));
}

function state() {
  return {
    generation: engine.generation(),
    sides: engine.sides(),
    memory: Engine.availableMemory(),
  };
}

const commands = {
  next: () => engine.startNext(),
  previous: () => engine.startPrevious(),
  restart: () => engine.startRestart(),
  drawingColour: ({ colour }) => engine.startDrawingColour(colour),
  background: ({ colour }) => engine.startBackground(colour),
  resize: ({ scale: newScale, width, height }) => engine.startResize(newScale, width, height),
  repaint: () => engine.startRepaint(),
};

function sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

async function run(message) {
  running = true;
  lastProgress = 0;
  shownProgress = 0;
  // A worker without threads has this one: the picture as it stands goes to the page first,
  // so that a cancel, which must end this worker, can build the square again from it.
  if (!cancellable) {
    const bytes = engine.pictureBytes().slice().buffer;
    postMessage({ type: 'picture', bytes, width: engine.pictureWidth(), height: engine.pictureHeight() }, [bytes]);
  }
  commands[message.command](message);
  let heldTold = false;
  while (!engine.finished()) {
    reportProgress(engine.progress());
    if (!heldTold && engine.held()) {
      heldTold = true;
      postMessage({ type: 'held' });
    }
    await sleep(pollMilliseconds);
  }
  if (holdAfterWork) {
    holdAfterWork = false;
    postMessage({ type: 'held' });
    await new Promise((resolve) => {
      releaseHeld = resolve;
    });
  }
  // A cancel that came meanwhile, even once the work had ended, takes the command back.
  const outcome = engine.finish();
  if (outcome === 'done') {
    scale = engine.scale();
    paint();
  }
  running = false;
  postMessage({ type: 'ended', outcome, ...state() });
}

async function start(message) {
  const threaded = self.crossOriginIsolated && !message.singleThread;
  const { default: createNivexEngine } = await import(
    threaded ? './nivex_engine_threads.mjs' : './nivex_engine.mjs'
  );
  const module = await createNivexEngine({ onProgress: reportProgress });
  Engine = module.Engine;
  if (message.memoryLimit) {
    Engine.setMemoryLimit(message.memoryLimit);
  }
  canvas = message.canvas;
  context = canvas.getContext('2d', { alpha: false });
  engine = new Engine(message.boxSize, message.scale, message.width, message.height);
  scale = message.scale;
  if (!threaded || message.threads) {
    engine.setThreads(threaded ? message.threads : 1);
  }
  cancellable = threaded;
  // A square built again after a cancel that ended the worker before this one.
  const restore = message.restore;
  if (restore) {
    engine.restore(restore.generation, restore.pen, restore.background, restore.clear);
    if (restore.bytes) {
      engine.pictureBytes().set(new Uint8Array(restore.bytes));
      paint();
    }
  }
  postMessage({ type: 'ready', threads: threaded ? engine.threads() : 1, cancellable, ...state() });
}

const handlers = {
  start,
  command: run,
  mode: ({ clear }) => engine.setClearBeforeDraw(clear),
  // For the tests: every command from now on cancels itself once that share of it is done;
  // and a failure of the worker itself.
  cancelAt: ({ share }) => engine.setCancelAt(share),
  fail: ({ text }) => {
    throw new Error(text);
  },
  cancel: () => {
    if (running) {
      engine.cancel();
    }
  },
  // The page has heard of the command's end: it can no longer be taken back.
  committed: () => engine.forgetCommitted(),
  takeBack: () => {
    if (engine.takeBackCommitted()) {
      scale = engine.scale();
      paint();
    }
    postMessage({ type: 'ended', outcome: 'cancelled', ...state() });
  },
  // For the tests: the next command waits at the start of its phase of that index, or once its
  // work has ended ('ended'), until 'release'; 'held' tells the page when it waits.
  hold: ({ where }) => {
    if (where === 'ended') {
      holdAfterWork = true;
    } else if (cancellable) {
      // Without threads the work would hold the only thread, which nothing could release.
      engine.holdAt(where);
    }
  },
  release: () => {
    engine?.release();
    releaseHeld?.();
    releaseHeld = null;
  },
  // For the tests: the canvas's pixels as shown, and where the labels lie.
  snapshot: () => {
    const labels = paint();
    const image = context.getImageData(0, 0, canvas.width, canvas.height);
    postMessage({ type: 'snapshot', width: image.width, height: image.height, bytes: image.data.buffer, labels, ...state() }, [image.data.buffer]);
  },
};

// Messages are handled in order: a command waits for `start`, and nothing else than a cancel
// (or a test's release) comes while a command runs. A failure here ends the worker's use: the
// page replaces it.
let queue = Promise.resolve();
self.onmessage = ({ data }) => {
  if (data.type === 'cancel' || data.type === 'release') {
    handlers[data.type]();
    return;
  }
  queue = queue
    .then(() => handlers[data.type](data))
    .catch((failure) => postMessage({ type: 'failed', text: failure?.message || String(failure) }));
};
