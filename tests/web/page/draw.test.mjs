// What a card face prints, and how much of the field the canvas shows.
import assert from "node:assert/strict";
import { test } from "node:test";
import { FieldTable } from "../../../src/web/page/field.js";
import { cardLines, cssColour, fieldExtent, recordOf } from "../../../src/web/page/draw.js";

const character = {
  NameHalf1: "見本の", NameHalf2: "竜", Spirit: "3", TypeLine: "キャラ", StatNames: "攻 防", StatValues: "5 4",
  TypeCode: 1, DisplayFlags: 0,
};

test("a card face prints its six lines as the table prints them", () => {
  const card = { cardNo: 1, damage: 0, spiritDoubled: false };
  const cases = [
    ["a character", character, card, ["見本の", "竜", "３", "キャラ", "攻 防", "5 4"]],
    ["doubled, with damage", character, { ...card, damage: 2, spiritDoubled: true }, ["見本の", "竜", "６(DMG2)", "キャラ", "攻 防", "5 4"]],
    ["a tag of spirit 12", { ...character, Spirit: "12", TypeCode: 2 }, card, ["見本の", "竜", "12", "キャラ", "攻 防", "5 4"]],
    ["doubled 12", { ...character, Spirit: "12", TypeCode: 2 }, { ...card, spiritDoubled: true }, ["見本の", "竜", "24", "キャラ", "攻 防", "5 4"]],
    ["an item shows no spirit", { ...character, TypeCode: 3 }, card, ["見本の", "竜", "", "キャラ", "攻 防", "5 4"]],
    ["face down", character, { ...card, cardNo: 5001 }, ["", "", "３", "キャラ", "攻 防", "5 4"]],
    ["flags 1", { ...character, DisplayFlags: 1 }, card, ["", "", "３", "キャラ", "攻 防", "5 4"]],
    ["flags 2 + 4 + 8", { ...character, DisplayFlags: 14 }, card, ["見本の", "竜", "", "", "", ""]],
  ];
  for (const [what, record, faced, expected] of cases) assert.deepEqual(cardLines(record, faced), expected, what);
});

test("records: a number left out is empty, one the database cannot hold has none", () => {
  const cards = { 1: character };
  assert.equal(recordOf(cards, 1).NameHalf1, "見本の");
  assert.deepEqual([recordOf(cards, 9999).BackColour, recordOf(cards, 9999).HasPicture], [0, false]);
  assert.equal(recordOf(cards, -3), null);
  assert.equal(recordOf(cards, 10000), null);
  assert.equal(cssColour(0x0000ff), "rgb(255,0,0)");
  assert.equal(cssColour(0xc000c0), "rgb(192,0,192)");
});

test("the canvas shows the other player's area and every card, within bounds", () => {
  const spectator = { field: new FieldTable(), peerFieldWidth: 32000, peerFieldHeight: 32000 };
  assert.deepEqual(fieldExtent(spectator), { width: 640, height: 480 }, "before any status line");
  Object.assign(spectator, { peerFieldWidth: 900, peerFieldHeight: 300 });
  Object.assign(spectator.field.at(0), { inUse: true, x: 100, y: 600 });
  assert.deepEqual(fieldExtent(spectator), { width: 900, height: 665 });
  Object.assign(spectator.field.at(1), { inUse: true, x: 1 << 20, y: -(1 << 20) });
  assert.deepEqual(fieldExtent(spectator), { width: 4096, height: 665 }, "a card far away does not shrink the rest to nothing");
});
