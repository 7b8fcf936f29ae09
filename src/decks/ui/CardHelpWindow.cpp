/*
 * Shows the table's card help, with its title, picture and body text, beside a list of every card.
 * Clicking a list line shows that card's help, and Refresh must be called again whenever the
 * table's card help changes. Whether the list is shown is stored in the table's view settings, and
 * so is the window's width. Closing only hides the window until AllowClosing has been called.
 */
#include "CardHelpWindow.h"

#include "app/Fonts.h"
#include "base/Numbers.h"
#include "app/Table.h"
#include "decks/CardHelp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The window's design, in pixels (15 twips each); the title and the list are a little wider so
// that the CJK fonts of other systems fit.
constexpr QRect kTitle(0, 0, 318, 19);
// The picture sits just under the title; the list starts at x 320, outside the narrower width
// without the list.
constexpr QRect kPicture(0, 20, 318, 383);
constexpr QRect kList(320, 0, 190, 424);
constexpr int kButtonsTop = 408;
constexpr int kWidthWithList = 516;
constexpr int kWidthWithoutList = 325;
constexpr int kHeight = 428;

} // namespace

CardHelpWindow::CardHelpWindow(Table& table, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint)
    , table_(table)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("カードヘルプ"));
    move(221, 138);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label1"));
    title_->setFont(ProportionalGothicFont(11.25));
    title_->setGeometry(kTitle);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setGeometry(kPicture);
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture_->setFrameShape(QFrame::StyledPanel);
    picture_->setAutoFillBackground(true);
    // The body label is a child of the picture, set 2 pixels inside it with a translucent
    // background, so the text shows over the picture.
    body_ = new QLabel(picture_);
    body_->setObjectName(QStringLiteral("Label2"));
    body_->setFont(GothicFont(11.25));
    body_->setGeometry(2, 2, kPicture.width() - 4, kPicture.height() - 4);
    body_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body_->setWordWrap(true);
    body_->setAttribute(Qt::WA_TranslucentBackground);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setFont(GothicFont(9));
    list_->setGeometry(kList);
    list_->addItems(CardHelpListLines(table_.Cards));
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* line) {
        // The line's leading number is the card number; only a value that ToInt16 accepts opens
        // that card's help.
        const auto card = ToInt16(LeadingNumericValue(line->text()));
        if (card)
            ShowCardHelp(table_, *card);
    });

    onTop_ = new QCheckBox(QStringLiteral("最上位に表示する"), this);
    onTop_->setObjectName(QStringLiteral("Check1"));
    onTop_->move(0, kButtonsTop);
    connect(onTop_, &QCheckBox::toggled, this, &CardHelpWindow::KeepOnTop);
    showList_ = new QCheckBox(QStringLiteral("リスト表示"), this);
    showList_->setObjectName(QStringLiteral("Check2"));
    showList_->move(128, kButtonsTop);
    connect(showList_, &QCheckBox::toggled, this, &CardHelpWindow::ShowList);
    auto* send = new QPushButton(QStringLiteral("内容を送る"), this);
    send->setObjectName(QStringLiteral("Command1"));
    send->setGeometry(232, kButtonsTop - 3, 84, 22);
    connect(send, &QPushButton::clicked, this, [this] { SendCardHelpContent(table_); });

    // The explicit ShowList is needed because setChecked(false) on a box that is already unchecked
    // emits no toggled, which would leave the width unset.
    showList_->setChecked(table_.View.CardHelpListShown != 0);
    ShowList(showList_->isChecked());
    // Fills the window from the card help the table already holds.
    Refresh();
}

void CardHelpWindow::Refresh()
{
    const CardHelpState& help = table_.CardHelp;
    title_->setText(help.Title);
    title_->setToolTip(help.Title);
    // A null picture clears the label instead of converting an empty image.
    picture_->setPixmap(help.Picture.isNull() ? QPixmap() : QPixmap::fromImage(help.Picture));
    QString body = help.Body;
    // The body is copied because replace changes the string in place; the label needs LF line
    // ends.
    body_->setText(body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The list follows the shown card when it lists it.
    const QString number = ThreeDigits(help.ShownCard);
    for (int row = 0; row < list_->count(); ++row) {
        const QString& line = list_->item(row)->text();
        if (line.startsWith(number + u' ')) {
            list_->setCurrentRow(row);
            break;
        }
    }
}

void CardHelpWindow::ShowList(bool shown)
{
    // 516 pixels wide with the list, 325 without, which leaves the list at x 320 outside the
    // window.
    setFixedSize(shown ? kWidthWithList : kWidthWithoutList, kHeight);
    table_.View.CardHelpListShown = shown ? 1 : 0;
}

void CardHelpWindow::KeepOnTop(bool onTop)
{
    // Changing a window flag hides a visible window in Qt, so it is shown again only if it was
    // visible before.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
}

void CardHelpWindow::closeEvent(QCloseEvent* event)
{
    // After AllowClosing the close goes through.
    if (closing_) {
        event->accept();
        return;
    }
    // Otherwise the close is refused and the window only hidden, so it and its state stay for the
    // next show.
    hide();
    event->ignore();
}
