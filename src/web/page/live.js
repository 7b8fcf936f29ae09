// The page: a game's field, both counts, the log and who is connected, from the live stream or,
// opened as "/?replay=<name>", from that recording at the moment played. The page is brought up
// to date once per animation frame.
//
// The live stream: every message holds whole lines, each ended by a line feed, as the host's
// spectators receive them. Each line goes to the page's spectator.
import { Spectator } from "./dispatch.js";
import { FIRST_SLOT, INSERT_SLOT } from "./field.js";
import { Pictures, drawField, fieldExtent } from "./draw.js";
import { cardAt, helpLines } from "./help.js";
import { LogView } from "./log.js";
import { People } from "./people.js";
import { Player } from "./player.js";
import { Replay, readMarks, readRecording } from "./replay.js";

const state = document.getElementById("state");
const people = document.getElementById("people");
const ownCounts = document.getElementById("own-counts");
const peerCounts = document.getElementById("peer-counts");
const canvas = document.getElementById("field");
const log = new LogView(document.getElementById("log"));

// What the page shows: a spectator, who is connected, and how the log is brought up to date;
// nothing until a recording is read.
let shown = null;
let cards = {};
let frameAsked = false;

// The canvas takes the size it is shown at, in device pixels.
function fitCanvas() {
  const width = Math.round(canvas.clientWidth * devicePixelRatio);
  const height = Math.round(canvas.clientHeight * devicePixelRatio);
  if (canvas.width === width && canvas.height === height) return;
  canvas.width = width;
  canvas.height = height;
  shown.spectator.changed = true;
}

function frame() {
  frameAsked = false;
  if (!shown) return;
  shown.showLog();
  const names = shown.people.names.join("、");
  if (people.textContent !== names) people.textContent = names;
  fitCanvas();
  const { spectator } = shown;
  if (!spectator.changed) return;
  spectator.changed = false;
  ownCounts.textContent = spectator.ownCounts;
  peerCounts.textContent = spectator.peerCounts;
  drawField(canvas, spectator, cards, pictures);
  const description = describeCards(spectator.field);
  canvas.dataset.cards = description;
  // When each field was drawn and with how many cards, for whoever times the page.
  performance.mark("field-drawn", { detail: description === "" ? 0 : description.split(" ").length });
}

// The cards on the field in drawing order, one "slot:card number:side@x,y" each, for whoever
// reads the page without seeing it (a screen reader's user, a test).
function describeCards(field) {
  const shownCards = [];
  for (let slot = FIRST_SLOT; slot <= INSERT_SLOT; slot++) {
    const card = field.at(slot);
    if (card.inUse) shownCards.push(`${slot}:${card.cardNo}:${card.side}@${card.x},${card.y}`);
  }
  return shownCards.join(" ");
}

function askFrame() {
  if (frameAsked) return;
  frameAsked = true;
  requestAnimationFrame(frame);
}

function redraw() {
  if (shown) shown.spectator.changed = true;
  askFrame();
}

const pictures = new Pictures(redraw);

// The card help follows the pointer over the field; a click on a card keeps it, a click beside the
// cards lets it go.
const help = document.getElementById("help");
let helpKept = false;

function showHelp(event) {
  if (!shown) return;
  const { spectator } = shown;
  const extent = fieldExtent(spectator);
  const scale = Math.min(canvas.width / extent.width, canvas.height / extent.height);
  const card = cardAt(spectator.field, (event.offsetX * devicePixelRatio) / scale, (event.offsetY * devicePixelRatio) / scale);
  if (!card) {
    help.hidden = true;
    return false;
  }
  help.textContent = helpLines(cards, card).join("\n");
  help.hidden = false;
  return true;
}

canvas.addEventListener("mousemove", (event) => { if (!helpKept) showHelp(event); });
canvas.addEventListener("mouseleave", () => { if (!helpKept) help.hidden = true; });
canvas.addEventListener("click", (event) => { helpKept = showHelp(event); });

