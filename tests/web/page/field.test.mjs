// The page's field table against what the program's own table does with the same steps.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  FieldTable, INSERT_SLOT, SCRATCH_SLOT, applyFieldAttribute, clearUsedComments, compactField, findFieldSlot,
  findFieldSlotExact, findOtherSideSlot, freeAllSlots, moveToTop,
} from "../../../src/web/page/field.js";
import { formatNumber, leadingNumericValue, toInt16 } from "../../../src/web/page/numbers.js";

// Lays cards: [slot, cardNo, side, fieldNo, extra fields].
function laid(cards) {
  const field = new FieldTable();
  for (const [slot, cardNo, side, fieldNo, extra] of cards) {
    Object.assign(field.at(slot), { inUse: true, cardNo, side, fieldNo, ...extra });
  }
  return field;
}

const inUse = (field) => field.slots.slice(1).filter((card) => card.inUse).length;

test("numbers are read and rounded as the program reads them", () => {
  const cases = [
    ["150.5", 150], ["151.5", 152], ["-2.5", -2], ["-3.5", -4], ["  42abc", 42], ["\t-7", -7], ["&H1F", 31],
    ["&hff", 255], ["+.5", 0], ["1.5e3", 2], ["abc", 0], ["", 0], ["-", 0], ["32767", 32767], ["32767.5", null],
    ["-32768.5", -32768], ["-32769", null], ["99999999999999999999", null],
  ];
  for (const [text, expected] of cases) assert.equal(toInt16(leadingNumericValue(text)), expected, text);
  const formats = [[0, "0"], [-0, "0"], [3, "3"], [1.5, "1.5"], [0.125, "0.125"], [-2.25, "-2.25"], [1 / 3, "0.333333333333333"]];
  for (const [value, expected] of formats) assert.equal(formatNumber(value), expected, String(value));
});

test("compaction keeps the order and clears only the own selection", () => {
  // [A, free, B (own, selected), free, C (other side)]; the free slots carry stale cards.
  const field = laid([[0, 10, 0, 0], [1, 11, 0, 9], [2, 12, -1, 1], [3, 11, 1, 9], [4, 13, 1, 0, { x: 200, y: 210 }]]);
  field.at(1).inUse = false;
  field.at(3).inUse = false;
  const c = { ...field.at(4) };
  compactField(field);
  assert.equal(inUse(field), 3);
  assert.deepEqual([field.at(0).cardNo, field.at(1).cardNo, field.at(1).side], [10, 12, 0]);
  assert.deepEqual(field.at(2), c, "the other side's card moves whole, its side kept");
  assert.deepEqual(field.at(4), { ...c, inUse: false }, "the slot left behind is only marked free");
  field.at(2).x = 1;
  assert.equal(field.at(4).x, 200, "a copy, not the same card");
});

test("lookups find the card on the side the line names", () => {
  // Own 7, the other side's 7, own selected 8, the other side's 8 twice (first one wins).
  const layout = [[0, 10, 0, 7], [1, 11, 1, 7], [2, 12, -1, 8], [3, 13, 1, 8], [4, 14, 1, 8]];
  const cases = [
    ["sender names its own 7 (side 0)", (f) => findFieldSlot(f, 7, 0), 1],
    ["sender names its own 7 (side -1)", (f) => findFieldSlot(f, 7, -1), 1],
    ["sender names our 7", (f) => findFieldSlot(f, 7, 1), 0],
    ["sender names our selected 8", (f) => findFieldSlot(f, 8, 1), 2],
    ["sender names its own 8", (f) => findFieldSlot(f, 8, 0), 3],
    ["exact side 0", (f) => findFieldSlotExact(f, 7, 0), 0],
    ["exact side 1", (f) => findFieldSlotExact(f, 7, 1), 1],
    ["exact side -1", (f) => findFieldSlotExact(f, 8, -1), 2],
    ["other side 7", (f) => findOtherSideSlot(f, 7), 1],
    ["other side 8", (f) => findOtherSideSlot(f, 8), 3],
  ];
  for (const [what, find, expected] of cases) {
    const field = laid(layout);
    assert.equal(find(field), expected, what);
    assert.equal(field.at(2).side, -1, `${what}: a hit changes nothing`);
  }
});

