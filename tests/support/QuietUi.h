#pragma once
#include "app/TableUi.h"
#include "net/GameLog.h"

#include <QString>

// A screen that shows nothing and answers every question with its default; the open dialog
// answers with FileToOpen. For programs that drive a table without a window: benchmarks and
// fuzz targets.
class QuietUi : public TableUi {
public:
    QString FileToOpen;

    void ShowMessage(const QString&) override {}
    bool AskOkCancel(const QString&) override { return true; }
    bool AskYesNo(const QString&) override { return true; }
    QString ChooseFileToOpen(const QString&) override { return FileToOpen; }
    QString ChooseFileToSave(const QString&, const QString&) override { return {}; }
    void ShowLogLines(const QList<LogLine>&) override {}
    void AlertIfInactive() override {}
    void ShowOwnCounts(const QString&) override {}
    void HandChanged() override {}
    void PileViewChanged(PileView) override {}
    void CloseShownViewers() override {}
    void CardHelpChanged() override {}
    void FieldRepainted() override {}
    void FieldCardMenuChanged(const QSet<int>&, bool) override {}
    void Beep() override {}
    void ShowPeerCounts(const QString&) override {}
    void WatchingChanged(bool) override {}
    void ShowConnectionList(bool) override {}
    void ConnectionListChanged(const QStringList&) override {}
    QList<int> ReorderPeerDeck(const QList<int>& cards) override { return cards; }
    void WaitForDeckOrder() override {}
    void DeckOrderWaitEnded() override {}
};
