// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi: a profile of its
// own, in French, that reaches nothing but the site. No browser is ever downloaded.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { BrowserSession } from './browser_session.mjs';

// FIREFOX names the browser to use; otherwise firefox-esr, or firefox, on PATH.
export function firefoxExecutable(env = process.env) {
  if (env.FIREFOX) {
    return env.FIREFOX;
  }
  for (const name of ['firefox-esr', 'firefox']) {
    for (const folder of (env.PATH ?? '').split(path.delimiter)) {
      const candidate = path.join(folder || '.', name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // Not there.
      }
    }
  }
  throw new Error('No firefox-esr on PATH (scripts/install installs it), and FIREFOX is not set');
}

class FirefoxSession extends BrowserSession {
  // BiDi tells of every page error and console error.
  reportsPageErrors = true;

  async start() {
    this.browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: firefoxExecutable(),
      headless: true,
      extraPrefsFirefox: {
        'intl.accept_languages': 'fr-FR',
        'intl.locale.requested': 'fr-FR',
        // Nothing of the browser's own goes out: the network here is closed.
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false,
        'extensions.getAddons.cache.enabled': false,
        'services.settings.server': 'data:,',
        'browser.region.network.url': '',
        'media.gmp-manager.url': '',
        // Nivex's threaded engine starts a worker per core, 8 at most. Firefox tells the page of
        // all the machine's processors, even where it may run on fewer (a container's), and then
        // now and then blocks the worker for good as it starts them (1 start in 6 with 4 threads
        // on 2 processors): the page then falls back on its engine without threads after 10 s.
        // The tests see two processors, as CI's machine has, so that the engine with threads
        // starts every time there.
        'dom.maxHardwareConcurrency': 2,
      },
    });
    this.page = await this.browser.newPage();
    this.page.on('pageerror', (error) => this.errors.push(`page error: ${error.stack || error.message}`));
    this.page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'assert') {
        this.errors.push(`console ${message.type()}: ${message.text()}`);
      }
    });
    return this;
  }

  navigate(url) {
    return this.page.goto(url, { waitUntil: 'load' });
  }

  evaluate(fn, argument) {
    return this.page.evaluate(fn, argument);
  }

  async click(selector) {
    await this.page.locator(selector).click();
  }

  // Types the text into what has the focus, as a keyboard does.
  async type(text) {
    await this.page.keyboard.type(text);
  }

  // Presses a key (a name of KeyboardEvent.key: 'Enter', 'ArrowDown'…) on what has the focus.
  async press(key) {
    await this.page.keyboard.press(key);
  }

  // The page's viewport as a PNG, as the browser shows it.
  async screenshot() {
    return Buffer.from(await this.page.screenshot({ type: 'png' }));
  }

  async close() {
    await this.browser?.close();
  }
}

export function startFirefox({ baseURL }) {
  return new FirefoxSession(baseURL).start();
}
