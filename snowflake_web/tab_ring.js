// SPDX-License-Identifier: GPL-3.0-or-later
// Tab goes round the window's buttons, in their order, as it does in the window.

export function installTabRing(document, buttons) {
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) {
      return;
    }
    const at = buttons.indexOf(document.activeElement);
    const last = event.shiftKey ? 0 : buttons.length - 1;
    if (at === last) {
      event.preventDefault();
      buttons[buttons.length - 1 - last].focus();
    }
  });
}
