// The web app as a test sees it: waits for it to start, reads its scene dump and taps its
// objects with real touch events at their place on the canvas.
import {sleep} from './chromium.mjs';

export class AppPage {
  constructor(page) { this.page = page; }

  // Until the app has drawn a few frames; throws with the page's console on a time-out. The
  // scene is dumped only once the first picture is marked: a dump takes the page's main thread
  // for tens of milliseconds, which would hold the first picture up and add to its time.
  async waitUntilRunning(timeoutMs = 60000) {
    const until = Date.now() + timeoutMs;
    while (Date.now() < until) {
      const frame = await this.page
                        .eval(`(window.Module && Module.tinkerbox &&
             Module.tinkerbox.firstFrameMs !== null && Module._tb_web_dump) ?
             Module.tinkerbox.dump().frame : -1`)
                        .catch(() => -1);
      if (frame >= 3)
        return;
      await sleep(100);
    }
    throw new Error(
        'the app did not start within ' + timeoutMs / 1000 + ' s; page console:\n' +
        this.page.console.slice(-20).join('\n'));
  }

  dump() { return this.page.eval('Module.tinkerbox.dump()'); }

  state(expression) {
    return this.page.eval(`(function (t) { return ${expression}; })(Module.tinkerbox)`);
  }

  // The first object whose path is `name` or ends with "/name".
  static find(dump, name) {
    return dump.objects.find((o) => o.path === name || o.path.endsWith('/' + name)) || null;
  }
  // The first object that carries a component of the given type (a game's root, whatever the
  // name of the template the rotation opened).
  static withComponent(dump, type) {
    return dump.objects.find((o) => o.components.some((c) => c.type === type)) || null;
  }
  static component(object, type) {
    return object ? object.components.find((c) => c.type === type) || null : null;
  }
  // On screen: active, and every UI layer above it (itself included) rendering.
  static shown(dump, name) {
    const o = AppPage.find(dump, name);
    if (!o || !o.activeInHierarchy)
      return false;
    return dump.objects.every((layer) => {
      const canvas = AppPage.component(layer, 'Canvas');
      const above = o.path === layer.path || o.path.startsWith(layer.path + '/');
      return !canvas || !above || canvas.rendering;
    });
  }

  // On screen and taking taps: its button is interactable (a win reveals its button a moment
  // after the panel) and no layer above it is inside its first-moment tap guard.
  static takesTaps(dump, name) {
    if (!AppPage.shown(dump, name))
      return false;
    const o = AppPage.find(dump, name);
    const button = AppPage.component(o, 'Button');
    if (button && button.interactable === false)
      return false;
    return dump.objects.every((layer) => {
      const guard = AppPage.component(layer, 'TapGuard');
      const above = o.path === layer.path || o.path.startsWith(layer.path + '/');
      return !guard || !above || !guard.guarding;
    });
  }

  // Where an object's centre is on the page, in CSS pixels: the dump gives screen pixels with
  // the origin at the bottom left of the canvas.
  async centreOf(dump, name) {
    const o = AppPage.find(dump, name);
    if (!o)
      throw new Error(`no object named ${name} on screen`);
    if (!AppPage.shown(dump, name))
      throw new Error(`${o.path} is not on screen`);
    const r = o.screenRect;
    const s = o.screen;
    let x, y;
    if (r) {
      x = r.x + r.width / 2;
      y = r.y + r.height / 2;
    } else if (s) {
      ({x, y} = s);
    } else {
      throw new Error(`${o.path} has no place on screen`);
    }
    const canvas = await this.page.eval(
        'JSON.parse(JSON.stringify(document.getElementById("canvas").getBoundingClientRect()))');
    return {
      x: canvas.left + (x * canvas.width) / dump.screen.width,
      y: canvas.top + ((dump.screen.height - y) * canvas.height) / dump.screen.height,
    };
  }

  async tapOn(name, dump = null) {
    const d = dump || (await this.dump());
    const {x, y} = await this.centreOf(d, name);
    await this.page.tap(x, y);
  }

  // The how-to-play card a game shows the first time it opens: tapped away once it is up.
  async putCardAway() {
    await this.waitFor('the how-to-play card takes taps', (d) => AppPage.takesTaps(d, 'GotIt'));
    await this.tapOn('GotIt');
    await this.waitFor('the card is put away', (d) => !AppPage.shown(d, 'HowToCard'));
  }

  // Polls the dump until `check(dump)` holds; throws `what` on a time-out.
  async waitFor(what, check, timeoutMs = 10000) {
    const until = Date.now() + timeoutMs;
    let last = null;
    while (Date.now() < until) {
      last = await this.dump();
      if (check(last))
        return last;
      await sleep(100);
    }
    const layers = last ?
        last.objects.filter((o) => o.activeInHierarchy && AppPage.component(o, 'Canvas')?.rendering)
            .map((o) => o.path) :
        [];
    throw new Error(`timed out waiting until ${what} (layers on screen: ${layers.join(', ')})`);
  }
}

// The saved win counters of one game, as the preferences hold them.
export function savedCounts(dump, game) {
  const text = dump.prefs.texts && dump.prefs.texts[game];
  return text ? JSON.parse(text) : null;
}
