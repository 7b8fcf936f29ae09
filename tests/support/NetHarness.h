#pragma once
#include "RecordingUi.h"
#include "TestFiles.h"
#include "app/Table.h"

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

// Socket events happen only while events run: these run them, never longer than the bound.
// True when the condition held before the time was up.
bool WaitUntil(const std::function<bool()>& condition, int ms = 3000);
// Runs events for the given time.
void RunEvents(int ms);

// The environment of the program started as its own process in that program folder, with no
// display and no platform named.
QProcessEnvironment HeadlessEnvironment(const QString& programFolder);

// Two free ports in a row on 127.0.0.1 (a game port and its spectator port), or 0.
int FreePortPair();

// One program of a session in this process: a table with the recording screen, a temporary
// program folder, a nickname, a 529 × 405 field and four named cards.
struct NetProgram {
    explicit NetProgram(const QString& nickname);
    NetProgram(const NetProgram&) = delete;
    NetProgram& operator=(const NetProgram&) = delete;

    TestFolder Folder;
    RecordingUi ui;
    Table table;

    // Waits as host on a free port pair of 127.0.0.1; the game port, or 0.
    int Host(bool relay = false);
    // Connects to 127.0.0.1 as a player or spectator and waits until the line is made.
    bool Join(int port, SessionMode mode);

    // The shown log lines, each with its CR LF.
    QStringList Log() const { return ui.ShownTexts(); }
    int CountLogged(const QString& line) const { return int(Log().count(line)); }
    // Waits until the log shows the line (with its CR LF) at least `times` times.
    bool WaitLogged(const QString& line, int times = 1, int ms = 3000);

    // The card in use with that card number, or nullptr.
    const FieldCard* FindCard(int cardNo) const;
    int CardsInUse() const;
};

// A program of another make, played by the test: a plain socket that writes bytes as given and
// keeps everything that arrives.
class WirePeer : public QObject {
public:
    WirePeer();
    // Takes over a socket accepted elsewhere.
    explicit WirePeer(QTcpSocket* accepted);

    bool Connect(int port, int ms = 3000);
    void Send(const QByteArray& bytes);
    bool Connected() const { return socket_ && socket_->state() == QAbstractSocket::ConnectedState; }
    // The line was made at some time, even if the other end dropped it at once.
    bool EverConnected = false;
    bool WaitDisconnected(int ms = 3000);
    void Abort();
    // Closes in order: the far end reads the end of the stream (FIN), whatever is still unread
    // here. (A plain close with unread data would answer with a reset.)
    void CloseInOrder();
    // Closes with a reset instead of a clean close.
    void Reset();
    QTcpSocket& Socket() { return *socket_; }

    // Everything received so far.
    QByteArray Received;
    // What was received, without the host's ">HostPing" lines.
    QByteArray Traffic() const;
    bool WaitReceived(const QByteArray& part, int ms = 3000);
    // Forgets what has arrived so far.
    void Clear() { Received.clear(); }

private:
    void Watch();
    std::unique_ptr<QTcpSocket> owned_;
    QTcpSocket* socket_ = nullptr;
};

// A host of another make, played by the test: listens on a free port pair of 127.0.0.1 and keeps
// every connection it accepts, in order.
class WireHost {
public:
    WireHost();
    int Port() const { return game_.serverPort(); }
    bool WaitForPeers(int count, int ms = 3000);
    WirePeer& Peer(int index) { return *peers_.at(index); }
    int PeerCount() const { return int(peers_.size()); }

private:
    QTcpServer game_;
    QTcpServer spectator_;
    std::vector<std::unique_ptr<WirePeer>> peers_;
};

// Text as the wire carries it: code page 932.
QByteArray Wire(const QString& text);

// The line a program shows for an announcement of another.
QString Said(const QString& nickname, const QString& text);

// `from` announces a remark of its own and the test waits until every program in `to` shows it:
// everything `from` sent before has then arrived.
bool Settle(NetProgram& from, std::initializer_list<NetProgram*> to);
