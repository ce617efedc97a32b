// SPDX-License-Identifier: GPL-3.0-or-later
// The program's lines as it prints them; data-done once it has ended. A script of its own, as the
// site's content policy, which its server sends, allows no inline one.
var Module = {
  print: (line) => (document.getElementById('output').textContent += line + '\n'),
  onExit: () => (document.body.dataset.done = 'true'),
};
