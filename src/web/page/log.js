// The game log as text: each line in the colour of received lines, remarks told apart.
import { cssColour } from "./draw.js";

// The log keeps this many lines; older ones go.
export const MOST_LOG_LINES = 5000;
// The log's colours for lines received, remarks and all other lines, until the server tells the
// ones its card text sets.
const PEER_REMARK_COLOUR = 0x000080;
const PEER_ACTION_COLOUR = 0xc000c0;

export class LogView {
  constructor(element) {
    this.element = element;
    this.colours = { remark: PEER_REMARK_COLOUR, action: PEER_ACTION_COLOUR };
  }

  // The colours as the server tells them ({Remark, Action}, in the program's colour numbers); the
  // lines shown take them too.
  setColours(told) {
    const colour = (value, otherwise) => (Number.isInteger(value) && value >= 0 && value <= 0xffffff ? value : otherwise);
    this.colours = { remark: colour(told?.Remark, PEER_REMARK_COLOUR), action: colour(told?.Action, PEER_ACTION_COLOUR) };
    for (const line of this.element.children) this.paint(line);
  }

  paint(line) {
    line.style.color = cssColour(line.dataset.remark === "1" ? this.colours.remark : this.colours.action);
  }

  // Lines as [text, remark]; a log scrolled to its end stays there.
  append(lines) {
    const log = this.element;
    const atEnd = log.scrollTop + log.clientHeight >= log.scrollHeight - 4;
    const shown = document.createDocumentFragment();
    for (const [text, remark] of lines) {
      const line = document.createElement("div");
      line.textContent = text;
      line.dataset.remark = remark ? "1" : "0";
      this.paint(line);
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
