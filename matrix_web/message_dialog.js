// SPDX-License-Identifier: GPL-3.0-or-later
// The page's modal message box, as the desktop's: the program's name as its title, the text and
// an OK button that has the focus. Enter, Space, Escape or a click on OK closes it. Boxes asked
// for while one is open wait their turn, and the focus goes back where it was.

let queue = Promise.resolve();

function buildDialog(title, text, kind) {
  const dialog = document.createElement('dialog');
  dialog.className = `message-dialog message-dialog--${kind}`;
  dialog.setAttribute('role', 'alertdialog');
  const heading = document.createElement('h2');
  heading.id = 'message-dialog-title';
  heading.textContent = title;
  const body = document.createElement('p');
  body.id = 'message-dialog-text';
  body.textContent = text;
  dialog.setAttribute('aria-labelledby', heading.id);
  dialog.setAttribute('aria-describedby', body.id);
  const form = document.createElement('form');
  form.method = 'dialog';
  const ok = document.createElement('button');
  ok.textContent = 'OK';
  ok.autofocus = true;
  form.append(ok);
  dialog.append(heading, body, form);
  return { dialog, ok };
}

function showNow(title, text, kind) {
  return new Promise((resolve) => {
    const previousFocus = document.activeElement;
    const { dialog, ok } = buildDialog(title, text, kind);
    dialog.addEventListener('close', () => {
      dialog.remove();
      previousFocus?.focus?.();
      resolve();
    });
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  });
}

// Shows `text` and resolves once the user has closed the box. `kind` is 'message', or 'error'
// for a failure that no command caught.
export function showMessage(text, { title = document.title, kind = 'message' } = {}) {
  const shown = queue.then(() => showNow(title, String(text), kind));
  queue = shown;
  return shown;
}
