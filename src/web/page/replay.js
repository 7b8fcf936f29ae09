// A recording played as its spectators saw it: the lines stamped up to a moment go to the page's
// spectator from the start, or from the nearest state kept on the way, so a jump into a long game
// stays quick.
import { OWN, PEER, Spectator, countsCaption, hasRelayedForm } from "./dispatch.js";
import { FieldTable } from "./field.js";
import { MOST_LOG_LINES } from "./log.js";
import { People } from "./people.js";

export const SPEEDS = [1, 2, 4, 8, 16];
// The kinds of jump marks as the server names them, with their colours and names.
export const MARK_KINDS = {
  game: { colour: "#b40000", name: "新しいゲーム" },
  dice: { colour: "#005ac8", name: "ダイス" },
  coin: { colour: "#d28c00", name: "コイン" },
  remark: { colour: "#008c3c", name: "発言" },
};

const RELAY_PREFIX = "2";
// Being told to watch only made the recording program a spectator; the replay is one.
const NO_BATTLE = ">NOBATTLE";
const HOST_VIEW = "host";
// Nothing counted yet is nothing in either pile.
const NOTHING_COUNTED = { hand: 0, deck: 0, temp: 0, victoryPoints: 0 };
// A state is kept every this many lines at first; when too many are kept, every other one goes
// and the distance doubles.
const KEEP_EVERY = 2048;
const MOST_KEPT = 64;

// The recording as the server sends it: a header line whose fields are split by tabs (the fifth
// names whose view it was), then "ms<TAB>line" for each line. A line that does not read so is
// passed over. Each line's ms is the latest stamp so far, so the lines up to a moment are a
// prefix; length is the last of them.
export function readRecording(text) {
  const [header, ...rows] = String(text).split("\n");
  const lines = [];
  let ms = 0;
  for (const row of rows) {
    const stamp = /^(-?\d{1,15})\t/.exec(row);
    if (!stamp) continue;
    ms = lines.length === 0 ? Number(stamp[1]) : Math.max(ms, Number(stamp[1]));
    lines.push({ ms, line: row.slice(stamp[0].length) });
  }
  return { hostsSide: header.split("\t")[4] === HOST_VIEW, lines, length: lines.length > 0 ? ms : 0 };
}

// A host's own lines are unmarked on the wire and its opponent's carry the relay prefix; seen
// from the host's side the two change places (lines without a relayed form stay as they are).
export function fromHostsSide(line) {
  if (line.startsWith(RELAY_PREFIX)) return line.slice(RELAY_PREFIX.length);
  return hasRelayedForm(line) ? RELAY_PREFIX + line : line;
}

// How many lines are stamped at or before ms.
export function linesUpTo(recording, ms) {
  let low = 0;
  let high = recording.lines.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (recording.lines[middle].ms > ms) high = middle;
    else low = middle + 1;
  }
  return low;
}

// The marks the server found, in its order; an entry that is no mark is passed over.
export function readMarks(read) {
  if (!Array.isArray(read)) return [];
  return read.filter((mark) => mark !== null && typeof mark === "object" && Number.isSafeInteger(mark.Line)
    && Number.isSafeInteger(mark.Ms) && Object.hasOwn(MARK_KINDS, mark.Kind));
}

export const nextMark = (marks, ms) => marks.find((mark) => mark.Ms > ms);
export const previousMark = (marks, ms) => marks.findLast((mark) => mark.Ms < ms);

// "m:ss", or "h:mm:ss" from an hour on.
export function replayClock(ms) {
  const seconds = Math.floor(Math.max(ms, 0) / 1000);
  const two = (n) => String(n).padStart(2, "0");
  if (seconds < 3600) return `${Math.floor(seconds / 60)}:${two(seconds % 60)}`;
  return `${Math.floor(seconds / 3600)}:${two(Math.floor(seconds / 60) % 60)}:${two(seconds % 60)}`;
}

