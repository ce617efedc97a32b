// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog of a long step, as the window's: its text, a bar that follows the step's work, and
// "Annuler" where the step can be cancelled. Annuler, Escape or closing it asks the step to stop;
// the dialog stays, its button spent, until the step has ended and the page closes it. A step
// that cannot be cancelled has no button, and Escape leaves it be.

import { createDialog } from '../common/message_box.js';

const barSteps = 1000;

export function showProgress(text, { onCancel, cancellable = true }) {
  const dialog = createDialog('progress-dialog', text);
  const bar = document.createElement('progress');
  bar.max = barSteps;
  bar.value = 0;
  bar.setAttribute('aria-labelledby', 'progress-dialog-text');
  const annuler = document.createElement('button');
  annuler.type = 'button';
  annuler.textContent = 'Annuler';
  const buttons = document.createElement('div');
  buttons.className = 'progress-dialog-buttons';
  if (cancellable) {
    buttons.append(annuler);
  }
  dialog.append(bar, buttons);

  let cancelled = false;
  const cancel = () => {
    if (!cancelled && cancellable) {
      cancelled = true;
      annuler.disabled = true;
      onCancel();
    }
  };
  annuler.addEventListener('click', cancel);
  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    cancel();
  });

  const previousFocus = document.activeElement;
  document.body.append(dialog);
  dialog.showModal();
  if (cancellable) {
    annuler.focus();
  }
  return {
    // The share of the work done, 0 to 1; the bar keeps still once the step is asked to stop.
    setFraction(fraction) {
      if (!cancelled) {
        bar.value = Math.round(Math.min(1, Math.max(0, fraction)) * barSteps);
      }
    },
    close() {
      dialog.close();
      dialog.remove();
      previousFocus?.focus?.();
    },
  };
}
