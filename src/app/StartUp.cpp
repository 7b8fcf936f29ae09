/*
 * Runs the start-up file steps and the settings writes. Every file name is taken from the table's
 * ProgramFolder. StartUp calls PrepareFolder before the other steps, so the working directory is
 * already the program folder. It writes any missing settings files before ReadProgramFiles, so the
 * defaults just written are what gets read. ReadProgramFiles fills the table's card, settings and
 * picture parts.
 */
#include "StartUp.h"

#include "CardDatabase.h"
#include "CardPictures.h"
#include "CardSettings.h"
#include "LinkedApps.h"
#include "Table.h"
#include "TableUi.h"
#include "base/TextFiles.h"
#include "ViewSettings.h"
#include "net/Chat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <future>

namespace {

QString InFolder(const Table& table, const QString& name) { return table.ProgramFolder + u'/' + name; }

QString FileText(const Table& table, const QString& name)
{
    // A missing or unreadable file gives empty text, so each reader sees nothing rather than an
    // error.
    return ReadTextFile(InFolder(table, name)).value_or(QString());
}

void PrepareFolder(Table& table)
{
    table.ReadmeExists = QFileInfo::exists(InFolder(table, QStringLiteral("readme.txt")));
    QDir::setCurrent(table.ProgramFolder);
    const QDir folder(table.ProgramFolder);
    // The log folder is made only when logs are written and the folder is not there yet.
    if (table.View.WriteLog && !folder.exists(QStringLiteral("log")))
        folder.mkdir(QStringLiteral("log"));
}

void CreateMissingSettings(const Table& table)
{
    // A missing ovtcg.ini is written from the view settings the table holds at that point;
    // ovw32.ini gets the default card settings.
    if (!QFileInfo::exists(InFolder(table, QStringLiteral("ovtcg.ini"))))
        SaveViewSettings(table);
    const QString cardSettings = InFolder(table, QStringLiteral("ovw32.ini"));
    if (!QFileInfo::exists(cardSettings))
        WriteFileWhole(cardSettings, DefaultCardSettingsFile());
}

// The own settings file is read as UTF-8 here; an unopenable file gives empty text.
QString ReadTextFileUtf8(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void StartUp(Table& table, std::uint32_t seed)
{
    // Place in the start-up order for resetting the connection and session state.
    PrepareFolder(table);
    table.Random.Seed(seed);
    table.Zones.Clear();
    CreateMissingSettings(table);
    ReadProgramFiles(table);
    table.Field.Reset();
    OpenLogFile(table);
}

void ReadProgramFiles(Table& table)
{
    // The field's picture is the largest file read here: it is read meanwhile on a thread of its own.
    auto background = std::async(std::launch::async, LoadPictureNamed, table.ProgramFolder, QStringLiteral("field"),
                                  LargePictureSide);
    LoadCardDatabase(table.Cards, table.ProgramFolder);
    table.UserRemarks = LoadUserRemarks(InFolder(table, QStringLiteral("comment.ini")));
    table.LinkedApps = ReadLinkedApps(FileText(table, QStringLiteral("AppTbl.ini")));
    // Colours are reset before ApplyCardSettings fills them, so a second read does not keep the
    // earlier file's values.
    table.Colours = LogColours{};
    ReadViewSettings(FileText(table, QStringLiteral("ovtcg.ini")), table.View);
    ReadOwnSettings(ReadTextFileUtf8(InFolder(table, OwnSettingsFileName)), table.Options);
    ApplyCardSettings(FileText(table, QStringLiteral("ovw32.ini")), table.Cards.Cards, table.Colours);
    // Pictures are loaded after the card settings, since both work on the same card list.
    LoadCardPictures(table.Pictures, table.Cards.Cards, table.ProgramFolder);
    table.Pictures.FieldBackground = background.get();
}

void SaveViewSettings(const Table& table)
{
    // The window saves them whenever it is laid out, start-up included: a file that holds them
    // already is not written again (each write waits for the disk).
    const QString path = InFolder(table, QStringLiteral("ovtcg.ini"));
    const QByteArray bytes = ViewSettingsFile(table.View);
    QFile saved(path);
    // The sizes are compared first, so a file of another length is rewritten without being read; a
    // file that cannot be opened is written too.
    if (saved.open(QIODevice::ReadOnly) && saved.size() == bytes.size() && saved.readAll() == bytes)
        return;
    WriteFileWhole(path, bytes);
}

void SaveOwnSettings(const Table& table)
{
    WriteFileWhole(InFolder(table, OwnSettingsFileName), OwnSettingsFile(table.Options));
}

bool ConfirmShutdown(TableUi& ui) { return ui.AskOkCancel(QStringLiteral("終了しますか？")); }
