// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's form in the page: it binds the window's controls to the commands of the square,
// whose model and pictures live in a worker, and shows what each command leaves. A command runs
// one at a time and input that comes meanwhile is dropped; every rule of the program (what a
// command does, its dialog's text, how it ends and in which words) is the core's.
import { showMessage } from '../common/message_box.js';
import { Command, outcomeSays } from './nivex_protocol.js';
import { ColourPicker } from './colour_picker.js';
import { installMenu } from './options_menu.js';
import { SquareEngine } from './square_engine.js';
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
    this.busy = false;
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
    this.engine.onFailure = (outcome) => showMessage(outcome.text);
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
      blocked: () => this.busy,
      onCommand: (name) => {
        if (!this.busy) {
          menuCommands[name]();
        }
      },
    });
    byId('suivant').addEventListener('click', () => this.run(Command.next));
    byId('precedent').addEventListener('click', () => this.run(Command.previous));
    byId('quitter').addEventListener('click', () => this.quitterClick());
    installTabRing(document, ['suivant', 'quitter', 'precedent'].map(byId));
  }

  setBusy(busy) {
    this.busy = busy;
    this.form.setAttribute('aria-busy', String(busy));
    this.document.body.classList.toggle('busy', busy);
  }

  show(state) {
    this.description.textContent = state.description;
  }

  // Starts the worker and draws the first picture, as the first paint does.
  async formCreate() {
    this.setBusy(true);
    const resolution = currentResolution(boxSize);
    fitCanvas(this.engine.canvas ?? this.document.getElementById('square'), resolution);
    watchResolution(() => this.checkResolution());
    const ready = await this.engine.start({ boxSize, ...resolution });
    this.show(ready);
    this.document.documentElement.dataset.threads = String(this.engine.threads);
    this.setBusy(false);
    await this.run(Command.repaint);
  }

  // Runs one command in the worker, with its dialog if it runs long, then shows what it left
  // and, where it failed, why.
  async run(command, details = {}) {
    if (this.busy) {
      return;
    }
    this.setBusy(true);
    this.progress.begin();
    const { outcome, state } = await this.engine.run(command, details);
    this.progress.end();
    this.show(state);
    this.setBusy(false);
    if (outcomeSays(outcome)) {
      await showMessage(outcome.text);
    }
    if (this.pendingResize) {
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

  // Leaving the page takes a running command back, as Annuler does; a worker without threads,
  // which cannot be reached, ends, and a page that the browser brings back without it starts
  // afresh.
  leave() {
    this.engine.leave();
  }

  get ended() {
    return this.engine.ended;
  }
}
