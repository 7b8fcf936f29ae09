// The page's spectator on the lines a spectator of a relaying host receives: the welcome, then
// live lines. What it must hold is what the program's own spectator holds after the same lines.
import assert from "node:assert/strict";
import { test } from "node:test";
import { INSERT_SLOT } from "../../../src/web/page/field.js";
import { Spectator, parseFieldLine, parseStatus } from "../../../src/web/page/dispatch.js";

// The eight lines of the welcome for one card.
const cardLines = (prefix, slot, fieldNo, { cardNo, x, y, comment = "", comment2 = "", damage = 0, doubled = "0" }) =>
  [["VIEW", "-1"], ["NO", cardNo], ["X", x], ["Y", y], ["TEXT", comment], ["TEX2", comment2], ["DMG", damage], ["X2", doubled]]
    .map(([attribute, value]) => `${prefix}>FLD,${slot}(${fieldNo}/0),${attribute},${value}`);

const welcome = [
  ">FDCLR",
  ">DATA, 0,40,0,800,600",
  ...cardLines("2", 0, 0, { cardNo: 10, x: 100, y: 120, comment: "消耗", damage: 1, doubled: "-1" }),
  ...cardLines("", 1, 0, { cardNo: 9999, x: 300, y: 40 }),
  ">NOBATTLE",
  "2>DATA, 5,30,1,640,480,2",
  ">DATA, 4,31,0.5,1024,768",
  " <――これまでの記録（2行）――",
  " <太郎:***太郎がホストに接続しました（本体バージョン：1／カードテキストバージョン：1）",
  " <太郎:発言「よろしく」",
  " <――ここまで――",
];

const live = [
  "2>LASTF", // the first player puts the Ghost down: it lands on its side
  "2>FLD,1024(1),VIEW,-1", "2>FLD,1024(1),NO,-1", "2>FLD,1024(1),X,100.5", "2>FLD,1024(1),Y,101.5",
  ">LASTF", // the other player puts the Monster down with the same number
  ">FLD,1024(1),VIEW,-1", ">FLD,1024(1),NO,-2",
  ">FLD,3(0/1),TEXT,使用済", // the other player marks the first player's card 0
  "2>SEL,1024(1)", ">SEL,5(0)", // the Ghost, then the other player's card 0, drawn on top
  ">BATTLE",
  "2 <太郎:発言「やあ」", ">HostPing", ">NAME,次郎", "2>BEEP", ">DATA,99999,0", "1>LASTX",
  ">FLD,i(1),VIEW,0", // the Monster leaves
];

function watch(lines) {
  const logged = [];
  const spectator = new Spectator((text, remark) => logged.push([text, remark]));
  for (const line of lines) spectator.take(line);
  return { spectator, logged };
}

const inUse = (field) => field.slots.slice(1).flatMap((card, slot) => (card.inUse ? [[slot, card]] : []));

test("the welcome lays the cards where the program's spectator has them", () => {
  const { spectator } = watch(welcome);
  // The first card misses and lands in 1024; the second one's miss compacts it to 0.
  assert.deepEqual(inUse(spectator.field), [
    [0, { cardNo: 10, damage: 1, comment: "消耗", comment2: "", inUse: true, x: 100, y: 120, side: 0, fieldNo: 0, spiritDoubled: true }],
    [INSERT_SLOT, { cardNo: 9999, damage: 0, comment: "", comment2: "", inUse: true, x: 300, y: 40, side: 1, fieldNo: 0, spiritDoubled: false }],
  ]);
});

test("live lines move, mark, recover and remove the cards as the program's spectator does", () => {
  const { spectator } = watch([...welcome, ...live]);
  const cards = inUse(spectator.field);
  assert.deepEqual(cards.map(([slot, card]) => [slot, card.cardNo, card.side, card.fieldNo]), [
    [0, 10, 0, 0], [INSERT_SLOT - 1, -1, 0, 1], [INSERT_SLOT, 9999, 1, 0],
  ]);
  assert.equal(cards[0][1].comment, "", "recovered");
  assert.deepEqual([cards[1][1].x, cards[1][1].y], [100, 102], "halves to the even neighbour");
  // The Monster, freed, lies just below the Ghost with its other fields stale.
  assert.deepEqual([spectator.field.at(INSERT_SLOT - 2).cardNo, spectator.field.at(INSERT_SLOT - 2).fieldNo], [-2, -1]);
});

test("counts captions and the other player's field size", () => {
  const { spectator } = watch([...welcome, ...live]);
  assert.equal(spectator.ownCounts, "自分手札:5/デッキ:30/TMP:2/勝利点:1");
  assert.equal(spectator.peerCounts, "相手手札:4/デッキ:31/TMP:0/勝利点:0.5", "a count beyond 16 bits is no status line");
  assert.deepEqual([spectator.peerFieldWidth, spectator.peerFieldHeight], [1024, 768]);
  const cases = [
    [", 1,2,3,4,5,6,7", { hand: 1, deck: 2, victoryPoints: 3, width: 4, height: 5, temp: 6 }],
    [",1,,2.5", { hand: 1, deck: 0, victoryPoints: 2.5, width: 0, height: 0, temp: 0 }],
    ["", { hand: 0, deck: 0, victoryPoints: 0, width: 0, height: 0, temp: 0 }],
    [",1,2,3,4,5,40000", null],
  ];
  for (const [payload, expected] of cases) assert.deepEqual(parseStatus(payload), expected, payload);
  assert.equal(watch([]).spectator.peerFieldWidth, 32000, "no area before the first status line");
});

test("field line heads", () => {
  const cases = [
    [",3(5/-1),TEXT,消/耗,x", { fieldNo: 5, side: -1, attribute: "TEXT,消/耗,x" }],
    [",i(7),VIEW,0", { fieldNo: 7, side: null, attribute: "VIEW,0" }],
    [",1(2)", { fieldNo: 2, side: null, attribute: "" }],
    [",no parenthesis,VIEW,-1", { fieldNo: 0, side: null, attribute: "" }],
    [",1(40000),VIEW,-1", null],
    [",1(4/40000),VIEW,-1", null],
  ];
  for (const [payload, expected] of cases) assert.deepEqual(parseFieldLine(payload), expected, payload);
});

test("log lines and the log so far are shown from their third character, remarks told apart", () => {
  const { logged } = watch([...welcome, ...live]);
  assert.deepEqual(logged, [
    ["――これまでの記録（2行）――", false],
    ["太郎:***太郎がホストに接続しました（本体バージョン：1／カードテキストバージョン：1）", false],
    ["太郎:発言「よろしく」", true],
    ["――ここまで――", false],
    ["太郎:発言「やあ」", true],
  ]);
});