test("a lookup that misses compacts and hands back slot 1024 carrying the number", () => {
  const cases = [
    ["the other side has no 7", (f) => findFieldSlot(f, 7, 0), 7],
    ["we have no 5", (f) => findFieldSlot(f, 5, 1), 5],
    ["no own 7 with side 0 exactly", (f) => findFieldSlotExact(f, 7, 0), 7],
    ["the other side has no 7 (no side)", (f) => findOtherSideSlot(f, 7), 7],
    ["nobody has 12", (f) => findOtherSideSlot(f, 12), 12],
  ];
  for (const [what, find, fieldNo] of cases) {
    // Own selected 7 and the other side's 5 with a gap; the scratch slot holds a match.
    const field = laid([[0, 10, -1, 7], [2, 11, 1, 5], [SCRATCH_SLOT, 12, 1, fieldNo]]);
    field.at(SCRATCH_SLOT).inUse = true;
    assert.equal(find(field), INSERT_SLOT, what);
    assert.equal(field.at(INSERT_SLOT).fieldNo, fieldNo, what);
    assert.equal(field.at(INSERT_SLOT).inUse, false, what);
    assert.equal(field.at(1).cardNo, 11, `${what}: compacted`);
    assert.equal(field.at(0).side, 0, `${what}: the selection is cleared`);
  }
});

test("received attributes change their field", () => {
  const start = {
    cardNo: 10, damage: 2, comment: "消耗", comment2: "能力使用", inUse: true, x: 40, y: 50, side: 1, fieldNo: 5,
    spiritDoubled: true,
  };
  // The attribute as the line carries it after "(5/-1),", the side class, and what changes.
  const cleared = { fieldNo: 9, comment: "", comment2: "" };
  const left = { inUse: false, side: 0, fieldNo: -1 };
  const cases = [
    ["VIEW,-1", 1, cleared], ["VIEW,-1", 0, { ...cleared, side: 0 }], ["VIEW,-1.4", 1, cleared],
    ["VIEW,0", 1, left], ["VIEW,x", 1, left], ["VIEW,-99999", 1, left],
    ["NO,9999", 1, { cardNo: 9999 }], ["NO,-2", 1, { cardNo: -2 }], ["NO,40000", 1, {}], ["NO,zz", 1, { cardNo: 0 }],
    ["X,150.5", 1, { x: 150 }], ["X,151.5", 1, { x: 152 }], ["X,-16", 1, { x: -16 }], ["Y,90.5", 1, { y: 90 }],
    ["X,1048577", 1, { x: 1048576 }], ["X,2147483647", 1, { x: 1048576 }], ["Y,-2147483648", 1, { y: -1048576 }],
    ["Y,2147483648", 1, {}], ["X,abc", 1, { x: 0 }], ["Y,", 1, { y: 0 }],
    ["TEXT,使用済", 1, { comment: "使用済" }], ["TEXT,a,b", 1, { comment: "a,b" }], ["TEXT,", 1, { comment: "" }],
    ["TEXT,消耗\r", 1, { comment: "消耗" }], ["TEX2,能力", 1, { comment2: "能力" }], ["TEX2,", 1, { comment2: "" }],
    ["DMG,7", 1, { damage: 7 }], ["DMG,?", 1, { damage: 0 }], ["DMG,32768", 1, {}],
    ["X2,0", 1, { spiritDoubled: false }], ["X2,no", 1, { spiritDoubled: false }], ["X2,-1", 1, {}],
    ["CTL,0", 1, {}], ["ZZZ,3", 1, {}], ["", 1, {}],
  ];
  for (const [attribute, sideClass, change] of cases) {
    const field = new FieldTable();
    field.put(3, start);
    applyFieldAttribute(field, 3, 9, sideClass, attribute);
    assert.deepEqual(field.at(3), { ...start, ...change }, attribute);
  }
});

test("whole-table lines: recovery, clearing, a card brought to the top", () => {
  const field = laid([
    [0, 10, 0, 0, { comment: "使用済" }], [1, 11, 1, 0, { comment: "使用済" }], [2, 12, -1, 1, { comment: "消耗" }],
    [3, 13, 1, 1, { comment: "使用済み" }], [INSERT_SLOT, 14, 1, 2, { comment: "使用済" }],
  ]);
  clearUsedComments(field);
  assert.deepEqual([0, 1, 2, 3, INSERT_SLOT].map((slot) => field.at(slot).comment), ["", "", "消耗", "使用済み", ""]);
  freeAllSlots(field);
  assert.equal(inUse(field), 0);

  // A full table: slot 3 moves to the top, the slots above it move down one.
  const full = laid(Array.from({ length: INSERT_SLOT + 1 }, (_, slot) => [slot, slot, 0, slot + 100]));
  full.at(3).side = 1;
  moveToTop(full, 3);
  assert.equal(full.at(INSERT_SLOT).cardNo, 3);
  for (let slot = 0; slot < INSERT_SLOT; slot++) assert.equal(full.at(slot).cardNo, slot < 3 ? slot : slot + 1);
  moveToTop(full, SCRATCH_SLOT);
  assert.equal(full.at(INSERT_SLOT).cardNo, 3, "the scratch slot moves nothing");
  assert.equal(full.slots.length, INSERT_SLOT + 2);
});
