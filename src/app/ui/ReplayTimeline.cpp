/*
 * Draws a replay's time line and turns pointer positions into moments. The groove spans the width
 * minus kSide at each end, and MsAt and XOf map linearly between its pixels and the range 0 to
 * length_. Painting layers the groove, the played part, a readiness stripe while ready_ is below
 * 1, the marks, and finally the handle. Clicks and drags report a moment through OnSeek, and
 * hovering sets a tool tip. SetPosition clamps to the current length, so the length must be set
 * first.
 */
#include "ReplayTimeline.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kSide = 8; // room for the handle at both ends

} // namespace

QString ReplayClock(qint64 ms)
{
    // Negative times count as 0. Example: 3 725 000 ms is 3725 s, which is over an hour, so it
    // reads 1:02:05; 125 000 ms reads 2:05.
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    const QString secondsPart = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(secondsPart);
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')).arg(secondsPart);
}

QColor MarkColour(ReplayMarkKind kind)
{
    switch (kind) {
    case ReplayMarkKind::Game:
        return QColor(0xB4, 0x00, 0x00);
    case ReplayMarkKind::Dice:
        return QColor(0x00, 0x5A, 0xC8);
    case ReplayMarkKind::Coin:
        return QColor(0xD2, 0x8C, 0x00);
    case ReplayMarkKind::Remark:
        return QColor(0x00, 0x8C, 0x3C);
    }
    // Reached only for a value outside the four kinds.
    return Qt::black;
}

QString MarkName(ReplayMarkKind kind)
{
    switch (kind) {
    case ReplayMarkKind::Game:
        return QStringLiteral("新しいゲーム");
    case ReplayMarkKind::Dice:
        return QStringLiteral("ダイス");
    case ReplayMarkKind::Coin:
        return QStringLiteral("コイン");
    case ReplayMarkKind::Remark:
        return QStringLiteral("発言");
    }
    return {};
}

ReplayTimeline::ReplayTimeline(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("replayTimeline"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void ReplayTimeline::SetLength(qint64 ms)
{
    length_ = std::max<qint64>(ms, 0);
    update();
}

void ReplayTimeline::SetMarks(const QList<ReplayMark>& marks)
{
    marks_ = marks;
    update();
}

void ReplayTimeline::SetPosition(qint64 ms)
{
    position_ = std::clamp<qint64>(ms, 0, length_);
    update();
}

void ReplayTimeline::SetReady(double part)
{
    ready_ = std::clamp(part, 0.0, 1.0);
    update();
}

// A 6-pixel bar centred vertically. Its width is kept at 1 or more, so MsAt never divides by zero.
QRect ReplayTimeline::Groove() const { return QRect(kSide, height() / 2 - 3, std::max(width() - 2 * kSide, 1), 6); }

qint64 ReplayTimeline::MsAt(int x) const
{
    const QRect groove = Groove();
    // Example: a 512-pixel widget has a groove starting at 8 that is 496 wide. At x = 256 the
    // share is (256 - 8) / 496 = 0.5, so with length_ at 60 000 the moment is 30 000. Points
    // outside the groove clamp to 0 or length_.
    const double share = std::clamp(double(x - groove.left()) / groove.width(), 0.0, 1.0);
    return qint64(share * double(length_) + 0.5);
}

int ReplayTimeline::XOf(qint64 ms) const
{
    const QRect groove = Groove();
    // With length_ at 0, every moment sits at the groove's left edge.
    return groove.left() + (length_ > 0 ? int(double(ms) / double(length_) * groove.width() + 0.5) : 0);
}

void ReplayTimeline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect groove = Groove();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Mid));
    painter.drawRoundedRect(groove, 3, 3);
    QRect played = groove;
    played.setRight(XOf(position_));
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawRoundedRect(played, 3, 3);
    if (ready_ < 1) {
        // A stripe under the line grows as the recording is made ready.
        QRect ready = groove;
        // A 3-pixel stripe along the groove's bottom, as wide as the ready share of the groove.
        ready.setTop(groove.bottom() - 2);
        ready.setWidth(int(groove.width() * ready_));
        painter.setBrush(palette().color(QPalette::Dark));
        painter.drawRect(ready);
    }
    // Marks of the same place fall on one another (drawn once); a new game stands out over the rest.
    for (const bool games : {false, true}) {
        int lastX = -1;
        ReplayMarkKind lastKind = ReplayMarkKind::Game;
        for (const ReplayMark& mark : marks_) {
            if ((mark.Kind == ReplayMarkKind::Game) != games)
                continue;
            const int x = XOf(mark.Ms);
            // Within one pass, a mark is skipped only when the mark drawn just before it has the
            // same kind and the same pixel.
            if (x == lastX && mark.Kind == lastKind)
                continue;
            lastX = x;
            lastKind = mark.Kind;
            // Game marks span nearly the whole height and are thicker; the other kinds cover the
            // middle half.
            const int inset = games ? 1 : height() / 4;
            painter.setPen(QPen(MarkColour(mark.Kind), games ? 3 : 1.5));
            painter.drawLine(x, inset, x, height() - 1 - inset);
        }
    }
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawEllipse(QPoint(XOf(position_), height() / 2), 6, 6);
}

void ReplayTimeline::mousePressEvent(QMouseEvent* event)
{
    // Nothing happens when no OnSeek is set.
    if (event->button() == Qt::LeftButton && OnSeek)
        OnSeek(MsAt(qRound(event->position().x())));
}

void ReplayTimeline::mouseMoveEvent(QMouseEvent* event)
{
    const int x = qRound(event->position().x());
    if (event->buttons() & Qt::LeftButton) {
        if (OnSeek)
            OnSeek(MsAt(x));
        return;
    }
    // Under the pointer, the marks at hand say what they are.
    QStringList near;
    // Marks within 2 pixels of the pointer are listed, five at most. With none nearby, the tip
    // shows the time under the pointer instead.
    for (const ReplayMark& mark : marks_)
        if (std::abs(XOf(mark.Ms) - x) <= 2 && near.size() < 5)
            near.append(MarkName(mark.Kind) + QStringLiteral("　") + ReplayClock(mark.Ms));
    setToolTip(near.isEmpty() ? ReplayClock(MsAt(x)) : near.join(u'\n'));
}
