#include "ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool ShellOpen(const QString& file, const QString& parameters)
{
    if (file.contains(u"://"))
        return QDesktopServices::openUrl(QUrl(file));
    const QFileInfo info(file);
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
