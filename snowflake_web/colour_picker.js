// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog, as the window's (snowflake_window/color_dialog.h): opened for one of the two
// colour items, on the dialog's colour, which is the last one chosen from either (black at
// first); its colour well is the page's colour input. OK gives the colour in the well, even the
// one the dialog opened on, as the window's OK does, and the item redraws the square in it;
// Annuler or Escape gives nothing, and so changes nothing. A colour input alone could not do
// this: it says nothing when the colour picked is the one it showed. The well opens the
// browser's picker when clicked; the dialog does not open it by itself, whose popup would take
// the keys and clicks meant for the dialog.
import { createDialog } from '../common/message_box.js';

const title = 'Sélectionner une couleur';

function hex(colour) {
  return `#${colour.toString(16).padStart(6, '0')}`;
}

export class ColourPicker {
  // `input` is the page's colour input, which becomes the dialog's well; `chosen(target,
  // 0xRRGGBB)` is told of each choice.
  constructor(input, chosen) {
    this.input = input;
    this.chosen = chosen;
    this.colour = 0x000000;
    this.target = null;
    this.dialog = createDialog('colour-dialog', '', title);
    const label = document.createElement('label');
    label.htmlFor = input.id;
    label.textContent = 'Couleur :';
    input.removeAttribute('aria-hidden');
    input.removeAttribute('tabindex');
    input.autocomplete = 'off';
    this.dialog.querySelector('p').append(label, input);
    const buttons = document.createElement('div');
    buttons.className = 'colour-dialog-buttons';
    this.ok = document.createElement('button');
    const annuler = document.createElement('button');
    for (const [button, text, ok] of [
      [this.ok, 'OK', true],
      [annuler, 'Annuler', false],
    ]) {
      button.type = 'button';
      button.textContent = text;
      // Taken at once, so that the command has begun when the dialog has gone.
      button.addEventListener('click', () => this.close(ok));
    }
    buttons.append(this.ok, annuler);
    this.dialog.append(buttons);
    this.dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.close(false);
    });
    document.body.append(this.dialog);
  }

  get isOpen() {
    return this.dialog.open;
  }

  open(target) {
    if (this.isOpen) {
      return;
    }
    this.target = target;
    this.previousFocus = document.activeElement;
    this.input.value = hex(this.colour);
    this.dialog.showModal();
    // OK is the default button, as in the window's dialog: Enter takes the colour shown.
    this.ok.focus();
  }

  close(ok) {
    const target = this.target;
    this.target = null;
    this.dialog.close();
    this.previousFocus?.focus?.();
    if (ok && target !== null) {
      this.colour = Number.parseInt(this.input.value.slice(1), 16);
      this.chosen(target, this.colour);
    }
  }
}
