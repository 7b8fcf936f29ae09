// The game log as text: each line in the colour of received lines, remarks told apart.
import { cssColour } from "./draw.js";

// The log keeps this many lines; older ones go.
export const MOST_LOG_LINES = 5000;
// The log's colours for lines received: remarks and all other lines.
const PEER_REMARK_COLOUR = 0x000080;
const PEER_ACTION_COLOUR = 0xc000c0;

export class LogView {
  constructor(element) {
    this.element = element;
  }

  // Lines as [text, remark]; a log scrolled to its end stays there.
  append(lines) {
    const log = this.element;
    const atEnd = log.scrollTop + log.clientHeight >= log.scrollHeight - 4;
    const shown = document.createDocumentFragment();
    for (const [text, remark] of lines) {
      const line = document.createElement("div");
      line.textContent = text;
      line.style.color = cssColour(remark ? PEER_REMARK_COLOUR : PEER_ACTION_COLOUR);
      shown.appendChild(line);
    }
    log.appendChild(shown);
    while (log.childElementCount > MOST_LOG_LINES) log.firstElementChild.remove();
    if (atEnd) log.scrollTop = log.scrollHeight;
  }

  clear() {
    this.element.replaceChildren();
  }
}
