// What a spectator of the host does with the lines it receives. The stream's lines come whole,
// without their line end. The host's first player's lines carry the prefix "2" and its cards are
// held as side 0; every other line is the other player's, held as side 1.
import {
  FieldTable, applyFieldAttribute, clearUsedComments, compactField, findFieldSlot, findFieldSlotExact,
  findOtherSideSlot, freeAllSlots, moveToTop,
} from "./field.js";
import { formatNumber, leadingNumericValue, readInt16 } from "./numbers.js";

// Whose counts a caption shows.
export const OWN = "自分";
export const PEER = "相手";
// The other player's field size before its first status line: no area outline on the field.
const UNKNOWN_FIELD_SIZE = 32000;

// The six numbers of a status line ">DATA, hand,deck,points,width,height,temp"; missing ones are
// 0; null when a count does not fit 16 bits.
export function parseStatus(payload) {
  const fields = payload.replace(/^,/, "").split(",").slice(0, 6);
  const at = (i) => (i < fields.length ? readInt16(fields[i]) : 0);
  const status = {
    hand: at(0), deck: at(1), width: at(3), height: at(4), temp: at(5),
    // Victory points are shown as read, fraction and all.
    victoryPoints: fields.length > 2 ? leadingNumericValue(fields[2]) : 0,
  };
  return Object.values(status).includes(null) ? null : status;
}

export function countsCaption(whose, status) {
  return `${whose}手札:${status.hand}/デッキ:${status.deck}/TMP:${status.temp}/勝利点:${formatNumber(status.victoryPoints)}`;
}

// The head of a field line after ">FLD": slot "(" number ["/" side] ")," attribute text. The slot
// is skipped. Null when the number or side does not fit 16 bits.
export function parseFieldLine(payload) {
  const head = { fieldNo: 0, side: null, attribute: "" };
  const open = payload.indexOf("(");
  if (open < 0) return head;
  const close = payload.indexOf(")", open);
  // A "/" counts only inside the parentheses: a comment may hold one too.
  const inside = payload.slice(open + 1, close < 0 ? undefined : close);
  const slash = inside.indexOf("/");
  head.fieldNo = readInt16(inside);
  if (slash >= 0) head.side = readInt16(inside.slice(slash + 1));
  const comma = payload.indexOf(",", close < 0 ? open : close);
  if (comma >= 0) head.attribute = payload.slice(comma + 1);
  return head.fieldNo === null || (slash >= 0 && head.side === null) ? null : head;
}

// The field number of ">SEL," slot "(" number ")".
export function parseSelectLine(payload) {
  const open = payload.indexOf("(");
  return open < 0 ? 0 : readInt16(payload.slice(open + 1));
}

export class Spectator {
  // logLine(text, remark) is told every log line: its text, and whether it is a remark.
  constructor(logLine) {
    this.logLine = logLine;
    this.field = new FieldTable();
    this.ownCounts = "";
    this.peerCounts = "";
    this.peerFieldWidth = UNKNOWN_FIELD_SIZE;
    this.peerFieldHeight = UNKNOWN_FIELD_SIZE;
    // Set by every line that changes what the field or the captions show.
    this.changed = true;
  }

  // One line of the stream; a line no row takes is passed over.
  take(line) {
    const row = ROWS.find(([head]) => line.startsWith(head));
    if (!row) return;
    const [head, act] = row;
    if (act(this, line.slice(head.length)) !== QUIET) this.changed = true;
  }
}

// A line whose relayed form, "2" + the line, is taken by a row of the relayed lines.
export function hasRelayedForm(line) {
  const row = ROWS.find(([head]) => ("2" + line).startsWith(head));
  return row !== undefined && row[0].startsWith("2");
}

const QUIET = "quiet";

function log(spectator, text) {
  spectator.logLine(text, text.includes("発言"));
  return QUIET;
}

function bringToTop(spectator, payload, find) {
  const fieldNo = parseSelectLine(payload);
  if (fieldNo !== null) moveToTop(spectator.field, find(spectator.field, fieldNo));
}

// A field line: the slot its card is in, and the side a card that appears gets (0 own, 1 other).
function fieldLine(spectator, payload, place) {
  const head = parseFieldLine(payload);
  if (!head) return;
  const [slot, sideClass] = place(spectator.field, head);
  applyFieldAttribute(spectator.field, slot, head.fieldNo, sideClass, head.attribute);
}

function status(spectator, payload, whose) {
  const read = parseStatus(payload);
  if (!read) return QUIET;
  spectator[whose === OWN ? "ownCounts" : "peerCounts"] = countsCaption(whose, read);
  if (whose === PEER) {
    spectator.peerFieldWidth = read.width;
    spectator.peerFieldHeight = read.height;
  }
}

// Tested in this order, as the program tests its rows; the first whose head starts the line acts
// on the rest of the line. The rows between these, a player's business, take none of these lines.
const ROWS = [
  [" ", (s, text) => log(s, text.slice(1))], // " <" + who + ":" + text; the "<" is dropped
  ["2 ", (s, text) => log(s, text.slice(1))],
  [">FDCLR", (s) => freeAllSlots(s.field)],
  ["2>FDCLR", (s) => freeAllSlots(s.field)],
  [">LASTF", (s) => compactField(s.field)],
  ["1>LASTF", (s) => compactField(s.field)],
  ["2>LASTF", (s) => compactField(s.field)],
  [">BATTLE", (s) => clearUsedComments(s.field)],
  [">DATA", (s, payload) => status(s, payload, PEER)],
  ["2>DATA", (s, payload) => status(s, payload, OWN)],
  [">SEL", (s, payload) => bringToTop(s, payload, findOtherSideSlot)],
  ["1>SEL", (s, payload) => bringToTop(s, payload, (field, no) => findFieldSlotExact(field, no, 1))],
  ["2>SEL", (s, payload) => bringToTop(s, payload, (field, no) => findFieldSlotExact(field, no, 0))],
  [">FLD", (s, payload) => fieldLine(s, payload, (field, { fieldNo, side }) =>
    side === null ? [findOtherSideSlot(field, fieldNo), 1] : [findFieldSlot(field, fieldNo, side), side > 0 ? 0 : 1])],
  ["1>FLD", (s, payload) => fieldLine(s, payload, (field, { fieldNo }) => [findFieldSlotExact(field, fieldNo, 1), 1])],
  ["2>FLD", (s, payload) => fieldLine(s, payload, (field, { fieldNo, side }) =>
    [findFieldSlotExact(field, fieldNo, side !== null && side !== -1 ? side : 0), 0])],
];
