#pragma once
#include <QDate>
#include <QFile>
#include <QString>

// The day's log file of the log folder, yymmdd.txt, appended line by line in code page 932, each
// line handed to the system at once. A line goes to the file of the day it is written on.
class LogFile {
public:
    // Opens the file of the day in the folder for appending; later lines follow the date.
    bool Open(const QString& folder, QDate day);
    void Close();
    bool IsOpen() const { return file_.isOpen(); }
    // Whether a folder was given: a log that was never opened writes nowhere and fails nothing.
    bool HasFolder() const { return !folder_.isEmpty(); }
    const QString& Path() const { return path_; }

    // Writes the text and CR LF into the file of the day, opening it when the day has changed. A
    // failed write reopens the file once and tries again; false when that fails too, and the file
    // then holds nothing of the line.
    bool WriteLine(const QString& text, QDate day);
    // Whether the disk of the log has room for more than a few lines: a file that failed for want
    // of room takes lines again for good only then.
    bool HasRoom() const;

private:
    bool OpenDay(QDate day);
    bool Write(const QByteArray& bytes);

    QFile file_;
    QString folder_;
    QDate day_;
    QString path_;
};
