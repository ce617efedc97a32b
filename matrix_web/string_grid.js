// SPDX-License-Identifier: GPL-3.0-or-later
// The grid of editable cell texts, over the core's store of texts: it shows the leading n x n
// cells, edits them in place, selects blocks of them with the keys and the mouse, copies and
// pastes blocks, and lets the mouse drag its lines. The texts live in the store; the grid only
// shows them.
import { CellEditor } from './cell_editor.js';
import { CellSelection } from './cell_selection.js';
import { isKeypadDecimal } from './decimal_separator.js';
import { watchClipboard } from './grid_clipboard.js';
import { GridContextMenu } from './grid_context_menu.js';
import { watchLineDrags } from './grid_line_sizing.js';

// A click on the current cell opens its editor unless a double click or a key comes first.
const clickEditDelay = 400;

// No screen shows more of a cell's text than this, and laying out more costs seconds; the
// store keeps the whole text.
const shownLength = 4000;

function shown(text) {
  return text.length > shownLength ? `${text.slice(0, shownLength)}…` : text;
}

// A key that types a character: it opens the cell's editor with that character alone.
function typesCharacter(event) {
  return event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey;
}

export class StringGrid {
  // `sheet` is the store; `separator()` gives the decimal separator; `leave(forward)` moves
  // the focus out of the grid, as Tab and Shift+Tab do; `clipboardFailure(reading)` says that
  // the system's clipboard was refused.
  constructor(element, { sheet, separator, singleCell, leave, clipboardFailure }) {
    this.element = element;
    this.sheet = sheet;
    this.leave = leave;
    this.order = 0;
    this.cells = [];
    this.columnSizes = [];
    this.rowSizes = [];
    this.selection = new CellSelection();
    this.clickEdit = null;
    this.pressedOnCurrent = false;
    this.tapped = false;
    this.dragging = false;
    this.editor = new CellEditor({
      separator,
      singleCell,
      onBlockPasted: (text) => this.paste(text),
      onCommit: ({ column, row }, text, { refocus }) => {
        this.sheet.setCell(column, row, text);
        this.renderCell(column, row);
        if (refocus) {
          this.focusCurrent();
        }
      },
      onCancel: ({ column, row }, { refocus }) => {
        this.renderCell(column, row);
        if (refocus) {
          this.focusCurrent();
        }
      },
      onLeave: (forward) => this.leave(forward),
    });
    this.separator = separator;
    element.addEventListener('keydown', (event) => this.keyDown(event));
    element.addEventListener('pointerdown', (event) => this.pointerDown(event));
    element.addEventListener('pointermove', (event) => this.pointerMove(event));
    element.addEventListener('pointerup', (event) => this.pointerUp(event));
    element.addEventListener('pointercancel', () => this.pointerCancel());
    element.addEventListener('dblclick', (event) => this.doubleClick(event));
    watchClipboard(element, {
      isEditing: () => this.editor.isOpen,
      copyText: () => this.copyText(),
      paste: (text) => this.paste(text),
    });
    // The browser may refuse the clipboard, or have none outside a secure page: the command
    // then fails with the core's words for it, in the error box.
    const withClipboard = async (reading, use) => {
      try {
        return await use(navigator.clipboard);
      } catch {
        throw new Error(clipboardFailure(reading));
      }
    };
    this.contextMenu = new GridContextMenu(element, [
      ['Copier', async () => {
        const text = this.copyText();
        if (text !== null) {
          await withClipboard(false, (clipboard) => clipboard.writeText(text));
        }
      }],
      ['Coller', async () => this.paste(await withClipboard(true, (clipboard) => clipboard.readText()))],
    ], {
      isEditing: () => this.editor.isOpen,
      // A cell outside the selection becomes the current one, as a click makes it.
      beforeOpen: (cell) => {
        const column = Number(cell.dataset.column);
        const row = Number(cell.dataset.row);
        if (!this.selection.contains(column, row)) {
          this.setCurrent(column, row);
        }
      },
    });
    watchLineDrags(element, {
      sizes: () => ({ columns: this.columnSizes, rows: this.rowSizes }),
      resize: (kind, section, size) => this.resizeSection(kind, section, size),
    });
  }

