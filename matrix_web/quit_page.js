// SPDX-License-Identifier: GPL-3.0-or-later
// "Quitte": the page closes where the browser lets a page close itself, that is a window that
// a script opened; anywhere else it says so in the page.

export function quitPage(note) {
  window.close();
  if (!window.closed) {
    note.textContent =
      'Le navigateur ne laisse pas cette page se fermer elle-même : ' +
      'fermez son onglet ou sa fenêtre pour quitter Invermat.';
  }
}
