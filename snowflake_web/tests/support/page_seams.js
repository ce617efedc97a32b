// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page as the tests look into it, set up before the page's own scripts run: the worker
// that the page starts last, reached with the tests' messages (seams_worker.js answers them),
// and the worker's word that a command's work has ended, held on its way to the page when asked.
(() => {
  const PageWorker = window.Worker;
  let current = null;
  let holdTold = false;
  let told = null;
  // The workers the page started, those it ended, and a text that each one started from now on
  // fails with once it is ready.
  const seams = { held: false, workers: 0, ended: 0, failReady: null };

  window.Worker = class extends PageWorker {
    constructor(url, options) {
      super(url, options);
      this.square = String(url).endsWith('/snowflake_worker.js');
      if (this.square) {
        current = this;
        seams.workers += 1;
        this.addEventListener('message', ({ data }) => {
          if (data.type === 'held') {
            seams.held = true;
          } else if (data.type === 'ready' && seams.failReady !== null) {
            this.postMessage({ type: 'fail', text: seams.failReady });
          }
        });
      }
    }

    terminate() {
      if (this.square && !this.terminated) {
        this.terminated = true;
        seams.ended += 1;
      }
      super.terminate();
    }

    set onmessage(handler) {
      super.onmessage = (event) => {
        if (holdTold && event.data.type === 'worked') {
          holdTold = false;
          told = () => handler(event);
          seams.held = true;
          return;
        }
        handler(event);
      };
    }

    get onmessage() {
      return super.onmessage;
    }
  };

  function ask(message, answer) {
    const worker = current;
    return new Promise((resolve) => {
      const listen = ({ data }) => {
        if (data.type === answer) {
          worker.removeEventListener('message', listen);
          resolve(data);
        }
      };
      worker.addEventListener('message', listen);
      worker.postMessage(message);
    });
  }

  window.nivexSeams = Object.assign(seams, {
    snapshot: () => ask({ type: 'snapshot' }, 'snapshot'),
    cancelAt: (share) => current.postMessage({ type: 'cancelAt', share }),
    fail: (text) => current.postMessage({ type: 'fail', text }),
    // Every worker started from now on fails with that text once it is ready.
    failWhenReady: (text) => {
      seams.failReady = text;
    },
    // The next command held until `release`: at the start of its phase of that index, once
    // its work has ended ('ended'), or once the worker has said so and before the page hears
    // of it ('told'). `held` once it waits.
    hold(where) {
      seams.held = false;
      if (where === 'told') {
        holdTold = true;
      } else {
        current.postMessage({ type: 'hold', where });
      }
    },
    release() {
      seams.held = false;
      const deliver = told;
      told = null;
      if (deliver) {
        deliver();
      } else {
        current.postMessage({ type: 'release' });
      }
    },
  });
})();
