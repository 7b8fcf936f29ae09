/*
 * Connects the table's remark menus so that choosing an entry announces its text through
 * AnnounceRemark. This covers the fixed remarks, a card-name menu, and the user's remarks; the
 * user's menu is rebuilt from table_.UserRemarks whenever a remark file is loaded. The constructor
 * also fills the key callbacks, which pop these menus up at the pointer or announce a user remark
 * by its index. Every handler captures this, so the object must live as long as the owner keeps
 * the connections.
 */
#include "RemarkMenus.h"

#include "CardNameMenu.h"
#include "MainMenus.h"
#include "app/Table.h"
#include "net/Chat.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>

RemarkMenus::RemarkMenus(Table& table, const MainMenus& menus, QWidget& owner)
    : table_(table)
    , menus_(menus)
    , owner_(owner)
{
    for (const FixedRemark& remark : FixedRemarks()) {
        QAction* item = menus_.Item(QString::fromLatin1(remark.item));
        item->setEnabled(true);
        const QString words = QString::fromUtf8(remark.words);
        QObject::connect(item, &QAction::triggered, &owner_, [this, words] { AnnounceRemark(table_, words); });
    }
    cardNames_ = new CardNameMenu(menus_.Menu(QStringLiteral("menuC")), table_.Cards,
                                  [this](const QString& name) { AnnounceRemark(table_, name); });
    QAction* load = menus_.Item(QStringLiteral("menuU_load"));
    load->setEnabled(true);
    QObject::connect(load, &QAction::triggered, &owner_, [this] { LoadRemarkFile(); });
    ShowUserRemarks();
    MakeKeys();
}

void RemarkMenus::MakeKeys()
{
    keys_.OnShowUserRemarks = [this] {
        // An empty user list never pops up, and ShowUserRemarks hides its menu as well.
        if (!table_.UserRemarks.isEmpty())
            menus_.Menu(QStringLiteral("menuU"))->popup(QCursor::pos());
    };
    keys_.OnShowCardNames = [this] {
        QMenu* cardNames = menus_.Menu(QStringLiteral("menuC"));
        // The card-name menu pops up only while its menu action is enabled.
        if (cardNames->menuAction()->isEnabled())
            cardNames->popup(QCursor::pos());
    };
    keys_.OnShowLinkedApps = [this] {
        if (!table_.LinkedApps.isEmpty())
            menus_.Menu(QStringLiteral("menuAPPEXEC"))->popup(QCursor::pos());
    };
    keys_.OnUserRemark = [this](int index) {
        // An index past the end of the list does nothing.
        if (index < table_.UserRemarks.size())
            AnnounceRemark(table_, table_.UserRemarks[index]);
    };
}

void RemarkMenus::FieldChanged(const QSet<int>& cardsOnField, bool anyCard) { cardNames_->FieldChanged(cardsOnField, anyCard); }

void RemarkMenus::ShowUserRemarks()
{
    QMenu* user = menus_.Menu(QStringLiteral("menuU"));
    // The menu is cleared first so that a newly loaded file replaces the old entries instead of
    // adding to them.
    user->clear();
    for (const QString& remark : std::as_const(table_.UserRemarks)) {
        QAction* entry = user->addAction(remark);
        entry->setObjectName(QStringLiteral("menuUSER"));
        QObject::connect(entry, &QAction::triggered, &owner_, [this, remark] { AnnounceRemark(table_, remark); });
    }
    user->menuAction()->setVisible(!table_.UserRemarks.isEmpty());
}

void RemarkMenus::LoadRemarkFile()
{
    const QString path = table_.Ui->ChooseFileToOpen(RemarkFileFilter);
    // An empty path means the choice was cancelled, and nothing changes.
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        table_.Ui->ShowMessage(QStringLiteral("ファイルが見つかりません"));
        return;
    }
    // The loaded remarks replace the whole list.
    table_.UserRemarks = LoadUserRemarks(path);
    ShowUserRemarks();
}
