// The timer ticks a session's journal holds, read straight from its records: what the
// program fetched and when, by the platform's own clock (docs/journal.md gives the
// format). Only what walking the records needs is decoded.
const WM_KEYDOWN = 256;
const WM_TIMER = 275;
const KIND = { fetch: 1, tick: 2, clock: 3, reply: 4, size: 5, check: 6, end: 7 };
const CHECK_NUMBERS = 5;
const FALSE_RESULT = 1, OTHER_WINDOW = 2, POINTER_MOVED = 4, OWN_TIME = 8;

function reader(bytes, from, to) {
  let at = from;
  const unsigned = () => {
    let value = 0, shift = 0, byte;
    do {
      if (at >= to) throw new Error('a record runs past its block');
      byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
    } while (byte & 0x80);
    return value;
  };
  const signed = () => {
    const zigzag = unsigned();
    return zigzag % 2 ? -(zigzag + 1) / 2 : zigzag / 2;
  };
  return { unsigned, signed, byte: () => bytes[at++], more: () => at < to };
}

// Every fetch of the journal in bytes (a Uint8Array or Buffer): { at, message, wParam }
// with at in ms since the session began, in the order the program fetched them.
export function journalFetches(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
  const le32 = (p) => view.getUint32(p, true);
  const fetches = [];
  let p = 10;  // magic and version
  p += 8 + le32(p);  // the header block
  let at = 0;
  while (p + 8 <= bytes.length) {
    const end = p + 8 + le32(p);
    if (end > bytes.length) break;  // a block cut off by the page's closing
    const r = reader(bytes, p + 8, end);
    while (r.more()) {
      const kind = r.byte();
      if (kind === KIND.fetch || kind === KIND.tick) {
        at += r.unsigned();
        if (kind === KIND.tick) {
          fetches.push({ at, message: WM_TIMER, wParam: 0 });
          continue;
        }
        const flags = r.unsigned();
        const message = r.unsigned(), wParam = r.unsigned();
        r.signed();
        if (flags & OTHER_WINDOW) r.unsigned();
        if (flags & OWN_TIME) r.signed();
        if (flags & POINTER_MOVED) { r.signed(); r.signed(); }
        if (!(flags & FALSE_RESULT)) fetches.push({ at, message, wParam });
      } else if (kind === KIND.clock || kind === KIND.end) {
        r.signed();
      } else if (kind === KIND.reply || kind === KIND.size) {
        r.unsigned();
      } else if (kind === KIND.check) {
        for (let i = 0; i < CHECK_NUMBERS; i++) r.signed();
        r.unsigned();
      } else {
        throw new Error(`unknown record ${kind} in the journal`);
      }
    }
    p = end;
  }
  return fetches;
}

// The time of the first press of key after the time after (ms), or -1.
export function keyPressAt(fetches, key, after = -1) {
  const press = fetches.find((f) => f.at > after && f.message === WM_KEYDOWN && f.wParam === key);
  return press ? press.at : -1;
}

// The ticks fetched from time from to time to (ms): { ms, ticks, longestGap }, the
// gap being the longest time between two ticks.
export function ticksBetween(fetches, from, to) {
  const ticks = fetches.filter((f) => f.message === WM_TIMER && f.at >= from && f.at < to);
  let longestGap = 0;
  for (let i = 1; i < ticks.length; i++) longestGap = Math.max(longestGap, ticks[i].at - ticks[i - 1].at);
  return { ms: to - from, ticks: ticks.length, longestGap };
}
