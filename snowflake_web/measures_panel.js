// SPDX-License-Identifier: GPL-3.0-or-later
// The panel Mesures, the window "Mesures" of the desktop: the number of sides, the perimeter and
// the area of every generation reached, from the formula and measured on the vertex list, with
// the plot of perimeter and area by generation above the table, which is its accessible
// alternative. The measures are the core's, worked out in the square's worker beside its thread
// and kept per generation there, so that Précédent costs nothing; the panel only shows them.
import { ToWorker, FromWorker } from './nivex_protocol.js';
import { drawMeasuresPlot } from './measures_plot.js';

export class MeasuresPanel {
  // `channel` reaches the worker's views; `changed()` is told when the panel opens or closes.
  constructor(document, channel, changed) {
    this.document = document;
    this.channel = channel;
    this.changed = changed;
    this.panel = document.getElementById('measures-panel');
    this.figure = this.panel.querySelector('.measures-figure');
    this.table = this.panel.querySelector('.measures-table');
    this.status = this.panel.querySelector('.view-status');
    this.panel.querySelector('.view-close').addEventListener('click', () => this.close());
    channel.on(FromWorker.measures, (message) => this.show(message));
  }

  get hidden() {
    return this.panel.hidden;
  }

  open() {
    const opening = this.panel.hidden;
    this.panel.hidden = false;
    this.changed();
    if (opening) {
      this.request();
    }
    this.panel.focus();
  }

  close() {
    this.panel.hidden = true;
    this.changed();
    this.document.querySelector('[autofocus]')?.focus();
  }

  // After each command: the generation shown now.
  follow() {
    if (!this.panel.hidden) {
      this.request();
    }
  }

  request() {
    this.channel.send({ type: ToWorker.measure });
  }

  // The current row within the table's box, below its sticky head, the page left where it is.
  reveal(row) {
    if (!row) {
      return;
    }
    const box = this.table.parentElement;
    const head = this.table.tHead.offsetHeight;
    if (row.offsetTop - head < box.scrollTop) {
      box.scrollTop = row.offsetTop - head;
    } else if (row.offsetTop + row.offsetHeight > box.scrollTop + box.clientHeight) {
      box.scrollTop = row.offsetTop + row.offsetHeight - box.clientHeight;
    }
  }

  show({ measures, measuring }) {
    if (this.panel.hidden) {
      return;
    }
    const { document } = this;
    const head = this.table.tHead.rows[0];
    if (head.cells.length !== measures.columns.length) {
      head.replaceChildren(
        ...measures.columns.map((title) => {
          const cell = document.createElement('th');
          cell.scope = 'col';
          cell.textContent = title;
          return cell;
        }),
      );
    }
    const body = this.table.tBodies[0];
    body.replaceChildren(
      ...measures.rows.map((row) => {
        const line = document.createElement('tr');
        line.title = row.summary;
        line.dataset.generation = String(row.generation);
        if (row.generation === measures.generation) {
          line.setAttribute('aria-current', 'true');
        }
        line.append(
          ...row.cells.map((text, column) => {
            const cell = document.createElement(column === 0 ? 'th' : 'td');
            if (column === 0) {
              cell.scope = 'row';
            }
            cell.textContent = text;
            return cell;
          }),
        );
        return line;
      }),
    );
    this.reveal(body.querySelector('[aria-current="true"]'));
    this.figure.replaceChildren(drawMeasuresPlot(document, measures.plot));
    this.status.textContent = measuring ? measures.measuringText : measures.failure;
    this.panel.dataset.generation = String(measures.generation);
    this.panel.dataset.measuring = String(measuring);
  }
}
