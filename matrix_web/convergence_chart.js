// SPDX-License-Identifier: GPL-3.0-or-later
// The convergence plot in SVG, drawn from the core's report: the residual norms against the
// steps on a logarithmic axis, the tolerance as a line, the quadratic turn marked. Every number
// and text is the report's; here they are only placed.
const svgNamespace = 'http://www.w3.org/2000/svg';

const width = 640;
const height = 300;
const margin = { left: 66, right: 20, top: 14, bottom: 46 };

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

export function drawConvergenceChart(document, chart) {
  const svg = element(document, 'svg', {
    viewBox: `0 0 ${width} ${height}`,
    class: 'convergence-chart',
    role: 'img',
    'aria-label': chart.description,
  });
  svg.append(element(document, 'title', {}, chart.description));
  const plotWidth = width - margin.left - margin.right;
  const plotHeight = height - margin.top - margin.bottom;
  const low = chart.lowDecade;
  const high = chart.highDecade;
  const x = (step) => margin.left + (step / chart.stepMax) * plotWidth;
  const y = (norm) => margin.top + ((high - Math.log10(norm)) / (high - low)) * plotHeight;
  const yOfDecade = (decade) => margin.top + ((high - decade) / (high - low)) * plotHeight;

  const grid = element(document, 'g', { class: 'grid' });
  for (const tick of chart.decadeTicks) {
    const at = yOfDecade(tick.value);
    grid.append(element(document, 'line', { x1: margin.left, x2: width - margin.right, y1: at, y2: at }));
    grid.append(element(document, 'text', { x: margin.left - 6, y: at + 4, 'text-anchor': 'end' }, tick.label));
  }
  for (const tick of chart.stepTicks) {
    const at = x(tick.value);
    grid.append(element(document, 'line', { x1: at, x2: at, y1: margin.top, y2: margin.top + plotHeight }));
    grid.append(element(document, 'text', { x: at, y: margin.top + plotHeight + 16, 'text-anchor': 'middle' }, tick.label));
  }
  svg.append(grid);
  svg.append(element(document, 'rect', {
    class: 'frame', x: margin.left, y: margin.top, width: plotWidth, height: plotHeight,
  }));
  svg.append(element(document, 'text', {
    class: 'axis-title', x: margin.left + plotWidth / 2, y: height - 6, 'text-anchor': 'middle',
  }, chart.stepTitle));
  svg.append(element(document, 'text', {
    class: 'axis-title', x: 14, y: margin.top + plotHeight / 2, 'text-anchor': 'middle',
    transform: `rotate(-90 14 ${margin.top + plotHeight / 2})`,
  }, chart.normTitle));

  chart.lines.forEach((line, k) => {
    const at = y(line.value);
    svg.append(element(document, 'line', {
      class: k === 0 ? 'level' : 'level floor', x1: margin.left, x2: width - margin.right, y1: at, y2: at,
    }));
    // At the left, where the curve is still high above the line.
    svg.append(element(document, 'text', {
      class: 'level-label', x: margin.left + 6, y: at - 4 - 14 * k, 'text-anchor': 'start',
    }, line.label));
  });

  const series = element(document, 'g', { class: 'series' });
  if (chart.points.length > 0) {
    series.append(element(document, 'polyline', {
      points: chart.points.map((point) => `${x(point.step)},${y(point.norm)}`).join(' '),
    }));
  }
  for (const point of chart.points) {
    series.append(element(document, 'circle', {
      cx: x(point.step), cy: y(point.norm), r: 3, 'data-step': point.step, 'data-norm': point.norm,
    }));
  }
  svg.append(series);
  if (chart.turn) {
    const turn = element(document, 'g', { class: 'turn' });
    const cx = x(chart.turn.step);
    const cy = y(chart.turn.norm);
    turn.append(element(document, 'circle', { cx, cy, r: 7 }));
    const left = cx > margin.left + plotWidth / 2;
    // Below the point, on the side the curve has left behind.
    turn.append(element(document, 'text', {
      x: left ? cx - 12 : cx + 12, y: cy + 22, 'text-anchor': left ? 'end' : 'start',
    }, chart.turnLabel));
    svg.append(turn);
  }
  return svg;
}
