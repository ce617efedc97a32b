// SPDX-License-Identifier: GPL-3.0-or-later
// The closed cells' context menu, as the window's: "Copier" and "Coller", through the system's
// clipboard. The arrows move in it, Enter or Space chooses, Escape or a click elsewhere closes.

export class GridContextMenu {
  // `entries` are [text, action] pairs; an action may return a promise.
  constructor(gridElement, entries, { isEditing, beforeOpen }) {
    this.gridElement = gridElement;
    this.menu = document.createElement('div');
    this.menu.className = 'context-menu';
    this.menu.setAttribute('role', 'menu');
    this.menu.hidden = true;
    this.items = entries.map(([text, action]) => {
      const item = document.createElement('div');
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.textContent = text;
      item.addEventListener('click', () => this.choose(action));
      this.menu.append(item);
      return { item, action };
    });
    this.menu.addEventListener('keydown', (event) => this.keyDown(event));
    this.menu.addEventListener('focusout', (event) => {
      if (!this.menu.contains(event.relatedTarget)) {
        this.close(false);
      }
    });
    document.body.append(this.menu);
    gridElement.addEventListener('contextmenu', (event) => {
      const cell = event.target.closest?.('[role="gridcell"]');
      if (!cell || isEditing()) {
        return;
      }
      event.preventDefault();
      beforeOpen(cell);
      // From the keyboard the menu opens at the current cell.
      const box = cell.getBoundingClientRect();
      const fromMouse = event.button === 2 && (event.clientX !== 0 || event.clientY !== 0);
      this.open(fromMouse ? event.clientX : box.left + box.width / 2,
        fromMouse ? event.clientY : box.top + box.height / 2);
    });
  }

  open(x, y) {
    this.returnFocus = document.activeElement;
    Object.assign(this.menu.style, { left: `${x}px`, top: `${y}px` });
    this.menu.hidden = false;
    this.items[0].item.focus();
  }

  close(refocus = true) {
    if (this.menu.hidden) {
      return;
    }
    this.menu.hidden = true;
    if (refocus) {
      this.returnFocus?.focus();
    }
  }

  choose(action) {
    this.close();
    return action();
  }

  keyDown(event) {
    const at = this.items.findIndex(({ item }) => item === document.activeElement);
    const move = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    event.preventDefault();
    event.stopPropagation();
    if (move) {
      this.items[(at + move + this.items.length) % this.items.length].item.focus();
    } else if (event.key === 'Enter' || event.key === ' ') {
      this.choose(this.items[Math.max(at, 0)].action);
    } else if (event.key === 'Escape' || event.key === 'Tab') {
      this.close();
    }
  }
}
