#pragma once
#include "base/CodePage932.h"
#include "log/GameRecording.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The demo folder's cards that have pictures, and a few without: what the generated games put down.
inline const QList<int> DemoGameCards{0, 1, 12, 58, 61, 116, 174, 181, 232, 239, 300, 316, 400, 433, 600,
                                      636, 800, 820, 900, 912, 2, 3, 4, 5};

// A long game as a spectator receives it, for the viewer's tests and the seek benchmark: two
// players (太郎's lines with the prefix "2", 花子's without) put cards down with the lines our
// table sends, move, exhaust, recover and damage them, take them off, talk, roll dice and toss
// coins, and start a new game now and then. The same numbers give the same game.
class RecordedGameWriter {
public:
    explicit RecordedGameWriter(QList<int> cards)
        : cards_(std::move(cards))
    {
    }

    QByteArray Write(int lineCount)
    {
        file_ = RecordingHeaderLine({QStringLiteral("0.9.96"), QStringLiteral("OVDEMO-1.00"), RecordingView::Unknown, QString()});
        Line(QStringLiteral(">FDCLR"));
        Line(QStringLiteral(">DATA, 0,0,0,640,480"));
        while (lines_ < lineCount) {
            ms_ += 200 + Next(1800);
            Act(Next(2));
        }
        return file_;
    }

private:
    struct Side {
        QList<int> fieldNumbers;
        int nextFieldNo = 0;
    };

    // A small generator of our own, so the game does not change with the library.
    int Next(int below)
    {
        seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((seed_ >> 33) % quint64(below));
    }

    void Line(const QString& text)
    {
        file_ += RecordedLineBytes(ms_, EncodeCp932(text));
        ++lines_;
    }

    void Act(int who)
    {
        Side& side = sides_[who];
        const QString prefix = who == 0 ? QStringLiteral("2") : QString();
        const QString name = who == 0 ? QStringLiteral("太郎") : QStringLiteral("花子");
        const auto log = [&](const QString& text) { Line(prefix + QStringLiteral(" <") + name + u':' + text); };
        const auto own = [&](int fieldNo, const QString& attribute) {
            Line(prefix + QStringLiteral(">FLD,1024(%1/-1),").arg(fieldNo) + attribute);
        };
        const int roll = Next(100);
        if (Next(400) == 0 && !side.fieldNumbers.isEmpty()) {
            for (const int fieldNo : side.fieldNumbers)
                Line(prefix + QStringLiteral(">FLD,i(%1),VIEW,0").arg(fieldNo));
            side.fieldNumbers.clear();
            log(QStringLiteral("デッキファイルを読み込みました"));
        } else if (roll < 30 && side.fieldNumbers.size() < 40) {
            const int fieldNo = side.nextFieldNo++ % 1000;
            side.fieldNumbers.append(fieldNo);
            const QString head = prefix + QStringLiteral(">FLD,1024(%1),").arg(fieldNo);
            Line(prefix + QStringLiteral(">LASTF"));
            for (const QString& attribute :
                 {QStringLiteral("VIEW,-1"), QStringLiteral("NO,%1").arg(cards_[Next(int(cards_.size()))]),
                  QStringLiteral("X2,0"), QStringLiteral("X,%1").arg(Next(580)), QStringLiteral("Y,%1").arg(who == 0 ? 240 + Next(180) : Next(180)),
                  QStringLiteral("TEX2,"), QStringLiteral("TEXT,"), QStringLiteral("DMG,0")})
                Line(head + attribute);
            log(QStringLiteral("カードを場に出しました"));
        } else if (roll < 55 && !side.fieldNumbers.isEmpty()) {
            const int fieldNo = side.fieldNumbers[Next(int(side.fieldNumbers.size()))];
            own(fieldNo, QStringLiteral("X,%1").arg(Next(580)));
            own(fieldNo, QStringLiteral("Y,%1").arg(who == 0 ? 240 + Next(180) : Next(180)));
        } else if (roll < 70 && !side.fieldNumbers.isEmpty()) {
            const int fieldNo = side.fieldNumbers[Next(int(side.fieldNumbers.size()))];
            own(fieldNo, Next(2) ? QStringLiteral("TEXT,消耗") : QStringLiteral("TEXT,"));
            log(QStringLiteral("カードを消耗させました"));
        } else if (roll < 78 && !side.fieldNumbers.isEmpty()) {
            own(side.fieldNumbers[Next(int(side.fieldNumbers.size()))], QStringLiteral("DMG,%1").arg(Next(4)));
        } else if (roll < 83 && !side.fieldNumbers.isEmpty()) {
            const qsizetype at = Next(int(side.fieldNumbers.size()));
            own(side.fieldNumbers.takeAt(at), QStringLiteral("VIEW,0"));
            log(QStringLiteral("カードをゴミ箱に送りました"));
        } else if (roll < 88) {
            log(QStringLiteral("ダイスロール・・・ %1です").arg(1 + Next(6)));
        } else if (roll < 91) {
            log(Next(2) ? QStringLiteral("コイントス・・・表です") : QStringLiteral("コイントス・・・裏です"));
        } else {
            log(QStringLiteral("発言「%1」").arg(Next(2) ? QStringLiteral("アタック") : QStringLiteral("はい")));
        }
        Line(prefix + QStringLiteral(">DATA, %1,%2,0,640,480,0").arg(Next(8)).arg(Next(40)));
    }

    QList<int> cards_;
    QByteArray file_;
    int lines_ = 0;
    qint64 ms_ = 0;
    quint64 seed_ = 20261213;
    Side sides_[2];
};
