// Debian's Chromium, headless, driven over its DevTools protocol through a pipe: no port to
// open and no library to install.
import {execFileSync, spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The browser: $TINKERBOX_CHROMIUM, else chromium (or chromium-browser) on PATH.
export function findChromium() {
  if (process.env.TINKERBOX_CHROMIUM)
    return process.env.TINKERBOX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // try the next name
    }
  }
  return null;
}

export class Browser {
  // A fresh profile in a temporary folder unless `profile` names one (a restart reuses it).
  static async launch({profile = null, log = () => {}} = {}) {
    const exe = findChromium();
    if (!exe)
      throw new Error('no Chromium found (install Debian\'s chromium, or set TINKERBOX_CHROMIUM)');
    const ownProfile = !profile;
    const dir = profile || mkdtempSync(path.join(os.tmpdir(), 'tinkerbox-chromium-'));
    const args = [
      '--headless',
      '--remote-debugging-pipe',
      `--user-data-dir=${dir}`,
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-extensions',
      // A phone's rule: sound only after the player's first gesture.
      '--autoplay-policy=document-user-activation-required',
      'about:blank',
    ];
    // Chromium refuses to start as root with its sandbox on; players are never root.
    if (process.getuid && process.getuid() === 0)
      args.unshift('--no-sandbox');
    const child = spawn(exe, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    child.stderr.on('data', (d) => log(String(d)));
    return new Browser(child, dir, ownProfile);
  }

  constructor(child, profile, ownProfile) {
    this.child = child;
    this.profile = profile;
    this.ownProfile = ownProfile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    let buffer = '';
    child.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString();
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.dispatch(message);
      }
    });
    child.once('exit', () => {
      for (const {reject} of this.pending.values())
        reject(new Error('Chromium exited'));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      if (!waiter)
        return;
      this.pending.delete(message.id);
      if (message.error)
        waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else
        waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners.slice())
      listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId)
      message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) {
    this.listeners.push(listener);
    return () => {
      this.listeners = this.listeners.filter((l) => l !== listener);
    };
  }

  // A new tab, attached: returns a Page.
  async newPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
    } catch {
      // already gone
    }
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
    await this.exited;
    clearTimeout(timer);
    if (this.ownProfile)
      rmSync(this.profile, {recursive: true, force: true});
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    browser.on((m) => {
      if (m.sessionId !== sessionId)
        return;
      if (m.method === 'Runtime.consoleAPICalled')
        this.console.push(m.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      if (m.method === 'Runtime.exceptionThrown')
        this.console.push(
            'exception: ' +
            (m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text));
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  // A phone: the viewport in CSS pixels, its pixel ratio, touch events and a mobile user agent.
  async emulatePhone({width, height, scale = 3, mobile = true}) {
    await this.send('Emulation.setDeviceMetricsOverride', {
      width,
      height,
      deviceScaleFactor: scale,
      mobile,
      screenOrientation: width > height ? {type: 'landscapePrimary', angle: 90} :
                                          {type: 'portraitPrimary', angle: 0},
    });
    await this.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  }

  async navigate(url) {
    const loaded = this.waitFor('Page.loadEventFired');
    await this.send('Page.navigate', {url});
    await loaded;
  }

  // A player's reload (the service worker answers it); `bypassCache` as with Shift, past the
  // worker and the HTTP cache.
  async reload({bypassCache = false} = {}) {
    const loaded = this.waitFor('Page.loadEventFired');
    await this.send('Page.reload', {ignoreCache: bypassCache});
    await loaded;
  }

  // The phone's network switched off or back on, for this page and its service worker.
  async setOffline(offline) {
    await this.send('Network.enable');
    await this.send(
        'Network.emulateNetworkConditions',
        {offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  }

  waitFor(method, timeoutMs = 30000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        off();
        reject(new Error(`timed out waiting for ${method}`));
      }, timeoutMs);
      const off = this.browser.on((m) => {
        if (m.sessionId === this.sessionId && m.method === method) {
          clearTimeout(timer);
          off();
          resolve(m.params);
        }
      });
    });
  }

  // Evaluates an expression in the page; returns its value (awaiting promises).
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', {
      expression,
      returnByValue: true,
      awaitPromise: true,
      userGesture: false,
    });
    if (r.exceptionDetails)
      throw new Error(
          `page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // A finger down and up at a point in CSS pixels (trusted touch events, as a player's).
  async tap(x, y) {
    const point = [{x, y, radiusX: 4, radiusY: 4, force: 1, id: 1}];
    await this.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point});
    await sleep(60);
    await this.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }

  async key(key, code, keyCode) {
    for (const type of ['rawKeyDown', 'keyUp'])
      await this.send('Input.dispatchKeyEvent', {
        type,
        key,
        code,
        windowsVirtualKeyCode: keyCode,
        nativeVirtualKeyCode: keyCode,
      });
  }

  async screenshot() {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }
}

export function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }
