#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include "QtPrinters.h"

// A temporary program folder whose files a test writes and reads as bytes.
class TestFolder {
public:
    QString Path() const { return dir_.path(); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    // Writes the text in code page 932.
    void Write(const QString& name, const QString& text) const;
    void WriteBytes(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Text in code page 932, the bytes the program's files hold.
QByteArray Cp932(const QString& text);
