// A recording played in the page: any moment reached by seeking, back or forth, shows what
// playing the recording through from its start to that moment shows.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { OWN, PEER, Spectator, countsCaption } from "../../../src/web/page/dispatch.js";
import { MOST_LOG_LINES } from "../../../src/web/page/log.js";
import { People } from "../../../src/web/page/people.js";
import {
  MARK_KINDS, Replay, fromHostsSide, linesUpTo, nextMark, previousMark, readMarks, readRecording, replayClock,
} from "../../../src/web/page/replay.js";

const text = readFileSync(new URL("game.replay.txt", import.meta.url), "utf8");
const [header, ...rows] = text.trimEnd().split("\n");
const asHost = (recorded) => recorded.replace(/^((?:[^\t\n]*\t){4})relay/, "$1host");
// The game over and over, each time later: long enough for states to be kept and thinned out.
const longText = [header, ...Array.from({ length: 12 }, (_, round) =>
  rows.map((row) => row.replace(/^\d+/, (ms) => String(Number(ms) + round * 20000)))).flat()].join("\n") + "\n";

// The page's spectator given every line stamped up to ms, one by one, as a spectator took them.
function playedThrough(recording, ms) {
  const log = [];
  const people = new People();
  const spectator = new Spectator((line, remark) => {
    log.push([line, remark]);
    people.take(line);
  });
  const nothing = { hand: 0, deck: 0, temp: 0, victoryPoints: 0 };
  spectator.ownCounts = countsCaption(OWN, nothing);
  spectator.peerCounts = countsCaption(PEER, nothing);
  for (const { ms: stamp, line } of recording.lines) {
    if (stamp > ms) break;
    if (line.startsWith(">NOBATTLE")) continue;
    spectator.take(recording.hostsSide ? fromHostsSide(line) : line);
  }
  return shown(spectator, log, people.names);
}

function shown(spectator, log, names) {
  const { field, ownCounts, peerCounts, peerFieldWidth, peerFieldHeight } = spectator;
  return { slots: field.slots, ownCounts, peerCounts, peerFieldWidth, peerFieldHeight, log, names };
}

const shownBy = (replay) => shown(replay.spectator, replay.log, replay.people.names);

test("seeking back and forth shows each moment as playing through to it does", () => {
  const cases = [
    ["a game", text, 4, [19500, 0, 7300, 4000, 4999, 15000, 100000, 5100, -5, 9000, 12000, 9000, 16000]],
    ["a host's game", asHost(text), 3, [9500, 2500, 18000, 0, 7400, 15500]],
    ["a long game, its states thinned out", longText, 1, [239500, 20000, 123456, 5100, 200000, 99000, 239000, 60000]],
  ];
  for (const [what, recorded, keepEvery, moments] of cases) {
    const recording = readRecording(recorded);
    const replay = new Replay(recording, keepEvery);
    for (const ms of moments) {
      replay.seekTo(ms);
      assert.deepEqual(shownBy(replay), playedThrough(recording, ms), `${what} at ${ms}`);
    }
    assert.ok(replay.kept.length > 1, `${what}: states kept`);
  }
  const long = new Replay(readRecording(longText), 1);
  long.seekTo(Infinity);
  assert.ok(long.keepEvery > 1 && long.kept.length <= 64, "a long game keeps no more than 64 states");
});

test("the page's log follows the moments as the live page's log would have shown them", () => {
  const said = Array.from({ length: 3 * MOST_LOG_LINES }, (_, i) => `${i}\t${i % 3 ? " <花子:札" : "2 <太郎:発言"}${i}`);
  const recording = readRecording(["", ...said].join("\n"));
  const replay = new Replay(recording, 1000);
  let page = [];
  let shownCount = 0;
  for (const ms of [10, 4000, 14999, 3000, 2990, 9000, 9500, 16000, 0, -1, 7000]) {
    replay.seekTo(ms);
    const { restart, lines } = replay.logSince(shownCount);
    page = [...(restart ? [] : page), ...lines].slice(-MOST_LOG_LINES);
    shownCount = replay.logCount;
    assert.deepEqual(page, playedThrough(recording, ms).log.slice(-MOST_LOG_LINES), `at ${ms}`);
  }
});

test("what the moments show", () => {
  const replay = new Replay(readRecording(text));
  const cases = [
    [-1, "自分手札:0/デッキ:0/TMP:0/勝利点:0", "相手手札:0/デッキ:0/TMP:0/勝利点:0", [], 0],
    [0, "自分手札:5/デッキ:30/TMP:2/勝利点:1", "相手手札:4/デッキ:31/TMP:0/勝利点:0", ["太郎"], 3],
    [6000, "自分手札:5/デッキ:30/TMP:2/勝利点:1", "相手手札:4/デッキ:31/TMP:0/勝利点:0", ["太郎", "花子"], 6],
    [19500, "自分手札:0/デッキ:40/TMP:0/勝利点:0", "相手手札:3/デッキ:30/TMP:1/勝利点:0", ["太郎"], 10],
  ];
  for (const [ms, own, peer, names, logged] of cases) {
    replay.seekTo(ms);
    assert.deepEqual([replay.spectator.ownCounts, replay.spectator.peerCounts, replay.people.names, replay.logCount],
      [own, peer, names, logged], `at ${ms}`);
  }
  assert.deepEqual(replay.log.at(-1), ["太郎:発言「またね」", true]);
});

