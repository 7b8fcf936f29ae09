#pragma once
// The recordings the replay benchmarks open, written once per benchmark program into a folder
// of its own: a long generated game, and a crafted file of many short lines.
#include "support/RecordedGame.h"

#include <QFile>
#include <QTemporaryDir>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// A game as long as a long evening's: 1.5 M recorded lines.
inline constexpr int LongGameLines = 1500000;

class LongRecordings {
public:
    LongRecordings()
    {
        QFile game(GamePath());
        game.open(QIODevice::WriteOnly);
        game.write(RecordedGameWriter(DemoGameCards).Write(LongGameLines));
        // 10 M lines of a few bytes each, every other one a log line: the most lines a file of
        // its size can hold, each one something a table keeps.
        QByteArray crafted = RecordingHeaderLine({QStringLiteral("0.9.96"), QStringLiteral("OVDEMO-1.00")});
        crafted.reserve(70 << 20);
        for (int i = 0; i < 10000000; ++i)
            crafted += (i % 2 == 0) ? QByteArrayView("1\t <a\r\n") : QByteArrayView("1\t>Z\r\n");
        QFile many(CraftedPath());
        many.open(QIODevice::WriteOnly);
        many.write(crafted);
    }
    QString GamePath() const { return folder_.filePath(QStringLiteral("long.ovr")); }
    QString CraftedPath() const { return folder_.filePath(QStringLiteral("crafted.ovr")); }
    QString OutputPath(const QString& name) const { return folder_.filePath(name); }

private:
    QTemporaryDir folder_;
};

inline const LongRecordings& TheRecordings()
{
    static const LongRecordings recordings;
    return recordings;
}

// Runs a program to its end; its peak resident size in bytes, or -1 when it could not be run or
// failed.
inline long long PeakResidentBytes(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return (long long)usage.ru_maxrss * 1024;
}
