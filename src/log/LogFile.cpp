#include "LogFile.h"

#include "base/CodePage932.h"

#include <QStorageInfo>

namespace {

// A full disk still takes a short line now and then, into what is left of its last block.
constexpr qint64 kRoomToGoOn = 64 * 1024;

} // namespace

bool LogFile::Open(const QString& folder, QDate day)
{
    folder_ = folder;
    return OpenDay(day);
}

bool LogFile::OpenDay(QDate day)
{
    Close();
    day_ = day;
    path_ = folder_ + u'/' + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
    file_.setFileName(path_);
    // Unbuffered: every line reaches the system as it is written, and a failed one is known at once.
    return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

void LogFile::Close()
{
    if (file_.isOpen())
        file_.close();
}

bool LogFile::Write(const QByteArray& bytes)
{
    if (!file_.isOpen())
        return false;
    const qint64 end = file_.size();
    if (file_.write(bytes) == bytes.size())
        return true;
    // What got in of a line that did not fit is taken out again: the file holds whole lines only.
    file_.resize(end);
    return false;
}

bool LogFile::WriteLine(const QString& text, QDate day)
{
    if (folder_.isEmpty())
        return false;
    if (day != day_)
        OpenDay(day);
    const QByteArray bytes = EncodeCp932(text + QStringLiteral("\r\n"));
    return Write(bytes) || (OpenDay(day_) && Write(bytes));
}

bool LogFile::HasRoom() const
{
    const qint64 available = QStorageInfo(folder_).bytesAvailable();
    // A disk that does not tell is taken at its word that the line was written.
    return available < 0 || available >= kRoomToGoOn;
}
