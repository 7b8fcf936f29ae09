#pragma once
#include "app/Replay.h"

#include <QWidget>
#include <functional>

// The time line of a replay: what has been played, the jump marks in the colour of their kind,
// and the handle. A click or a drag asks for that moment.
class ReplayTimeline : public QWidget {
public:
    explicit ReplayTimeline(QWidget* parent);

    void SetLength(qint64 ms);
    void SetMarks(const QList<ReplayMark>& marks);
    void SetPosition(qint64 ms);
    // How much of the recording is ready for jumping anywhere, from 0 to 1; shown along the line.
    void SetReady(double part);
    qint64 Position() const { return position_; }

    std::function<void(qint64 ms)> OnSeek;

    QSize sizeHint() const override { return {480, 30}; }
    QSize minimumSizeHint() const override { return {120, 30}; }

    // The moment under a point of the line, and the point of a moment.
    qint64 MsAt(int x) const;
    int XOf(qint64 ms) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect Groove() const;

    qint64 length_ = 0;
    qint64 position_ = 0;
    double ready_ = 1;
    QList<ReplayMark> marks_;
};

QColor MarkColour(ReplayMarkKind kind);
QString MarkName(ReplayMarkKind kind);

// "m:ss", or "h:mm:ss" from an hour on.
QString ReplayClock(qint64 ms);
