// The field as the table holds it: slots 0..1024 in drawing order (higher slots lie on top), plus
// the scratch slot -1 that nothing ever finds or shows. Lookups scan the slots in order.
import { leadingNumericValue, toInt16, toInt32 } from "./numbers.js";

export const SCRATCH_SLOT = -1;
export const FIRST_SLOT = 0;
export const INSERT_SLOT = 1024;
export const FIELD_SLOTS = INSERT_SLOT + 1;
// Positions a peer sends are kept within this many pixels of the field's corner either way.
export const POSITION_LIMIT = 1 << 20;

// One card instance. side: -1 own and selected, 0 own, 1 the other side's; cardNo 5000 + n is own
// card n face down, 9999 a face-down card of the other side.
export function startCard(slot) {
  return {
    cardNo: 0, damage: 0, comment: "", comment2: "", inUse: false,
    x: 100 + 10 * slot, y: 100 + 10 * slot, side: 0, fieldNo: 0, spiritDoubled: false,
  };
}

export class FieldTable {
  constructor() {
    this.slots = [];
    for (let slot = SCRATCH_SLOT; slot <= INSERT_SLOT; slot++) this.slots.push(startCard(slot));
  }

  at(slot) {
    return this.slots[slot + 1];
  }

  // Copies the card whole into the slot.
  put(slot, card) {
    this.slots[slot + 1] = { ...card };
  }
}

// Closes the gaps, keeping the order; every own card ends deselected. The slots left behind are
// only marked free.
export function compactField(field) {
  let free = 0;
  for (let slot = FIRST_SLOT; slot <= INSERT_SLOT; slot++) {
    if (!field.at(slot).inUse) {
      free++;
      continue;
    }
    if (free > 0) field.put(slot - free, field.at(slot));
    if (field.at(slot - free).side <= 0) field.at(slot - free).side = 0;
  }
  for (let slot = FIELD_SLOTS - free; slot <= INSERT_SLOT; slot++) field.at(slot).inUse = false;
}

// The lowest slot in use holding the number whose card fits; a miss compacts the table and hands
// back slot 1024 carrying the number, for the line to write into.
function lookup(field, fieldNo, fits) {
  for (let slot = FIRST_SLOT; slot <= INSERT_SLOT; slot++) {
    const card = field.at(slot);
    if (card.inUse && card.fieldNo === fieldNo && fits(card)) return slot;
  }
  compactField(field);
  field.at(INSERT_SLOT).fieldNo = fieldNo;
  return INSERT_SLOT;
}

// The card a peer's field line names. senderSide <= 0: the sender's own card, a card of the other
// side here; senderSide > 0: one of ours.
export function findFieldSlot(field, fieldNo, senderSide) {
  return lookup(field, fieldNo, (card) => (senderSide <= 0 ? card.side > 0 : card.side <= 0));
}

// The same, but the slot's side must equal side exactly.
export function findFieldSlotExact(field, fieldNo, side) {
  return lookup(field, fieldNo, (card) => card.side === side);
}

// The other side's card with the number.
export function findOtherSideSlot(field, fieldNo) {
  return lookup(field, fieldNo, (card) => card.side > 0);
}

// A number that fits is written; one that does not leaves the field as it was.
function store(card, name, value) {
  if (value !== null) card[name] = value;
}

function storePosition(card, name, value) {
  if (value !== null) card[name] = Math.min(Math.max(value, -POSITION_LIMIT), POSITION_LIMIT);
}

// The stream's lines come without their carriage return; one that is there is not the comment's.
const commentValue = (value) => (value.endsWith("\r") ? value.slice(0, -1) : value);

// One attribute of a received field line ("TEXT,消耗", "X,150.5", …) applied to the slot;
// sideClass is the side the card gets when it appears. Names are told apart by their leading
// characters, longest first where one starts another.
export function applyFieldAttribute(field, slot, fieldNo, sideClass, attribute) {
  const card = field.at(slot);
  const comma = attribute.indexOf(",");
  const value = comma < 0 ? "" : attribute.slice(comma + 1);
  const number = leadingNumericValue(value);
  if (attribute.startsWith("VIEW")) {
    if (toInt16(number) === -1) {
      Object.assign(card, { inUse: true, side: sideClass, fieldNo, comment: "", comment2: "" });
    } else {
      Object.assign(card, { inUse: false, side: 0, fieldNo: -1 });
    }
  } else if (attribute.startsWith("NO")) {
    store(card, "cardNo", toInt16(number));
  } else if (attribute.startsWith("X2")) {
    card.spiritDoubled = number !== 0;
  } else if (attribute.startsWith("X")) {
    storePosition(card, "x", toInt32(number));
  } else if (attribute.startsWith("Y")) {
    storePosition(card, "y", toInt32(number));
  } else if (attribute.startsWith("TEXT")) {
    card.comment = commentValue(value);
  } else if (attribute.startsWith("TEX2")) {
    card.comment2 = commentValue(value);
  } else if (attribute.startsWith("DMG")) {
    store(card, "damage", toInt16(number));
  }
}

// ">FDCLR": every slot free.
export function freeAllSlots(field) {
  for (let slot = FIRST_SLOT; slot <= INSERT_SLOT; slot++) field.at(slot).inUse = false;
}

// ">BATTLE": every "使用済" comment cleared, on both sides.
export function clearUsedComments(field) {
  for (let slot = FIRST_SLOT; slot <= INSERT_SLOT; slot++) {
    if (field.at(slot).comment === "使用済") field.at(slot).comment = "";
  }
}

// Moves the card in the slot to slot 1024, the slots above it moving down one.
export function moveToTop(field, slot) {
  if (slot < FIRST_SLOT || slot > INSERT_SLOT) return;
  const [moved] = field.slots.splice(slot + 1, 1);
  field.slots.push(moved);
}
