// SPDX-License-Identifier: GPL-3.0-or-later
// The square at the screen's resolution, as the window sizes its picture: the paint box's width
// times the device pixel ratio, rounded up; the canvas shows one of its pixels per device pixel,
// clipped to the paint box.

export function currentResolution(boxSize) {
  const scale = window.devicePixelRatio;
  const side = Math.ceil(boxSize * scale);
  return { scale, width: side, height: side };
}

export function fitCanvas(canvas, { scale, width, height }) {
  canvas.style.width = `${width / scale}px`;
  canvas.style.height = `${height / scale}px`;
}

// Calls `changed()` whenever the ratio may have changed: another screen, a zoom (which also
// resizes the page's viewport).
export function watchResolution(changed) {
  const watch = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      'change',
      () => {
        changed();
        watch();
      },
      { once: true },
    );
  };
  watch();
  window.addEventListener('resize', changed);
}