test("a host's recording is shown from the host's side", () => {
  const cases = [
    ["2>FLD,3(1/0),X,400", ">FLD,3(1/0),X,400"],
    [">FLD,1024(1),VIEW,-1", "2>FLD,1024(1),VIEW,-1"],
    [" <花子:発言「よろしく」", "2 <花子:発言「よろしく」"],
    ["2 <太郎:発言「やあ」", " <太郎:発言「やあ」"],
    [">DATA, 3,30,0,520,260,1", "2>DATA, 3,30,0,520,260,1"],
    [">FDCLR", "2>FDCLR"], [">LASTF", "2>LASTF"], [">SEL,5(0)", "2>SEL,5(0)"],
    // No relayed form: as they are.
    [">BATTLE", ">BATTLE"], ["1>LASTF", "1>LASTF"], [">HostPing", ">HostPing"], [">NOBATTLE", ">NOBATTLE"], ["", ""],
  ];
  for (const [line, seen] of cases) assert.equal(fromHostsSide(line), seen, line);
  const relayed = new Replay(readRecording(text));
  const host = new Replay(readRecording(asHost(text)));
  assert.equal(readRecording(asHost(text)).hostsSide, true);
  relayed.seekTo(11000);
  host.seekTo(11000);
  assert.deepEqual([host.spectator.ownCounts, host.spectator.peerCounts],
    ["自分手札:3/デッキ:30/TMP:1/勝利点:0", "相手手札:4/デッキ:29/TMP:0/勝利点:2"]);
  assert.deepEqual([relayed.spectator.ownCounts, relayed.spectator.peerCounts],
    ["自分手札:4/デッキ:29/TMP:0/勝利点:2", "相手手札:3/デッキ:30/TMP:1/勝利点:0"]);
  const sides = (replay) => replay.spectator.field.slots.filter((card) => card.inUse).map((card) => [card.cardNo, card.side]);
  assert.deepEqual(sides(relayed), [[1, 0], [-2, 1], [2, 0]]);
  assert.deepEqual(sides(host), [[1, 1], [-2, 0], [2, 1]]);
});

test("the recording's lines and their moments", () => {
  const recording = readRecording("OVR\t1\t1.0\t1\tplayer\t見本\n5\ta\nnone\n7\tb\tc\n6\td\n\t\n9\t\n");
  assert.equal(recording.hostsSide, false);
  assert.deepEqual(recording.lines, [{ ms: 5, line: "a" }, { ms: 7, line: "b\tc" }, { ms: 7, line: "d" }, { ms: 9, line: "" }]);
  assert.equal(recording.length, 9);
  assert.deepEqual([4, 5, 6, 7, 100].map((ms) => linesUpTo(recording, ms)), [0, 1, 1, 3, 4]);
  assert.deepEqual(readRecording("").lines, []);
});

test("the marks as the server gives them, and the clock", () => {
  const given = [
    { Line: 0, Ms: 0, Kind: "game" }, { Line: 13, Ms: 2500, Kind: "dice" }, { Line: 24, Ms: 6000, Kind: "remark" },
    { Line: 28, Ms: 9000, Kind: "coin" }, { Line: 36, Ms: 15000, Kind: "game" },
  ];
  const marks = readMarks([...given.slice(0, 2), { Line: 3, Ms: 1, Kind: "other" }, null, { Line: "4", Ms: 1, Kind: "dice" },
    ...given.slice(2)]);
  assert.deepEqual(marks, given, "in the server's order, entries that are no marks passed over");
  assert.deepEqual(readMarks({ Line: 0 }), []);
  assert.deepEqual([nextMark(marks, 2500), nextMark(marks, 2499), nextMark(marks, 15000)], [given[2], given[1], undefined]);
  assert.deepEqual([previousMark(marks, 2500), previousMark(marks, 2501), previousMark(marks, 0)], [given[0], given[1], undefined]);
  assert.deepEqual(Object.entries(MARK_KINDS).map(([kind, { colour }]) => [kind, colour]),
    [["game", "#b40000"], ["dice", "#005ac8"], ["coin", "#d28c00"], ["remark", "#008c3c"]]);
  assert.deepEqual([0, 999, 61000, 3599999, 3600000, 36061000, -5].map(replayClock),
    ["0:00", "0:00", "1:01", "59:59", "1:00:00", "10:01:01", "0:00"]);
});

test("states kept ahead, a slice at a time, bring a first far jump near its moment", async () => {
  const recording = readRecording(longText);
  const replay = new Replay(recording, 4);
  const shares = [];
  await new Promise((done) => replay.prepareAhead((share) => {
    shares.push(share);
    if (share === 1) done();
  }, 0.001));
  assert.ok(shares.length > 2 && shares.every((share, i) => i === 0 || share >= shares[i - 1]), "progress in slices");
  let applied = 0;
  const apply = replay.applyUpTo.bind(replay);
  replay.applyUpTo = (end) => {
    applied += end - replay.applied;
    apply(end);
  };
  for (const ms of [239000, 120000]) {
    applied = 0;
    replay.seekTo(ms);
    assert.deepEqual(shownBy(replay), playedThrough(recording, ms), `at ${ms}`);
    assert.ok(applied < replay.ahead.keepEvery, `at ${ms}: ${applied} lines applied from the nearest state`);
  }
});
