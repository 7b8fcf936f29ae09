/*
 * Menu actions on the table's view: three switches flip a flag in table.View, and two picture
 * actions go through the table's file dialogs. Each switch repaints the field, saves the view
 * settings, or does both. The picture actions return at once when the dialog gives back an empty
 * path.
 */
#include "ViewOptions.h"

#include "FieldRenderer.h"
#include "WindowLayout.h"
#include "app/CardPictures.h"
#include "app/StartUp.h"
#include "app/Table.h"

#include "base/PictureFile.h"

#include <QFileInfo>

void SwitchSmallCards(Table& table)
{
    table.View.SmallCards = !table.View.SmallCards;
    RepaintField(table);
    SaveViewSettings(table);
}

void SwitchScaleBackground(Table& table)
{
    // Only the field is repainted; this switch does not save the view settings, unlike the other
    // two.
    table.View.ScaleBackground = !table.View.ScaleBackground;
    RepaintField(table);
}

void SwitchGrid(Table& table)
{
    table.View.Grid = !table.View.Grid;
    // The grid switch saves the setting but does not repaint here.
    SaveViewSettings(table);
}

void ChooseBackgroundPicture(Table& table)
{
    const QString path = table.Ui->ChooseFileToOpen(ImageFileFilter());
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.exists()) {
        table.Ui->ShowMessage(QStringLiteral("ファイルが見つかりません"));
        return;
    }
    // A file that is no picture leaves the background as it was.
    const QImage chosen = ReadPicture(path);
    // A null image means the file could not be read as a picture, so FieldBackground keeps its old
    // value.
    if (!chosen.isNull())
        table.Pictures.FieldBackground = chosen;
    RepaintField(table);
}

void SaveFieldPicture(Table& table)
{
    // The proposal is the lowest free number in the last save folder, e.g. 003.bmp when 000.bmp to
    // 002.bmp already exist there.
    const QString path = table.Ui->ChooseFileToSave(FieldSaveFilter(), NextFieldSaveName(table.FieldSaveFolder));
    if (path.isEmpty())
        return;
    WriteFieldPicture(table.FieldPicture, path);
    // The next proposal starts from this path's folder, given with a trailing slash.
    table.FieldSaveFolder = FieldSaveFolder(path);
}

bool WriteFieldPicture(const QImage& picture, const QString& path) { return WritePictureFile(path, picture, "BMP"); }
