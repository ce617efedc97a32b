// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C and Ctrl+V on the grid's closed cells, through the clipboard's own events: blocks of
// texts parted by tabs and line breaks, as spreadsheets exchange them. An open editor keeps
// these keys for its own text.

// `copyText()` gives the selected block's texts, or null without a selection.
export function watchClipboard(gridElement, { isEditing, copyText, paste }) {
  // Without a selection the clipboard keeps what it held.
  gridElement.addEventListener('copy', (event) => {
    if (isEditing()) {
      return;
    }
    event.preventDefault();
    const text = copyText();
    if (text !== null) {
      event.clipboardData.setData('text/plain', text);
    }
  });
  gridElement.addEventListener('cut', (event) => {
    if (!isEditing()) {
      event.preventDefault();
    }
  });
  gridElement.addEventListener('paste', (event) => {
    if (isEditing()) {
      return;
    }
    event.preventDefault();
    paste(event.clipboardData.getData('text/plain'));
  });
}
