/*
 * Makes and keeps the side windows of the table, each parented to the owner widget so that Qt
 * deletes them with it. Pile viewers and the card help are plain pointers made on first request
 * and never dropped. The editors and side-boarding sit behind QPointer, which becomes null once
 * the window is destroyed, so the next Show call makes a fresh one. Replay windows are made per
 * file and not tracked at all, and Disguise, EndDisguise and CloseAll touch only windows that
 * already exist.
 */
#include "TableWindows.h"

#include "FileDialogs.h"
#include "ReplayWindow.h"
#include "app/Table.h"
#include "decks/ui/CardHelpWindow.h"
#include "decks/ui/DeckEditorWindow.h"
#include "decks/ui/SealedEditorWindow.h"
#include "decks/ui/SideBoardingWindow.h"
#include "zones/ui/PileViewer.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A window of its own, shown in front.
void Present(QWidget* window)
{
    // Show, raise and activate: the window comes to the front and takes the keyboard focus.
    window->show();
    window->raise();
    window->activateWindow();
}

const QString kDeckViewerCaption = QStringLiteral("デッキ");
const QString kDisguisedDeckViewerCaption = QStringLiteral("C:\\dec");

} // namespace

TableWindows::TableWindows(Table& table, QWidget& owner)
    : table_(table)
    , owner_(owner)
{
}

PileViewer* TableWindows::Viewer(PileView view)
{
    // A reference to the slot for this PileView value, so the viewer made here is stored where the
    // next call looks for it.
    PileViewer*& viewer = viewers_[int(view)];
    if (!viewer)
        viewer = new PileViewer(table_, view, &owner_);
    return viewer;
}

void TableWindows::ShowViewer(PileView view)
{
    PileViewer* viewer = Viewer(view);
    // Unlike Present there is no activateWindow, so the viewer comes to the front without taking
    // the focus.
    viewer->show();
    viewer->raise();
}

void TableWindows::CloseShownViewers()
{
    for (PileViewer* viewer : viewers_)
        if (viewer && viewer->isVisible())
            viewer->close();
}

CardHelpWindow* TableWindows::CardHelp()
{
    if (!cardHelp_)
        cardHelp_ = new CardHelpWindow(table_, &owner_);
    return cardHelp_;
}

void TableWindows::ShowCardHelpWindow()
{
    CardHelpWindow* help = CardHelp();
    help->show();
    help->raise();
}

void TableWindows::ShowDeckEditor()
{
    if (!deckEditor_) {
        deckEditor_ = new DeckEditorWindow(table_, &owner_);
        // The editor's request for card help goes through this object, so the one shared help
        // window is reused.
        deckEditor_->OnShowCardHelpWindow = [this] { ShowCardHelpWindow(); };
    }
    Present(deckEditor_);
}

void TableWindows::ShowSealedEditor()
{
    if (!sealedEditor_) {
        sealedEditor_ = new SealedEditorWindow(table_, &owner_);
        sealedEditor_->OnShowCardHelpWindow = [this] { ShowCardHelpWindow(); };
    }
    Present(sealedEditor_);
}

void TableWindows::ShowSideBoarding()
{
    if (!sideBoarding_)
        sideBoarding_ = new SideBoardingWindow(table_, &owner_);
    Present(sideBoarding_);
}

void TableWindows::CloseSideBoarding()
{
    if (sideBoarding_)
        sideBoarding_->close();
}

void TableWindows::OpenReplay()
{
    // The replay subfolder is offered when it exists, otherwise the program folder itself.
    const QDir replays(table_.ProgramFolder + QStringLiteral("/replay"));
    const QString path = AskFileToOpen(&owner_, replays.exists() ? replays.path() : table_.ProgramFolder,
                                       QStringLiteral("リプレイファイル (*.ovr)|*.ovr"));
    // An empty path ends here with nothing opened.
    if (path.isEmpty())
        return;
    QString problem;
    auto recording = ReadRecordingFile(path, problem);
    if (!recording) {
        table_.Ui->ShowMessage(problem);
        return;
    }
    // Not kept here: the owner holds it as its Qt parent, and its caption is the file name without
    // its folder.
    Present(new ReplayWindow(table_, std::move(*recording), QFileInfo(path).fileName(), &owner_));
}

void TableWindows::Disguise()
{
    if (PileViewer* trash = viewers_[int(PileView::Trash)])
        trash->hide();
    if (PileViewer* deck = viewers_[int(PileView::Deck)]) {
        // Renamed even when hidden, so it carries the other caption if it is opened during the
        // disguise.
        deck->setWindowTitle(kDisguisedDeckViewerCaption);
        if (deck->isVisible())
            deck->showMinimized();
    }
    if (cardHelp_)
        cardHelp_->hide();
    // Side-boarding is left open.
    for (QWidget* editor : {static_cast<QWidget*>(deckEditor_.data()), static_cast<QWidget*>(sealedEditor_.data())})
        if (editor)
            editor->close();
}

void TableWindows::EndDisguise()
{
    if (PileViewer* deck = viewers_[int(PileView::Deck)]) {
        deck->setWindowTitle(kDeckViewerCaption);
        // Only a shown viewer that is minimised is restored; the trash viewer, the card help and
        // the editors are not brought back.
        if (deck->isVisible() && deck->isMinimized())
            deck->showNormal();
    }
}

void TableWindows::CloseAll()
{
    for (QWidget* window : {static_cast<QWidget*>(deckEditor_.data()), static_cast<QWidget*>(sideBoarding_.data()),
                            static_cast<QWidget*>(sealedEditor_.data())})
        if (window)
            window->close();
    for (PileViewer* viewer : viewers_)
        if (viewer)
            viewer->CloseForGood();
    if (cardHelp_) {
        // Comes before close, which is asked only once closing is allowed at the end of the
        // program.
        cardHelp_->AllowClosing();
        cardHelp_->close();
    }
}
