// SPDX-License-Identifier: GPL-3.0-or-later
// The panel Loupe, the window "Loupe" of the desktop: a region of the current generation
// magnified ×2 to ×4096, drawn by the core from the vertex list at full precision in the square's
// worker (DrawLoupe), not an enlarged bitmap. The wheel, a pinch, + and − zoom; the arrow keys, a
// drag of the mouse or a finger pan. The view's rules (how a gesture moves it, where it may go)
// and its words (the magnification, the generation whose sides it shows) are the core's: the
// panel sends the gestures, at most once a frame, and shows what comes back. At ×1 it shows the
// square's own pixels, its view being the square's size. Its canvas lives while it is open.
import { FromWorker, ToWorker } from './nivex_protocol.js';
import { currentResolution, fitCanvas, watchResolution } from './square_resolution.js';

// The view's side in CSS pixels: the paint box's.
const boxSize = 505;
// Around the square, the panel's face (0xRRGGBB).
const outside = 0xf0f0f0;
// What an arrow key moves the picture by: an eighth of the view, as the window's.
const panShare = 8;
// A wheel's notch, in pixels; a touchpad sends less at a time.
const wheelStep = 100;
// A step of the magnifications each time the fingers spread (or close) by half as much again.
const pinchStep = 1.5;

export class LoupePanel {
  // `channel` reaches the worker's views; `changed()` is told when the panel opens or closes.
  constructor(document, channel, changed) {
    const byId = (id) => document.getElementById(id);
    this.document = document;
    this.channel = channel;
    this.changed = changed;
    this.panel = byId('loupe-panel');
    this.box = this.panel.querySelector('.loupe-box');
    this.canvas = null;
    this.context = null;
    this.magnification = byId('loupe-magnification');
    this.shown = byId('loupe-shown');
    // The gestures since the last request, and the view as last drawn.
    this.gestures = [];
    this.scheduled = false;
    this.known = null;
    this.wheelRest = 0;
    this.pointers = new Map();
    this.pinch = null;
    // Requests sent, and the last one drawn: the tests wait for them to meet.
    this.requests = 0;

    this.panel.querySelector('.view-close').addEventListener('click', () => this.close());
    for (const button of this.panel.querySelectorAll('.loupe-zoom')) {
      button.addEventListener('click', () => this.zoomAtCentre(Number(button.dataset.steps)));
    }
    // Its keys wherever the focus is in the panel: on the picture, or on a button.
    this.panel.addEventListener('keydown', (event) => this.keyDown(event));
    channel.on(FromWorker.loupe, (message) => this.show(message));
    watchResolution(() => {
      if (!this.panel.hidden) {
        this.request();
      }
    });
  }

  get hidden() {
    return this.panel.hidden;
  }

  open() {
    if (this.panel.hidden) {
      this.makeCanvas();
      this.panel.hidden = false;
      this.changed();
      this.request();
    }
    this.canvas.focus();
  }

  close() {
    this.panel.hidden = true;
    this.changed();
    this.canvas?.remove();
    this.canvas = null;
    this.context = null;
    this.pointers.clear();
    this.pinch = null;
    this.document.querySelector('[autofocus]')?.focus();
  }

