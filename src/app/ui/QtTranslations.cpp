/*
 * Loads Qt's own Japanese texts from Qt's translations directory and installs them, or deletes the
 * translator when none load.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InstallQtJapaneseTexts(QCoreApplication& app)
{
    auto* texts = new QTranslator(&app);
    if (texts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
    else
        delete texts;
}
