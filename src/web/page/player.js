// The controls of a recording played in the page: play and pause, the speed, the time line with
// the jump marks (a click or a drag seeks), the previous and next mark; Space, PageUp and
// PageDown do the same anywhere on the page. Every move of the moment is told to onMoved.
import { MARK_KINDS, SPEEDS, nextMark, previousMark, replayClock } from "./replay.js";

// Room for the handle at both ends of the time line, in CSS pixels.
const SIDE = 8;
// A mark this near the pointer is named in the time line's tip.
const NEAR = 4;
const TRACK = "#c8c8c8";
const PLAYED = "#8c8c8c";
const HANDLE = "#303030";
// The stripe under the track while states are prepared ahead.
const PREPARED = "#5a8cc8";

const byId = (id) => document.getElementById(id);

export class Player {
  constructor(replay, marks, onMoved) {
    this.replay = replay;
    this.marks = marks;
    this.onMoved = onMoved;
    this.length = replay.recording.length;
    this.position = 0;
    // How much of the recording has its states kept ahead (0 to 1).
    this.prepared = 0;
    this.speed = SPEEDS[0];
    this.playing = false;
    [this.playButton, this.previousButton, this.nextButton, this.time, this.timeline] =
      ["play", "previous", "next", "time", "timeline"].map(byId);
    this.build();
    byId("replay").hidden = false;
    addEventListener("resize", () => this.drawTimeline());
    this.seek(0);
  }

  build() {
    this.playButton.onclick = () => this.toggle();
    this.previousButton.onclick = () => this.toMark(previousMark(this.marks, this.position));
    this.nextButton.onclick = () => this.toMark(nextMark(this.marks, this.position));
    const speed = byId("speed");
    speed.replaceChildren(...SPEEDS.map((times) => new Option(`×${times}`, times)));
    speed.onchange = () => { this.speed = Number(speed.value); };
    byId("legend").replaceChildren(...Object.values(MARK_KINDS).map(({ colour, name }) => {
      const kind = document.createElement("span");
      kind.style.color = colour;
      kind.textContent = "■";
      const entry = document.createElement("span");
      entry.append(kind, name);
      return entry;
    }));
    const timeline = this.timeline;
    timeline.onpointerdown = (event) => {
      timeline.setPointerCapture(event.pointerId);
      this.seek(this.msAt(event.offsetX));
    };
    timeline.onpointermove = (event) => {
      if (timeline.hasPointerCapture(event.pointerId)) this.seek(this.msAt(event.offsetX));
      else timeline.title = this.tipAt(event.offsetX);
    };
    addEventListener("keydown", (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      const act = { " ": () => event.repeat || this.toggle(), PageUp: () => this.previousButton.click(), PageDown: () => this.nextButton.click() }[event.key];
      if (!act) return;
      // No button or list of the page takes the key for itself.
      event.preventDefault();
      act();
    }, true);
  }

  setPrepared(share) {
    this.prepared = share;
    this.drawTimeline();
  }

  seek(ms) {
    this.position = Math.min(Math.max(ms, 0), this.length);
    this.replay.seekTo(this.position);
    this.showControls();
    this.onMoved();
  }

  toMark(mark) {
    if (mark) this.seek(mark.Ms);
  }

  toggle() {
    if (this.playing) {
      this.playing = false;
      this.showControls();
      return;
    }
    if (this.position >= this.length) this.seek(0);
    this.playing = true;
    this.last = performance.now();
    requestAnimationFrame((now) => this.advance(now));
    this.showControls();
  }

  advance(now) {
    if (!this.playing) return;
    const position = Math.min(this.position + Math.max(now - this.last, 0) * this.speed, this.length);
    this.last = now;
    this.playing = position < this.length;
    this.seek(position);
    if (this.playing) requestAnimationFrame((next) => this.advance(next));
  }

  showControls() {
    this.playButton.textContent = this.playing ? "❚❚ 一時停止" : "▶ 再生";
    this.previousButton.disabled = !previousMark(this.marks, this.position);
    this.nextButton.disabled = !nextMark(this.marks, this.position);
    this.time.textContent = `${replayClock(this.position)} / ${replayClock(this.length)}`;
    this.drawTimeline();
  }

  xAt(ms, width) {
    return SIDE + (width - 2 * SIDE) * (this.length > 0 ? ms / this.length : 0);
  }

  msAt(x) {
    const width = this.timeline.clientWidth - 2 * SIDE;
    return width > 0 ? Math.min(Math.max((x - SIDE) / width, 0), 1) * this.length : 0;
  }

  // The marks near the pointer with their moments, or the moment under it.
  tipAt(x) {
    const width = this.timeline.clientWidth;
    const near = this.marks.filter((mark) => Math.abs(this.xAt(mark.Ms, width) - x) <= NEAR);
    if (near.length === 0) return replayClock(this.msAt(x));
    return near.map((mark) => `${MARK_KINDS[mark.Kind].name}　${replayClock(mark.Ms)}`).join("\n");
  }

  // The track, the part played, every mark in its kind's colour, and the handle at the moment.
  drawTimeline() {
    const canvas = this.timeline;
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    canvas.width = Math.round(width * devicePixelRatio);
    canvas.height = Math.round(height * devicePixelRatio);
    const context = canvas.getContext("2d");
    context.setTransform(devicePixelRatio, 0, 0, devicePixelRatio, 0, 0);
    const middle = height / 2;
    const at = this.xAt(this.position, width);
    context.fillStyle = TRACK;
    context.fillRect(SIDE, middle - 3, width - 2 * SIDE, 6);
    context.fillStyle = PLAYED;
    context.fillRect(SIDE, middle - 3, at - SIDE, 6);
    if (this.prepared < 1) {
      context.fillStyle = PREPARED;
      context.fillRect(SIDE, height - 2, this.xAt(this.prepared * this.length, width) - SIDE, 2);
    }
    for (const mark of this.marks) {
      context.fillStyle = MARK_KINDS[mark.Kind].colour;
      context.fillRect(Math.round(this.xAt(mark.Ms, width)) - 1, 2, 2, height - 4);
    }
    context.fillStyle = HANDLE;
    context.fillRect(Math.round(at) - 3, middle - 8, 6, 16);
  }
}
