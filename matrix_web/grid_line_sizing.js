// SPDX-License-Identifier: GPL-3.0-or-later
// Lets the mouse drag a grid line: the line after a column resizes that column, the line under
// a row that row, as the window's grid allows. Sizes are in CSS pixels, a line included.

// How far from a grid line the pointer may be to take it.
const grip = 2;

// The section whose closing line lies within the grip of `position`, along sections of the
// given sizes that start at 0.
function sectionEndingAt(sizes, position) {
  let end = 0;
  for (let section = 0; section < sizes.length; ++section) {
    end += sizes[section];
    if (Math.abs(position - (end - 1)) <= grip) {
      return { section, line: end - 1 };
    }
  }
  return null;
}

function total(sizes) {
  return sizes.reduce((sum, size) => sum + size, 0);
}

// `sizes()` gives { columns, rows }, the sections' sizes; `resize(kind, section, size)` sets one.
export function watchLineDrags(gridElement, { sizes, resize }) {
  let dragged = null;

  // Where the pointer stands on the cells, from their top left corner.
  const at = (event) => {
    const box = gridElement.getBoundingClientRect();
    return {
      x: event.clientX - box.left - gridElement.clientLeft + gridElement.scrollLeft,
      y: event.clientY - box.top - gridElement.clientTop + gridElement.scrollTop,
    };
  };

  // A line is taken only beside the cells, not in the empty space past them.
  const lineAt = (point) => {
    const { columns, rows } = sizes();
    if (point.y >= 0 && point.y < total(rows)) {
      const found = sectionEndingAt(columns, point.x);
      if (found) {
        return { kind: 'columns', ...found, offset: found.line - point.x };
      }
    }
    if (point.x >= 0 && point.x < total(columns)) {
      const found = sectionEndingAt(rows, point.y);
      if (found) {
        return { kind: 'rows', ...found, offset: found.line - point.y };
      }
    }
    return null;
  };

  const showCursor = (line) => {
    gridElement.classList.toggle('sizing-columns', line?.kind === 'columns');
    gridElement.classList.toggle('sizing-rows', line?.kind === 'rows');
  };

  gridElement.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) {
      return;
    }
    const line = lineAt(at(event));
    if (!line) {
      return;
    }
    dragged = line;
    gridElement.setPointerCapture(event.pointerId);
    event.preventDefault();
    event.stopImmediatePropagation();
  }, { capture: true });

  gridElement.addEventListener('pointermove', (event) => {
    const point = at(event);
    if (!dragged) {
      showCursor(lineAt(point));
      return;
    }
    event.stopImmediatePropagation();
    const { kind, section, offset } = dragged;
    const along = kind === 'columns' ? point.x : point.y;
    const start = total(sizes()[kind].slice(0, section));
    // The line keeps its distance from the pointer; a section keeps at least one pixel.
    resize(kind, section, Math.max(along + offset + 1 - start, 1));
  }, { capture: true });

  const release = (event) => {
    if (dragged) {
      dragged = null;
      event.stopImmediatePropagation();
    }
  };
  gridElement.addEventListener('pointerup', release, { capture: true });
  gridElement.addEventListener('pointercancel', release, { capture: true });
  gridElement.addEventListener('pointerleave', () => {
    if (!dragged) {
      showCursor(null);
    }
  });
}
