// SPDX-License-Identifier: GPL-3.0-or-later
// The messages between Nivex's page and the worker that holds its square, every one named once
// here, for the page and the worker both. A message is {type, ...fields}; the page sends one
// command at a time and waits for its `ended` before the next.
//
// A square's state, as the worker gives it: {generation, sides, description, memory}, the
// description what assistive tools say of the square ("Génération N, M côtés") and memory what a
// step may still have (-1: unknown). Its settings, as committed: {pen, background (0xRRGGBB
// both), clear (mode Sans), scale, width, height (of the picture, in device pixels)}.

// From the page to the worker.
export const ToWorker = Object.freeze({
  // {canvas (an OffscreenCanvas, transferred), boxSize, scale, width, height, memoryLimit,
  // threads, singleThread, restore}: the first message. The engine bounds memoryLimit (0: the
  // module's own) and threads (null: all it has) to what the browser offers, and has threads
  // only where the browser offers shared memory. `restore`, for a worker that takes over
  // from one that ended, is {generation, pen, background, clear, bytes}, bytes the picture as
  // the earlier worker showed it, or null for a repaint to draw it.
  start: 'start',
  // {command, ...details}: one of Command below, with its details.
  command: 'command',
  // {clear}: mode Sans (true) or Avec (false) for the steps from now on.
  mode: 'mode',
  // {}: the running command, if any, is asked to stop, and taken back even once its work has
  // ended, if this comes before `finish`. Taken at once, not in its turn.
  cancel: 'cancel',
  // {}: the answer to `worked`: the command is finished, committed unless a cancel came first.
  // Taken at once, not in its turn.
  finish: 'finish',
  // The views beside the square, the panels Mesures and Loupe, whose work runs in the engine
  // between the commands, one piece at a time; a command stops the one under way first.
  // {}: the measures of every generation reached, the one shown measured first where the
  // table lacks it. Answered by `measures`, at once, and again once a measure has ended.
  measure: 'measure',
  // {width, height, scale, outside, known, gestures, request}: the loupe's view for a canvas of that
  // size in device pixels at that scale, changed by the gestures in their order ({zoom: steps,
  // x, y} about the view's device pixel (x, y), or {pan: [dx, dy]} in device pixels), then drawn
  // with `outside` (0xRRGGBB) around the square; a drawing under way of an earlier view stops.
  // `known`, the loupe's state that the page had last (or null), for a worker that has no
  // view yet; `request`, the page's number for it. Answered by `loupe` once drawn.
  loupe: 'loupe',
});

// From the worker to the page.
export const FromWorker = Object.freeze({
  // {}: before `ready`, the worker starts the engine with threads, whose workers the browser
  // may never start: the page then gives up that worker after a while and starts one without.
  threading: 'threading',
  // {threads, cancellable, state}: started. `cancellable`: a running command can be reached by
  // `cancel`; where it cannot (a worker without threads), the page ends the worker instead.
  ready: 'ready',
  // {text, cancellable}: the command has begun; its progress dialog's text, and whether the
  // core lets it be cancelled.
  started: 'started',
  // {fraction}: the share of the running command's work done, 0 to 1, never less than before.
  progress: 'progress',
  // {bytes, width, height}: the picture as it stands before a command that holds the worker's
  // only thread, for the worker that takes over if that command is cancelled.
  picture: 'picture',
  // {}: the command's work has ended; the worker waits for `finish` to commit it, so that a
  // cancel that the page took before it heard of this still takes the command back.
  worked: 'worked',
  // {outcome, state, settings}: the command is over, its picture shown if it was committed.
  ended: 'ended',
  // {text}: the worker itself failed and can take no more; the page replaces it. Before
  // `ready`, the start failed (an engine that could not be loaded, a memory limit too low),
  // and the page says so rather than try again; the text is the user's, in French.
  failed: 'failed',
  // {measures, measuring}: the table as the core writes it ({columns, rows: [{generation,
  // cells, summary}], plot, generation, measured, measuringText, failure}), and whether the
  // generation shown is being measured.
  measures: 'measures',
  // {state, bytes, request} once the loupe is drawn, or {state, failure, request}: state is
  // {width, height, scale, magnification, left, top, magnificationText, shownText, generation},
  // bytes the picture's R, G, B, A, request the number of the request drawn; a request whose
  // drawing gave way to a later one has no answer.
  loupe: 'loupe',
});

// The commands, and their details.
export const Command = Object.freeze({
  next: 'next',
  previous: 'previous',
  restart: 'restart',
  // {colour: 0xRRGGBB}
  drawingColour: 'drawingColour',
  background: 'background',
  // {scale, width, height}: the square at another resolution.
  resize: 'resize',
  // The platform's repaint: the current generation drawn again on a cleared square.
  repaint: 'repaint',
});

// How a command ended, as {kind, text}: the text is what the message box says, empty for the
// kinds that say nothing.
export const Outcome = Object.freeze({
  done: 'done',
  unchanged: 'unchanged',
  cancelled: 'cancelled',
  memory: 'memory',
  failed: 'failed',
});

// Whether an outcome has a message for the user.
export function outcomeSays({ kind }) {
  return kind === Outcome.memory || kind === Outcome.failed;
}
