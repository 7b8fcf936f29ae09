// Draws the field on a canvas as the table draws it at full size, scaled to the canvas.
//
// The card database comes from /cards.json: one JSON object keyed by card number, written in
// decimal ("-2" the Monster, "-1" the Ghost, "0".."4998" the cards, "5000".."9998" the
// face-down placeholders, "9999" the unknown face-down card), each value a record:
//
//   { "NameHalf1": "…", "NameHalf2": "…", "Spirit": "3", "TypeLine": "…",
//     "StatNames": "…", "StatValues": "…",
//     "BackColour": 12632256, "TextColour": 0, "TypeCode": 1, "DisplayFlags": 0,
//     "HasPicture": true }
//
// Colours are integers 0x00BBGGRR; a TextColour of -1 prints no text. HasPicture says that
// /cards/<number> serves the card's picture (for "9999" the back that every face-down card
// shows). A number from -2 to 9999 left out of the object is an empty record.
import { FIRST_SLOT, INSERT_SLOT } from "./field.js";
import { readInt16, roundHalfEven as round } from "./numbers.js";

export const CARD_WIDTH = 57;
export const CARD_HEIGHT = 65;
const FONT_SIZE = 7.5; // points of the field's font, used as a pixel count in the layout
const FONT = '10px "Noto Sans Mono CJK JP", "Noto Sans CJK JP", monospace';
const LINE_STEP = FONT_SIZE + 2;
const BUTTON_FACE = "#f0f0f0";
const RED = 0x0000ff;
const DARK_RED = 0x0000c0;
const BLUE = 0xff0000;
const NO_TEXT = -1;
const FACE_DOWN_BASE = 5000;
const UNKNOWN_FACE_DOWN = 9999;
const FIRST_CARD_NO = -2;
// DisplayFlags: the lines a card face leaves off.
const HIDE_NAMES = 1;
const HIDE_SPIRIT = 2;
const HIDE_TYPE_LINE = 4;
const HIDE_STATS = 8;
const TYPE_CHARACTER = 1;
const TYPE_TAG = 2;
// The field shown is the other player's area or as far as the cards lie, at least this much and
// at most the largest.
const LEAST_FIELD = { width: 640, height: 480 };
const LARGEST_FIELD = 4096;
// No character of the field's font is narrower: of a comment wider than the field only the
// middle can be seen.
const NARROWEST_CHARACTER = 4;

const EMPTY_RECORD = {
  NameHalf1: "", NameHalf2: "", Spirit: "", TypeLine: "", StatNames: "", StatValues: "",
  BackColour: 0, TextColour: 0, TypeCode: 0, DisplayFlags: 0, HasPicture: false,
};

export const cssColour = (colour) => `rgb(${colour & 255},${(colour >> 8) & 255},${(colour >> 16) & 255})`;

// A card number's record; null for a number the database cannot hold.
export function recordOf(cards, cardNo) {
  if (cardNo < FIRST_CARD_NO || cardNo > UNKNOWN_FACE_DOWN) return null;
  return { ...EMPTY_RECORD, ...cards[cardNo] };
}

// The card pictures, each asked for the first time it is drawn; onLoaded is told when one came.
export class Pictures {
  constructor(onLoaded) {
    this.onLoaded = onLoaded;
    this.images = new Map();
  }

  // The loaded picture of the card number, or null.
  get(cardNo) {
    if (!this.images.has(cardNo)) {
      const image = new Image();
      image.onload = () => this.onLoaded();
      image.src = `/cards/${cardNo}`;
      this.images.set(cardNo, image);
    }
    const image = this.images.get(cardNo);
    return image.complete && image.naturalWidth > 0 ? image : null;
  }
}

// The spirit as a card face shows it: one full-width digit below 10, else plain decimal.
export function spiritText(record, card) {
  const value = (readInt16(String(record.Spirit)) ?? 0) * (card.spiritDoubled ? 2 : 1);
  return value >= 0 && value < 10 ? String.fromCharCode(0xff10 + value) : String(value);
}

// The six lines of a full-size card, each keeping its place whether printed or not.
export function cardLines(record, card) {
  const flags = record.DisplayFlags;
  const names = !(flags & HIDE_NAMES) && card.cardNo < FACE_DOWN_BASE;
  const spirit = !(flags & HIDE_SPIRIT) && (record.TypeCode === TYPE_CHARACTER || record.TypeCode === TYPE_TAG);
  const stats = !(flags & HIDE_STATS);
  return [
    names ? record.NameHalf1 : "",
    names ? record.NameHalf2 : "",
    spirit ? spiritText(record, card) + (card.damage ? `(DMG${card.damage})` : "") : "",
    !(flags & HIDE_TYPE_LINE) ? record.TypeLine : "",
    stats ? record.StatNames : "",
    stats ? record.StatValues : "",
  ];
}

