// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's form in the page: it binds the window's controls to the commands of the square,
// whose model and pictures live in a worker, and shows what each command leaves. A command runs
// one at a time and input that comes meanwhile is dropped; every rule of the program (what a
// command does, its dialog's text, how it ends and in which words) is the core's.
import { showMessage } from '../common/message_box.js';
import { noteSlowStart } from '../common/start_failure.js';
import { Command, outcomeSays } from './nivex_protocol.js';
import { ColourPicker } from './colour_picker.js';
import { NivexViews } from './nivex_views.js';
import { installMenu } from './options_menu.js';
import { EngineFailure, SquareEngine } from './square_engine.js';
import { currentResolution, fitCanvas, watchResolution } from './square_resolution.js';
import { StepProgress } from './step_progress.js';
import { installTabRing } from './tab_ring.js';

// Side of the square in CSS pixels: the paint box's width.
const boxSize = 505;

export class NivexForm {
  // `options`: the dialog's delay, and the engine's options (a memory limit, fewer threads or
  // none).
  constructor(document, { dialogDelay = 500, engine: engineOptions = {} } = {}) {
    const byId = (id) => document.getElementById(id);
    this.document = document;
    this.form = document.querySelector('.form');
    this.description = byId('square-description');
    this.quitNote = byId('quit-note');
    // In their tab order.
    this.buttons = ['suivant', 'quitter', 'precedent'].map(byId);
    this.menuTitles = ['options', 'affichage'].map(byId);
    this.busy = false;
    // Whether the engine has started, and is not lost: until then, the commands cannot run.
    this.ready = false;
    // A new resolution that came while a command ran, drawn at its end.
    this.pendingResize = null;
    this.engine = new SquareEngine({
      options: engineOptions,
      newCanvas: (previous) => {
        if (!previous) {
          return byId('square');
        }
        const canvas = previous.cloneNode(false);
        canvas.removeAttribute('id');
        previous.after(canvas);
        return canvas;
      },
      retire: (previous) => {
        const id = previous.id;
        previous.remove();
        this.engine.canvas.id = id;
      },
    });
    this.engine.onFailure = async (outcome) => {
      await showMessage(outcome.text);
      await this.checkEngine(outcome.text);
    };
    this.progress = new StepProgress(this.engine, dialogDelay);

    this.colours = new ColourPicker(byId('colour'), (target, colour) => {
      if (!this.busy) {
        this.run(target === 'drawing' ? Command.drawingColour : Command.background, { colour });
      }
    });
    const menuCommands = {
      'drawing-colour': () => this.colours.open('drawing'),
      'background-colour': () => this.colours.open('background'),
      restart: () => this.run(Command.restart),
      sans: () => this.engine.setMode(true),
      avec: () => this.engine.setMode(false),
    };
    installMenu({
      title: byId('options'),
      menu: byId('options-menu'),
      blocked: () => this.busy || !this.ready,
      onCommand: (name) => {
        if (!this.busy && this.ready) {
          menuCommands[name]();
        }
      },
    });
    byId('suivant').addEventListener('click', () => this.run(Command.next));
    byId('precedent').addEventListener('click', () => this.run(Command.previous));
    byId('quitter').addEventListener('click', () => this.quitterClick());
    installTabRing(document, this.buttons);
    // The menu Affichage and its panels beside the form.
    this.views = new NivexViews(document, { engine: this.engine, blocked: () => this.busy || !this.ready });
  }

  // The buttons and the menus as the engine allows: disabled while it starts, and the commands
  // for good once it has failed, Quitter then working again.
  setReady(ready, { quitter = ready } = {}) {
    this.ready = ready;
    for (const button of this.buttons) {
      button.disabled = button.id === 'quitter' ? !quitter : !ready;
    }
    for (const title of this.menuTitles) {
      title.setAttribute('aria-disabled', String(!ready));
    }
  }