  // Lays the grid out for order n where the layout puts it, and shows it.
  show(n, layout) {
    this.editor.close();
    this.order = n;
    const section = layout.cellSize + layout.lineWidth;
    this.columnSizes = Array(n).fill(section);
    this.rowSizes = Array(n).fill(section);
    this.lineWidth = layout.lineWidth;
    Object.assign(this.element.style, {
      left: `${layout.gridLeft}px`,
      top: `${layout.gridTop}px`,
      width: `${layout.gridSide}px`,
      height: `${layout.gridSide}px`,
    });
    this.cells = [];
    const rows = [];
    for (let row = 0; row < n; ++row) {
      const rowElement = document.createElement('div');
      rowElement.setAttribute('role', 'row');
      const cells = [];
      for (let column = 0; column < n; ++column) {
        const cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.tabIndex = -1;
        cell.dataset.column = column;
        cell.dataset.row = row;
        cells.push(cell);
      }
      rowElement.append(...cells);
      rows.push(rowElement);
      this.cells.push(cells);
    }
    this.element.replaceChildren(...rows);
    this.element.hidden = false;
    this.selection.reset(n, n);
    this.applySizes();
    this.refresh();
  }

  get isShown() {
    return !this.element.hidden;
  }

  // Shows the store's texts in the cells, and the selection.
  refresh() {
    for (let row = 0; row < this.order; ++row) {
      for (let column = 0; column < this.order; ++column) {
        this.renderCell(column, row);
      }
    }
    this.renderSelection();
  }

  renderCell(column, row) {
    const cell = this.cells[row]?.[column];
    if (!cell || (this.editor.isOpen && this.editor.cellElement === cell)) {
      return;
    }
    const text = this.sheet.cell(column, row);
    const span = document.createElement('span');
    span.className = 'cell-text';
    span.textContent = shown(text);
    cell.replaceChildren(span);
    this.showWholeTextOnHover(cell);
  }

  // A text wider than its cell shows whole in the cell's tooltip.
  showWholeTextOnHover(cell) {
    const span = cell.firstElementChild;
    if (span?.matches('.cell-text') && span.scrollWidth > span.clientWidth) {
      cell.title = span.textContent;
    } else {
      cell.removeAttribute('title');
    }
  }

  renderSelection() {
    const { column: currentColumn, row: currentRow } = this.selection.current;
    this.cells.forEach((cells, row) =>
      cells.forEach((cell, column) => {
        cell.setAttribute('aria-selected', String(this.selection.contains(column, row)));
        // Tab reaches the grid at its current cell, in the form's designed order.
        cell.tabIndex = column === currentColumn && row === currentRow ? 1 : -1;
      }),
    );
  }

  currentCell() {
    const { column, row } = this.selection.current;
    return this.cells[row]?.[column];
  }

  focusCurrent() {
    this.currentCell()?.focus();
  }

  setCurrent(column, row, extend = false) {
    this.selection.setCurrent(column, row, extend);
    this.renderSelection();
    this.focusCurrent();
  }

  applySizes() {
    this.cells.forEach((cells, row) =>
      cells.forEach((cell, column) => {
        cell.style.width = `${this.columnSizes[column] - this.lineWidth}px`;
        cell.style.height = `${this.rowSizes[row] - this.lineWidth}px`;
      }),
    );
  }

  resizeSection(kind, section, size) {
    (kind === 'columns' ? this.columnSizes : this.rowSizes)[section] = size;
    this.applySizes();
    this.cells.flat().forEach((cell) => this.showWholeTextOnHover(cell));
  }

  openEditor(options, typed) {
    const { column, row } = this.selection.current;
    this.editor.open(this.currentCell(), { column, row }, this.sheet.cell(column, row), options);
    if (typed !== undefined) {
      this.editor.type(typed);
    }
  }

  // The selected block's texts as spreadsheets exchange them, or nothing without a selection.
  copyText() {
    const block = this.selection.block();
    return block && this.sheet.copy(block);
  }

  // Empties the selected cells.
  clearSelection() {
    const block = this.selection.block();
    if (!block) {
      return;
    }
    const { left, top, right, bottom } = block;
    for (let row = top; row <= bottom; ++row) {
      for (let column = left; column <= right; ++column) {
        this.sheet.setCell(column, row, '');
      }
    }
    this.refresh();
  }

  // Texts parted by tabs and line breaks, from the current cell on, as far as the grid reaches.
  paste(text) {
    const { column, row } = this.selection.current;
    const result = this.sheet.paste(text, column, row, this.order, this.order);
    if (result.pasted) {
      this.selection.selectBlock(result.range);
    }
    this.refresh();
  }