// How much of the field the canvas shows, in field pixels.
export function fieldExtent(spectator) {
  let width = LEAST_FIELD.width;
  let height = LEAST_FIELD.height;
  if (spectator.peerFieldWidth < LARGEST_FIELD && spectator.peerFieldHeight < LARGEST_FIELD) {
    width = Math.max(width, spectator.peerFieldWidth);
    height = Math.max(height, spectator.peerFieldHeight);
  }
  for (const card of spectator.field.slots) {
    if (!card.inUse) continue;
    width = Math.max(width, card.x + CARD_WIDTH);
    height = Math.max(height, card.y + CARD_HEIGHT);
  }
  return { width: Math.min(width, LARGEST_FIELD), height: Math.min(height, LARGEST_FIELD) };
}

// An outline from the first corner up to, not including, the second.
function outline(context, x1, y1, x2, y2, colour) {
  context.fillStyle = cssColour(colour);
  context.fillRect(x1, y1, x2 - x1, 1);
  context.fillRect(x1, y2 - 1, x2 - x1, 1);
  context.fillRect(x1, y1, 1, y2 - y1);
  context.fillRect(x2 - 1, y1, 1, y2 - y1);
}

function visibleMiddle(text, fieldWidth) {
  const most = 2 * (Math.floor(Math.max(fieldWidth, 1) / NARROWEST_CHARACTER) + 2);
  return text.length <= most ? text : text.substr(Math.floor((text.length - most) / 2), most);
}

// A comment centred over the card on a white strip.
function comment(context, text, centreX, y, colour) {
  const width = Math.ceil(context.measureText(text).width);
  const x = round(centreX - width / 2);
  context.fillStyle = "#fff";
  context.fillRect(x - 1, y - 1, width + 1, round(y + FONT_SIZE + 2) - y + 1);
  context.fillStyle = cssColour(colour);
  context.fillText(text, x, y);
}

function drawCard(context, card, cards, pictures, fieldWidth) {
  const { x, y } = card;
  const record = recordOf(cards, card.cardNo);
  const faceNo = card.cardNo >= FACE_DOWN_BASE ? UNKNOWN_FACE_DOWN : card.cardNo;
  const faceRecord = recordOf(cards, faceNo);
  const picture = faceRecord && faceRecord.HasPicture ? pictures.get(faceNo) : null;
  if (picture) {
    context.drawImage(picture, x, y, CARD_WIDTH, CARD_HEIGHT);
  } else {
    context.fillStyle = cssColour(record ? record.BackColour : 0);
    context.fillRect(x, y, CARD_WIDTH, CARD_HEIGHT);
  }
  if (card.side > 0) {
    outline(context, x, y, x + CARD_WIDTH, y + CARD_HEIGHT, 0);
  } else {
    const frame = card.side === -1 ? DARK_RED : BLUE;
    outline(context, x, y, x + CARD_WIDTH, y + CARD_HEIGHT, frame);
    outline(context, x + 1, y + 1, x + CARD_WIDTH - 1, y + CARD_HEIGHT - 1, frame);
  }
  if (!record) return;
  if (record.TextColour !== NO_TEXT) {
    context.fillStyle = cssColour(record.TextColour);
    let lineY = y + 2;
    cardLines(record, card).forEach((text, line) => {
      if (line > 0) lineY = round(lineY + LINE_STEP);
      if (text) context.fillText(text, x + 4, lineY);
    });
  }
  const colour = record.TextColour === NO_TEXT ? 0 : record.TextColour;
  const centreX = x + CARD_WIDTH / 2;
  if (card.comment) comment(context, visibleMiddle(card.comment, fieldWidth), centreX, round(y + LINE_STEP + 3), colour);
  if (card.comment2) comment(context, visibleMiddle(card.comment2, fieldWidth), centreX, round(y + LINE_STEP * 3 + 1), colour);
}

// The whole field, drawn anew: background, the other player's area, every card in slot order.
export function drawField(canvas, spectator, cards, pictures) {
  const context = canvas.getContext("2d");
  const extent = fieldExtent(spectator);
  const scale = Math.min(canvas.width / extent.width, canvas.height / extent.height);
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.fillStyle = BUTTON_FACE;
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.setTransform(scale, 0, 0, scale, 0, 0);
  context.font = FONT;
  context.textBaseline = "top";
  outline(context, -1, -1, round(spectator.peerFieldWidth - 1), round(spectator.peerFieldHeight - 1), RED);
  for (let slot = FIRST_SLOT; slot <= INSERT_SLOT; slot++) {
    const card = spectator.field.at(slot);
    if (card.inUse) drawCard(context, card, cards, pictures, extent.width);
  }
}
