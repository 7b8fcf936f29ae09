/*
 * Runs the built program as a separate process, offscreen, with OVW32_HOME naming a fresh folder
 * that holds a one-card card file. It polls every 50 ms, for up to 20 s, until ovw32.ini appears.
 * After a further 200 ms pause it checks that the process still runs, then kills it and compares
 * the files it wrote.
 */
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

// The real program, started offscreen on a fresh program folder, writes its settings files.
TEST(Program, FirstStartWritesTheSettingsFiles)
{
    TestFolder folder;
    folder.Write(QStringLiteral("card.txt"), QStringLiteral("版\r\n0C\r\n主人公\r\n1\r\n２\r\n人間\r\n１１１１１\r\n文\r\n1\r\n"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OVW32_HOME"), folder.Path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    // The working directory is the temp folder, so the settings must go to the folder OVW32_HOME
    // names.
    program.setWorkingDirectory(QDir::tempPath());
    program.start(QStringLiteral(OVW32_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QElapsedTimer clock;
    clock.start();
    while (!folder.Exists(QStringLiteral("ovw32.ini")) && clock.elapsed() < 20000)
        QThread::msleep(50);
    QThread::msleep(200);
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished(5000);

    // ovtcg.ini must hold the default view settings as twelve CRLF lines. Only the first 19 bytes
    // of ovw32.ini are compared, which is exactly its first line.
    EXPECT_EQ(folder.Read(QStringLiteral("ovtcg.ini")),
              QByteArray("\"\"\r\n11280\r\n7965\r\n225\r\n57\r\nFalse\r\nFalse\r\n1695\r\n630\r\nTrue\r\nFalse\r\n1\r\n"));
    EXPECT_EQ(folder.Read(QStringLiteral("ovw32.ini")).left(19), QByteArray("C,&h0,&H00FF00&,0\r\n"));
    EXPECT_TRUE(QDir(folder.FilePath(QStringLiteral("log"))).exists());
}
