/*
 * Plays back a recording in its own window. The counts, field picture and log sit above; the play
 * and mark controls, the time line and a status line sit below. Every change of position_, whether
 * from a click, a key, a mark button or the 40 ms clock, ends in ShowState, which redraws
 * everything from replay_'s screen at that moment. While playing, each tick advances position_ by
 * the real time elapsed multiplied by the speed. Marks and checkpoints come from a
 * ReplayGroundwork polled every 100 ms; until it is done, the time line shows its progress and the
 * mark buttons stay disabled because marks_ is empty.
 */
#include "ReplayWindow.h"

#include "ReplayTimeline.h"
#include "net/ui/LogView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A frame of play: often enough for cards to move smoothly, seldom enough to stay light.
constexpr int kFrameMs = 40;

QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(64);
    return button;
}

} // namespace

ReplayFieldView::ReplayFieldView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("replayField"));
    setMinimumSize(320, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ReplayFieldView::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void ReplayFieldView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is drawn unscaled at the top left. ShowState renders it at the view's own size,
    // so it fills the view.
    painter.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    painter.drawImage(0, 0, picture_);
}

void ReplayFieldView::resizeEvent(QResizeEvent*)
{
    // A resize asks the window for a new picture at the new size.
    if (OnResized)
        OnResized();
}

