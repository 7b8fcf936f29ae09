// The program as a package installs it, under a prefix whose bin folder holds only the program,
// beside an unpacked copy that keeps its files with it.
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

// Installs the build under /usr of the root folder, as the package does.
bool Install(const QString& root)
{
    QProcess install;
    QProcessEnvironment installing = QProcessEnvironment::systemEnvironment();
    installing.insert(QStringLiteral("DESTDIR"), root);
    install.setProcessEnvironment(installing);
    install.start(QStringLiteral(OVW32_CMAKE), {QStringLiteral("--install"), QStringLiteral(OVW32_BUILD_DIR),
                                                QStringLiteral("--prefix"), QStringLiteral("/usr")});
    return install.waitForFinished(60000) && install.exitCode() == 0;
}

// Starts the table of that executable with an empty XDG_DATA_HOME, as a user who may not write to
// the executable's folder or as the one running the test (root in CI, who may), and waits until
// its settings and log folder are in `folder`.
bool StartsIn(const QString& executable, const QString& dataHome, bool asNobody, const QDir& folder)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("OVW32_HOME"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    if (asNobody && ::geteuid() == 0)
        program.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                  QStringLiteral("--clear-groups"), executable});
    else
        program.start(executable);
    const bool started = WaitUntil([&] { return folder.exists(QStringLiteral("ovtcg.ini")) && folder.exists(QStringLiteral("log")); }, 20000);
    program.terminate();
    program.waitForFinished(5000);
    return started;
}

} // namespace

TEST(InstalledCopy, WritesItsFilesIntoTheUsersOwnFolderWhoeverRunsIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(Install(root.path()));
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    const QString executable = QDir(bin).filePath(QStringLiteral("ovw32"));
    // Everyone may read and run the installed tree.
    ASSERT_TRUE(Chmod(root.path(), kOpen));
    const struct {
        const char* who;
        QFile::Permissions bin;
        bool asNobody;
    } cases[] = {
        {"a user who may not write to bin", kReadOnly, true},
        // Root may write to /usr/bin: the program does not.
        {"the one who may write to bin", kOpen, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        ASSERT_TRUE(Chmod(bin, c.bin));
        QTemporaryDir data; // XDG_DATA_HOME, empty
        ASSERT_TRUE(Chmod(data.path(), kEveryone));
        const QDir own(data.filePath(QStringLiteral("ovw32")));
        ASSERT_TRUE(StartsIn(executable, data.path(), c.asNobody, own));

        // Every demo file is there, as installed, and nothing beside the program.
        const QDir demo(QStringLiteral(OVW32_DEMO_FOLDER));
        for (const QString& name : demo.entryList(QDir::Files)) {
            QFile a(demo.filePath(name));
            QFile b(own.filePath(name));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
        }
        EXPECT_EQ(QDir(bin).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("ovw32")});
    }
}

TEST(InstalledCopy, AnUnpackedCopyKeepsItsFilesBesideIt)
{
    // A bin folder with no installed demo folder beside it is no installation.
    QTemporaryDir unpacked;
    ASSERT_TRUE(unpacked.isValid());
    const QDir bin(unpacked.filePath(QStringLiteral("ovw32/bin")));
    ASSERT_TRUE(bin.mkpath(QStringLiteral(".")));
    const QString executable = bin.filePath(QStringLiteral("ovw32"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(OVW32_EXECUTABLE), executable));
    QTemporaryDir data;
    ASSERT_TRUE(StartsIn(executable, data.path(), false, bin));
    EXPECT_FALSE(QDir(data.path()).exists(QStringLiteral("ovw32")));
}
