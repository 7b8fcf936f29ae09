/*
 * After InstallQtJapaneseTexts on the running application, Qt's standard dialogs show Japanese
 * button texts. The Cancel button of an OK/Cancel box and the Yes button of a Yes/No box are
 * checked. The push buttons of the non-native open dialog must include the Japanese cancel text
 * and not the English "Cancel".
 */
#include "app/ui/QtTranslations.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(QtTranslations, TheStandardDialogsSpeakJapanese)
{
    InstallQtJapaneseTexts(*QCoreApplication::instance());
    QMessageBox question(QMessageBox::Question, QStringLiteral("オルヴェインＷ３２"), QStringLiteral("回線を切断しますか？"),
                         QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(question.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QMessageBox yesNo(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(yesNo.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));

    QFileDialog open(nullptr);
    // Without the native dialog, the buttons are Qt widgets that findChildren can reach.
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList buttons;
    for (QPushButton* button : open.findChildren<QPushButton*>())
        buttons.append(button->text());
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(u',').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel"))) << buttons.join(u',').toStdString();
}
