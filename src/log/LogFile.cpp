#include "LogFile.h"

#include "base/CodePage932.h"

bool LogFile::Open(const QString& path)
{
    Close();
    path_ = path;
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Append);
}

void LogFile::Close()
{
    if (file_.isOpen())
        file_.close();
}

bool LogFile::Write(const QByteArray& bytes)
{
    return file_.isOpen() && file_.write(bytes) == bytes.size() && file_.flush();
}

void LogFile::WriteLine(const QString& text)
{
    const QByteArray bytes = EncodeCp932(text + QStringLiteral("\r\n"));
    if (Write(bytes) || path_.isEmpty())
        return;
    if (Open(path_))
        Write(bytes);
}
