// Bytes anyone could send to a game's web port: malformed requests, huge headers, paths that try
// to climb out, streams asked for and then fed frames of any kind, connections never finished.
// The input is cut into visitors at each "\0\0\0\0"; each visitor writes its bytes in chunks of
// byte 0's length (plus one), the server's event loop running between them. A page watches the
// game all along: after every input it must get the game's next line, whole and alone, and once
// the visitors are gone it must be the only viewer left. A crash, a sanitizer report or an abort
// here is what a visitor could do to the game's page.
#include "FuzzSetup.h"

#include "web/WebView.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QWebSocket>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

bool RunUntil(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The web view of a hosting table, and a page that watches it, made once for every input.
struct Watched {
    FuzzTable fuzz;
    WebView web{fuzz.table};
    QWebSocket page;
    QString received;

    Watched()
    {
        fuzz.table.Net.Mode = ModeHost;
        if (!web.Listen(0)) {
            std::fputs("the web port cannot be had\n", stderr);
            std::abort();
        }
        QObject::connect(&page, &QWebSocket::textMessageReceived, [this](const QString& message) { received += message; });
        page.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(web.Port())));
        if (!RunUntil([this] { return web.Viewers() == 1 && page.state() == QAbstractSocket::ConnectedState; }, 10000)) {
            std::fputs("the page cannot watch\n", stderr);
            std::abort();
        }
    }
};

Watched& Server()
{
    static Watched* watched = new Watched; // lives as long as the process
    return *watched;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "web port harmed: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    Watched& server = Server();
    const qsizetype chunk = 1 + data[0];
    const QByteArray bytes = Bytes(data + 1, size - 1);
    const QByteArray apart(4, '\0');
    QList<QByteArray> visits;
    for (qsizetype at = 0;;) {
        const qsizetype end = bytes.indexOf(apart, at);
        visits << bytes.mid(at, end < 0 ? -1 : end - at);
        if (end < 0)
            break;
        at = end + apart.size();
    }

    std::vector<std::unique_ptr<QTcpSocket>> visitors;
    for (const QByteArray& visit : visits) {
        auto visitor = std::make_unique<QTcpSocket>();
        visitor->connectToHost(QHostAddress::LocalHost, quint16(server.web.Port()));
        if (!RunUntil([&] { return visitor->state() == QAbstractSocket::ConnectedState; }, 5000))
            Fail("a visitor cannot connect");
        for (qsizetype at = 0; at < visit.size(); at += chunk) {
            visitor->write(visit.sliced(at, std::min(chunk, visit.size() - at)));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        visitors.push_back(std::move(visitor));
    }
    RunUntil([] { return false; }, 20);
    for (const auto& visitor : visitors)
        visitor->abort();
    visitors.clear();

    server.received.clear();
    server.web.PassOn(">FLD,1024(3),X,120\r\n");
    if (!RunUntil([&] { return server.received == QStringLiteral(">FLD,1024(3),X,120\n"); }, 5000))
        Fail("the page did not get the game's line");
    if (!RunUntil([&] { return server.web.Viewers() == 1; }, 5000))
        Fail("a visitor's stream outlived it");
    return 0;
}
