// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's views in the page, the desktop's windows Mesures and Loupe: the menu Affichage beside
// the form's menu bar, which opens them, and the panels beside the form, which follow the
// generation shown once each command has ended. Their numbers, pictures and words are the core's,
// worked out in the square's worker (views_worker.js); the form itself stays as it is.
import { LoupePanel } from './loupe_panel.js';
import { MeasuresPanel } from './measures_panel.js';
import { installMenu } from './options_menu.js';

// The page's way to the views of the worker that holds the square now: one that takes over from
// another (after a cancel where there are no threads, or a failure) hears the requests from then
// on, and what an earlier one answers is not heard.
class ViewsChannel {
  constructor(engine) {
    this.engine = engine;
    this.worker = null;
    this.listeners = {};
  }

  on(type, listener) {
    this.listeners[type] = listener;
  }

  send(message) {
    const worker = this.engine.worker;
    if (!worker) {
      return;
    }
    if (worker !== this.worker) {
      this.worker = worker;
      worker.addEventListener('message', ({ data }) => {
        if (worker === this.engine.worker) {
          this.listeners[data.type]?.(data);
        }
      });
    }
    worker.postMessage(message);
  }
}

export class NivexViews {
  // `engine`, the square's (square_engine.js); while `blocked()` says so (a command runs), the
  // menu does not open.
  constructor(document, { engine, blocked }) {
    const byId = (id) => document.getElementById(id);
    this.aside = byId('views');
    const channel = new ViewsChannel(engine);
    const changed = () => {
      this.aside.hidden = this.measures.hidden && this.loupe.hidden;
    };
    this.measures = new MeasuresPanel(document, channel, changed);
    this.loupe = new LoupePanel(document, channel, changed);
    const panels = { measures: this.measures, loupe: this.loupe };
    installMenu({
      title: byId('affichage'),
      menu: byId('affichage-menu'),
      blocked,
      onCommand: (name) => {
        if (!blocked()) {
          panels[name].open();
        }
      },
    });
  }

  // Once a command has ended, with the square's state.
  follow() {
    this.measures.follow();
    this.loupe.follow();
  }
}
