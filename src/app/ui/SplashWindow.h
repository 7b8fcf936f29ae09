#pragma once
#include <QWidget>

// frmSplash: shown while the program starts; a key or a click closes it early.
class SplashWindow : public QWidget {
public:
    explicit SplashWindow(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
