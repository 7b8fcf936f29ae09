/*
 * A fixed-size dialog with one text box limited to three characters and one default button. The
 * button passes the text to the apply callback and accepts the dialog only when the callback
 * returns true.
 */
#include "CommentDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// 1965 × 1290 twips.
constexpr QSize kDesignSize(131, 86);
} // namespace

// The fixed-size hint together with setFixedSize keeps the player from resizing the dialog.
CommentDialog::CommentDialog(std::function<bool(const QString&)> apply, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , apply_(std::move(apply))
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("コメント"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(QStringLiteral("コメント"), this);
    label->setObjectName(QStringLiteral("Label1"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setMaxLength(3);
    // Since at most three characters fit, the box is sized to a three-character sample plus 20
    // pixels.
    text_->setMinimumWidth(text_->fontMetrics().horizontalAdvance(QStringLiteral("消耗中")) + 20);
    label->setBuddy(text_);
    // The default button is what Enter in the text box presses.
    auto* execute = new QPushButton(QStringLiteral("実行"), this);
    execute->setObjectName(QStringLiteral("Command1"));
    execute->setDefault(true);
    connect(execute, &QPushButton::clicked, this, &CommentDialog::Execute);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(text_, 1, 0);
    layout->addWidget(execute, 1, 1);
    layout->setColumnStretch(0, 1);
    // expandedTo takes the larger of the layout's minimum and the design size in each direction.
    setFixedSize(layout->minimumSize().expandedTo(kDesignSize));
}

void CommentDialog::Execute()
{
    // On false the dialog stays open with the text kept, so the player can try again.
    if (apply_(text_->text()))
        accept();
}
