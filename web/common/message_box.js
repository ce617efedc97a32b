// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' modal message box, as the desktop programs': a title (the window's caption), the
// text and an OK button that has the focus. Enter, Space, Escape or a click on OK closes it, and
// the focus goes back where it was. Boxes asked for while one is open wait their turn.

let queue = Promise.resolve();

// A dialog of the page, titled (by default with the window's caption) and described by its
// text; the ids of title and text start with the class's name.
export function createDialog(className, text, title = document.title) {
  const dialog = document.createElement('dialog');
  dialog.className = className;
  dialog.setAttribute('aria-labelledby', `${className}-title`);
  dialog.setAttribute('aria-describedby', `${className}-text`);
  const heading = document.createElement('h2');
  heading.id = `${className}-title`;
  heading.textContent = title;
  const body = document.createElement('p');
  body.id = `${className}-text`;
  body.textContent = text;
  dialog.append(heading, body);
  return dialog;
}

function showNow(title, text, kind) {
  return new Promise((resolve) => {
    const previousFocus = document.activeElement;
    const dialog = createDialog('message-box', text, title);
    dialog.classList.add(`message-box--${kind}`);
    dialog.setAttribute('role', 'alertdialog');
    const form = document.createElement('form');
    form.method = 'dialog';
    const ok = document.createElement('button');
    ok.textContent = 'OK';
    ok.autofocus = true;
    form.append(ok);
    dialog.append(form);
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
