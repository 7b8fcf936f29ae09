#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

QString ResolveProgramFolder()
{
    const QString home = qEnvironmentVariable("OVW32_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}
