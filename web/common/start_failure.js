// SPDX-License-Identifier: GPL-3.0-or-later
// What a page says, in French, when its program cannot start: why, as far as the page can find
// out (a file that the network or a filter kept back, a server's refusal, a file in place of the
// program's, a policy that forbids WebAssembly, a browser without WebAssembly), else plainly that
// its engine could not be loaded. For a page or a worker: it asks for the files again to tell
// which one failed, and how.

// A file's first bytes, where it is WebAssembly.
const wasmMagic = [0x00, 0x61, 0x73, 0x6d];
// The smallest module: what a policy without 'wasm-unsafe-eval' refuses to compile.
const emptyModule = new Uint8Array([...wasmMagic, 0x01, 0x00, 0x00, 0x00]);

function wasmForbidden() {
  try {
    new WebAssembly.Module(emptyModule);
    return false;
  } catch {
    return true;
  }
}

function fileName(url) {
  return new URL(url, globalThis.location.href).pathname.split('/').pop();
}

// What is wrong with the file, in words, or null where it comes as it should.
async function fileFault(url) {
  const name = fileName(url);
  let answer;
  try {
    answer = await fetch(url, { cache: 'no-store' });
  } catch {
    return `le fichier ${name} n’a pas pu être chargé ; le réseau ou un filtre l’a peut-être bloqué`;
  }
  if (!answer.ok) {
    return `le serveur n’a pas donné le fichier ${name} (erreur ${answer.status})`;
  }
  let expected;
  if (name.endsWith('.wasm')) {
    const start = new Uint8Array(await answer.arrayBuffer()).subarray(0, wasmMagic.length);
    expected = wasmMagic.every((byte, i) => start[i] === byte);
  } else {
    await answer.body?.cancel();
    expected = /javascript/i.test(answer.headers.get('Content-Type') ?? '');
  }
  return expected ? null : `le fichier ${name} reçu n’est pas le sien ; un filtre l’a peut-être remplacé`;
}

// The text of a failure to start `program` ('Nivex', 'Invermat'), whose start needed `files`
// (addresses, in the order loaded); `failure` is what was thrown, for the console.
export async function startFailureText(program, files, failure) {
  if (failure !== undefined) {
    console.warn(`${program} ne peut pas démarrer :`, failure);
  }
  const start = `${program} ne peut pas démarrer : `;
  if (typeof WebAssembly !== 'object') {
    return `${start}ce navigateur n’exécute pas le WebAssembly.`;
  }
  if (wasmForbidden()) {
    return `${start}la politique de sécurité de la page interdit le WebAssembly.`;
  }
  for (const file of files) {
    const fault = await fileFault(file);
    if (fault) {
      return `${start}${fault}.`;
    }
  }
  return `${start}son moteur de calcul n’a pas pu être chargé.`;
}

// A browser that lacks what the page needs to start.
export function tooOldText(program) {
  return `${program} ne peut pas démarrer : ce navigateur est trop ancien.`;
}

// While its program is still starting after a long while (a slow network, a browser that has
// not started its worker), a page says so in `note`, a status of its own, and goes on waiting.
// Gives the function that takes the note away once the program has started or failed.
export function noteSlowStart(note, program, milliseconds = 15_000) {
  const timer = setTimeout(() => {
    note.textContent = `${program} démarre encore : son moteur de calcul met du temps à venir. Si rien ne change, rechargez la page.`;
    note.hidden = false;
  }, milliseconds);
  return () => {
    clearTimeout(timer);
    note.hidden = true;
  };
}
