// SPDX-License-Identifier: GPL-3.0-or-later
// The plot of the measures in SVG, from the core's: perimeter and area by generation, both
// relative to the triangle, the perimeter rising without bound, the area levelling off below its
// bound of 8/5, drawn dashed. Every number and word is the core's; here they are only placed, as
// the window "Mesures" places them. The table below it is its accessible alternative.
const svgNamespace = 'http://www.w3.org/2000/svg';

const width = 540;
const height = 230;
const margin = { left: 44, right: 16, top: 26, bottom: 38 };

function element(document, name, attributes = {}, text) {
  const node = document.createElementNS(svgNamespace, name);
  for (const [key, value] of Object.entries(attributes)) {
    node.setAttribute(key, String(value));
  }
  if (text !== undefined) {
    node.textContent = text;
  }
  return node;
}

// `plot` as the engine gives it: {title, description, perimeterName, areaName, boundName,
// bound, points: [{generation, perimeter, area}]}.
export function drawMeasuresPlot(document, plot) {
  const { description } = plot;
  const svg = element(document, 'svg', {
    viewBox: `0 0 ${width} ${height}`,
    class: 'measures-plot',
    role: 'img',
    'aria-label': description,
  });
  svg.append(element(document, 'title', {}, description));
  // Generations 1 to the last reached (at least 4, so that the curve has room), ratios from 0 to
  // the largest perimeter's (at least 2, so that the bound stands below the top).
  const last = Math.max(4, ...plot.points.map((p) => p.generation));
  const top = Math.max(2, ...plot.points.map((p) => Math.max(p.perimeter, p.area)));
  const plotWidth = width - margin.left - margin.right;
  const plotHeight = height - margin.top - margin.bottom;
  const x = (generation) => margin.left + ((generation - 1) / (last - 1)) * plotWidth;
  const y = (value) => margin.top + plotHeight - (value / top) * plotHeight;
  const bottom = margin.top + plotHeight;

  svg.append(element(document, 'text', { x: width / 2, y: 16, 'text-anchor': 'middle' }, plot.title));
  const axis = element(document, 'g', { class: 'axis' });
  axis.append(element(document, 'path', { d: `M${margin.left},${margin.top}V${bottom}H${width - margin.right}` }));
  for (let g = 1; g <= last; g++) {
    axis.append(element(document, 'text', { x: x(g), y: bottom + 14, 'text-anchor': 'middle' }, String(g)));
  }
  axis.append(element(document, 'text', { x: margin.left + plotWidth / 2, y: height - 6, 'text-anchor': 'middle' }, 'Génération'));
  // 0, the bound and the top, each where it leaves room for the one below it.
  let below = bottom + 12;
  for (const [value, text] of [[0, '0'], [plot.bound, plot.boundName], [top, String(Math.round(top))]]) {
    if (below - y(value) < 12) {
      continue;
    }
    below = y(value);
    axis.append(element(document, 'text', { x: margin.left - 4, y: y(value) + 4, 'text-anchor': 'end' }, text));
  }
  svg.append(axis);
  svg.append(element(document, 'line', {
    class: 'bound', x1: margin.left, x2: width - margin.right, y1: y(plot.bound), y2: y(plot.bound),
  }));

  const series = (name, key, label, row) => {
    const group = element(document, 'g', { class: name });
    if (plot.points.length > 0) {
      group.append(element(document, 'polyline', {
        points: plot.points.map((p) => `${x(p.generation)},${y(p[key])}`).join(' '),
      }));
    }
    for (const p of plot.points) {
      group.append(element(document, 'circle', {
        cx: x(p.generation), cy: y(p[key]), r: 2.5, 'data-generation': p.generation, 'data-value': p[key],
      }));
    }
    const keyY = margin.top + 6 + row * 14;
    group.append(element(document, 'line', { x1: margin.left + 10, x2: margin.left + 26, y1: keyY, y2: keyY }));
    group.append(element(document, 'text', { x: margin.left + 32, y: keyY + 4, class: 'key' }, label));
    svg.append(group);
  };
  series('perimeter', 'perimeter', plot.perimeterName, 0);
  series('area', 'area', plot.areaName, 1);
  return svg;
}
