// The card help: which card lies under the pointer, and what is said of it.
import { test } from "node:test";
import assert from "node:assert/strict";
import { FieldTable } from "../../../src/web/page/field.js";
import { cardAt, helpLines } from "../../../src/web/page/help.js";

function fieldWith(cards) {
  const field = new FieldTable();
  for (const [slot, card] of cards) field.put(slot, { ...field.at(slot), inUse: true, ...card });
  return field;
}

test("the card drawn on top is the one under the pointer", () => {
  const field = fieldWith([[0, { cardNo: 1, x: 10, y: 10 }], [1, { cardNo: 2, x: 40, y: 40 }]]);
  const cases = [[[15, 15], 1], [[50, 50], 2], [[66, 74], 2], [[30, 20], 1], [[9, 9], null], [[96, 104], 2], [[97, 105], null]];
  for (const [[x, y], expected] of cases) assert.equal(cardAt(field, x, y)?.cardNo ?? null, expected, `${x},${y}`);
});

test("the help names the card and says its types and texts, nothing of a face-down one", () => {
  const cards = {
    12: { NameHalf1: "赤い竜", NameHalf2: "", FullName: "赤い竜・紅蓮", TypeCode: 1, Spirit: "3", Cost: "２",
          TypeLine: "竜", StatNames: "力早賢根感", StatValues: "５４３２１", RulesText: "相手のカードを１枚消耗させる。\r\nその後引く。" },
  };
  assert.deepEqual(helpLines(cards, { cardNo: 12, damage: 2, comment: "消耗", comment2: "" }), [
    "赤い竜・紅蓮", "竜　SP 3　コスト ２", "力早賢根感 ５４３２１", "相手のカードを１枚消耗させる。", "その後引く。", "ダメージ 2", "「消耗」",
  ]);
  assert.deepEqual(helpLines(cards, { cardNo: 9999, damage: 0, comment: "", comment2: "" }), ["裏のカード"]);
  assert.deepEqual(helpLines(cards, { cardNo: 5012, damage: 0, comment: "", comment2: "" }), ["裏のカード"]);
  assert.deepEqual(helpLines(cards, { cardNo: 40, damage: 0, comment: "", comment2: "" }), ["カード 40"]);
});
