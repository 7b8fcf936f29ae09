/*
 * Gives each item of the main window's menus its command. A local helper looks an action up by its
 * object name, enables it, and connects its triggered signal to a handler, with the window as
 * context so each connection ends with the window. Most handlers call a table operation on the
 * shared Table; others open windows through TableWindows or act on MainWindow. The linked
 * applications' menu is built separately from a list, with one entry per application, and it is
 * hidden along with its separator when the list is empty.
 */
#include "MenuCommands.h"

#include "AboutBox.h"
#include "MainWindow.h"
#include "TableWindows.h"
#include "app/LinkedApps.h"
#include "app/ShellOpen.h"
#include "app/Table.h"
#include "decks/CardHelp.h"
#include "field/FieldCommands.h"
#include "field/ViewOptions.h"
#include "log/GameLog.h"
#include "net/Connections.h"
#include "net/Upkeep.h"
#include "zones/DeckCommands.h"
#include "zones/HandCommands.h"
#include "zones/NewGame.h"
#include "zones/PileOps.h"
#include "zones/ui/CountDialogs.h"

#include <QAction>
#include <QMenu>

void ConnectMenuCommands(MainWindow& window, Table& table, TableWindows& windows)
{
    const MainMenus& menus = window.Menus();
    // The handlers keep the table by reference and the windows by pointer, so the Table,
    // MainWindow and TableWindows must outlive the window that holds the connections.
    const auto command = [&](const char* name, auto handler) {
        QAction* action = menus.Item(QString::fromLatin1(name));
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, &window, handler);
    };
    // t, w and shown are short handles for the lambdas below. Because t is a reference, [&t]
    // captures the table itself.
    Table& t = table;
    MainWindow* w = &window;
    TableWindows* shown = &windows;
    command("menuEXIT", [w] { w->close(); });
    command("menuHELP", [] { ShellOpen(QStringLiteral("readme.txt")); });
    command("menuABOUT", [w] {
        AboutBox about(*w, w);
        about.exec();
    });
    command("menuOPEN", [&t] { NewGame(t); });
    command("menuTEMPOPEN", [&t] { LoadFileIntoTemp(t); });

    command("menuSHUFFLE", [&t] { ShuffleDeck(t); });
    command("menuDECKVIEW", [&t, shown] {
        AnnounceDeckView(t);
        shown->ShowViewer(PileView::Deck);
    });
    command("menuDRAW", [&t, w] { CountDialog(t, CountDialog::DrawAndReorder, w).Run(); });
    command("menuYOUDRAW", [&t, w] {
        // Without an opponent on the line the answer could never come.
        const Session& net = t.Net;
        // A client may always ask; a host may ask only once FirstPlayer is no longer -1. Any other
        // role, or a host whose FirstPlayer is still -1, gets the message and no dialog.
        if (net.Role != RoleClient && !(net.Role == RoleHost && net.FirstPlayer != -1))
            t.Ui->ShowMessage(QStringLiteral("通信対戦モードではありません"));
        else
            CountDialog(t, CountDialog::ShowToOpponent, w).Run();
    });
    command("menuFAST", [&t] { DiscardTop(t); });
    command("menuDOWN", [&t] { DiscardBottom(t); });
    command("menuUPSHF", [&t, w] { CountDialog(t, CountDialog::ShuffleTop, w).Run(); });
    command("menuDECKtoDUST", [&t] { SwapDeckAndTrash(t); });
    command("menu1DROW", [&t] { DrawOne(t); });
    // The 2, 3, 5 and 7 draw items differ only in the count passed straight to DrawCards.
    command("menu2DROW", [&t] { DrawCards(t, 2); });
    command("menu3DROW", [&t] { DrawCards(t, 3); });
    command("menu5DROW", [&t] { DrawCards(t, 5); });
    command("menu7DROW", [&t] { DrawCards(t, 7); });
    command("menu1DROW2BOTTOM", [&t] { DrawOneSendTwoToBottom(t); });
    command("menu1DROW2DUST", [&t] { DrawOneDiscardTwo(t); });
    // DeckToTemp takes its count the same way, and only 1, 2, 3, 4 and 6 have items.
    command("menuDec1Tmp", [&t] { DeckToTemp(t, 1); });
    command("menuDec2Tmp", [&t] { DeckToTemp(t, 2); });
    command("menuDec3Tmp", [&t] { DeckToTemp(t, 3); });
    command("menuDec4Tmp", [&t] { DeckToTemp(t, 4); });
    command("menuDec6Tmp", [&t] { DeckToTemp(t, 6); });

    command("menuHAND", [&t] { ShowHand(t); });
    command("menuHANDTOLOG", [&t] { HandToLog(t); });
    command("menuHANDTODECK", [&t] { HandToDeck(t); });
    command("menuHANDTOTEMP", [&t] { HandToTemp(t); });
    command("menuHANDTODUST", [&t] { HandToTrash(t); });
    command("menuRND", [&t] { PickRandomHandCard(t); });
    command("menuLASTCARD", [&t] { ShowLastDrawnCard(t); });

    command("menuTEMP_SHUFFLE", [&t] { ShuffleTemp(t); });
    command("menuTEMPVIEW", [&t, shown] {
        AnnounceTempView(t);
        shown->ShowViewer(PileView::Temp);
    });
    command("menuTEMPTOHAND", [&t] { TempToHand(t); });
    command("menuTEMPTODUST", [&t] { TempToTrash(t); });
    command("menuDUSTRND", [&t] { PickRandomTrashCard(t); });

    command("menuCOIN", [&t] { TossCoin(t); });
    command("menuDICE", [&t] { RollDice(t); });
    command("menuX2", [&t] { DoubleSpirit(t); });
    command("menuX1", [&t] { SingleSpirit(t); });
    command("menuREV", [&t] { TurnFaceDown(t); });
    // The flag is the only difference between the two recover items: true for menuALLUNTUP, false
    // for menuSUBALLUNTUP.
    command("menuALLUNTUP", [&t] { RecoverAll(t, true); });
    command("menuSUBALLUNTUP", [&t] { RecoverAll(t, false); });
    command("menuALLCLEAR", [&t] { ClearWholeField(t); });
    command("menuGOST", [&t] { PutTokenOnField(t, GhostCard); });
    command("menuMONSTER", [&t] { PutTokenOnField(t, MonsterCard); });
    command("menuTODUST", [&t] { SendSelectedToTrash(t); });
    // The flag is false for menuDECKTOP and true for menuDECKBOTTOM.
    command("menuDECKTOP", [&t] { ReturnSelectedToDeck(t, false); });
    command("menuDECKBOTTOM", [&t] { ReturnSelectedToDeck(t, true); });
    command("menuPOWERON", [&t] { UseAbility(t, true); });
    command("menuPOWEROFF", [&t] { CancelAbility(t, true); });
    command("menuCARDCOMMENT2", [&t] { CommentCard(t, QStringLiteral("病弱")); });
    command("menuCARDCOMMENT3", [&t] { CommentCard(t, QStringLiteral("電波")); });
    command("menuCONTROL", [&t] { HandOverControl(t); });
    command("menuCARDCOMMENT", [w] { w->CommentSelectedCard(); });
    command("menuFLDSAVE", [&t] { SaveFieldPicture(t); });

    command("menuMINI", [&t] { SwitchSmallCards(t); });
    command("menuPICSIZE", [&t] { SwitchScaleBackground(t); });
    command("menuBAKPAPER", [&t] { ChooseBackgroundPicture(t); });
    command("menuGrid", [&t] { SwitchGrid(t); });
    command("menuBOSS", [w] { w->EnterBossMode(); });

    command("menuCONNECT", [w] { w->OpenConnectDialog(); });
    command("menuCLOSE", [w] { w->AskCloseSession(); });
    command("menuPING", [&t] { SendPing(t); });
    command("menuBEEP", [&t] { RingBell(t); });
    command("menuYOUDUST", [&t] { AskForPeerTrash(t); });
    // The list's commands act on the entry the player selected, and on nothing without one.
    const auto listed = [w] { return w->SelectedConnection(); };
    // listed() runs when the item is chosen, so the command uses the connection selected at that
    // moment, not the one selected when it was connected.
    command("menuCONECTCUT", [&t, listed] { CutConnection(t, listed()); });
    // The two resend items differ only in the last argument, 1 or 0.
    command("menuRESENDFIELD", [&t, listed] { ResendFieldTo(t, listed(), 1); });
    command("menuRESENDFIELD2", [&t, listed] { ResendFieldTo(t, listed(), 0); });

    command("menuLOG", [&t] { SwitchLogging(t); });
    command("menuURACARD", [&t] { SwitchFaceDownReading(t); });
    command("menuCARDHELP", [shown] { shown->ShowCardHelpWindow(); });
    command("menuEDIT", [shown] { shown->ShowDeckEditor(); });
    command("menuSIDE", [shown] { shown->ShowSideBoarding(); });
    command("menuSEALD", [shown] { shown->ShowSealedEditor(); });
    command("menuREPLAY", [shown] { shown->OpenReplay(); });
    command("menuRECORD", [&t] { SwitchRecording(t); });
    command("menuWEB", [w] { w->SwitchWebView(); });
    // The switches keep their check marks in step with the settings they switch.
    QAction* logging = menus.Item(QStringLiteral("menuLOG"));
    // This connection is made after the one from command above, and Qt calls slots in the order
    // they were connected. The check mark is therefore read after the switch has changed WriteLog.
    QObject::connect(logging, &QAction::triggered, &window, [logging, &t] { logging->setChecked(t.View.WriteLog); });
    QAction* recording = menus.Item(QStringLiteral("menuRECORD"));
    // The same order holds for recording: the mark copies RecordGames after SwitchRecording has
    // run.
    QObject::connect(recording, &QAction::triggered, &window, [recording, &t] { recording->setChecked(t.Options.RecordGames); });
}

void ShowLinkedApps(const MainMenus& menus, const QList<LinkedApp>& apps, QObject& context)
{
    QMenu* menu = menus.Menu(QStringLiteral("menuAPPEXEC"));
    // Every entry is named menuAPP. The lambda holds its own copy of the LinkedApp, so the entry
    // does not depend on the list afterwards.
    for (const LinkedApp& app : apps) {
        QAction* entry = menu->addAction(app.Caption);
        entry->setObjectName(QStringLiteral("menuAPP"));
        QObject::connect(entry, &QAction::triggered, &context, [app] {
            // An entry with no file is still listed but does nothing when chosen.
            if (!app.File.isEmpty())
                ShellOpen(app.File, app.Parameters);
        });
    }
    const bool any = !apps.isEmpty();
    // With no applications, both the submenu and the separator menuSEPA8 are hidden.
    menu->menuAction()->setVisible(any);
    menus.Item(QStringLiteral("menuSEPA8"))->setVisible(any);
}
