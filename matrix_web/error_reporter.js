// SPDX-License-Identifier: GPL-3.0-or-later
// The page's one policy for a failure that ended a command: it is shown in the error box, and
// the page goes on.
import { showMessage } from '../common/message_box.js';

function defaultText(failure) {
  if (failure instanceof Error) {
    return failure.message;
  }
  return typeof failure === 'string' ? failure : '';
}

// Installs the policy for the whole page. `describe` gives a failure's text, for failures whose
// text the user should see in other words than the thrown one.
export function reportUncaughtErrors({ title = document.title, describe = defaultText } = {}) {
  const report = (failure) => {
    showMessage(describe(failure) || 'Exception inconnue', { title, kind: 'error' });
  };
  window.addEventListener('error', (event) => {
    event.preventDefault();
    report(event.error ?? event.message);
  });
  window.addEventListener('unhandledrejection', (event) => {
    event.preventDefault();
    report(event.reason);
  });
}
