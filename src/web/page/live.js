// The live stream of a game: every message holds whole lines, each ended by a line feed, as the
// host's spectators receive them. The log's lines are shown as text.
const state = document.getElementById("state");
const log = document.getElementById("log");

function showLogLine(text) {
  const line = document.createElement("div");
  line.textContent = text;
  log.appendChild(line);
  log.scrollTop = log.scrollHeight;
}

// One line of the stream: a log line (" <text", or "2 <text" from the relayed player).
function take(line) {
  const logged = line.match(/^2? <(.*)$/);
  if (logged) showLogLine(logged[1]);
}

const socket = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/live");
socket.onopen = () => { state.textContent = "観戦中"; };
socket.onclose = () => { state.textContent = "切断されました"; };
socket.onmessage = (event) => {
  for (const line of event.data.split("\n")) {
    if (line !== "") take(line);
  }
};
