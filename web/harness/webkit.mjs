// SPDX-License-Identifier: GPL-3.0-or-later
// WebKitGTK, Safari's engine family: Debian's WebKitWebDriver driving its MiniBrowser, through
// selenium-webdriver over WebDriver. The browser needs an X display (scripts/with-xvfb gives
// one). Its language is the locale's: a French one is made for it in the build tree, where the
// system has none. The driver tells nothing of what the page reports: the site's pages gather it
// themselves (watched_site.mjs).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { createServer } from 'node:net';
import path from 'node:path';
import { Builder, By, Key } from 'selenium-webdriver';
import remote from 'selenium-webdriver/remote/index.js';
import { BrowserSession } from './browser_session.mjs';
import { sourceRoot } from './paths.mjs';

const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WEBKIT_WEBDRIVER names the driver; otherwise Debian's. WEBKIT_BROWSER names the browser.
export function webkitExecutables(env = process.env) {
  const driver = env.WEBKIT_WEBDRIVER ?? '/usr/bin/WebKitWebDriver';
  const browser = env.WEBKIT_BROWSER ?? miniBrowser;
  for (const file of [driver, browser]) {
    if (!existsSync(file)) {
      throw new Error(`No ${file} (scripts/install installs webkit2gtk-driver)`);
    }
  }
  return { driver, browser };
}

// A French locale for the browser, compiled once into the build tree.
function frenchLocale() {
  const folder = path.join(sourceRoot, 'build/locales');
  if (!existsSync(path.join(folder, 'fr_FR.UTF-8'))) {
    mkdirSync(folder, { recursive: true });
    execFileSync('localedef', ['-i', 'fr_FR', '-f', 'UTF-8', path.join(folder, 'fr_FR.UTF-8')]);
  }
  return folder;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

class WebKitSession extends BrowserSession {
  async start() {
    const { driver, browser } = webkitExecutables();
    const port = await freePort();
    this.service = new remote.DriverService(driver, {
      hostname: '127.0.0.1',
      port,
      args: [`--port=${port}`, '--host=local'],
      env: { ...process.env, LANG: 'fr_FR.UTF-8', LC_ALL: 'fr_FR.UTF-8', LOCPATH: frenchLocale() },
      stdio: 'ignore',
    });
    const url = await this.service.start(30_000);
    this.driver = await new Builder()
      .usingServer(url)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] },
      })
      .build();
    await this.driver.manage().setTimeouts({ script: 120_000, pageLoad: 60_000 });
    return this;
  }

  navigate(url) {
    return this.driver.get(url);
  }

  // The function's value, through a script that waits for it when it is a promise.
  async evaluate(fn, argument) {
    const outcome = await this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn.toString()})(arguments[0])).then(
         (value) => done({ value }),
         (error) => done({ error: String(error && (error.stack || error.message) || error) }));`,
      argument,
    );
    if (outcome.error !== undefined) {
      throw new Error(outcome.error);
    }
    return outcome.value;
  }

  async click(selector) {
    await this.driver.findElement(By.css(selector)).click();
  }

  // Types the text into what has the focus, as a keyboard does.
  async type(text) {
    await this.driver.actions().sendKeys(text).perform();
  }

  // Presses a key (a name of KeyboardEvent.key: 'Enter', 'ArrowDown'…) on what has the focus.
  async press(key) {
    const name = key.replace(/([a-z])([A-Z])/g, '$1_$2').toUpperCase();
    if (!(name in Key)) {
      throw new Error(`No key ${key} for WebDriver`);
    }
    await this.driver.actions().sendKeys(Key[name]).perform();
  }

  // The page's viewport as a PNG, as the browser shows it.
  async screenshot() {
    return Buffer.from(await this.driver.takeScreenshot(), 'base64');
  }

  async close() {
    await this.driver?.quit().catch(() => {});
    await this.service?.kill();
  }
}

export function startWebKit({ baseURL }) {
  return new WebKitSession(baseURL).start();
}
