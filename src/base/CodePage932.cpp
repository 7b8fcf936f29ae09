#include "CodePage932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char* kCodec = "windows-31j";
}

QString DecodeCp932(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodec);
    QString text = decoder.decode(bytes);
    // Bytes that are no character come out as the control character SUB; show them as what
    // they are, a character that could not be read.
    if (decoder.hasError())
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    return text;
}

QByteArray EncodeCp932(QStringView text)
{
    QStringEncoder encoder(kCodec);
    return encoder.encode(text);
}
