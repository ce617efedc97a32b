// SPDX-License-Identifier: GPL-3.0-or-later
// The editor that opens in a cell: a one-line text field over the cell, which Enter commits,
// Escape abandons, and Tab or Shift+Tab commits as it leaves the grid. Leaving it for another
// control commits it too.
import { isKeypadDecimal } from './decimal_separator.js';

export class CellEditor {
  // `separator()` gives the cell texts' decimal separator at the time of a key;
  // `singleCell(text)` the one cell text of a pasted text, or nothing for a block, which
  // `onBlockPasted` takes instead of the editor.
  constructor({ separator, singleCell, onCommit, onCancel, onLeave, onBlockPasted }) {
    this.separator = separator;
    this.singleCell = singleCell;
    this.onCommit = onCommit;
    this.onCancel = onCancel;
    this.onLeave = onLeave;
    this.onBlockPasted = onBlockPasted;
    this.input = null;
  }

  get isOpen() {
    return this.input !== null;
  }

  // Opens over the cell `where` shows in `cellElement`, with `text`, all of it selected, or
  // the caret after it. The commit and the cancel are told of `where`.
  open(cellElement, where, text, { caretAtEnd = false } = {}) {
    this.close();
    this.where = where;
    const input = document.createElement('input');
    input.type = 'text';
    input.className = 'cell-editor';
    input.value = text;
    input.spellcheck = false;
    input.autocomplete = 'off';
    // A touch screen's keyboard of digits, with the decimal separator; Enter ends the edit.
    input.inputMode = 'decimal';
    input.enterKeyHint = 'done';
    // A screen reader names the editor by its place in the matrix.
    input.setAttribute('aria-label', `Ligne ${where.row + 1}, colonne ${where.column + 1}`);
    input.addEventListener('keydown', (event) => this.keyDown(event));
    input.addEventListener('paste', (event) => this.paste(event));
    // Another control taking the focus ends the edit; the window losing it to another does not.
    input.addEventListener('blur', () => {
      if (this.input === input && document.hasFocus()) {
        this.finish(true);
      }
    });
    this.cellElement = cellElement;
    this.input = input;
    cellElement.replaceChildren(input);
    input.focus();
    if (caretAtEnd) {
      input.setSelectionRange(text.length, text.length);
    } else {
      input.select();
    }
  }

  // Types `text` as if keyed: it replaces the selection.
  type(text) {
    this.input.setRangeText(text, this.input.selectionStart, this.input.selectionEnd, 'end');
  }

  // One text, as a spreadsheet copies a single cell, goes in without its line break; a block
  // fills the cells from this one on, and the editor's text gives way to it.
  paste(event) {
    event.preventDefault();
    event.stopPropagation();
    const text = event.clipboardData.getData('text/plain');
    const single = this.singleCell(text);
    if (single !== undefined) {
      this.type(single);
      return;
    }
    this.finish(false, { refocus: true });
    this.onBlockPasted(text);
  }

  keyDown(event) {
    event.stopPropagation();
    if (isKeypadDecimal(event)) {
      event.preventDefault();
      this.type(this.separator());
      return;
    }
    switch (event.key) {
      case 'Enter':
        event.preventDefault();
        this.finish(true, { refocus: true });
        break;
      case 'Escape':
        event.preventDefault();
        this.finish(false, { refocus: true });
        break;
      case 'Tab':
        event.preventDefault();
        this.finish(true);
        this.onLeave(!event.shiftKey);
        break;
      default:
        break;
    }
  }

  finish(commit, { refocus = false } = {}) {
    const input = this.input;
    if (!input) {
      return;
    }
    this.input = null;
    input.remove();
    if (commit) {
      this.onCommit(this.where, input.value, { refocus });
    } else {
      this.onCancel(this.where, { refocus });
    }
  }

  // Closes without a word: the grid is being laid out again.
  close() {
    const input = this.input;
    this.input = null;
    input?.remove();
  }
}
