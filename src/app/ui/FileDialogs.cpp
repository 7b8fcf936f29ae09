/*
 * Wraps Qt's open and save dialogs. The "text|pattern" filter is converted with DialogFileFilter,
 * and HideNameFilterDetails shows only the captions.
 */
#include "FileDialogs.h"

#include "base/FileFilter.h"

#include <QFileDialog>

QString AskFileToOpen(QWidget* parent, const QString& folder, const QString& filter)
{
    // No selected filter is read back (nullptr). The caller gets only the path, or empty on
    // cancel.
    return QFileDialog::getOpenFileName(parent, QString(), folder, DialogFileFilter(filter), nullptr,
                                        QFileDialog::HideNameFilterDetails);
}

QString AskFileToSave(QWidget* parent, const QString& proposed, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), proposed, DialogFileFilter(filter), nullptr,
                                        QFileDialog::HideNameFilterDetails | QFileDialog::DontConfirmOverwrite);
}
