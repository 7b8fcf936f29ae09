#pragma once
#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program run with a disk that takes nothing more: a small tmpfs filled to the brim in a mount
// namespace of its own (unshare -Urm), or, where that is not allowed, a file size limit of 0 with
// SIGXFSZ ignored, so that every write fails as on a full disk.
struct FullDiskRun {
    // False when neither way works here.
    bool Ran = false;
    int ExitCode = -1;
    QString Errors;
    // The files on the disk afterwards, by name.
    QMap<QString, QByteArray> Files;
};

// Puts the files on the disk, then runs the program with the arguments, where "{disk}" stands for
// the disk's folder.
FullDiskRun RunOnFullDisk(const QString& program, const QStringList& arguments, const QMap<QString, QByteArray>& files,
                          const QProcessEnvironment& environment);
