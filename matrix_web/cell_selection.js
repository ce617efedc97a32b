// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's selection: one block of cells between an anchor and the current cell, as a
// spreadsheet's, or none. Cells are addressed column first, from 0.

export class CellSelection {
  constructor() {
    this.reset(1, 1);
  }

  // A grid of columns x rows, its first cell current and nothing selected.
  reset(columns, rows) {
    this.columns = columns;
    this.rows = rows;
    this.anchor = null;
    this.current = { column: 0, row: 0 };
  }

  // Makes a cell current; `extend` keeps the anchor, so that the block grows or shrinks.
  setCurrent(column, row, extend = false) {
    if (!this.anchor) {
      this.anchor = { ...this.current };
    }
    this.current = {
      column: Math.min(Math.max(column, 0), this.columns - 1),
      row: Math.min(Math.max(row, 0), this.rows - 1),
    };
    if (!extend) {
      this.anchor = { ...this.current };
    }
  }

  move(columns, rows, extend = false) {
    this.setCurrent(this.current.column + columns, this.current.row + rows, extend);
  }

  // Selects the block, the current cell at its top left corner.
  selectBlock({ left, top, right, bottom }) {
    this.setCurrent(right, bottom);
    this.setCurrent(left, top, true);
  }

  selectAll() {
    this.anchor = { column: 0, row: 0 };
    this.setCurrent(this.columns - 1, this.rows - 1, true);
  }

  // The block as its corners, both included; nothing without a selection.
  block() {
    if (!this.anchor) {
      return null;
    }
    return {
      left: Math.min(this.anchor.column, this.current.column),
      top: Math.min(this.anchor.row, this.current.row),
      right: Math.max(this.anchor.column, this.current.column),
      bottom: Math.max(this.anchor.row, this.current.row),
    };
  }

  contains(column, row) {
    const block = this.block();
    return (
      block !== null &&
      column >= block.left && column <= block.right && row >= block.top && row <= block.bottom
    );
  }
}
