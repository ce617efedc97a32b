// SPDX-License-Identifier: GPL-3.0-or-later
// What the scenarios in Firefox and WebKitGTK ask of a browser, whichever drives it: open an
// address of the site, go back, run a function in the page, wait for one of its states, click an element
// as a user does, type and press keys, take a picture of what the browser shows, and tell what
// the pages reported as failed.

export class BrowserSession {
  constructor(baseURL) {
    this.baseURL = baseURL;
    this.errors = [];
  }

  // The failures the page now shown has gathered, kept before it goes; a session whose driver
  // reports them itself has no need of them.
  async collectPageErrors() {
    if (this.reportsPageErrors) {
      return;
    }
    const found = await this.evaluate(() =>
      window.testPageErrors?.splice(0) ?? (location.protocol === "about:" ? [] : [`no watcher in ${location.href}`]),
    ).catch(() => []);
    this.errors.push(...found);
  }

  async goto(address) {
    await this.collectPageErrors();
    await this.navigate(new URL(address, this.baseURL).href);
  }

  // Goes back in the session's history, as the browser's Back does.
  async back() {
    await this.collectPageErrors();
    await this.evaluate(() => {
      setTimeout(() => history.back());
    });
  }

  // Polls `predicate` in the page, with `argument`, until it holds.
  waitFor(predicate, argument, { timeout = 60_000, what = predicate.toString() } = {}) {
    return this.waitUntil(() => this.evaluate(predicate, argument), { timeout, what });
  }

  // Calls `check`, which may ask the browser, until it gives a true value, and returns that.
  async waitUntil(check, { timeout = 60_000, what = check.toString() } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await check();
      } catch (error) {
        // A page between two documents answers nothing for a moment.
        if (Date.now() > end) throw error;
      }
      if (value) {
        return value;
      }
      if (Date.now() > end) {
        throw new Error(`Timed out waiting for ${what}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // All the failures reported so far, those of the page now shown included.
  async pageErrors() {
    await this.collectPageErrors();
    return this.errors;
  }
}