export class Replay {
  // keepEvery: lines between kept states at first.
  constructor(recording, keepEvery = KEEP_EVERY) {
    this.recording = recording;
    this.keepEvery = keepEvery;
    this.kept = [];
    this.spectator = new Spectator((text, remark) => this.logLine(text, remark));
    this.spectator.ownCounts = countsCaption(OWN, NOTHING_COUNTED);
    this.spectator.peerCounts = countsCaption(PEER, NOTHING_COUNTED);
    this.applied = 0;
    // The log's last lines (at most twice as many as the page shows) and how many there were.
    this.log = [];
    this.logCount = 0;
    this.people = new People();
    this.start = this.state();
    // A replay of the same recording run ahead to keep states for this one (prepareAhead).
    this.ahead = null;
  }

  seekTo(ms) {
    this.seekToLine(linesUpTo(this.recording, ms));
  }

  // The moment after the first count lines.
  seekToLine(count) {
    count = Math.min(Math.max(count, 0), this.recording.lines.length);
    const before = (kept) => kept?.findLast((state) => state.applied <= count);
    const nearest = [before(this.kept), before(this.ahead?.kept)].reduce(
      (best, state) => (state && state.applied > best.applied ? state : best), this.start);
    if (count < this.applied || nearest.applied > this.applied) this.restore(nearest);
    while (this.applied < count) {
      this.applyUpTo(Math.min(count, (Math.floor(this.applied / this.keepEvery) + 1) * this.keepEvery));
      if (this.applied % this.keepEvery === 0 && this.applied > (this.kept.at(-1)?.applied ?? 0)) this.keep();
    }
  }

  // Runs a replay of the same recording to its end, in slices of the page's time so that the
  // page stays responsive, and takes the states it keeps: a first jump far into a long recording
  // then starts near its moment. onProgress(share done) follows each slice.
  prepareAhead(onProgress, sliceMs = 12) {
    const ahead = new Replay(this.recording, this.keepEvery);
    this.ahead = ahead;
    const total = this.recording.lines.length;
    const slice = () => {
      const until = performance.now() + sliceMs;
      while (ahead.applied < total && performance.now() < until) ahead.seekToLine(ahead.applied + 256);
      onProgress(total > 0 ? ahead.applied / total : 1);
      if (ahead.applied < total) setTimeout(slice, 0);
    };
    slice();
  }

  applyUpTo(end) {
    const { lines, hostsSide } = this.recording;
    for (; this.applied < end; this.applied++) {
      const { line } = lines[this.applied];
      if (line.startsWith(NO_BATTLE)) continue;
      this.spectator.take(hostsSide ? fromHostsSide(line) : line);
    }
  }

  logLine(text, remark) {
    this.log.push([text, remark]);
    this.logCount++;
    this.people.take(text);
    // Trimmed now and then rather than at every line.
    if (this.log.length > 2 * MOST_LOG_LINES) this.log.splice(0, this.log.length - MOST_LOG_LINES);
  }

  // What a log that has shown `shown` lines of the log so far needs to show the moment: the lines
  // to add, after clearing it when the moment lies before them or too far after.
  logSince(shown) {
    const restart = this.logCount < shown || this.logCount - shown > this.log.length;
    const added = this.logCount - (restart ? this.logCount - this.log.length : shown);
    return { restart, lines: this.log.slice(this.log.length - added) };
  }

  keep() {
    this.kept.push(this.state());
    if (this.kept.length <= MOST_KEPT) return;
    this.keepEvery *= 2;
    this.kept = this.kept.filter((state) => state.applied % this.keepEvery === 0);
  }

  // A copy of everything the moment shows, sharing nothing with the replay.
  state() {
    const { field, ownCounts, peerCounts, peerFieldWidth, peerFieldHeight } = this.spectator;
    return {
      applied: this.applied, slots: field.slots.map((card) => ({ ...card })),
      ownCounts, peerCounts, peerFieldWidth, peerFieldHeight,
      log: this.log.slice(), logCount: this.logCount, names: this.people.names.slice(),
    };
  }

  restore(state) {
    const spectator = this.spectator;
    spectator.field = new FieldTable();
    spectator.field.slots = state.slots.map((card) => ({ ...card }));
    Object.assign(spectator, {
      ownCounts: state.ownCounts, peerCounts: state.peerCounts,
      peerFieldWidth: state.peerFieldWidth, peerFieldHeight: state.peerFieldHeight, changed: true,
    });
    this.applied = state.applied;
    this.log = state.log.slice();
    this.logCount = state.logCount;
    this.people.names = state.names.slice();
  }
}
