// SPDX-License-Identifier: GPL-3.0-or-later
// Nivex's message box, as the desktop's error box: the window's caption as its title, the text
// and an OK button that has the focus; Enter, Space, Escape or OK closes it, and the focus goes
// back where it was. Boxes asked for while one is open wait their turn.

let queue = Promise.resolve();

// A dialog of the page, titled with the window's caption and described by its text; the ids
// of title and text start with the class's name.
export function createDialog(className, text) {
  const dialog = document.createElement('dialog');
  dialog.className = className;
  dialog.setAttribute('aria-labelledby', `${className}-title`);
  dialog.setAttribute('aria-describedby', `${className}-text`);
  const title = document.createElement('h2');
  title.id = `${className}-title`;
  title.textContent = document.title;
  const body = document.createElement('p');
  body.id = `${className}-text`;
  body.textContent = text;
  dialog.append(title, body);
  return dialog;
}

function showNow(text) {
  return new Promise((resolve) => {
    const previousFocus = document.activeElement;
    const dialog = createDialog('message-box', text);
    dialog.setAttribute('role', 'alertdialog');
    const form = document.createElement('form');
    form.method = 'dialog';
    const ok = document.createElement('button');
    ok.textContent = 'OK';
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

// Shows `text`; resolves once the user has closed the box.
export function showMessage(text) {
  const shown = queue.then(() => showNow(String(text)));
  queue = shown;
  return shown;
}
