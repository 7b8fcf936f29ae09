/*
 * Converts text to and from the Windows Japanese code page, with a fresh decoder or encoder for
 * each call.
 */
#include "CodePage932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr const char* kCodec = "windows-31j";
}

QString DecodeCp932(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodec);
    return decoder.decode(bytes);
}

QByteArray EncodeCp932(QStringView text)
{
    QStringEncoder encoder(kCodec);
    return encoder.encode(text);
}
