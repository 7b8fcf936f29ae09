#pragma once
#include "TableUi.h"

// A screen that shows nothing: every call does nothing, questions are declined and the file
// dialogs give nothing back. Programs without a window build on it.
class BlankUi : public TableUi {
public:
    void ShowMessage(const QString&) override {}
    bool AskOkCancel(const QString&) override { return false; }
    bool AskYesNo(const QString&) override { return false; }
    QString ChooseFileToOpen(const QString&) override { return {}; }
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
