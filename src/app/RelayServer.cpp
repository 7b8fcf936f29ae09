#include "RelayServer.h"
#include "web/WebView.h"

#include "ConsoleUi.h"
#include "StartUp.h"
#include "Table.h"
#include "net/Connections.h"
#include "net/Upkeep.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGINT and SIGTERM reach the event loop through a pair of sockets: the handler only writes.
int signalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

bool CatchStopSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A reader of standard output that goes away does not end the server either.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0
           && sigaction(SIGPIPE, &ignore, nullptr) == 0;
}

// The closing lines have been handed to the sockets: a moment for them to leave before the end.
constexpr int kClosingMs = 300;

class RelayServer {
public:
    RelayServer(const RelayArguments& arguments, const QString& programFolder)
        : arguments_(arguments)
    {
        table_.Ui = &ui_;
        table_.ProgramFolder = programFolder;
        StartUp(table_, std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
        if (!arguments_.Nickname.isEmpty())
            table_.View.Nickname = arguments_.Nickname;
        // No field is shown here: peers are told it has no size.
        table_.FieldSize = QSizeF(0, 0);
        table_.Net.UpkeepInterval = HostUpkeepInterval;
        // One upkeep timer for the life of the server, whatever sessions come and go.
        upkeep_ = MakeUpkeepTimer(table_, &timerOwner_);
        // Connections come and go: when the last one has gone after a game, a fresh session waits
        // for the next two, its log starting over.
        ui_.OnConnectionsChanged = [this](const QStringList& entries) {
            if (entries.isEmpty() && table_.Net.AwaitingNewPair && !restarting_) {
                restarting_ = true;
                QTimer::singleShot(0, [this] { Restart(); });
            }
        };
    }

    bool Open()
    {
        table_.Net.RelayMode = true;
        if (!OpenSession(table_, {}, arguments_.Port, ModeHost))
            return false;
        if (arguments_.WebPort != 0 && !web_) {
            web_ = std::make_unique<WebView>(table_);
            if (!web_->Listen(arguments_.WebPort)) {
                std::fprintf(stderr, "web port %d cannot be had\n", arguments_.WebPort);
                return false;
            }
        }
        if (!upkeep_->isActive())
            upkeep_->start();
        return true;
    }

    void Stop()
    {
        upkeep_->stop();
        CloseSession(table_);
        QTimer::singleShot(kClosingMs, [] { QCoreApplication::exit(0); });
    }

private:
    void Restart()
    {
        // The session keeps its log while it is open: a closed one (the server stopping) stays so.
        // Closing it changes the list again, which must not ask for a second restart.
        if (table_.Net.History.Keeping() && ConnectionListEntries(table_).isEmpty()) {
            CloseSession(table_);
            if (!Open())
                QCoreApplication::exit(1);
        }
        restarting_ = false;
    }

    RelayArguments arguments_;
    ConsoleUi ui_;
    Table table_;
    QObject timerOwner_;
    QTimer* upkeep_ = nullptr;
    std::unique_ptr<WebView> web_;
    bool restarting_ = false;
};

} // namespace

std::optional<RelayArguments> ParseRelayArguments(const QString& text)
{
    const qsizetype plus = text.indexOf(u'+');
    bool ok = false;
    const int port = (plus < 0 ? text : text.left(plus)).toInt(&ok);
    if (!ok || port < 1 || port > 65534)
        return std::nullopt;
    return RelayArguments{port, plus < 0 ? QString() : text.mid(plus + 1)};
}

std::optional<int> ParseWebPort(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(WebSwitch);
    if (at < 0)
        return 0;
    bool ok = false;
    const int port = arguments.value(at + 1).toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

int RunRelayServer(const RelayArguments& arguments, const QString& programFolder)
{
    if (!CatchStopSignals())
        return 1;
    RelayServer server(arguments, programFolder);
    if (!server.Open())
        return 1;
    QSocketNotifier stop(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, [&server, &stop] {
        stop.setEnabled(false);
        server.Stop();
    });
    return QCoreApplication::exec();
}
