/*
 * Builds the shared window for card-order dialogs: a list on the left, with up, down and close
 * buttons beside it. Up and down call the subclass's MoveSelected with -1 and 1, and close accepts
 * the dialog.
 */
#include "ReorderListDialog.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

ReorderListDialog::ReorderListDialog(const QString& name, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    const auto button = [this](const char* buttonName, const QString& text) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(buttonName));
        return made;
    };
    QPushButton* up = button("Command2", QStringLiteral("上に移動"));
    QPushButton* down = button("Command3", QStringLiteral("下に移動"));
    QPushButton* close = button("Command1", QStringLiteral("閉じる"));
    connect(up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0, 4, 1);
    layout->addWidget(up, 0, 1);
    layout->addWidget(down, 1, 1);
    layout->addWidget(close, 3, 1);
    // The empty row 2 takes all the spare height, which pushes the close button to the bottom,
    // away from the two move buttons.
    layout->setRowStretch(2, 1);
    resize(380, 280);
}
