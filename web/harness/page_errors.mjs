// SPDX-License-Identifier: GPL-3.0-or-later
// Gathers what a browser context reports as failed: an uncaught error or rejection in any of its
// pages, and any message written to a console as an error.

function describeLocation(location) {
  return location?.url ? ` (${location.url}:${location.lineNumber + 1})` : '';
}

export function watchPageErrors(context) {
  const errors = [];
  const allowed = [];
  const record = (text) => {
    if (!allowed.some((pattern) => pattern.test(text))) {
      errors.push(text);
    }
  };
  context.on('weberror', (webError) => {
    const error = webError.error();
    record(`page error: ${error.stack || error.message}`);
  });
  context.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'assert') {
      record(`console ${message.type()}: ${message.text()}${describeLocation(message.location())}`);
    }
  });
  return {
    errors,
    // For a test that provokes an error on purpose: reports that match are not failures.
    allow(pattern) {
      allowed.push(pattern);
    },
  };
}