  keyDown(event) {
    clearTimeout(this.clickEdit);
    if (this.editor.isOpen || !event.target.matches('[role="gridcell"]')) {
      return;
    }
    const extend = event.shiftKey;
    const page = Math.max(1, Math.floor(this.element.clientHeight / (this.rowSizes[0] || 1)));
    const moves = {
      ArrowLeft: [-1, 0],
      ArrowRight: [1, 0],
      ArrowUp: [0, -1],
      ArrowDown: [0, 1],
      PageUp: [0, -page],
      PageDown: [0, page],
    };
    if (moves[event.key] && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      const [columns, rows] = moves[event.key];
      this.selection.move(columns, rows, extend);
      this.renderSelection();
      this.focusCurrent();
      return;
    }
    const { column, row } = this.selection.current;
    switch (event.key) {
      case 'Home':
        event.preventDefault();
        this.setCurrent(0, event.ctrlKey ? 0 : row, extend);
        return;
      case 'End':
        event.preventDefault();
        this.setCurrent(this.order - 1, event.ctrlKey ? this.order - 1 : row, extend);
        return;
      case 'Tab':
        event.preventDefault();
        this.leave(!event.shiftKey);
        return;
      case 'F2':
        event.preventDefault();
        this.openEditor({ caretAtEnd: true });
        return;
      case 'Delete':
        if (!event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey) {
          event.preventDefault();
          this.clearSelection();
        }
        return;
      default:
        break;
    }
    if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'a') {
      event.preventDefault();
      this.selection.selectAll();
      this.renderSelection();
      return;
    }
    if (isKeypadDecimal(event)) {
      event.preventDefault();
      this.openEditor({}, this.separator());
      return;
    }
    if (typesCharacter(event)) {
      event.preventDefault();
      this.openEditor({}, event.key);
    }
  }

  cellAt(event) {
    const cell = event.target.closest?.('[role="gridcell"]');
    return cell && this.element.contains(cell)
      ? { column: Number(cell.dataset.column), row: Number(cell.dataset.row), cell }
      : null;
  }

  pointerDown(event) {
    clearTimeout(this.clickEdit);
    const at = this.cellAt(event);
    if (!at || event.button !== 0 || at.cell.contains(this.editor.input)) {
      return;
    }
    const { column, row } = this.selection.current;
    // A finger or a pen has no double click: a tap opens the cell's editor at once.
    this.tapped = event.pointerType !== 'mouse' && !event.shiftKey && !event.ctrlKey && !event.metaKey;
    this.pressedOnCurrent =
      !event.shiftKey && !event.ctrlKey && !event.metaKey &&
      at.column === column && at.row === row && document.activeElement === at.cell;
    event.preventDefault();
    this.setCurrent(at.column, at.row, event.shiftKey);
    this.dragging = true;
    this.element.setPointerCapture(event.pointerId);
  }

  pointerMove(event) {
    if (!this.dragging) {
      return;
    }
    const under = document.elementFromPoint(event.clientX, event.clientY);
    const at = under && this.cellAt({ target: under });
    const { column, row } = this.selection.current;
    if (at && (at.column !== column || at.row !== row)) {
      this.pressedOnCurrent = false;
      this.tapped = false;
      this.setCurrent(at.column, at.row, true);
    }
  }

  pointerUp(event) {
    if (!this.dragging) {
      return;
    }
    this.dragging = false;
    if (this.tapped) {
      this.openEditor({});
    } else if (this.pressedOnCurrent) {
      this.clickEdit = setTimeout(() => this.openEditor({}), clickEditDelay);
    }
    this.pressedOnCurrent = false;
    this.tapped = false;
    event.preventDefault();
  }

  // The browser took the touch for a scroll or a zoom: no tap, no drag.
  pointerCancel() {
    this.dragging = false;
    this.pressedOnCurrent = false;
    this.tapped = false;
  }

  // The press took the pointer: the cell is the one under it.
  doubleClick(event) {
    clearTimeout(this.clickEdit);
    const under = document.elementFromPoint(event.clientX, event.clientY);
    if (under && this.cellAt({ target: under }) && !this.editor.isOpen) {
      this.openEditor({});
    }
  }
}
