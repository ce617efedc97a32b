// SPDX-License-Identifier: GPL-3.0-or-later
// Invermat's form in the page: it owns the program's state, the order and whether the grid has
// been laid out, and binds its controls to the commands of the core. A click goes handler,
// command, result, and the handler shows the result; no rule of the program lives here.
import { decimalPoint } from './decimal_separator.js';
import { showMessage } from '../common/message_box.js';
import { quitPage } from './quit_page.js';
import { SpinEdit } from './spin_edit.js';
import { StringGrid } from './string_grid.js';

export const programName = 'Invermat';

export class InvermatForm {
  // `cells` is the core's module.
  constructor(document, cells) {
    const byId = (id) => document.getElementById(id);
    this.cells = cells;
    this.sheet = new cells.CellSheet();
    this.form = byId('Form1');
    this.quitNote = byId('quit-note');
    this.buttons = {
      hasard: byId('Hasard'),
      inversion: byId('Inversion'),
      clear: byId('Clear'),
      quit: byId('Quit'),
    };
    this.spin = new SpinEdit(byId('SpinEdit1'), {
      onChange: () => this.spinEdit1Change(),
      onClick: () => this.spinEdit1Change(),
      onEnter: () => this.spinEdit1Change(),
    });
    this.grid = new StringGrid(byId('Matrice'), {
      sheet: this.sheet,
      separator: () => cells.cellSeparator(decimalPoint()),
      singleCell: (text) => {
        const { single, text: cell } = cells.singleCellText(text);
        return single ? cell : undefined;
      },
      clipboardFailure: (reading) => cells.clipboardFailureText(reading),
      // After the grid, the design's tab order goes on to "Inversion"; before it, it comes
      // round from "Effacer la grille".
      leave: (forward) => (forward ? this.buttons.inversion : this.buttons.clear).focus(),
    });
    this.buttons.hasard.addEventListener('click', () => this.hasardClick());
    this.buttons.inversion.addEventListener('click', () => this.inversionClick());
    this.buttons.clear.addEventListener('click', () => this.clearClick());
    this.buttons.quit.addEventListener('click', () => this.quitClick());
    this.formCreate();
  }

  formCreate() {
    this.firstLayout = true;
    this.matrixOrder = this.spin.value;
    this.form.setAttribute('aria-busy', 'false');
  }

  spinEdit1Change() {
    if (!this.cells.orderEventLaysOut(this.firstLayout, this.matrixOrder, this.spin.value)) {
      return;
    }
    this.matrixOrder = this.spin.value;
    const layout = this.sheet.resize(this.matrixOrder, this.firstLayout);
    this.firstLayout = false;
    this.form.style.width = `${layout.formWidth}px`;
    this.form.style.height = `${layout.formHeight}px`;
    this.grid.show(this.matrixOrder, layout);
  }

  hasardClick() {
    this.matrixOrder = this.spin.value;
    return this.show(this.sheet.fill(this.matrixOrder, decimalPoint()));
  }

  clearClick() {
    return this.show(this.sheet.clear(this.matrixOrder));
  }

  inversionClick() {
    return this.show(this.sheet.invert(this.matrixOrder, decimalPoint()));
  }

  quitClick() {
    quitPage(this.quitNote);
  }

  // The texts a command left, then its message or the failure that ended it, in the box.
  show({ message, failure }) {
    if (this.grid.isShown) {
      this.grid.refresh();
    }
    if (failure) {
      return showMessage(failure, { title: programName, kind: 'error' });
    }
    if (message) {
      return showMessage(message, { title: programName });
    }
    return Promise.resolve();
  }
}
