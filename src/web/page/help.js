// The card help: the card under the pointer, with its name, types and texts from the card
// database. A face-down card tells nothing of what it is.
import { CARD_HEIGHT, CARD_WIDTH, recordOf } from "./draw.js";
import { FIRST_SLOT, INSERT_SLOT } from "./field.js";

const FACE_DOWN_BASE = 5000;

// The card drawn on top at a point of the field (in field pixels), or null.
export function cardAt(field, x, y) {
  for (let slot = INSERT_SLOT; slot >= FIRST_SLOT; slot--) {
    const card = field.at(slot);
    if (card.inUse && x >= card.x && x < card.x + CARD_WIDTH && y >= card.y && y < card.y + CARD_HEIGHT) return card;
  }
  return null;
}

// The help's lines for a card on the field: its name, then what the database says of it.
export function helpLines(cards, card) {
  if (card.cardNo >= FACE_DOWN_BASE) return ["裏のカード"];
  const record = recordOf(cards, card.cardNo);
  if (!record || !record.NameHalf1) return [`カード ${card.cardNo}`];
  const name = record.FullName || record.NameHalf1 + record.NameHalf2;
  const lines = [name];
  const cost = record.Cost ? `コスト ${record.Cost}` : "";
  const spirit = record.TypeCode === 1 || record.TypeCode === 2 ? `SP ${record.Spirit}` : "";
  const heading = [record.TypeLine, spirit, cost].filter((part) => part && part.trim() !== "").join("　");
  if (heading) lines.push(heading);
  if (record.StatNames || record.StatValues) lines.push(`${record.StatNames ?? ""} ${record.StatValues ?? ""}`.trim());
  if (record.RulesText) lines.push(...record.RulesText.split(/\r?\n/));
  if (card.damage) lines.push(`ダメージ ${card.damage}`);
  for (const comment of [card.comment, card.comment2]) if (comment) lines.push(`「${comment}」`);
  return lines;
}
