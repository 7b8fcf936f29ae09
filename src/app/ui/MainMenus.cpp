/*
 * Builds the main window's menu bar and the connection list's popup from tables of rows. A Builder
 * adds each menu and action, gives it its row's object name and records it in MainMenus, menus in
 * Menus and actions in Items, keyed by that name, so other code finds them by name. Every action
 * starts disabled. BuildMainMenus calls the section builders in the menu bar's left-to-right
 * order, because TopMenu appends.
 */
#include "MainMenus.h"


#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Builds one menu from rows; a row without a name is a separator.
struct Row {
    // A null name makes the row a separator, and its caption is then ignored.
    const char* name;
    const char* caption;
    // The key and checkable default to none and false, so most rows give only a name and a
    // caption.
    QKeySequence key = {};
    bool checkable = false;
};

class Builder {
public:
    Builder(QMainWindow& window, MainMenus& menus)
        : window_(window)
        , menus_(menus)
    {
    }

    // Appends to the menu bar, so the order of calls is the order of the menus.
    QMenu* TopMenu(const char* name, const char* caption)
    {
        QMenu* menu = window_.menuBar()->addMenu(QString::fromUtf8(caption));
        return Register(menu, name);
    }

    QMenu* SubMenu(QMenu* parent, const char* name, const char* caption)
    {
        QMenu* menu = parent->addMenu(QString::fromUtf8(caption));
        // The submenu's action is named too, so it can be found and hidden as an action. The menu
        // itself goes into Menus under the same name.
        menu->menuAction()->setObjectName(QString::fromUtf8(name));
        return Register(menu, name);
    }

    QMenu* PopupMenu(const char* name)
    {
        // A popup owned by the window. It is not in the menu bar and appears only where other code
        // pops it up.
        return Register(new QMenu(&window_), name);
    }

    QAction* Add(QMenu* menu, const Row& row)
    {
        // A separator row returns nullptr, so a caller that uses Add's result must pass a named
        // row.
        if (!row.name) {
            menu->addSeparator();
            return nullptr;
        }
        QAction* action = menu->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromUtf8(row.name));
        // An empty key sequence sets no shortcut.
        action->setShortcut(row.key);
        action->setCheckable(row.checkable);
        // Commands come alive as their windows and rules are built.
        action->setEnabled(false);
        menus_.Items.insert(action->objectName(), action);
        return action;
    }

    void AddAll(QMenu* menu, std::initializer_list<Row> rows)
    {
        for (const Row& row : rows)
            Add(menu, row);
    }

private:
    QMenu* Register(QMenu* menu, const char* name)
    {
        menu->setObjectName(QString::fromUtf8(name));
        menus_.Menus.insert(menu->objectName(), menu);
        return menu;
    }

    QMainWindow& window_;
    MainMenus& menus_;
};

// Both fields are null, which is what Add tests to add a plain separator.
const Row kSeparator{nullptr, nullptr};

void BuildFileMenu(Builder& b, const MainMenus& menus)
{
    QMenu* file = b.TopMenu("menuFILE", "ファイル(&F)");
    b.AddAll(file, {{"menuOPEN", "ニューゲーム(&N)"},
                    {"menuSIDE", "サイドボーディング(&I)"},
                    kSeparator,
                    {"menuEDIT", "デッキエディタ(&E)"},
                    {"menuSEALD", "シールド戦用デッキエディタ(&S)"},
                    kSeparator,
                    {"menuREPLAY", "リプレイを開く(&R)…"},
                    kSeparator,
                    {"menuCONNECT", "接続(&C)"},
                    {"menuCLOSE", "切断(&D)"},
                    {"menuPING", "Ｐｉｎｇ(&P)"},
                    {"menuBEEP", "ベル(&B)"}});
    // The sealed-deck editor is reached through its files only; its entry stays hidden.
    menus.Item(QStringLiteral("menuSEALD"))->setVisible(false);
    // Unlike kSeparator, this separator is a named action with an Items entry, so other code can
    // find it by name.
    b.Add(file, {"menuSEPA8", ""})->setSeparator(true);
    // The submenu is made empty here and registered under its name for filling elsewhere.
    b.SubMenu(file, "menuAPPEXEC", "連携ファイルの起動(&A)");
    // A plain separator with no name, so nothing can look it up.
    file->addSeparator();
    b.Add(file, {"menuEXIT", "終了(&X)"});
}

