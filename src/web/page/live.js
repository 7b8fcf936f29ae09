// The live stream of a game: every message holds whole lines, each ended by a line feed, as the
// host's spectators receive them. Each line goes to the page's spectator; the field, the counts
// and the log are brought up to date once per animation frame.
import { Spectator } from "./dispatch.js";
import { Pictures, drawField } from "./draw.js";
import { LogView } from "./log.js";
import { People } from "./people.js";

const state = document.getElementById("state");
const people = document.getElementById("people");
const ownCounts = document.getElementById("own-counts");
const peerCounts = document.getElementById("peer-counts");
const canvas = document.getElementById("field");
const log = new LogView(document.getElementById("log"));

const pending = [];
const present = new People();
const spectator = new Spectator((text, remark) => {
  pending.push([text, remark]);
  if (present.take(text)) people.textContent = present.names.join("、");
});
let cards = {};
let frameAsked = false;

// The canvas takes the size it is shown at, in device pixels.
function fitCanvas() {
  const width = Math.round(canvas.clientWidth * devicePixelRatio);
  const height = Math.round(canvas.clientHeight * devicePixelRatio);
  if (canvas.width === width && canvas.height === height) return;
  canvas.width = width;
  canvas.height = height;
  spectator.changed = true;
}

function frame() {
  frameAsked = false;
  if (pending.length > 0) log.append(pending.splice(0));
  fitCanvas();
  if (!spectator.changed) return;
  spectator.changed = false;
  ownCounts.textContent = spectator.ownCounts;
  peerCounts.textContent = spectator.peerCounts;
  drawField(canvas, spectator, cards, pictures);
}

function askFrame() {
  if (frameAsked) return;
  frameAsked = true;
  requestAnimationFrame(frame);
}

const pictures = new Pictures(() => {
  spectator.changed = true;
  askFrame();
});

fetch("/cards.json")
  .then((response) => (response.ok ? response.json() : {}))
  .then((read) => {
    cards = read && typeof read === "object" ? read : {};
    spectator.changed = true;
    askFrame();
  })
  .catch(() => {});

addEventListener("resize", askFrame);

const socket = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/live");
socket.onopen = () => { state.textContent = "観戦中"; };
socket.onclose = () => { state.textContent = "切断されました"; };
socket.onmessage = (event) => {
  for (const line of String(event.data).split("\n")) {
    if (line !== "") spectator.take(line);
  }
  askFrame();
};
askFrame();
