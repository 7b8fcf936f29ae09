/*
 * Turns a Windows-style filter of caption|patterns pairs into a Qt dialog filter. Each caption is
 * kept, its patterns follow in parentheses separated by spaces, and the pairs are joined by ";;".
 */
#include "base/FileFilter.h"

#include <gtest/gtest.h>

TEST(DialogFileFilter, KeepsEachCaptionOnceWithEachPatternOnce)
{
    // Patterns are lower-cased, as *.BMP becomes *.bmp, while the caption keeps its case and its
    // semicolons.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("デッキファイル (*.DEC;*.SDC)|*.dec;*.sdc|デッキのみ (*.DEC)|*.dec"),
         QStringLiteral("デッキファイル (*.DEC;*.SDC) (*.dec *.sdc);;デッキのみ (*.DEC) (*.dec)")},
        {QStringLiteral("画像ファイル (*.bmp;*.jpg)|*.bmp;*.jpg|全てのファイル(*.*)|*.*"),
         QStringLiteral("画像ファイル (*.bmp;*.jpg) (*.bmp *.jpg);;全てのファイル(*.*) (*.*)")},
        {QStringLiteral("発言ファイル (comment.ini;*.com)|comment.ini;*.com"),
         QStringLiteral("発言ファイル (comment.ini;*.com) (comment.ini *.com)")},
        {QStringLiteral("ビットマップファイル (*.BMP)|*.BMP"), QStringLiteral("ビットマップファイル (*.BMP) (*.bmp)")},
    };
    for (const auto& [filter, dialog] : cases)
        EXPECT_EQ(DialogFileFilter(filter), dialog);
}
