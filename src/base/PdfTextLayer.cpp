/*
 * WithDrawnCharacters drives the rest: ReadTail and ReadXref locate every object in use,
 * ToUnicodeObjects finds the Type0 fonts with a ToUnicode map, and each is paired by name with a
 * raw font Collect saw lay out the drawn texts. A paired map is read from its stream, renamed
 * through NameDrawnCharacters and, only when that changed it, rewritten by WriteToUnicode; Update
 * appends the rewritten objects with their own cross-reference section and a trailer chained by
 * /Prev.
 */
#include "PdfTextLayer.h"

#include <QGlyphRun>
#include <QHash>
#include <QMap>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>
#include <QtEndian>

namespace {

// One character as the text layer gives it back: a code point, UTF-16.
using Character = QString;
// A font's ToUnicode map: the glyph's code in the page's text (its CID) and what it stands for.
using ToUnicodeMap = QMap<int, Character>;

// Where the body of the file's objects begin, by object number, from its cross-reference tables.
using ObjectOffsets = QHash<int, qsizetype>;

struct PdfTail {
    qsizetype XrefOffset = -1;
    // The trailer's entries, without /Prev, for the trailer of an update.
    QByteArray TrailerEntries;
};

// The file's end: its last trailer, "startxref" with the offset of its cross-reference table,
// and "%%EOF".
std::optional<PdfTail> ReadTail(const QByteArray& pdf)
{
    // Matched against everything from the last "trailer" and anchored at both ends, so only blanks
    // may follow %%EOF; capture 1 is the dictionary's body, capture 2 the table's offset.
    static const QRegularExpression end(QStringLiteral("^trailer\\s*<<(.*)>>\\s*startxref\\s+(\\d+)\\s+%%EOF\\s*$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    if (trailer < 0)
        return std::nullopt;
    const QRegularExpressionMatch match = end.match(QString::fromLatin1(pdf.sliced(trailer)));
    if (!match.hasMatch())
        return std::nullopt;
    PdfTail tail;
    tail.XrefOffset = match.captured(2).toLongLong();
    static const QRegularExpression prev(QStringLiteral("/Prev\\s+\\d+"));
    // /Prev is dropped because Update writes its own, pointing at this file's table.
    tail.TrailerEntries = match.captured(1).remove(prev).trimmed().toLatin1();
    // The table must start after byte 0 and before the trailer that ends it.
    if (tail.XrefOffset <= 0 || tail.XrefOffset >= trailer)
        return std::nullopt;
    return tail;
}

// The cross-reference table at the offset: subsections of 20-byte entries up to "trailer".
std::optional<ObjectOffsets> ReadXref(const QByteArray& pdf, qsizetype at)
{
    if (!QByteArrayView(pdf).sliced(at).startsWith("xref"))
        return std::nullopt;
    ObjectOffsets offsets;
    // Both patterns are anchored with \G at pos, so headers and entries must follow one another:
    // "0 12" opens 12 entries numbered from object 0, each an offset, a generation and n or f.
    static const QRegularExpression subsection(QStringLiteral("\\G\\s*(\\d+) (\\d+)\\s*\\n"));
    static const QRegularExpression entry(QStringLiteral("\\G(\\d{10}) (\\d{5}) ([nf])\\s{1,2}"));
    const QString text = QString::fromLatin1(pdf.sliced(at + 4));
    qsizetype pos = 0;
    // The loop ends at the first text that is no subsection header, normally "trailer"; one entry
    // that fails to match fails the whole table.
    for (QRegularExpressionMatch head; (head = subsection.match(text, pos)).hasMatch();) {
        pos = head.capturedEnd();
        const int first = head.captured(1).toInt();
        const int count = head.captured(2).toInt();
        for (int i = 0; i < count; ++i) {
            const QRegularExpressionMatch line = entry.match(text, pos);
            if (!line.hasMatch())
                return std::nullopt;
            pos = line.capturedEnd();
            // Free entries (f) get no offset, and generation numbers are not kept.
            if (line.captured(3) == u"n")
                offsets.insert(first + i, line.captured(1).toLongLong());
        }
    }
    return offsets;
}

// The dictionary that opens the object at the offset, as text.
QString ObjectDictionary(const QByteArray& pdf, qsizetype at)
{
    // Cut at the first ">>" after the offset and at 4096 bytes; empty when no ">>" follows.
    const qsizetype end = pdf.indexOf(">>", at);
    return end < 0 ? QString() : QString::fromLatin1(pdf.sliced(at, std::min<qsizetype>(end - at + 2, 4096)));
}

// The stream of an object whose length is given in its dictionary.
std::optional<QByteArray> ObjectStream(const QByteArray& pdf, qsizetype at)
{
    // Only a generation-0 object whose dictionary holds a direct /Length and nothing else matches,
    // within its first 200 bytes, so a filtered stream is never taken and the bytes returned are
    // plain text.
    static const QRegularExpression head(QStringLiteral("\\G\\d+ 0 obj\\s*<<\\s*/Length (\\d+)\\s*>>\\s*stream\\r?\\n"));
    const QString text = QString::fromLatin1(pdf.sliced(at, std::min<qsizetype>(pdf.size() - at, 200)));
    const QRegularExpressionMatch match = head.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qsizetype start = at + match.capturedEnd();
    const qsizetype length = match.captured(1).toLongLong();
    if (length > pdf.size() - start)
        return std::nullopt;
    return pdf.sliced(start, length);
}

// Four hex digits per UTF-16 unit: "00480069" gives "Hi"; a last group shorter than four is
// ignored.
Character FromUtf16Hex(QStringView hex)
{
    Character text;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        text += QChar(char16_t(hex.sliced(i, 4).toUShort(nullptr, 16)));
    return text;
}

QByteArray Utf16Hex(const Character& text)
{
    QByteArray hex;
    for (const QChar unit : text)
        hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

// The map's entries from its bfchar and bfrange sections; a range to one destination counts up
// from it.
ToUnicodeMap ReadToUnicode(const QByteArray& cmap)
{
    ToUnicodeMap map;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    for (const QRegularExpressionMatch& section : chars.globalMatch(text))
        for (const QRegularExpressionMatch& entry : pair.globalMatch(section.capturedView(1)))
            map.insert(entry.captured(1).toInt(nullptr, 16), FromUtf16Hex(entry.capturedView(2)));
    // Ranges are read after single entries, so a code in both keeps the range's character.
    for (const QRegularExpressionMatch& section : ranges.globalMatch(text)) {
        for (const QRegularExpressionMatch& entry : range.globalMatch(section.capturedView(1))) {
            const int first = entry.captured(1).toInt(nullptr, 16);
            const int last = entry.captured(2).toInt(nullptr, 16);
            const QString destination = entry.captured(3);
            // An array gives one destination to each code from first on; any beyond last are
            // dropped.
            if (destination.startsWith(u'[')) {
                int code = first;
                for (const QRegularExpressionMatch& each : hex.globalMatch(destination))
                    if (code <= last)
                        map.insert(code++, FromUtf16Hex(each.capturedView(1)));
                continue;
            }
            const Character start = FromUtf16Hex(QStringView(destination).sliced(1, destination.size() - 2));
            // <0010> <0012> <0041> maps 0x10, 0x11 and 0x12 to A, B and C; at most 0x10000 codes
            // are made, and none from an empty destination.
            for (int code = first; code <= last && code - first < 0x10000 && !start.isEmpty(); ++code) {
                Character counted = start;
                counted.back() = QChar(char16_t(counted.back().unicode() + (code - first)));
                map.insert(code, counted);
            }
        }
    }
    return map;
}

QByteArray WriteToUnicode(const ToUnicodeMap& map)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n"
                      "12 dict begin\n"
                      "begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n"
                      "/CMapType 2 def\n"
                      "1 begincodespacerange\n"
                      "<0000> <FFFF>\n"
                      "endcodespacerange\n";
    // A section holds at most 100 entries.
    constexpr qsizetype perSection = 100;
    // QMap keys are ascending, so codes go out in order and every entry is written singly, ranges
    // included; 250 entries give sections of 100, 100 and 50.
    const QList<int> codes = map.keys();
    for (qsizetype first = 0; first < codes.size(); first += perSection) {
        const qsizetype count = std::min(perSection, codes.size() - first);
        cmap += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = first; i < first + count; ++i)
            cmap += '<' + QByteArray::number(codes[i], 16).rightJustified(4, '0').toUpper() + "> <" + Utf16Hex(map[codes[i]]) + ">\n";
        cmap += "endbfchar\n";
    }
    return cmap + "endcmap\n"
                  "CMapName currentdict /CMap defineresource pop\n"
                  "end\n"
                  "end\n";
}

// The name the PDF writer gives a font: its PostScript name from the font's name table, blanks
// made underscores.
QString PostScriptName(const QRawFont& font)
{
    // A record count sits at byte 2 and the strings' offset at byte 4, then 12-byte records from
    // byte 6 hold platform, name ID, length and offset at bytes 0, 6, 8 and 10; a read past the
    // table gives 0.
    const QByteArray table = font.fontTable("name");
    if (table.size() < 6)
        return {};
    const auto uint16At = [&](qsizetype at) { return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0; };
    const int count = uint16At(2);
    const qsizetype strings = uint16At(4);
    QString mac;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        const int platform = uint16At(record);
        const int nameId = uint16At(record + 6);
        const qsizetype length = uint16At(record + 8);
        const qsizetype offset = strings + uint16At(record + 10);
        // Name ID 6 is the PostScript name; a string running past the table is skipped.
        if (nameId != 6 || offset + length > table.size())
            continue;
        const QByteArray bytes = table.sliced(offset, length);
        // The first Windows-platform record, UTF-16 big-endian, is taken at once; the first
        // Macintosh one, read as Latin-1, only when no Windows one comes.
        if (platform == 3) {
            QString name;
            for (qsizetype j = 0; j + 1 < bytes.size(); j += 2)
                name += QChar(char16_t(qFromBigEndian<quint16>(bytes.constData() + j)));
            return name.replace(u' ', u'_');
        }
        if (platform == 1 && mac.isEmpty())
            mac = QString::fromLatin1(bytes).replace(u' ', u'_');
    }
    return mac;
}

// What was drawn: the fonts that drew it (fallback fonts included) by the PDF's name for them,
// and every character.
struct DrawnCharacters {
    // Keyed by PostScriptName: two fonts of one name keep the last seen, and a font without a name
    // table sits under the empty name.
    QHash<QString, QRawFont> Fonts;
    QSet<Character> Characters;
};

DrawnCharacters Collect(const QList<DrawnText>& drawn)
{
    DrawnCharacters collected;
    for (const DrawnText& text : drawn) {
        for (const char32_t codePoint : text.Text.toUcs4())
            collected.Characters.insert(QString::fromUcs4(&codePoint, 1));
        // Laying the text out on one line shows which raw fonts Qt picks for it, fallbacks for
        // missing characters included.
        QTextLayout layout(text.Text, text.Font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont font = run.rawFont();
            collected.Fonts.insert(PostScriptName(font), font);
        }
    }
    return collected;
}

// 0 unless the character takes exactly one glyph; a character the font lacks gets glyph 0 too, so
// it is never named.
quint32 GlyphOf(const QRawFont& font, const Character& character)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(character);
    return glyphs.size() == 1 ? glyphs[0] : 0;
}

