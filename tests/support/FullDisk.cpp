/*
 * Runs a program whose files lie on a disk with no room left, then reports its exit code, its
 * standard error and what the files hold afterwards. The files are staged in a temporary folder.
 * Where unshare can make a user and mount namespace, a 64 KiB tmpfs is mounted and filled with
 * zeros; otherwise the program runs under a file size limit of 0. Either script exits with 125
 * when its setup fails, and the result then keeps Ran false.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// $1 the disk's folder, $2 a folder with the files to put on it, then the program and its
// arguments. The disk is filled before the program runs and emptied of the filler after, and what
// it holds is copied back into $2, since the disk goes with the namespace.
const char* kOnTmpfs = R"(disk=$1; files=$2; shift 2
mount -t tmpfs -o size=64k tmpfs "$disk" || exit 125
cp "$files"/* "$disk"/ && rm -f "$files"/*
cat /dev/zero > "$disk/.filler" 2>/dev/null
"$@"; status=$?
rm -f "$disk/.filler"
cp -a "$disk"/. "$files"/
exit $status)";

// ulimit -f 0 makes any write that would grow a file fail. The empty trap ignores SIGXFSZ, so the
// write returns an error instead of killing the program. The subshell keeps the limit away from
// the cp that follows.
const char* kUnderSizeLimit = R"(disk=$1; files=$2; shift 2
cp "$files"/* "$disk"/ && rm -f "$files"/*
(ulimit -f 0 && trap '' XFSZ || exit 125; exec "$@"); status=$?
cp -a "$disk"/. "$files"/
exit $status)";

bool Succeeds(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Counts as success only with a normal exit and code 0 within 30 s.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

FullDiskRun RunOnFullDisk(const QString& program, const QStringList& arguments, const QMap<QString, QByteArray>& files,
                          const QProcessEnvironment& environment)
{
    FullDiskRun run;
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sh"));
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    QTemporaryDir folder;
    // Without a shell or a temporary folder, the run is returned with Ran still false.
    if (shell.isEmpty() || !folder.isValid())
        return run;
    const QString disk = folder.filePath(QStringLiteral("disk"));
    const QString staged = folder.filePath(QStringLiteral("files"));
    QDir().mkpath(disk);
    QDir().mkpath(staged);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(QDir(staged).filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(*it) != it->size())
            return run;
    }
    QStringList command{program};
    for (const QString& argument : arguments)
        command << QString(argument).replace(QStringLiteral("{disk}"), disk);

    // Probes whether an unprivileged user namespace with its own mounts can be made, which the
    // tmpfs mount needs.
    const bool tmpfs = !unshare.isEmpty() && Succeeds(unshare, {QStringLiteral("-Urm"), QStringLiteral("true")});
    QProcess process;
    process.setProcessEnvironment(environment);
    if (tmpfs)
        process.start(unshare, QStringList{QStringLiteral("-Urm"), shell, QStringLiteral("-c"), QString::fromLatin1(kOnTmpfs),
                                           QStringLiteral("sh"), disk, staged} + command);
    else
        process.start(shell, QStringList{QStringLiteral("-c"), QString::fromLatin1(kUnderSizeLimit), QStringLiteral("sh"),
                                         disk, staged} + command);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() == 125)
        return run;
    run.Ran = true;
    run.ExitCode = process.exitCode();
    run.Errors = QString::fromLocal8Bit(process.readAllStandardError());
    // Hidden names are included so that dot files the program wrote are returned too; the tmpfs
    // script removes its filler before copying back.
    for (const QString& name : QDir(staged).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(staged).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            run.Files.insert(name, file.readAll());
    }
    return run;
}
