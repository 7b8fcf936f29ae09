#pragma once
#include "CardDatabase.h"
#include "CardPictures.h"
#include "CardSettings.h"
#include "LinkedApps.h"
#include "OwnSettings.h"
#include "RandomSource.h"
#include "ViewSettings.h"
#include "base/WallClock.h"
#include "TableUi.h"
#include "decks/CardHelp.h"
#include "field/FieldRenderer.h"
#include "field/FieldTable.h"
#include "log/GameLog.h"
#include "net/NetTransport.h"
#include "log/Session.h"
#include "zones/DragState.h"
#include "zones/Piles.h"

#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <memory>

// The other player's field size before its first status line: no card is outside it.
inline constexpr double UnknownPeerFieldSide = 32000;

// Everything the program shares for the whole run, one plain part per subsystem. main() makes
// one; tests make as many as they need.
struct Table {
    QString ProgramFolder;
    CardData Cards;
    ViewSettings View;
    OwnSettings Options;
    LogColours Colours;
    // ura_card_read: face-down cards may be read in the card help.
    bool ura_card_read = true;
    QList<LinkedApp> LinkedApps;
    // The user's own remarks from comment.ini.
    QStringList UserRemarks;
    bool ReadmeExists = false;
    CardPictures Pictures;
    Piles Zones;
    DragState Drag;
    // The card last moved from the deck into the hand by a draw or a drag; -1 none.
    std::int16_t LastDrawnCard = -1;
    // The number of top cards the reorder dialog shows.
    int DarwMax = 0;
    // Set while the opponent reorders the top of the deck.
    bool AwaitingDeckOrder = false;
    std::int16_t VictoryPoints = 0;
    CardHelpState CardHelp;
    GameLog Log;
    Session Net;
    // The sockets of a session, made when the first session opens.
    std::unique_ptr<NetTransport> Sockets;
    // The program only watches a game or relays it: the hand list and the game's menus are
    // disabled, and field gestures do nothing.
    bool Watching = false;
    FieldTable Field;
    // What the last repaint drew: the field as shown and as saved to a file.
    QImage FieldPicture;
    // A repaint that arriving lines asked for, not drawn yet.
    DeferredRepaint PendingRepaint;
    mutable FieldDrawCache FieldCache;
    // The play field's size in pixels, as shown.
    QSizeF FieldSize;
    // The other player's field size in full-size pixels, from its status lines.
    double PeerFieldWidth = UnknownPeerFieldSide;
    double PeerFieldHeight = UnknownPeerFieldSide;
    // Where the last field picture was saved; the next name is proposed there.
    QString FieldSaveFolder;
    // For a field drag: where the card was grabbed, from its top-left corner, in full-size pixels.
    QPoint GrabOffset;
    RandomSource Random;
    // The date and time of day: which day's log file a line goes to.
    WallClock Clock = SystemTime;
    // The command line as given, read by the connect dialog.
    QString CommandLine;
    // A deck file the command line named, to start a new game with once the table is up.
    QString CommandLineDeckFile;
    // The screen; set by the main window, or by a test's fake.
    TableUi* Ui = nullptr;
};