// Of two characters drawn with one glyph, one that is its own compatibility form (用 rather than
// the radical ⽤) names it, else the lower one.
bool Preferred(const Character& candidate, const Character& held)
{
    // NFKC leaving a character unchanged is the test of being its own form; "lower" is UTF-16
    // order, so the pick never depends on the set's order.
    const auto plain = [](const Character& c) { return c.normalized(QString::NormalizationForm_KC) == c; };
    if (plain(candidate) != plain(held))
        return plain(candidate);
    return candidate < held;
}

// Each entry whose glyph was drawn is named after the character drawn with it; true when one
// changed.
bool NameDrawnCharacters(ToUnicodeMap& map, const QRawFont& font, const QSet<Character>& drawn)
{
    // Each glyph of this font that some drawn character takes, with the character Preferred picks
    // when several share it.
    QHash<quint32, Character> drawnOfGlyph;
    for (const Character& character : drawn) {
        const quint32 glyph = GlyphOf(font, character);
        if (glyph == 0)
            continue;
        const auto held = drawnOfGlyph.constFind(glyph);
        if (held == drawnOfGlyph.cend() || Preferred(character, *held))
            drawnOfGlyph.insert(glyph, character);
    }
    bool changed = false;
    // An entry is looked up by the glyph its present character takes in this font, not by its
    // code, and takes the drawn character of that glyph; entries whose glyph was not drawn stay.
    for (Character& named : map) {
        const auto found = drawnOfGlyph.constFind(GlyphOf(font, named));
        if (found != drawnOfGlyph.cend() && *found != named) {
            named = *found;
            changed = true;
        }
    }
    return changed;
}

