#pragma once
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

// A text a page drew, with the font it was drawn in.
struct DrawnText {
    QFont Font;
    QString Text;
};

// A PDF written by Qt whose text layer gives back the characters that were drawn. Qt names each
// glyph of an embedded font after the lowest code point the font maps to it, so a glyph that an
// ideograph shares with a radical (用 and ⽤), or a middle dot with a hyphenation point, is
// copied and searched as the wrong character. The ToUnicode maps that name a character not
// drawn are written again, each glyph named after the drawn character that has it, and added to
// the file as an update. Nothing when the bytes are not a whole PDF of that writer.
std::optional<QByteArray> WithDrawnCharacters(const QByteArray& pdf, const QList<DrawnText>& drawn);
