// SPDX-License-Identifier: GPL-3.0-or-later
// A menu of the page, as a desktop menu behaves: its title opens it (a click, Enter, Space,
// Down, or Alt with its access key), Up and Down move between its commands, a command's access
// key, Enter or a click chooses it, and Escape, Tab or a click elsewhere closes it. The focus
// goes back where it was before the command runs. One menu is open at a time: one that opens
// closes the other, whose focus to go back to it takes over, and Left and Right go over to the
// menu beside, in the order the menus were installed, as along a desktop menu bar.

// The menus installed, each {isOpen, giveWay, open}.
const menus = [];

// While `blocked()` says so, the menu does not open.
export function installMenu({ title, menu, onCommand, blocked = () => false }) {
  const items = [...menu.querySelectorAll('[role="menuitem"]')];
  let returnFocus = null;

  const isOpen = () => !menu.hidden;
  const focusItem = (index) => items[(index + items.length) % items.length].focus();

  // Closed for another menu, which takes over where the focus goes back to.
  function giveWay() {
    const back = returnFocus;
    menu.hidden = true;
    title.setAttribute('aria-expanded', 'false');
    returnFocus = null;
    return back;
  }
  const self = { isOpen, giveWay, open };
  menus.push(self);

  function open() {
    if (isOpen() || blocked()) {
      return;
    }
    const other = menus.find((m) => m !== self && m.isOpen());
    if (other) {
      returnFocus = other.giveWay();
    } else {
      returnFocus = document.activeElement === title ? null : document.activeElement;
    }
    menu.hidden = false;
    title.setAttribute('aria-expanded', 'true');
    focusItem(0);
  }

  function close() {
    if (!isOpen()) {
      return;
    }
    menu.hidden = true;
    title.setAttribute('aria-expanded', 'false');
    (returnFocus ?? document.querySelector('[autofocus]'))?.focus();
    returnFocus = null;
  }

  function choose(item) {
    close();
    onCommand(item.dataset.command);
  }

  title.addEventListener('click', () => (isOpen() ? close() : open()));
  title.addEventListener('keydown', (event) => {
    if (['Enter', ' ', 'ArrowDown'].includes(event.key)) {
      event.preventDefault();
      open();
    }
  });
  menu.addEventListener('click', (event) => {
    const item = event.target.closest('[role="menuitem"]');
    if (item) {
      choose(item);
    }
  });
  menu.addEventListener('keydown', (event) => {
    const at = items.indexOf(document.activeElement);
    const byKey = items.find((item) => item.dataset.key === event.key.toLowerCase());
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      focusItem(at + (event.key === 'ArrowDown' ? 1 : -1));
    } else if (event.key === 'Home' || event.key === 'End') {
      focusItem(event.key === 'Home' ? 0 : -1);
    } else if ((event.key === 'ArrowRight' || event.key === 'ArrowLeft') && menus.length > 1) {
      const here = menus.indexOf(self);
      menus[(here + (event.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length].open();
    } else if (event.key === 'Escape' || event.key === 'Tab') {
      close();
    } else if ((event.key === 'Enter' || event.key === ' ') && at >= 0) {
      choose(items[at]);
    } else if (byKey && !event.altKey && !event.ctrlKey && !event.metaKey) {
      choose(byKey);
    } else {
      return;
    }
    event.preventDefault();
  });
  // The title's access key, as the window's menu bar takes it: the key where it stands, or,
  // where the title names one (a letter that keyboards put in different places), the letter.
  const accessKey = title.dataset.accessKey;
  document.addEventListener('keydown', (event) => {
    const accessed = event.code === title.dataset.accessCode || (accessKey && event.key.toLowerCase() === accessKey);
    if (event.altKey && !event.ctrlKey && !event.metaKey && accessed) {
      event.preventDefault();
      open();
    }
  });
  document.addEventListener('pointerdown', (event) => {
    if (isOpen() && !menu.contains(event.target) && !title.contains(event.target)) {
      close();
    }
  });
  return { close };
}
