#pragma once
#include <QImage>
#include <QWidget>

// The play field (Picture1): shows the field picture it is given.
class FieldView : public QWidget {
public:
    explicit FieldView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