// How long a page waits before it asks for the stream again after it ended: anew after a stream
// it had, longer each time one could not be had.
const RETRY_MS = 2000;
const MOST_RETRY_MS = 30000;

// The live stream; when it ends (the server went, a proxy let it go) the page asks for it again and
// starts afresh from what the server sends a new viewer.
function watchLive(retryMs = RETRY_MS) {
  let opened = false;
  const pending = [];
  const present = new People();
  const spectator = new Spectator((text, remark) => {
    pending.push([text, remark]);
    present.take(text);
  });
  shown = { spectator, people: present, showLog: () => pending.length > 0 && log.append(pending.splice(0)) };
  log.clear();
  redraw();
  const socket = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/live");
  socket.onopen = () => {
    opened = true;
    performance.mark("stream-open");
    state.textContent = "観戦中";
    // Who came before the log so far begins: the log tells of everyone after.
    fetch("/people")
      .then((response) => (response.ok ? response.json() : []))
      .then((names) => {
        if (Array.isArray(names)) present.seed(names.filter((name) => typeof name === "string"));
        askFrame();
      })
      .catch(() => {});
  };
  socket.onclose = () => {
    state.textContent = "切断されました。つなぎ直します…";
    setTimeout(() => watchLive(opened ? RETRY_MS : Math.min(retryMs * 2, MOST_RETRY_MS)), opened ? RETRY_MS : retryMs);
  };
  socket.onmessage = (event) => {
    for (const line of String(event.data).split("\n")) {
      if (line !== "") spectator.take(line);
    }
    askFrame();
  };
}

async function fetched(address, read) {
  const response = await fetch(address);
  if (!response.ok) throw Object.assign(new Error(`${address}: ${response.status}`), { status: response.status });
  return read(response);
}

async function playRecording(name) {
  state.textContent = `リプレイ「${name}」を読み込んでいます…`;
  const address = `/replays/${encodeURIComponent(name)}`;
  let text;
  let marks;
  let about;
  try {
    // Without its marks, or what is said of it, a recording still plays.
    [text, marks, about] = await Promise.all([
      fetched(address, (response) => response.text()),
      fetched(`${address}/marks`, (response) => response.json()).catch(() => []),
      fetched(`${address}/about`, (response) => response.json()).catch(() => ({})),
    ]);
  } catch (error) {
    state.textContent = error?.status === 413
      ? `リプレイ「${name}」はページで再生するには大きすぎます（リプレイウィンドウで開いてください）`
      : `リプレイ「${name}」を読めませんでした`;
    return;
  }
  const replay = new Replay(readRecording(text));
  // The log follows the replay's: lines added going forward, the last lines anew after a jump.
  let logShown = 0;
  const showLog = () => {
    const { restart, lines } = replay.logSince(logShown);
    if (restart) log.clear();
    if (lines.length > 0) log.append(lines);
    logShown = replay.logCount;
  };
  shown = { spectator: replay.spectator, people: replay.people, showLog };
  state.textContent = `リプレイ「${name}」`;
  document.getElementById("view").textContent = typeof about?.View === "string" ? about.View : "";
  document.getElementById("notes").textContent = Array.isArray(about?.Notes) ? about.Notes.filter((note) => typeof note === "string").join("　") : "";
  const markList = readMarks(marks);
  document.getElementById("size").textContent = `${replay.recording.lines.length}行・印${markList.length}個`;
  const player = new Player(replay, markList, askFrame);
  replay.prepareAhead((share) => player.setPrepared(share));
}

fetch("/cards.json")
  .then((response) => (response.ok ? response.json() : {}))
  .then((read) => {
    cards = read && typeof read === "object" ? read : {};
    redraw();
  })
  .catch(() => {});

fetch("/log-colours.json")
  .then((response) => (response.ok ? response.json() : null))
  .then((told) => log.setColours(told))
  .catch(() => {});

addEventListener("resize", askFrame);

const replayName = new URLSearchParams(location.search).get("replay");
if (replayName === null) watchLive();
else playRecording(replayName);
askFrame();
