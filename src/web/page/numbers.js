// Numbers as the game reads and writes them.

// The value a text starts with: blanks skipped, then "&H" and hex digits, or a sign, digits, a
// point and digits; a text that starts with no number is 0. There is no exponent form.
export function leadingNumericValue(text) {
  let i = 0;
  while (text[i] === " " || text[i] === "\t") i++;
  if (text[i] === "&" && (text[i + 1] === "H" || text[i + 1] === "h")) {
    let value = 0;
    for (i += 2; i < text.length && /[0-9a-fA-F]/.test(text[i]); i++) value = value * 16 + parseInt(text[i], 16);
    return value;
  }
  const number = /^[+-]?(\d*)(?:\.(\d*))?/.exec(text.slice(i));
  return number[1] || number[2] ? Number(number[0]) : 0;
}

// Rounded to the nearest integer, halves to the even neighbour.
export function roundHalfEven(value) {
  const below = Math.floor(value);
  const fraction = value - below;
  if (fraction !== 0.5) return Math.round(value);
  return below % 2 === 0 ? below : below + 1;
}

function roundWithin(value, least, most) {
  if (!Number.isFinite(value)) return null;
  const rounded = roundHalfEven(value);
  return rounded < least || rounded > most ? null : rounded + 0; // + 0 turns -0 into 0
}

// The value rounded to a 16-bit or 32-bit integer; null when it does not fit.
export const toInt16 = (value) => roundWithin(value, -32768, 32767);
export const toInt32 = (value) => roundWithin(value, -2147483648, 2147483647);

// A 16-bit number read from the start of a field: 0 when it is none, null when too large.
export const readInt16 = (text) => toInt16(leadingNumericValue(text));

// Plain decimal, fifteen significant digits, never the exponent form.
export function formatNumber(value) {
  if (!Number.isFinite(value)) return "0";
  if (Number.isInteger(value)) return BigInt(value).toString();
  const integerDigits = Math.floor(Math.log10(Math.abs(value))) + 1;
  const text = value.toFixed(Math.min(Math.max(15 - integerDigits, 0), 100));
  return text.includes(".") ? text.replace(/\.?0+$/, "") : text;
}
