#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

QString UserDataFolder()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = !data.isEmpty() && QDir::isAbsolutePath(data) ? data : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/ovw32"));
}

// Copies every file of the folder, its subfolders too, into the target, leaving alone any file
// that is there already.
void CopyMissingFiles(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFileInfo::exists(target))
            QFile::copy(source, target);
    }
}

QString DemoFolderOfInstallation(const QString& executableFolder)
{
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/ovw32/demo"));
}

// The executable sits in the bin folder of an installation, beside its demo folder.
bool IsInstalledCopy(const QString& executableFolder)
{
    return QFileInfo(executableFolder).fileName() == QStringLiteral("bin")
           && QFileInfo(DemoFolderOfInstallation(executableFolder)).isDir();
}

} // namespace

QString ResolveProgramFolder()
{
    const QString home = qEnvironmentVariable("OVW32_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    const QString own = QCoreApplication::applicationDirPath();
    // Root may write to /usr/bin, but an installed copy never puts its files there.
    if (!IsInstalledCopy(own) && QFileInfo(own).isWritable())
        return own;
    // Filled at the first start, and again while it holds no card database (made by hand, or a
    // first start cut short).
    const QString user = UserDataFolder();
    if (!QFileInfo::exists(QDir(user).filePath(QStringLiteral("card.txt")))) {
        QDir().mkpath(user);
        CopyMissingFiles(DemoFolderOfInstallation(own), user);
    }
    return user;
}
