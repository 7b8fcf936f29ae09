#include "base/FileFilter.h"

#include <gtest/gtest.h>

TEST(DialogFileFilter, KeepsEachCaptionOnceWithPatternsForBothCases)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("デッキファイル (*.DEC;*.SDC)|*.dec;*.sdc|デッキのみ (*.DEC)|*.dec"),
         QStringLiteral("デッキファイル (*.DEC;*.SDC) (*.[dD][eE][cC] *.[sS][dD][cC]);;デッキのみ (*.DEC) (*.[dD][eE][cC])")},
        {QStringLiteral("画像ファイル (*.bmp;*.jpg)|*.bmp;*.jpg|全てのファイル(*.*)|*.*"),
         QStringLiteral("画像ファイル (*.bmp;*.jpg) (*.[bB][mM][pP] *.[jJ][pP][gG]);;全てのファイル(*.*) (*.*)")},
        {QStringLiteral("発言ファイル (comment.ini;*.com)|comment.ini;*.com"),
         QStringLiteral("発言ファイル (comment.ini;*.com) ([cC][oO][mM][mM][eE][nN][tT].[iI][nN][iI] *.[cC][oO][mM])")},
    };
    for (const auto& [filter, dialog] : cases)
        EXPECT_EQ(DialogFileFilter(filter), dialog);
}
