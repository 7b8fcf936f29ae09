#include "MessageBoxes.h"

#include "app/AppVersion.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// A window manager draws the caption in a title font of its own, often bold and larger than the
// text's, beside an icon and up to three buttons; Qt keeps room for the caption in the text's
// font and 50 pixels more, so a short message cut the caption to its first characters.
int CaptionRoom(const QMessageBox& box)
{
    QFont title = box.font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    const QFontMetrics metrics(title);
    constexpr int kFrameControls = 4;
    return metrics.horizontalAdvance(box.windowTitle()) + kFrameControls * (metrics.height() + 8);
}

QMessageBox::StandardButton Run(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault)
{
    QMessageBox box(icon, ProgramTitle(), text, buttons, owner);
    box.setDefaultButton(byDefault);
    // The box sizes itself to its layout's least width; a spacer across it sets that width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(CaptionRoom(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void ShowMessageBox(QWidget* owner, const QString& text)
{
    Run(owner, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskOkCancelBox(QWidget* owner, const QString& text)
{
    return Run(owner, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

bool AskYesNoBox(QWidget* owner, const QString& text)
{
    return Run(owner, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}
