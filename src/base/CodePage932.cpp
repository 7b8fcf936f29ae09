#include "CodePage932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

constexpr const char* kCodec = "windows-31j";

// Characters that Linux input methods and fonts give where Japanese Windows has a twin of the
// same look: the wave dash, the double bar, the minus sign, the cent, pound and not signs, and
// the dash.
constexpr std::pair<char16_t, char16_t> kTwins[] = {
    {u'\u301C', u'\uFF5E'}, {u'\u2016', u'\u2225'}, {u'\u2212', u'\uFF0D'}, {u'\u00A2', u'\uFFE0'},
    {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'}, {u'\u2014', u'\u2015'},
};

QString WithTwins(QStringView text)
{
    QString mapped = text.toString();
    for (QChar& c : mapped)
        for (const auto& [typed, twin] : kTwins)
            if (c.unicode() == typed)
                c = QChar(twin);
    return mapped;
}

// One character after another, with "?" for each that the code page cannot hold, as the
// system's own conversion writes them.
QByteArray EncodeEachCharacter(QStringView text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        QStringEncoder encoder(kCodec);
        const QByteArray one = encoder.encode(text.mid(i, length));
        bytes += encoder.hasError() ? QByteArray("?") : one;
        i += length;
    }
    return bytes;
}

// The converter maps the code page's bytes below 0x80 to the same characters, except three
// control characters it exchanges (0x1A, 0x1C, 0x7F); texts without them take a shortcut.
bool IsPlain(char16_t c) { return c < 0x7F && c != 0x1A && c != 0x1C; }

bool IsPlainText(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return IsPlain(static_cast<unsigned char>(b)); });
}

bool IsPlainText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return IsPlain(c.unicode()); });
}

} // namespace

QString DecodeCp932(QByteArrayView bytes)
{
    // Most lines of the wire are plain ASCII.
    if (IsPlainText(bytes))
        return QString::fromLatin1(bytes);
    // One converter for the whole run: whole texts are converted, so no state is carried from
    // one call to the next once it is reset.
    thread_local QStringDecoder decoder(kCodec);
    decoder.resetState();
    QString text = decoder.decode(bytes);
    // Bytes that are no character come out as the control character SUB; show them as what
    // they are, a character that could not be read.
    if (decoder.hasError())
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    return text;
}

QByteArray EncodeCp932(QStringView text)
{
    if (IsPlainText(text))
        return text.toLatin1();
    const QString mapped = WithTwins(text);
    thread_local QStringEncoder encoder(kCodec);
    encoder.resetState();
    const QByteArray bytes = encoder.encode(mapped);
    return encoder.hasError() ? EncodeEachCharacter(mapped) : bytes;
}
