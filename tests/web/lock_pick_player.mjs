// Plays a lock pick to its win the way a player who knows the rule does: reads each pin from the
// dump, finds the fewest taps that bring a row down (a tap moves the pin and its row neighbours)
// and taps those pins on screen.
import {AppPage} from './app_page.mjs';
import {sleep} from './chromium.mjs';

const pinName = (row, index) => `Row${row + 1}Pin${index}`;

function readLock(dump) {
  const game = AppPage.component(AppPage.withComponent(dump, 'LockPickGame'), 'LockPickGame');
  if (!game)
    throw new Error('no lock pick game on screen');
  const pins = game.row1Array.length;
  const down = [0, 0];
  for (let row = 0; row < 2; ++row)
    for (let i = 0; i < pins; ++i) {
      const item = AppPage.component(AppPage.find(dump, pinName(row, i)), 'LockPickItem');
      if (!item)
        throw new Error(`no pin ${pinName(row, i)}`);
      if (item.IsDown)
        down[row] |= 1 << i;
    }
  return {pins, down, hasWon: !!game.HasWon};
}

function tapMask(pins, i) {
  let mask = 1 << i;
  if (i > 0)
    mask |= 1 << (i - 1);
  if (i + 1 < pins)
    mask |= 1 << (i + 1);
  return mask;
}

// The smallest set of pins whose taps bring every pin of the row down (order does not matter).
function solveRow(pins, down) {
  const all = (1 << pins) - 1;
  let best = null;
  for (let set = 0; set < 1 << pins; ++set) {
    let row = down;
    const taps = [];
    for (let i = 0; i < pins; ++i)
      if (set & (1 << i)) {
        row ^= tapMask(pins, i);
        taps.push(i);
      }
    if (row === all && (!best || taps.length < best.length))
      best = taps;
  }
  return best;
}

export async function winLockPick(app) {
  await sleep(900);  // the pins slide in
  let dump = await app.dump();
  const lock = readLock(dump);
  if (lock.pins < 3)
    throw new Error(`a lock of ${lock.pins} pins`);
  for (let row = 0; row < 2; ++row) {
    const taps = solveRow(lock.pins, lock.down[row]);
    if (!taps)
      throw new Error(`row ${row + 1} of the lock cannot be opened`);
    for (const i of taps) {
      await app.tapOn(pinName(row, i), dump);
      await sleep(700);  // the tap's slide ends and the pins take taps again
    }
  }
  dump = await app.waitFor('the lock is open', (d) => readLock(d).hasWon, 5000);
  return dump;
}
