// SPDX-License-Identifier: GPL-3.0-or-later
// The convergence view in the page, the window "Convergence" of the desktop: a panel below the
// form, closed until opened (its summary, or F8), that draws the core's report of the last
// Inversion: the facts, the notes, the plot, and the table that is the plot's accessible
// alternative and copies as tab-separated text. No rule or number is made here.
import { drawConvergenceChart } from './convergence_chart.js';
import { decimalPoint } from './decimal_separator.js';

export class ConvergencePanel {
  // `sheet` is the core's store, which keeps the record of the last Inversion; `inversion` the
  // form's button.
  constructor(document, { sheet, inversion }) {
    this.document = document;
    this.sheet = sheet;
    this.panel = document.getElementById('Convergence');
    this.body = this.panel.querySelector('.convergence-body');
    this.report = null;
    // After the form's own handler, which inverts.
    inversion.addEventListener('click', () => this.follow());
    this.panel.addEventListener('toggle', () => this.follow());
    document.addEventListener('keydown', (event) => {
      if (event.key === 'F8' && !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey) {
        event.preventDefault();
        this.panel.open = true;
        this.panel.querySelector('summary').focus();
      }
    });
  }

  // Drawn while open; a closed panel draws the last Inversion once opened.
  follow() {
    if (this.panel.open) {
      this.draw(this.sheet.convergence(decimalPoint()));
    }
  }

  draw(report) {
    const document = this.document;
    const make = (name, attributes = {}, text) => {
      const node = document.createElement(name);
      for (const [key, value] of Object.entries(attributes)) {
        node.setAttribute(key, value);
      }
      if (text !== undefined) {
        node.textContent = text;
      }
      return node;
    };
    this.report = report;
    const parts = [];
    if (!report.available) {
      parts.push(make('p', { class: 'convergence-note' }, report.placeholder));
    }
    if (report.facts.length > 0) {
      const facts = make('dl', { class: 'convergence-facts' });
      for (const fact of report.facts) {
        facts.append(make('dt', {}, fact.label), make('dd', {}, fact.value));
      }
      parts.push(facts);
    }
    for (const note of report.notes) {
      parts.push(make('p', { class: 'convergence-note' }, note));
    }
    const figure = make('figure', { class: 'convergence-figure' });
    figure.append(drawConvergenceChart(document, report.chart));
    if (report.chart.note) {
      figure.append(make('figcaption', {}, report.chart.note));
    }
    parts.push(figure);
    if (report.rows.length > 0) {
      const table = make('table', { class: 'convergence-table' });
      table.append(make('caption', {}, report.chart.description));
      const head = make('tr');
      for (const column of report.columns) {
        head.append(make('th', { scope: 'col' }, column));
      }
      table.append(make('thead'));
      table.tHead.append(head);
      const rows = make('tbody');
      for (const row of report.rows) {
        const line = make('tr', row.turn ? { class: 'turn' } : {});
        row.cells.forEach((text, k) => {
          line.append(k === 0 ? make('th', { scope: 'row' }, text) : make('td', {}, text));
        });
        rows.append(line);
      }
      table.append(rows);
      const copy = make('button', { type: 'button', class: 'convergence-copy' }, report.copyLabel);
      copy.addEventListener('click', () => navigator.clipboard.writeText(report.table));
      parts.push(make('div', { class: 'convergence-table-box' }), copy);
      parts.at(-2).append(table);
    }
    this.body.replaceChildren(...parts);
  }
}
