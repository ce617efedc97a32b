// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal point of the browser's language, as the window takes the system locale's: the
// core decides from it the separator of the cell texts.

export function decimalPoint(language = navigator.language) {
  try {
    const parts = new Intl.NumberFormat(language).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value ?? '.';
  } catch {
    // A language tag the browser cannot read gives the default locale's point.
    return '.';
  }
}

// The key of the numeric keypad that types the decimal point, whatever character the layout
// puts on it; without Num Lock it is Delete.
export function isKeypadDecimal(event) {
  return event.code === 'NumpadDecimal' && event.key.length === 1;
}