  // Once the engine is lost, it says why (unless that was the text just shown), and only
  // Quitter is left.
  async checkEngine(shown) {
    const lost = this.engine.lost;
    if (lost === null || !this.ready) {
      return;
    }
    this.setReady(false, { quitter: true });
    this.document.getElementById('quitter').focus();
    if (lost !== shown) {
      await showMessage(lost, { kind: 'error' });
    }
  }

  setBusy(busy) {
    this.busy = busy;
    this.form.setAttribute('aria-busy', String(busy));
    this.document.body.classList.toggle('busy', busy);
  }

  show(state) {
    this.description.textContent = state.description;
    this.views.follow(state);
  }

  // Starts the worker and draws the first picture, as the first paint does; false where it
  // could not start, which the message box has said, in French. The buttons wait until then.
  async formCreate() {
    this.setReady(false);
    this.setBusy(true);
    const resolution = currentResolution(boxSize);
    fitCanvas(this.engine.canvas ?? this.document.getElementById('square'), resolution);
    watchResolution(() => this.checkResolution());
    // Later than the engine with threads may take before the one without takes its place.
    const endNote = noteSlowStart(this.document.getElementById('start-note'), 'Nivex');
    let ready;
    try {
      ready = await this.engine.start({ boxSize, ...resolution }).finally(endNote);
    } catch (failure) {
      if (!(failure instanceof EngineFailure)) {
        console.error(failure);
      }
      this.setReady(false, { quitter: true });
      this.document.getElementById('quitter').focus();
      await showMessage(failure instanceof EngineFailure ? failure.message : 'Erreur inattendue', { kind: 'error' });
      return false;
    } finally {
      this.setBusy(false);
    }
    this.show(ready);
    this.document.documentElement.dataset.threads = String(this.engine.threads);
    this.setReady(true);
    // The focus that the page gave Suivant, which it could not take while disabled.
    if (this.document.activeElement === this.document.body || this.document.activeElement === null) {
      this.document.getElementById('suivant').focus();
    }
    await this.run(Command.repaint);
    return this.ready;
  }

  // Runs one command in the worker, with its dialog if it runs long, then shows what it left
  // and, where it failed, why.
  async run(command, details = {}) {
    if (this.busy || !this.ready) {
      return;
    }
    this.setBusy(true);
    this.progress.begin();
    let outcome;
    try {
      const answer = await this.engine.run(command, details);
      outcome = answer.outcome;
      this.show(answer.state);
    } finally {
      this.progress.end();
      this.setBusy(false);
    }
    if (outcomeSays(outcome)) {
      await showMessage(outcome.text);
    }
    await this.checkEngine(outcome.text);
    if (this.pendingResize && this.ready) {
      const resize = this.pendingResize;
      this.pendingResize = null;
      await this.run(Command.resize, resize);
    }
  }

  // Draws the square again when the ratio is no longer the picture's.
  checkResolution() {
    const resolution = currentResolution(boxSize);
    const { scale, width, height } = this.engine.geometry;
    if (resolution.scale === scale && resolution.width === width && resolution.height === height) {
      return;
    }
    fitCanvas(this.engine.canvas, resolution);
    if (this.busy) {
      this.pendingResize = resolution;
    } else {
      this.run(Command.resize, resolution);
    }
  }

  quitterClick() {
    if (this.busy) {
      return;
    }
    // Only a window that a script opened may close itself; any other stays and says so.
    window.close();
    setTimeout(() => {
      this.quitNote.hidden = window.closed;
    }, 100);
  }

  // Kept in the browser's back-forward cache, the page ends its worker, a running command taken
  // back as Annuler does; brought back, a new worker builds the square again as it was.
  leave(kept) {
    if (kept) {
      this.engine.suspend();
    }
  }

  async comeBack() {
    const resuming = this.engine.resume();
    if (resuming === null) {
      return;
    }
    this.setBusy(true);
    try {
      await resuming;
      // The views ask the new worker.
      this.show(this.engine.state);
    } finally {
      this.setBusy(false);
    }
    await this.checkEngine();
  }
}