ReplayWindow::ReplayWindow(const Table& program, Recording recording, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , replay_(program, std::move(recording))
    , groundwork_(std::make_unique<ReplayGroundwork>(program, replay_.Lines()))
{
    setObjectName(QStringLiteral("ReplayWindow"));
    // The window deletes itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("リプレイ - ") + title);
    BuildControls();
    clock_.setInterval(kFrameMs);
    connect(&clock_, &QTimer::timeout, this, [this] { Advance(); });
    resize(820, 760);
    // Only widgets that exist at this point get the key filter, which is why BuildControls runs
    // first.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    installEventFilter(this);
    // The window shows the first moment at once; the marks follow when the groundwork is done.
    waitGroundwork_.setInterval(100);
    connect(&waitGroundwork_, &QTimer::timeout, this, [this] { TakeGroundwork(); });
    waitGroundwork_.start();
    // What was there from the first moment on: a host's recording starts with the field.
    SeekTo(0);
}

void ReplayWindow::TakeGroundwork()
{
    // Until the groundwork is done, each poll only updates the readiness stripe.
    if (!groundwork_->Done()) {
        timeline_->SetReady(groundwork_->Progress());
        return;
    }
    // The timer stops before groundwork_ is reset, so no later poll reaches the freed object.
    waitGroundwork_.stop();
    marks_ = groundwork_->TakeMarks();
    // The checkpoints go to replay_ for jumping; the marks feed the time line, the mark buttons
    // and the status line.
    replay_.Adopt(groundwork_->TakeCheckpoints());
    groundwork_.reset();
    timeline_->SetReady(1);
    timeline_->SetMarks(marks_);
    status_->setText(StatusText());
    ShowState();
}

void ReplayWindow::BuildControls()
{
    ownCounts_ = new QLabel(this);
    ownCounts_->setObjectName(QStringLiteral("Label1"));
    peerCounts_ = new QLabel(this);
    peerCounts_->setObjectName(QStringLiteral("Label2"));
    auto* view = new QLabel(ReplayViewText(replay_.Lines()), this);
    view->setObjectName(QStringLiteral("replayView"));
    view->setAlignment(Qt::AlignCenter);
    auto* counts = new QHBoxLayout;
    counts->addWidget(ownCounts_);
    counts->addWidget(view, 1);
    counts->addWidget(peerCounts_);

    auto* split = new QSplitter(Qt::Vertical, this);
    field_ = new ReplayFieldView(split);
    field_->OnResized = [this] { ShowState(); };
    log_ = new LogView(split);
    log_->setMinimumHeight(60);
    split->addWidget(field_);
    split->addWidget(log_);
    split->setStretchFactor(0, 1);
    split->setSizes({560, 130});

    play_ = Button(this, "replayPlay", QString(), QStringLiteral("再生と一時停止（Space）"));
    connect(play_, &QToolButton::clicked, this, [this] { Playing() ? Pause() : Play(); });
    previous_ = Button(this, "replayPrevious", QStringLiteral("◀ 前の印"), QStringLiteral("前の印へ（PageUp）"));
    connect(previous_, &QToolButton::clicked, this, [this] { PreviousMark(); });
    next_ = Button(this, "replayNext", QStringLiteral("次の印 ▶"), QStringLiteral("次の印へ（PageDown）"));
    connect(next_, &QToolButton::clicked, this, [this] { NextMark(); });
    speed_ = new QComboBox(this);
    speed_->setObjectName(QStringLiteral("replaySpeed"));
    speed_->setToolTip(QStringLiteral("再生速度"));
    for (const int speed : Speeds)
        speed_->addItem(QStringLiteral("×%1").arg(speed), speed);
    // Each item of the box holds its speed number as item data.
    connect(speed_, &QComboBox::currentIndexChanged, this, [this](int index) { SetSpeed(speed_->itemData(index).toInt()); });
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("replayTime"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(play_);
    buttons->addWidget(previous_);
    buttons->addWidget(next_);
    buttons->addWidget(new QLabel(QStringLiteral("速度"), this));
    buttons->addWidget(speed_);
    buttons->addStretch();
    buttons->addWidget(time_);

    timeline_ = new ReplayTimeline(this);
    timeline_->SetLength(replay_.Lines().Length());
    // The time line shows nothing as ready until the groundwork reports progress.
    timeline_->SetReady(0);
    timeline_->OnSeek = [this](qint64 ms) { SeekTo(ms); };

    QString legend;
    for (const ReplayMarkKind kind : {ReplayMarkKind::Game, ReplayMarkKind::Dice, ReplayMarkKind::Coin, ReplayMarkKind::Remark})
        legend += QStringLiteral("<span style=\"color:%1\">■</span>%2　").arg(MarkColour(kind).name(), MarkName(kind));
    auto* marks = new QLabel(legend, this);
    marks->setObjectName(QStringLiteral("replayLegend"));
    status_ = new QLabel(StatusText(), this);
    status_->setObjectName(QStringLiteral("replayStatus"));
    status_->setWordWrap(true);
    auto* footer = new QHBoxLayout;
    footer->addWidget(marks);
    footer->addStretch();
    footer->addWidget(status_, 1, Qt::AlignRight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(counts);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    layout->addWidget(timeline_);
    layout->addLayout(footer);
}

bool ReplayWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Space and the page keys are the window's wherever its focus is: no control of it (the log,
    // the speed box, a button) takes them for itself, and no shortcut elsewhere gets them.
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    // Any other event, and any key that is not a window key, goes on as usual.
    if (!key || !IsWindowKey(*static_cast<QKeyEvent*>(event)))
        return QWidget::eventFilter(watched, event);
    // Accepting the override makes Qt send the key as a key press instead of running a shortcut.
    // Returning true keeps the key from the control, and the KeyPress that follows runs it here.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    RunWindowKey(*static_cast<QKeyEvent*>(event));
    return true;
}

bool ReplayWindow::IsWindowKey(const QKeyEvent& key)
{
    const int code = key.key();
    // The keypad modifier is ignored so that keypad keys count. Any other modifier, such as Shift
    // with Space, leaves the key to the control.
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && (code == Qt::Key_Space || code == Qt::Key_PageUp || code == Qt::Key_PageDown);
}

void ReplayWindow::RunWindowKey(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Space:
        // Held down, it would only flicker between the two.
        if (!key.isAutoRepeat())
            Playing() ? Pause() : Play();
        break;
    case Qt::Key_PageUp:
        PreviousMark();
        break;
    case Qt::Key_PageDown:
        NextMark();
        break;
    }
}

QString ReplayWindow::StatusText() const
{
    // Before Ready(), the status shows the line count without a mark count.
    QStringList notes{Ready() ? QStringLiteral("%1行・印%2個").arg(replay_.Lines().Size()).arg(marks_.size())
                              : QStringLiteral("%1行・印を探しています").arg(replay_.Lines().Size())};
    // Each note from ReplayNotes is HTML-escaped and shown in red after the counts.
    for (const QString& note : ReplayNotes(replay_.Lines(), replay_.State().Cards.CardTextVersion))
        notes << QStringLiteral("<span style=\"color:#b40000\">%1</span>").arg(note.toHtmlEscaped());
    return notes.join(QStringLiteral("　"));
}

void ReplayWindow::Play()
{
    // Pressing play at the end starts again from the beginning.
    if (position_ >= replay_.Lines().Length())
        SeekTo(0);
    // The timer is restarted so that the first tick counts only time since play began, not time
    // spent paused.
    sinceTick_.start();
    clock_.start();
    ShowState();
}

void ReplayWindow::Pause()
{
    clock_.stop();
    ShowState();
}

void ReplayWindow::SetSpeed(int speed)
{
    rate_ = speed;
    const QSignalBlocker quiet(speed_);
    // Signals are blocked so that setting the box does not call SetSpeed again. A speed not in the
    // list gives findData -1, which selects the first item.
    speed_->setCurrentIndex(std::max(0, int(speed_->findData(speed))));
}

void ReplayWindow::Advance()
{
    const qint64 elapsed = sinceTick_.restart();
    const qint64 length = replay_.Lines().Length();
    // Example: a 40 ms tick at speed 4 moves the recording on by 160 ms. The position stops at the
    // length, and the clock stops with it.
    position_ = std::min(position_ + elapsed * rate_, length);
    replay_.SeekTo(position_);
    if (position_ >= length)
        clock_.stop();
    ShowState();
}

void ReplayWindow::SeekTo(qint64 ms)
{
    position_ = std::clamp<qint64>(ms, 0, replay_.Lines().Length());
    replay_.SeekTo(position_);
    ShowState();
}

void ReplayWindow::NextMark()
{
    // Takes the first mark in list order after the position. Because the test is strictly after,
    // pressing again moves on to the next mark.
    for (const ReplayMark& mark : marks_)
        if (mark.Ms > position_) {
            SeekTo(mark.Ms);
            return;
        }
}

void ReplayWindow::PreviousMark()
{
    const QList<ReplayMark>& marks = marks_;
    // Searches from the back for the last mark in list order strictly before the position.
    for (auto mark = marks.crbegin(); mark != marks.crend(); ++mark)
        if (mark->Ms < position_) {
            SeekTo(mark->Ms);
            return;
        }
}

void ReplayWindow::ShowState()
{
    const ReplayScreen& screen = replay_.Screen();
    ownCounts_->setText(screen.OwnCounts);
    peerCounts_->setText(screen.PeerCounts);
    // The field is rendered at the view's current size on every change.
    field_->SetPicture(replay_.DrawField(field_->size()));
    SyncLog();
    timeline_->SetPosition(position_);
    time_->setText(ReplayClock(position_) + QStringLiteral(" / ") + ReplayClock(replay_.Lines().Length()));
    play_->setText(Playing() ? QStringLiteral("❚❚ 一時停止") : QStringLiteral("▶ 再生"));
    const auto& marks = marks_;
    // Each button is enabled only while some mark lies on its side of the position.
    previous_->setEnabled(std::any_of(marks.cbegin(), marks.cend(), [this](const ReplayMark& m) { return m.Ms < position_; }));
    next_->setEnabled(std::any_of(marks.cbegin(), marks.cend(), [this](const ReplayMark& m) { return m.Ms > position_; }));
}

// The log view follows the replay's log: lines added going forward; after a jump it shows the
// last lines up to the moment, as many as are read at a glance, so a jump stays quick however
// long the log has grown (the whole log is in the log file, or from --log).
void ReplayWindow::SyncLog()
{
    constexpr qsizetype kShownAfterJump = ReplayScreen::KeptLogLines;
    const ReplayScreen& screen = replay_.Screen();
    const qint64 lines = screen.LogCount;
    // Going back (fewer lines than shown), or ahead by more than kShownAfterJump lines, clears the
    // view and restarts from the last kShownAfterJump lines. Example: with 10 lines shown, a jump
    // back to 8 lines clears the view; all 8 lines then show if the kept count is at least 8.
    if (lines < logShown_ || lines - logShown_ > kShownAfterJump) {
        log_->clear();
        logShown_ = std::max<qint64>(0, lines - kShownAfterJump);
    }
    // Here lines - logShown_ never exceeds kShownAfterJump, which is the screen's KeptLogLines, so
    // the lines taken from the end of screen.Log are all new ones.
    if (lines > logShown_) {
        // The screen keeps the log's last lines: the new ones are at its end.
        log_->AppendLines(screen.Log.last(lines - logShown_));
        logShown_ = lines;
    }
}