// The ToUnicode map of each embedded font, by its object number, and the font's name.
QHash<int, QString> ToUnicodeObjects(const QByteArray& pdf, const ObjectOffsets& offsets)
{
    // Lookaheads from the start let /Subtype /Type0, /BaseFont and /ToUnicode stand in any order;
    // capture 1 is the font's name, capture 2 the map's object number, of generation 0 only.
    static const QRegularExpression font(QStringLiteral("^(?=.*/Subtype\\s*/Type0)(?=.*/BaseFont\\s*/([^\\s/<>\\[\\]()]+))"
                                                        "(?=.*/ToUnicode\\s+(\\d+)\\s+0\\s+R)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QHash<int, QString> maps;
    for (const qsizetype at : offsets) {
        const QRegularExpressionMatch match = font.match(ObjectDictionary(pdf, at));
        if (match.hasMatch())
            maps.insert(match.captured(2).toInt(), match.captured(1));
    }
    return maps;
}

// The objects given again, a cross-reference section for them and a trailer that points back to
// the file's own.
QByteArray Update(qsizetype fileSize, const PdfTail& tail, const QMap<int, QByteArray>& streams)
{
    QByteArray update;
    QMap<int, qsizetype> offsets;
    for (auto it = streams.cbegin(); it != streams.cend(); ++it) {
        offsets.insert(it.key(), fileSize + update.size());
        // Each map keeps its object number, so a reader of the updated file takes this stream in
        // place of the old one.
        update += QByteArray::number(it.key()) + " 0 obj\n<< /Length " + QByteArray::number(it->size()) + " >>\nstream\n"
            + *it + "\nendstream\nendobj\n";
    }
    const qsizetype xref = fileSize + update.size();
    update += "xref\n";
    for (auto it = offsets.cbegin(); it != offsets.cend(); ++it)
        update += QByteArray::number(it.key()) + " 1\n" + QByteArray::number(*it).rightJustified(10, '0') + " 00000 n \n";
    return update + "trailer\n<<\n" + tail.TrailerEntries + "\n/Prev " + QByteArray::number(tail.XrefOffset)
        + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
}

} // namespace

std::optional<QByteArray> WithDrawnCharacters(const QByteArray& pdf, const QList<DrawnText>& drawn)
{
    const std::optional<PdfTail> tail = ReadTail(pdf);
    // Without the tail or the %PDF- header nothing comes back, and WritePdfFile then writes no
    // file.
    if (!tail || !pdf.startsWith("%PDF-"))
        return std::nullopt;
    const std::optional<ObjectOffsets> offsets = ReadXref(pdf, tail->XrefOffset);
    if (!offsets)
        return std::nullopt;
    const DrawnCharacters characters = Collect(drawn);
    QMap<int, QByteArray> mended;
    const QHash<int, QString> maps = ToUnicodeObjects(pdf, *offsets);
    // A map is mended only when its font's name was drawn, its object's offset is known and its
    // stream has the form ObjectStream reads; any other is left alone.
    for (auto it = maps.cbegin(); it != maps.cend(); ++it) {
        const auto font = characters.Fonts.constFind(*it);
        const auto at = offsets->constFind(it.key());
        if (font == characters.Fonts.cend() || at == offsets->cend())
            continue;
        const std::optional<QByteArray> stream = ObjectStream(pdf, *at);
        if (!stream)
            continue;
        ToUnicodeMap map = ReadToUnicode(*stream);
        if (NameDrawnCharacters(map, *font, characters.Characters))
            mended.insert(it.key(), WriteToUnicode(map));
    }
    // When no map changed, the bytes come back as they were, with no update.
    if (mended.isEmpty())
        return pdf;
    return pdf + Update(pdf.size(), *tail, mended);
}
