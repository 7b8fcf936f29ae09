#include "ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A file that is run rather than opened: a binary or a script marked executable.
bool IsProgram(const QFileInfo& info)
{
    if (!info.isFile() || !info.isExecutable())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    return type.inherits(QStringLiteral("application/x-executable"))
        || type.inherits(QStringLiteral("application/x-sharedlib"))
        || type.inherits(QStringLiteral("application/x-shellscript"))
        || type.inherits(QStringLiteral("application/x-desktop"));
}

} // namespace

bool ShellOpen(const QString& file, const QString& parameters)
{
    if (file.contains(u"://"))
        return QDesktopServices::openUrl(QUrl(file));
    const QFileInfo info(file);
    if (IsProgram(info))
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters));
    if (!info.exists() && !file.contains(u'/')) {
        // A bare program name is looked up on the path, as the desktop would.
        const QString program = QStandardPaths::findExecutable(file);
        if (!program.isEmpty())
            return QProcess::startDetached(program, QProcess::splitCommand(parameters));
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
