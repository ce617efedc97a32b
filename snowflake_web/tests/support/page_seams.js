// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's page as the tests look into it, set up before the page's own scripts run: the worker
// that the page starts last, reached with the tests' messages (seams_worker.js answers them).
(() => {
  const PageWorker = window.Worker;
  let current = null;
  window.Worker = class extends PageWorker {
    constructor(url, options) {
      super(url, options);
      if (String(url).endsWith('/snowflake_worker.js')) {
        current = this;
      }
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

  window.nivexSeams = {
    snapshot: () => ask({ type: 'snapshot' }, 'snapshot'),
    cancelAt: (share) => current.postMessage({ type: 'cancelAt', share }),
    fail: (text) => current.postMessage({ type: 'fail', text }),
  };
})();
