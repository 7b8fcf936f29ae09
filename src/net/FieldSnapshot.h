#pragma once
#include <QString>

struct Table;

// The whole field as a host sends it to one connection: ">FDCLR", the host's five-field status
// line, then eight side-form lines per card ("VIEW", "NO", "X", "Y", "TEXT", "TEX2", "DMG",
// "X2"); a face-down card's number is never sent.

// For a player: every card arrives as the host's; the side place says whether the card is the
// other side's (-1), with a relaying host's two sides turned once its second player sits. A
// relaying host adds its seated player's last status line.
QString PlayerSnapshot(const Table& table);
// For a spectator: each side as the live relay passes that side's lines on, the marked player's
// cards with the prefix "2" and the other side's plain, so the two players' cards stay apart
// however their numbers meet.
QString SpectatorSnapshot(const Table& table);
// The players' last status lines as spectators got them, so both counts show at once: sent to a
// spectator once it has been told to watch (which shows its own counts).
QString PlayersStatusLines(const Table& table);
// The same on request; ownSide 1 names the host's own cards -1, ownSide 0 the other side's.
QString ResentSnapshot(const Table& table, int ownSide);
