#pragma once
#include <QLabel>
#include <functional>

// One 32 × 32 picture of the toolbar strip. What a press, a drag, a double click or a drop on it
// does is given by the window that owns it.
class ToolbarIcon : public QLabel {
public:
    ToolbarIcon(const QString& name, const QPixmap& picture, const QString& toolTip, QWidget* parent);

    std::function<void(QMouseEvent*)> OnPress;
    std::function<void(QMouseEvent*)> OnMove;
    std::function<void(QMouseEvent*)> OnRelease;
    // A press and a release on the icon.
    std::function<void()> OnClick;
    std::function<void()> OnDoubleClick;
    // Accepts drops of cards when set; the argument tells whether Ctrl was held.
    std::function<void(bool ctrl)> OnCardDrop;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool pressed_ = false;
};
