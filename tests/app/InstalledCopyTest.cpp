// The program as a package installs it: under a prefix whose bin folder the player cannot write.
#include "support/NetHarness.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

bool Chmod(const QString& path, QFile::Permissions permissions) { return QFile::setPermissions(path, permissions); }

const QFile::Permissions kOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                 | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
const QFile::Permissions kReadOnly = kOpen & ~QFile::Permissions(QFile::WriteOwner);
const QFile::Permissions kEveryone = kOpen | QFile::WriteGroup | QFile::WriteOther;

} // namespace

TEST(InstalledCopy, MakesTheUsersOwnFolderFromTheDemoFolderAtTheFirstStart)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcess install;
    QProcessEnvironment installing = QProcessEnvironment::systemEnvironment();
    installing.insert(QStringLiteral("DESTDIR"), root.path());
    install.setProcessEnvironment(installing);
    install.start(QStringLiteral(OVW32_CMAKE), {QStringLiteral("--install"), QStringLiteral(OVW32_BUILD_DIR),
                                                QStringLiteral("--prefix"), QStringLiteral("/usr")});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    // Everyone may read and run the installed tree; no one may write to bin.
    ASSERT_TRUE(Chmod(root.path(), kOpen));
    ASSERT_TRUE(Chmod(bin, kReadOnly));
    QTemporaryDir data; // XDG_DATA_HOME, empty
    ASSERT_TRUE(Chmod(data.path(), kEveryone));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("OVW32_HOME"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    const QString executable = QDir(bin).filePath(QStringLiteral("ovw32"));
    // Root may write anywhere: the program runs as a user who may not.
    if (::geteuid() == 0)
        program.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                  QStringLiteral("--clear-groups"), executable});
    else
        program.start(executable);
    const QDir own(data.filePath(QStringLiteral("ovw32")));
    const bool started = WaitUntil([&] { return own.exists(QStringLiteral("ovtcg.ini")) && own.exists(QStringLiteral("log")); }, 20000);
    program.terminate();
    program.waitForFinished(5000);
    ASSERT_TRUE(started) << program.readAllStandardError().toStdString();

    // Every demo file is there, as installed.
    const QDir demo(QStringLiteral(OVW32_DEMO_FOLDER));
    for (const QString& name : demo.entryList(QDir::Files)) {
        QFile a(demo.filePath(name));
        QFile b(own.filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(bin).filePath(QStringLiteral("ovtcg.ini"))));
}
