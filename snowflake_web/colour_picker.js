// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog: the page's colour input, opened for one of the two colour items; it opens
// on the last colour chosen from either. A picker closed without a choice sends nothing, and
// so changes nothing.

export class ColourPicker {
  // `chosen(target, 0xRRGGBB)` is told of each choice.
  constructor(input, chosen) {
    this.input = input;
    this.target = null;
    input.addEventListener('change', () => {
      const target = this.target;
      this.target = null;
      if (target !== null) {
        chosen(target, Number.parseInt(input.value.slice(1), 16));
      }
    });
  }

  open(target) {
    this.target = target;
    try {
      this.input.showPicker();
    } catch {
      this.input.click();
    }
  }
}
