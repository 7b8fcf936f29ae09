/*
 * Reads and writes files of a temporary test folder as raw bytes, encoding text to code page 932
 * before writing.
 */
#include "TestFiles.h"

#include "base/CodePage932.h"

#include <QFile>
#include <QFileInfo>

void TestFolder::Write(const QString& name, const QString& text) const { WriteBytes(name, Cp932(text)); }

void TestFolder::WriteBytes(const QString& name, const QByteArray& bytes) const
{
    QFile file(FilePath(name));
    // A file that cannot be opened is left unwritten without any report, just as Read then returns
    // empty bytes.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TestFolder::Read(const QString& name) const
{
    QFile file(FilePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestFolder::Exists(const QString& name) const { return QFileInfo::exists(FilePath(name)); }

QByteArray Cp932(const QString& text) { return EncodeCp932(text); }
