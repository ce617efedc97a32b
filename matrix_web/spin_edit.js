// SPDX-License-Identifier: GPL-3.0-or-later
// The order box: a number whose text cannot be edited. Only its arrows and the up and down keys
// step it, by one whatever modifier is held, within its bounds; a typed character is refused
// with a beep. It tells of a change of its value, of a click into its text, and of the focus
// entering it: the three events the form lays the grid out on.

// Keys that would change the text: characters, and the two that erase.
function editsText(event) {
  return (
    event.key === 'Backspace' ||
    event.key === 'Delete' ||
    (event.key.length === 1 && !event.ctrlKey && !event.metaKey)
  );
}

let audio = null;

// The system's beep, as near as a page can give it.
function beep() {
  try {
    audio ??= new AudioContext();
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    volume.gain.value = 0.05;
    tone.frequency.value = 880;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.08);
  } catch {
    // A page without sound refuses in silence.
  }
}

// An arrow held down steps again after this long, then at this pace, as the desktop's does.
const repeatDelay = 400;
const repeatInterval = 80;

export class SpinEdit {
  constructor(element, { onChange, onClick, onEnter }) {
    this.input = element.querySelector('input');
    this.min = Number(this.input.getAttribute('aria-valuemin'));
    this.max = Number(this.input.getAttribute('aria-valuemax'));
    this.current = Number(this.input.value);
    this.onChange = onChange;
    this.input.addEventListener('focus', () => onEnter());
    this.input.addEventListener('mouseup', (event) => {
      if (event.button === 0) {
        onClick();
      }
    });
    this.input.addEventListener('keydown', (event) => this.keyDown(event));
    this.input.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });
    this.holdArrow(element.querySelector('.spin-edit-up'), 1);
    this.holdArrow(element.querySelector('.spin-edit-down'), -1);
  }

  get value() {
    return this.current;
  }

  // Steps by one, up or down; a change is told.
  stepBy(steps) {
    const next = Math.min(Math.max(this.current + Math.sign(steps), this.min), this.max);
    if (next === this.current) {
      return;
    }
    this.current = next;
    this.input.value = String(next);
    this.input.setAttribute('aria-valuenow', String(next));
    this.onChange();
  }

  keyDown(event) {
    switch (event.key) {
      case 'ArrowUp':
        event.preventDefault();
        this.stepBy(1);
        return;
      case 'ArrowDown':
        event.preventDefault();
        this.stepBy(-1);
        return;
      case 'PageUp':
      case 'PageDown':
        event.preventDefault();
        return;
      default:
        break;
    }
    if (editsText(event)) {
      event.preventDefault();
      beep();
    }
  }

  // A press on an arrow gives the box the focus first, then steps, and steps on while held.
  holdArrow(arrow, steps) {
    let timer = null;
    const stop = () => {
      clearTimeout(timer);
      timer = null;
    };
    const repeat = (delay) => {
      timer = setTimeout(() => {
        this.stepBy(steps);
        repeat(repeatInterval);
      }, delay);
    };
    arrow.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) {
        return;
      }
      event.preventDefault();
      arrow.setPointerCapture(event.pointerId);
      this.input.focus();
      this.stepBy(steps);
      repeat(repeatDelay);
    });
    arrow.addEventListener('pointerup', stop);
    arrow.addEventListener('pointercancel', stop);
    arrow.addEventListener('lostpointercapture', stop);
  }
}
