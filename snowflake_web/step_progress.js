// SPDX-License-Identifier: GPL-3.0-or-later
// The progress dialog of the running command: it comes up once the command has run for a
// moment, with the core's text for it, its bar following the engine's reports; its Annuler,
// where the core lets the command be cancelled, asks the engine to stop.
import { showProgress } from './progress_dialog.js';

export class StepProgress {
  constructor(engine, delay) {
    this.engine = engine;
    this.delay = delay;
    this.dialog = null;
  }

  begin() {
    let started = null;
    let fraction = 0;
    let due = false;
    const show = () => {
      if (this.dialog === null && due && started !== null) {
        this.dialog = showProgress(started.text, {
          cancellable: started.cancellable,
          onCancel: () => this.engine.cancel(),
        });
        this.dialog.setFraction(fraction);
      }
    };
    this.engine.onStarted = (message) => {
      started = message;
      show();
    };
    this.engine.onProgress = (value) => {
      fraction = value;
      this.dialog?.setFraction(value);
    };
    this.timer = setTimeout(() => {
      due = true;
      show();
    }, this.delay);
  }

  end() {
    clearTimeout(this.timer);
    this.engine.onStarted = () => {};
    this.dialog?.close();
    this.dialog = null;
  }
}