  makeCanvas() {
    const canvas = this.document.createElement('canvas');
    canvas.id = 'loupe';
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', 'Loupe');
    canvas.setAttribute('aria-describedby', 'loupe-texts');
    canvas.setAttribute('aria-keyshortcuts', '+ - ArrowLeft ArrowRight ArrowUp ArrowDown');
    canvas.tabIndex = 0;
    const resolution = currentResolution(boxSize);
    canvas.width = resolution.width;
    canvas.height = resolution.height;
    fitCanvas(canvas, resolution);
    canvas.addEventListener('wheel', (event) => this.wheel(event), { passive: false });
    canvas.addEventListener('pointerdown', (event) => this.pointerDown(event));
    canvas.addEventListener('pointermove', (event) => this.pointerMove(event));
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      canvas.addEventListener(type, (event) => this.pointerUp(event));
    }
    this.box.replaceChildren(canvas);
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    // Until the first picture, the panel's face.
    this.context.fillStyle = '#f0f0f0';
    this.context.fillRect(0, 0, canvas.width, canvas.height);
  }

  // After each command: the generation shown now, in the square's colours now.
  follow() {
    if (!this.panel.hidden) {
      this.request();
    }
  }

  // At most one request a frame, numbered as it is asked for.
  request() {
    if (this.scheduled) {
      return;
    }
    this.scheduled = true;
    this.requests += 1;
    this.panel.dataset.requested = String(this.requests);
    requestAnimationFrame(() => this.send());
  }

  add(gesture) {
    const last = this.gestures.at(-1);
    if (gesture.pan && last?.pan) {
      last.pan[0] += gesture.pan[0];
      last.pan[1] += gesture.pan[1];
    } else {
      this.gestures.push(gesture);
    }
    this.request();
  }

  send() {
    this.scheduled = false;
    if (this.panel.hidden) {
      this.gestures = [];
      return;
    }
    const resolution = currentResolution(boxSize);
    fitCanvas(this.canvas, resolution);
    this.channel.send({
      type: ToWorker.loupe,
      ...resolution,
      outside,
      known: this.known,
      gestures: this.gestures,
      request: this.requests,
    });
    this.gestures = [];
  }

  show({ state, bytes, failure, request }) {
    if (this.panel.hidden) {
      return;
    }
    if (bytes) {
      const { canvas } = this;
      if (canvas.width !== state.width || canvas.height !== state.height) {
        canvas.width = state.width;
        canvas.height = state.height;
      }
      this.context.putImageData(new ImageData(new Uint8ClampedArray(bytes), state.width, state.height), 0, 0);
      this.known = state;
    }
    this.panel.dataset.drawn = String(request);
    if (state) {
      this.magnification.textContent = state.magnificationText;
      this.panel.dataset.magnification = String(state.magnification);
      this.panel.dataset.generation = String(state.generation);
    }
    this.shown.textContent = failure ?? state?.shownText ?? '';
  }

  // Device pixels of the view per CSS pixel, and the event's point in them.
  ratio() {
    return currentResolution(boxSize).width / this.canvas.getBoundingClientRect().width;
  }

  devicePoint(event) {
    const rect = this.canvas.getBoundingClientRect();
    const ratio = this.ratio();
    return [(event.clientX - rect.left) * ratio, (event.clientY - rect.top) * ratio];
  }

  zoomAtCentre(steps) {
    const { width, height } = currentResolution(boxSize);
    this.add({ zoom: steps, x: width / 2, y: height / 2 });
  }

  keyDown(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const { width, height } = currentResolution(boxSize);
    const dx = Math.trunc(width / panShare);
    const dy = Math.trunc(height / panShare);
    switch (event.key) {
      case '+':
      case '=':
        this.zoomAtCentre(1);
        break;
      case '-':
      case '_':
      case '−':
        this.zoomAtCentre(-1);
        break;
      // An arrow shows what lies that way: the picture moves the other way.
      case 'ArrowLeft':
        this.add({ pan: [dx, 0] });
        break;
      case 'ArrowRight':
        this.add({ pan: [-dx, 0] });
        break;
      case 'ArrowUp':
        this.add({ pan: [0, dy] });
        break;
      case 'ArrowDown':
        this.add({ pan: [0, -dy] });
        break;
      default:
        return;
    }
    event.preventDefault();
  }

  wheel(event) {
    event.preventDefault();
    const pixels = event.deltaMode === 1 ? event.deltaY * 33 : event.deltaMode === 2 ? event.deltaY * 400 : event.deltaY;
    // Up, away from the user, magnifies.
    this.wheelRest -= pixels;
    const steps = Math.trunc(this.wheelRest / wheelStep);
    this.wheelRest -= steps * wheelStep;
    if (steps !== 0) {
      const [x, y] = this.devicePoint(event);
      this.add({ zoom: steps, x, y });
    }
  }

  pointerDown(event) {
    if (event.pointerType === 'mouse' && event.button !== 0) {
      return;
    }
    this.canvas.setPointerCapture(event.pointerId);
    this.pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (this.pointers.size === 2) {
      this.pinch = { distance: this.pinchDistance(), rest: 1 };
    }
    this.canvas.focus();
  }

  pinchDistance() {
    const [a, b] = [...this.pointers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  pointerMove(event) {
    const at = this.pointers.get(event.pointerId);
    if (!at) {
      return;
    }
    if (this.pointers.size === 1) {
      // Whole device pixels; what is left over waits for the next move.
      const ratio = this.ratio();
      const dx = Math.round((event.clientX - at.x) * ratio);
      const dy = Math.round((event.clientY - at.y) * ratio);
      if (dx !== 0 || dy !== 0) {
        at.x += dx / ratio;
        at.y += dy / ratio;
        this.add({ pan: [dx, dy] });
      }
    } else if (this.pointers.size === 2 && this.pinch) {
      at.x = event.clientX;
      at.y = event.clientY;
      const distance = this.pinchDistance();
      if (this.pinch.distance > 0) {
        this.pinch.rest *= distance / this.pinch.distance;
      }
      this.pinch.distance = distance;
      let steps = 0;
      for (; this.pinch.rest >= pinchStep; this.pinch.rest /= pinchStep) {
        steps += 1;
      }
      for (; this.pinch.rest <= 1 / pinchStep; this.pinch.rest *= pinchStep) {
        steps -= 1;
      }
      if (steps !== 0) {
        const [a, b] = [...this.pointers.values()];
        const [x, y] = this.devicePoint({ clientX: (a.x + b.x) / 2, clientY: (a.y + b.y) / 2 });
        this.add({ zoom: steps, x, y });
      }
    }
  }

  pointerUp(event) {
    this.pointers.delete(event.pointerId);
    if (this.pointers.size < 2) {
      this.pinch = null;
    }
  }
}
