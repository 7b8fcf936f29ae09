#pragma once
#include <QFile>
#include <QString>

// The day's log file, appended line by line in code page 932 and flushed after every line.
class LogFile {
public:
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }
    const QString& Path() const { return path_; }

    // Writes the text and CR LF; a failed write reopens the file once and tries again, and a
    // second failure drops the line silently.
    void WriteLine(const QString& text);

private:
    bool Write(const QByteArray& bytes);

    QFile file_;
    QString path_;
};
