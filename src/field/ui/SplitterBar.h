#pragma once
#include <QWidget>
#include <functional>

// Image7 and Image8: thin bars the player drags to share the window between the panes. Each
// move reports how far the pointer went since the last one (start minus current).
class SplitterBar : public QWidget {
public:
    SplitterBar(const QString& name, Qt::Orientation orientation, QWidget* parent);

    std::function<void(int delta)> OnDrag;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int Position(const QMouseEvent* event) const;
    void Follow(const QMouseEvent* event);

    Qt::Orientation orientation_;
    int start_ = 0;
    bool dragging_ = false;
    // A move that arrives while the previous one is still being laid out is dropped.
    bool busy_ = false;
};
