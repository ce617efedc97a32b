// SPDX-License-Identifier: GPL-3.0-or-later
// The views beside the square, in the worker that holds it: the measures of the generations and
// the loupe's picture, each worked out by the engine beside this worker's thread (on every
// thread where the engine has them, at once where it has none), between the commands and one
// piece at a time. A command's begin stops the piece under way and waits for it, a moment; a new
// view of the loupe stops the drawing of the one before. The messages are the protocol's
// (nivex_protocol.js); these handlers are served beside the square's (square_worker.js).
import { FromWorker, ToWorker } from './nivex_protocol.js';

const pollMilliseconds = 8;

function sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

class ViewsWork {
  constructor(worker) {
    this.worker = worker;
    // The piece under way, 'measure' or 'loupe', and those asked for meanwhile.
    this.running = null;
    this.measureWanted = false;
    this.loupeWanted = null;
    // The page's number of the loupe's request being drawn.
    this.drawing = 0;
  }

  get engine() {
    return this.worker.engine;
  }

  postMeasures(measuring) {
    postMessage({ type: FromWorker.measures, measures: this.engine.measures(), measuring });
  }

  measure() {
    this.measureWanted = true;
    this.next();
  }

  loupe({ width, height, scale, outside, known, gestures = [], request }) {
    const { engine } = this;
    engine.fitLoupe(width, height, scale, known ?? null);
    for (const gesture of gestures) {
      if (gesture.zoom) {
        engine.zoomLoupe(gesture.zoom, gesture.x, gesture.y);
      } else if (gesture.pan) {
        engine.panLoupe(gesture.pan[0], gesture.pan[1]);
      }
    }
    this.loupeWanted = { outside, request };
    // The user has moved on: the drawing of the view before goes. A measure under way gives
    // way too, and starts again after the drawing, as the hand comes first.
    if (this.running === 'loupe') {
      engine.holdViews();
    } else if (this.running === 'measure') {
      engine.holdViews();
      this.measureWanted = true;
    }
    this.next();
  }

  // The next piece, the loupe's first, as it answers the user's hand; none while a command
  // runs, which the page follows with new requests.
  next() {
    if (this.running !== null || this.worker.running) {
      return;
    }
    const { engine } = this;
    if (this.loupeWanted) {
      const { outside, request } = this.loupeWanted;
      this.loupeWanted = null;
      if (engine.startLoupe(outside)) {
        this.drawing = request;
        this.watch('loupe');
      }
    } else if (this.measureWanted) {
      this.measureWanted = false;
      const started = engine.startMeasure();
      this.postMeasures(started && !engine.viewsFinished());
      if (started) {
        this.watch('measure');
      }
    }
  }

  async watch(kind) {
    this.running = kind;
    const { engine } = this;
    // What it leaves is read between the commands only.
    while (!engine.viewsFinished() || this.worker.running) {
      await sleep(pollMilliseconds);
    }
    this.running = null;
    if (kind === 'loupe') {
      const picture = engine.loupePicture();
      if (picture?.bytes) {
        // A copy of its own, sent without a copy more.
        const bytes = picture.bytes.slice().buffer;
        postMessage({ type: FromWorker.loupe, state: picture.state, bytes, request: this.drawing }, [bytes]);
      } else if (picture?.failure) {
        postMessage({
          type: FromWorker.loupe,
          state: engine.loupeState(),
          failure: picture.failure,
          request: this.drawing,
        });
      }
    } else if (!this.measureWanted) {
      this.postMeasures(false);
    }
    this.next();
  }
}

function viewsOf(worker) {
  worker.views ??= new ViewsWork(worker);
  return worker.views;
}

// The handlers of the views' messages, for serveSquare's `more`: taken in their turn, so never
// while a command runs; each starts its work and returns.
export const viewHandlers = {
  [ToWorker.measure]: (worker) => viewsOf(worker).measure(),
  [ToWorker.loupe]: (worker, message) => viewsOf(worker).loupe(message),
};
