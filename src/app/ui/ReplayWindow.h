#pragma once
#include "app/Replay.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class LogView;
class QKeyEvent;
class QComboBox;
class QLabel;
class QToolButton;
class ReplayTimeline;

// The field of a replay: the picture drawn for the window's size.
class ReplayFieldView : public QWidget {
public:
    explicit ReplayFieldView(QWidget* parent);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    std::function<void()> OnResized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture_;
};

// A recorded game as its spectators saw it: the field, the log and both players' counts, played
// at a chosen speed or shown at once at any moment of the time line.
class ReplayWindow : public QWidget {
public:
    ReplayWindow(const Table& program, Recording recording, const QString& title, QWidget* parent);

    static constexpr int Speeds[] = {1, 2, 4, 8, 16};

    void Play();
    void Pause();
    bool Playing() const { return clock_.isActive(); }
    void SetSpeed(int speed);
    void SeekTo(qint64 ms);
    void NextMark();
    void PreviousMark();
    qint64 Position() const { return position_; }
    const Replay& Shown() const { return replay_; }
    const QList<ReplayMark>& Marks() const { return marks_; }
    // The marks are found and every moment made quick to reach on a thread of the window's own.
    bool Ready() const { return !groundwork_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool IsWindowKey(const QKeyEvent& key);
    void RunWindowKey(const QKeyEvent& key);
    void BuildControls();
    void Advance();
    void ShowState();
    void SyncLog();
    QString StatusText() const;
    void TakeGroundwork();

    Replay replay_;
    std::unique_ptr<ReplayGroundwork> groundwork_;
    QList<ReplayMark> marks_;
    QTimer waitGroundwork_;
    qint64 position_ = 0;
    int rate_ = 1;
    qint64 logShown_ = 0;
    QTimer clock_;
    QElapsedTimer sinceTick_;

    QLabel* ownCounts_ = nullptr;
    QLabel* peerCounts_ = nullptr;
    ReplayFieldView* field_ = nullptr;
    LogView* log_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QComboBox* speed_ = nullptr;
    QLabel* time_ = nullptr;
    ReplayTimeline* timeline_ = nullptr;
    QLabel* status_ = nullptr;
};