void BuildDeckMenu(Builder& b)
{
    QMenu* deck = b.TopMenu("menuACT", "デッキ(&D)");
    // Ctrl+S shuffles the deck here; there is no save command on it.
    b.Add(deck, {"menuSHUFFLE", "デッキをシャッフルする(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)});
    b.Add(deck, {"menuDECKVIEW", "デッキの内容を見る(&F)"});
    // A submenu holding the two ways of drawing cards to reorder: drawing yourself or letting the
    // opponent draw.
    QMenu* reorder = b.SubMenu(deck, "menuD", "デッキを数枚引いて順番を変える(&C)");
    b.AddAll(reorder, {{"menuDRAW", "自分自身で引く(&D)"}, {"menuYOUDRAW", "相手に引かせる(&Y)"}});
    b.AddAll(deck, {{"menuFAST", "デッキの一番上から一枚捨てる(&T)"},
                    {"menuDOWN", "デッキの一番下から一枚捨てる(&B)"},
                    {"menuUPSHF", "デッキの上から数枚をシャッフルする(&U)"},
                    {"menuDECKtoDUST", "デッキとゴミ箱を入れ替える(&X)"},
                    kSeparator,
                    {"menu7DROW", "デッキから７枚引く(&7)", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F7)},
                    {"menu5DROW", "デッキから５枚引く(&5)"},
                    {"menu3DROW", "デッキから３枚引く(&3)"},
                    {"menu2DROW", "デッキから２枚引く(&2)"},
                    {"menu1DROW", "デッキから１枚引く(&1)", QKeySequence(Qt::CTRL | Qt::Key_D)},
                    kSeparator,
                    {"menu1DROW2BOTTOM", "１ドローして２枚デッキ上をデッキ下に送る"},
                    {"menu1DROW2DUST", "１ドローして次の２枚デッキからゴミ箱に送る"},
                    kSeparator,
                    {"menuDec6Tmp", "デッキからテンポラリに６枚送る"},
                    {"menuDec4Tmp", "デッキからテンポラリに４枚送る"},
                    {"menuDec3Tmp", "デッキからテンポラリに３枚送る"},
                    {"menuDec2Tmp", "デッキからテンポラリに２枚送る"},
                    {"menuDec1Tmp", "デッキからテンポラリに１枚送る"}});
}

void BuildHandAndTempMenus(Builder& b)
{
    // The hand menu's commands act on the whole hand, except the random pick and the last-drawn
    // card.
    QMenu* hand = b.TopMenu("menuACT2", "手札(&H)");
    b.AddAll(hand, {{"menuHAND", "手札を見せる(&H)"},
                    {"menuHANDTOLOG", "手札をログに落とす(&L)"},
                    {"menuHANDTODECK", "手札を全てデッキに戻す(&L)"},
                    {"menuHANDTOTEMP", "手札を全てテンポラリに送る(&T)"},
                    {"menuHANDTODUST", "手札を全てゴミ箱に送る(&A)"},
                    {"menuRND", "手札から１枚ランダムに選ぶ(&R)"},
                    {"menuLASTCARD", "最後に引いたカードを見せる(&W)"}});
    // The temporary pile's menu. Its last entry loads a deck file into that pile.
    QMenu* temp = b.TopMenu("menuTEMP", "テンポラリ(&T)");
    b.AddAll(temp, {{"menuTEMP_SHUFFLE", "テンポラリをシャッフルする(&S)"},
                    {"menuTEMPVIEW", "テンポラリの内容を見る(&F)"},
                    {"menuTEMPTOHAND", "テンポラリのカードを全て手札に送る(&H)"},
                    {"menuTEMPTODUST", "テンポラリのカードを全てゴミ箱に送る(&D)"},
                    kSeparator,
                    {"menuTEMPOPEN", "テンポラリにデッキファイルを読みこむ(&O)"}});
}

void BuildFieldMenu(Builder& b)
{
    QMenu* field = b.TopMenu("menuACT3", "フィールド(&I)");
    // The field menu gathers table actions, card movements from the field, card marks and the card
    // help. Most of its shortcuts are Ctrl plus a letter, with F12 for saving the picture.
    b.AddAll(field, {{"menuCOIN", "コイントス(&C)"},
                     {"menuDICE", "ダイスロール(&D)", QKeySequence(Qt::CTRL | Qt::Key_R)},
                     {"menuX2", "気力を２倍にする(&K)", QKeySequence(Qt::CTRL | Qt::Key_K)},
                     {"menuX1", "気力２倍を解除する"},
                     {"menuREV", "カードを裏にする(&R)"},
                     {"menuALLUNTUP", "全て回復(&L)", QKeySequence(Qt::CTRL | Qt::Key_L)},
                     {"menuSUBALLUNTUP", "キャラ以外を回復(&B)", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                     {"menuALLCLEAR", "フィールドをクリアする(&A)"},
                     {"menuFLDSAVE", "フィールドを画像ファイルにして保存(&P)", QKeySequence(Qt::Key_F12)},
                     kSeparator,
                     {"menuGOST", "ゴーストを場に出す(&G)", QKeySequence(Qt::CTRL | Qt::Key_G)},
                     {"menuMONSTER", "モンスターを場に出す(&M)"},
                     {"menuTODUST", "ゴミ箱に送る(&T)", QKeySequence(Qt::CTRL | Qt::Key_T)},
                     {"menuDUSTRND", "ゴミ箱からランダムに１枚選ぶ"},
                     {"menuDECKTOP", "デッキの一番上に戻す(&T)"},
                     {"menuDECKBOTTOM", "デッキの一番下に戻す(&B)"},
                     kSeparator,
                     {"menuPOWERON", "能力使用(&F)", QKeySequence(Qt::CTRL | Qt::Key_F)},
                     {"menuPOWEROFF", "能力使用解除(&O)"},
                     {"menuCARDCOMMENT", "カードにコメントをいれる(&M)"},
                     {"menuCARDCOMMENT2", "カードに「病弱」コメントをいれる"},
                     {"menuCARDCOMMENT3", "カードに「電波」コメントをいれる"},
                     {"menuCONTROL", "コントロール権を相手に渡す(&S)"},
                     kSeparator,
                     {"menuYOUDUST", "相手のゴミ箱の内容を見る(&U)"},
                     kSeparator,
                     {"menuCARDHELP", "カードヘルプを開く(&H)", QKeySequence(Qt::CTRL | Qt::Key_H)}});
}

void BuildRemarkMenu(Builder& b)
{
    QMenu* remarks = b.TopMenu("menuCOMMENT", "発言(&C)");
    // Fixed remarks, each with a Ctrl shortcut for use during play.
    b.AddAll(remarks, {{"menuCATT", "「アタック」(&A)", QKeySequence(Qt::CTRL | Qt::Key_A)},
                       {"menuENT", "「エントリー」(&N)", QKeySequence(Qt::CTRL | Qt::Key_N)},
                       {"menuCEND", "「エンド」(&E)", QKeySequence(Qt::CTRL | Qt::Key_E)},
                       {"menuYES", "「はい」(&Y)", QKeySequence(Qt::CTRL | Qt::Key_Y)},
                       {"menuOK", "「許可します」(&P)", QKeySequence(Qt::CTRL | Qt::Key_P)},
                       {"menuINV", "「割り込みます」(&I)", QKeySequence(Qt::CTRL | Qt::Key_I)},
                       {"menuBATTLE", "「バトルセット」(&B)", QKeySequence(Qt::CTRL | Qt::Key_B)}});
    // The card names (see CardNameMenu), hidden until the field is first drawn.
    QMenu* cardNames = b.SubMenu(remarks, "menuC", "場のカードを指定する(&C)");
    // Stays hidden until CardNameMenu::FieldChanged first runs, which makes it visible.
    cardNames->menuAction()->setVisible(false);
    QMenu* user = b.SubMenu(remarks, "menuU", "ユーザーカスタム発言");
    // The user remark submenu starts hidden, while its load command beside it is always listed.
    user->menuAction()->setVisible(false);
    b.Add(remarks, {"menuU_load", "ユーザーカスタム発言の読み込み(&L)"});
}

void BuildWindowAndHelpMenus(Builder& b)
{
    QMenu* window = b.TopMenu("menuWINDOW", "ウィンドウ(&W)");
    // The empty key {} is needed to reach checkable by position. menuMINI, menuPICSIZE, menuLOG
    // and menuGrid are the entries ViewSettings.h marks against its flags.
    b.AddAll(window, {{"menuMINI", "カードを小型化する(&M)", {}, true},
                      {"menuPICSIZE", "サイズに合わせて壁紙を拡大縮小する(&S)", {}, true},
                      {"menuBAKPAPER", "壁紙の読み込み(&B)"},
                      {"menuLOG", "ログの出力(&L)", {}, true},
                      {"menuRECORD", "対戦を記録する(&R)", {}, true},
                      {"menuWEB", "ブラウザでの観戦を受け付ける(&V)…", {}, true},
                      {"menuGrid", "グリッド", {}, true},
                      {"menuBOSS", "ボスが来た(&B)", QKeySequence(Qt::Key_F5)},
                      {"menuURACARD", "裏のカードをカードヘルプで表示出来なくする"}});
    QMenu* help = b.TopMenu("menuHELPTOP", "ヘルプ(&?)");
    b.AddAll(help, {{"menuHELP", "操作マニュアル(&H)"}, {"menuABOUT", "バージョン報告(&A)"}});
}

void BuildConnectionListMenu(Builder& b)
{
    // The connection list's context menu. It is a popup, so it never shows in the menu bar.
    QMenu* connections = b.PopupMenu("menuDUMMY");
    b.AddAll(connections, {{"menuCONECTCUT", "このユーザーとの通信を終了する"},
                           {"menuRESENDFIELD", "フィールドを再送"},
                           {"menuRESENDFIELD2", "フィールドを再送（カード所有権を反転）"}});
}

} // namespace

MainMenus BuildMainMenus(QMainWindow& window)
{
    // The builders run in menu-bar order, and BuildFileMenu also gets the menus so it can hide an
    // entry right after adding it.
    MainMenus menus;
    Builder builder(window, menus);
    BuildFileMenu(builder, menus);
    BuildDeckMenu(builder);
    BuildHandAndTempMenus(builder);
    BuildFieldMenu(builder);
    BuildRemarkMenu(builder);
    BuildWindowAndHelpMenus(builder);
    BuildConnectionListMenu(builder);
    return menus;
}
