// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page: the window's commands on the square, whose model and pictures live in a worker.
// The page's own thread only passes commands on and shows what comes back: a command runs one
// at a time, input that comes meanwhile is dropped, and one that runs past half a second shows
// the progress dialog, whose Annuler takes it back.
import { showMessage } from '../common/message_box.js';
import { keepOffline } from '../common/offline.js';
import { installMenu } from './options_menu.js';
import { showProgress } from './progress_dialog.js';
import { SquareEngine } from './square_engine.js';

// Side of the square in CSS pixels: the paint box's width.
const boxSize = 505;

// The tests may ask for the dialog at once, a lower memory limit, fewer threads or none.
const parameters = new URLSearchParams(location.search);
const dialogDelay = Number(parameters.get('dialog-delay') ?? 500);
const options = {
  memoryLimit: Number(parameters.get('memory-limit') ?? 0),
  threads: Number(parameters.get('threads') ?? 0),
  singleThread: parameters.has('single-thread'),
};

const description = document.getElementById('square-description');
const colourInput = document.getElementById('colour');
const quitNote = document.getElementById('quit-note');

let busy = false;
let generation = 1;
// The last command and how long it took, from the click to the picture shown, for benchmarks.
let lastRun = null;
// The colour item that opened the picker: the drawing's or the background's.
let colourTarget = null;
// A new resolution that came while a command ran, drawn at its end.
let pendingResize = null;

function describe(state) {
  generation = state.generation;
  description.textContent = `Génération ${state.generation}, ${state.sides} côtés`;
}

const engine = new SquareEngine({
  options,
  newCanvas(previous) {
    if (!previous) {
      return document.getElementById('square');
    }
    const canvas = previous.cloneNode(false);
    canvas.removeAttribute('id');
    previous.after(canvas);
    return canvas;
  },
  retire(previous) {
    const id = previous.id;
    previous.remove();
    engine.canvas.id = id;
  },
});
engine.onFailure = (text) => showMessage(text);

// Runs one command in the worker; the text names the generation that the dialog shows.
async function run(command, details = {}, dialogGeneration = generation) {
  if (busy) {
    return;
  }
  busy = true;
  const started = performance.now();
  document.body.classList.add('busy');
  let dialog = null;
  let fraction = 0;
  engine.onProgress = (value) => {
    fraction = value;
    dialog?.setFraction(value);
  };
  const timer = setTimeout(() => {
    dialog = showProgress(`Génération ${dialogGeneration} en cours…`, { onCancel: () => engine.cancel() });
    dialog.setFraction(fraction);
  }, dialogDelay);
  const result = await engine.run(command, details);
  lastRun = { command, outcome: result.outcome, milliseconds: performance.now() - started };
  clearTimeout(timer);
  dialog?.close();
  describe(result);
  busy = false;
  document.body.classList.remove('busy');
  if (result.outcome === 'memory') {
    await showMessage('Mémoire insuffisante');
  } else if (!['done', 'unchanged', 'cancelled'].includes(result.outcome)) {
    await showMessage(result.outcome);
  }
  if (pendingResize) {
    const resize = pendingResize;
    pendingResize = null;
    await run('resize', resize);
  }
}

function openColourPicker(target) {
  colourTarget = target;
  try {
    colourInput.showPicker();
  } catch {
    colourInput.click();
  }
}

// A cancelled picker sends nothing, and so changes nothing.
colourInput.addEventListener('change', () => {
  const target = colourTarget;
  colourTarget = null;
  if (target === null || busy) {
    return;
  }
  const colour = Number.parseInt(colourInput.value.slice(1), 16);
  run(target === 'drawing' ? 'drawingColour' : 'background', { colour });
});

const menuCommands = {
  'drawing-colour': () => openColourPicker('drawing'),
  'background-colour': () => openColourPicker('background'),
  restart: () => run('restart', {}, 1),
  sans: () => engine.setMode(true),
  avec: () => engine.setMode(false),
};

installMenu({
  title: document.getElementById('options'),
  menu: document.getElementById('options-menu'),
  blocked: () => busy,
  onCommand: (name) => {
    if (!busy) {
      menuCommands[name]();
    }
  },
});

document.getElementById('suivant').addEventListener('click', () => run('next', {}, generation + 1));
document.getElementById('precedent').addEventListener('click', () => run('previous', {}, generation - 1));
document.getElementById('quitter').addEventListener('click', () => {
  if (busy) {
    return;
  }
  // Only a window that a script opened may close itself; any other stays and says so.
  window.close();
  setTimeout(() => {
    quitNote.hidden = window.closed;
  }, 100);
});

// Tab goes round the window's buttons, in their order, as it does in the window.
const tabOrder = ['suivant', 'quitter', 'precedent'].map((id) => document.getElementById(id));
document.addEventListener('keydown', (event) => {
  if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) {
    return;
  }
  const at = tabOrder.indexOf(document.activeElement);
  const last = event.shiftKey ? 0 : tabOrder.length - 1;
  if (at === last) {
    event.preventDefault();
    tabOrder[tabOrder.length - 1 - last].focus();
  }
});

// Leaving the page takes a running command back, as Annuler does; a worker without threads,
// which cannot be reached, ends, and a page that the browser brings back without it starts
// afresh.
window.addEventListener('pagehide', () => engine.leave());
window.addEventListener('pageshow', (event) => {
  if (event.persisted && engine.ended) {
    location.reload();
  }
});

window.addEventListener('error', (event) => showMessage(event.message));
window.addEventListener('unhandledrejection', (event) => showMessage(event.reason?.message ?? String(event.reason)));

// The square at the screen's resolution, as the window sizes its picture: the paint box's
// width times the device pixel ratio, rounded up; the canvas shows one of its pixels per device
// pixel, clipped to the paint box. A new ratio (another screen, a zoom) draws it again.
function currentResolution() {
  const scale = window.devicePixelRatio;
  const side = Math.ceil(boxSize * scale);
  return { scale, width: side, height: side };
}

function fitCanvas(canvas, { scale, width, height }) {
  canvas.style.width = `${width / scale}px`;
  canvas.style.height = `${height / scale}px`;
}

// Draws the square again when the ratio is no longer the picture's.
function checkResolution() {
  const resolution = currentResolution();
  const { scale, width, height } = engine.geometry;
  if (resolution.scale === scale && resolution.width === width && resolution.height === height) {
    return;
  }
  fitCanvas(engine.canvas, resolution);
  if (busy) {
    pendingResize = resolution;
  } else {
    run('resize', resolution);
  }
}

function watchResolution() {
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
    'change',
    () => {
      checkResolution();
      watchResolution();
    },
    { once: true },
  );
}

async function startPage() {
  busy = true;
  const resolution = currentResolution();
  fitCanvas(document.getElementById('square'), resolution);
  watchResolution();
  const ready = await engine.start({ boxSize, ...resolution });
  describe(ready);
  document.documentElement.dataset.threads = String(ready.threads);
  busy = false;
  // The first picture comes from the first paint.
  await run('repaint');
  document.documentElement.dataset.ready = 'true';
  keepOffline();
}

// For the tests, which look at what the page shows through the worker.
window.nivexPage = {
  snapshot: () => engine.snapshot(),
  // What the screen's change of ratio does, for a browser that emulates one without telling.
  checkResolution,
  cancelAt: (share) => engine.cancelAt(share),
  fail: (text) => engine.fail(text),
  get busy() {
    return busy;
  },
  get lastRun() {
    return lastRun;
  },
};

startPage();
