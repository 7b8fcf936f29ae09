/*
 * Checks the open dialog that AskFileToOpen shows for deck files. A zero-delay timer runs once the
 * dialog's modal loop is going, reads the captions of the filter combo and the names the list view
 * shows, then rejects the dialog so the call returns an empty string. The folder holds names whose
 * extensions mix upper and lower case, plus one text file. The three expected names show that the
 * filter matches either case and leaves out the .txt file.
 */
#include "app/ui/FileDialogs.h"

#include "support/NetHarness.h"
#include "support/TestFiles.h"
#include "zones/NewGame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The names the open dialog lists under its selected filter, once it has read the folder.
QStringList ListedNames(QFileDialog* dialog)
{
    // The view is found by its object name, so the lookup depends on the dialog's own widget
    // names.
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    // The dialog's model reads the folder in the background, so the rows are read again until at
    // least three appear. Clearing first keeps a partial read from leaving duplicates.
    WaitUntil([&] {
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            names.append(view->model()->index(row, 0, root).data().toString());
        return names.size() >= 3;
    });
    // Sorting makes the result independent of the order the view lists the files in.
    names.sort();
    return names;
}

} // namespace

TEST(FileDialogs, ShowEachCaptionOnceAndMatchNamesInEitherCase)
{
    TestFolder folder;
    for (const char* name : {"a.DEC", "b.dec", "c.Sdc", "d.txt"})
        folder.Write(QString::fromLatin1(name), QStringLiteral("x"));
    QStringList captions;
    QStringList listed;
    // A zero-delay single shot fires inside the event loop that the modal dialog starts, so the
    // dialog is the active modal widget by then. An ASSERT in this lambda only returns from the
    // lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        for (int i = 0; i < types->count(); ++i)
            captions.append(types->itemText(i));
        listed = ListedNames(dialog);
        // Rejecting ends the modal loop, which is why AskFileToOpen returns an empty string below.
        dialog->reject();
    });
    EXPECT_EQ(AskFileToOpen(nullptr, folder.Path(), DeckFileFilter), QString());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("デッキファイル (*.DEC;*.SDC)"), QStringLiteral("デッキのみ (*.DEC)"),
                                     QStringLiteral("シールドのみ(*.SDC)")}));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("a.DEC"), QStringLiteral("b.dec"), QStringLiteral("c.Sdc")}));
}
