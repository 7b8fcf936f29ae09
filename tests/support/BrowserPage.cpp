/*
 * Starts Chromium or Firefox headless with a temporary profile and a debugging port of 0. It reads
 * the protocol's WebSocket address from the browser's standard error, connects, and then gets a
 * handle on the page: Chromium attaches to the page target it already opened, while Firefox
 * creates a session and navigates its first browsing context. Every request goes through Call,
 * which sends a JSON message with a fresh id and waits for the reply with that id. Evaluate,
 * WaitFor and Grab work only once the constructor has set open_. The destructor closes the browser
 * through the same socket before it stops the process.
 */
#include "support/BrowserPage.h"

#include "support/NetHarness.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

QString BrowserPage::Program(Browser browser)
{
    // findExecutable returns an empty string when the program is not on the PATH, which callers
    // read as not installed.
    return QStandardPaths::findExecutable(browser == Browser::Chromium ? QStringLiteral("chromium") : QStringLiteral("firefox-esr"));
}

BrowserPage::BrowserPage(const QString& url, int width, int height, Browser browser)
    : kind_(browser)
{
    const QString program = Program(browser);
    // On failure open_ stays false, so Evaluate returns undefined and Grab returns false; trouble_
    // says why.
    if (program.isEmpty() || !profile_.isValid()) {
        trouble_ = QStringLiteral("no %1 or no folder for its profile").arg(QString::fromLatin1(Name(browser)));
        return;
    }
    const QString size = QStringLiteral("--window-size=%1,%2").arg(width).arg(height);
    if (browser == Browser::Chromium) {
        // A debugging port of 0 lets the browser pick a free port, which is why Connect must read
        // the address from the browser's output. Chromium loads url straight away, while Firefox
        // starts blank and is navigated once the BiDi session exists.
        browser_.start(program, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                 QStringLiteral("--no-first-run"), QStringLiteral("--remote-debugging-port=0"),
                                 QStringLiteral("--user-data-dir=%1").arg(profile_.path()), size, url});
        // Chromium's WebSocket address is used as printed, while Firefox's needs "/session"
        // appended.
        open_ = Connect(QStringLiteral("DevTools listening on (ws://\\S+)"), QString()) && OpenChromiumPage();
    } else {
        browser_.start(program, {QStringLiteral("--headless"), QStringLiteral("--no-remote"), QStringLiteral("--profile"), profile_.path(),
                                 QStringLiteral("--remote-debugging-port"), QStringLiteral("0"), size, QStringLiteral("about:blank")});
        open_ = Connect(QStringLiteral("WebDriver BiDi listening on (ws://\\S+)"), QStringLiteral("/session")) && OpenFirefoxPage(url);
    }
}

bool BrowserPage::Connect(const QString& listening, const QString& path)
{
    // The browser says where its protocol listens on its standard error.
    const QRegularExpression said(listening);
    // Standard error is gathered across polls because the listening line may arrive over several
    // reads.
    QString errors;
    QString address;
    WaitUntil([&] {
        errors += QString::fromUtf8(browser_.readAllStandardError());
        const auto match = said.match(errors);
        if (match.hasMatch())
            address = match.captured(1) + path;
        // The wait also ends when the browser has exited, so a crash does not cost the full 30 s.
        return !address.isEmpty() || browser_.state() == QProcess::NotRunning;
    }, 30000);
    if (address.isEmpty()) {
        // Only the last 2000 characters are kept, to hold the failure message to a readable size.
        trouble_ = QStringLiteral("the browser never said where it listens: ") + errors.right(2000);
        return false;
    }
    // open() is asynchronous, so the connected state is polled afterwards.
    socket_.open(QUrl(address));
    if (!WaitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 10000)) {
        trouble_ = QStringLiteral("the browser's protocol did not answer at ") + address;
        return false;
    }
    return true;
}

bool BrowserPage::OpenChromiumPage()
{
    // The page the browser opened, and a session on it that this socket speaks to.
    QString target;
    // Polled until a page target appears; if the list holds several, the last page wins. A
    // timed-out Call gives an empty array here, and the loop tries again.
    WaitUntil([&] {
        const QJsonArray targets = Call(QStringLiteral("Target.getTargets"), {}, 5000)[QStringLiteral("targetInfos")].toArray();
        for (const QJsonValue& info : targets)
            if (info[QStringLiteral("type")] == QStringLiteral("page"))
                target = info[QStringLiteral("targetId")].toString();
        return !target.isEmpty();
    }, 10000);
    // With flatten true, commands for the page travel on this same socket tagged with the session
    // id, which Call adds when onPage is set. If no target was found, the attach fails and page_
    // stays empty.
    const QJsonValue attached = Call(QStringLiteral("Target.attachToTarget"),
                                     {{QStringLiteral("targetId"), target}, {QStringLiteral("flatten"), true}}, 10000);
    page_ = attached[QStringLiteral("sessionId")].toString();
    if (page_.isEmpty())
        trouble_ = QStringLiteral("no page to attach to");
    return !page_.isEmpty();
}

bool BrowserPage::OpenFirefoxPage(const QString& url)
{
    // The reply to session.new is not checked; a failure shows up as an empty context tree below.
    Call(QStringLiteral("session.new"), {{QStringLiteral("capabilities"), QJsonObject()}}, 10000);
    const QJsonArray contexts = Call(QStringLiteral("browsingContext.getTree"), {}, 10000)[QStringLiteral("contexts")].toArray();
    page_ = contexts.isEmpty() ? QString() : contexts.first()[QStringLiteral("context")].toString();
    if (page_.isEmpty()) {
        trouble_ = QStringLiteral("no browsing context");
        return false;
    }
    // Waiting for "complete" makes the page load before the constructor returns; the reply is not
    // checked.
    Call(QStringLiteral("browsingContext.navigate"),
         {{QStringLiteral("context"), page_}, {QStringLiteral("url"), url}, {QStringLiteral("wait"), QStringLiteral("complete")}}, 20000);
    return true;
}

BrowserPage::~BrowserPage()
{
    // Asked to close, the browser ends its own processes before it goes, and leaves its profile
    // folder to be removed; killed, its helpers could still be writing there.
    if (socket_.state() == QAbstractSocket::ConnectedState)
        Call(kind_ == Browser::Chromium ? QStringLiteral("Browser.close") : QStringLiteral("browser.close"), {}, 5000);
    // abort() drops the socket at once, without a closing handshake.
    socket_.abort();
    // The browser gets 10 s to exit after the close request; only then is it killed, and the
    // second wait lets the kill take effect.
    if (browser_.state() != QProcess::NotRunning && !browser_.waitForFinished(10000))
        browser_.kill();
    browser_.waitForFinished(10000);
}

QJsonValue BrowserPage::Call(const QString& method, const QJsonObject& params, int ms, bool onPage)
{
    // Ids start at 1 and rise with each call. Events carry no id, so toInt() reads them as 0 and
    // they never match.
    const int id = nextId_++;
    QJsonObject call{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    if (onPage && kind_ == Browser::Chromium)
        call[QStringLiteral("sessionId")] = page_;
    QJsonObject answer;
    bool answered = false;
    // The handler writes to this function's locals by reference, so it must be disconnected before
    // the function returns.
    const auto connection = QObject::connect(&socket_, &QWebSocket::textMessageReceived, [&](const QString& message) {
        const QJsonObject read = QJsonDocument::fromJson(message.toUtf8()).object();
        if (read[QStringLiteral("id")].toInt() != id)
            return;
        answer = read;
        answered = true;
    });
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
    // The wait also stops when the socket drops, rather than running out the full timeout.
    WaitUntil([&] { return answered || socket_.state() != QAbstractSocket::ConnectedState; }, ms);
    QObject::disconnect(connection);
    return answered ? answer[QStringLiteral("result")] : QJsonValue(QJsonValue::Undefined);
}

QJsonValue BrowserPage::Evaluate(const QString& expression, int ms)
{
    if (!open_)
        return QJsonValue::Undefined;
    if (kind_ == Browser::Firefox) {
        const QJsonValue result = Call(QStringLiteral("script.evaluate"),
                                       {{QStringLiteral("expression"), expression},
                                        {QStringLiteral("target"), QJsonObject{{QStringLiteral("context"), page_}}},
                                        {QStringLiteral("awaitPromise"), true}},
                                       ms);
        // A thrown exception or a timeout gives no "success" type, and either one comes back as
        // undefined.
        if (result[QStringLiteral("type")] != QStringLiteral("success"))
            return QJsonValue::Undefined;
        return result[QStringLiteral("result")][QStringLiteral("value")];
    }
    const QJsonValue result = Call(QStringLiteral("Runtime.evaluate"),
                                   {{QStringLiteral("expression"), expression},
                                    {QStringLiteral("returnByValue"), true},
                                    {QStringLiteral("awaitPromise"), true}},
                                   ms, true);
    // Chromium reports a thrown expression through exceptionDetails instead of an error reply.
    if (result[QStringLiteral("exceptionDetails")].isObject())
        return QJsonValue::Undefined;
    return result[QStringLiteral("result")][QStringLiteral("value")];
}

bool BrowserPage::WaitFor(const QString& expression, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        // The !!() wrapper turns any value into a boolean in the page. Each try may take up to
        // 5000 ms, so the whole wait can run past ms by about that much.
        const QJsonValue value = Evaluate(QStringLiteral("!!(%1)").arg(expression), 5000);
        if (value.toBool())
            return true;
        RunEvents(50);
    }
    return false;
}

bool BrowserPage::Grab(const QString& pngPath)
{
    if (!open_)
        return false;
    const QJsonValue shot = kind_ == Browser::Chromium
        ? Call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}}, 20000, true)
        : Call(QStringLiteral("browsingContext.captureScreenshot"), {{QStringLiteral("context"), page_}}, 20000);
    // The picture comes back as base64 PNG data. A failed call gives empty data, and the empty
    // check returns false before any file is created.
    const QByteArray png = QByteArray::fromBase64(shot[QStringLiteral("data")].toString().toLatin1());
    QFile file(pngPath);
    return !png.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

QString PageCardsOf(const FieldTable& field)
{
    QStringList cards;
    // Slots run from FirstSlot to InsertSlot inclusive, and unused slots are skipped. For example,
    // slot 3 holding card 12 on side 0 at (10, 20) gives "3:12:0@10,20".
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        const FieldCard& card = field[slot];
        if (card.InUse)
            cards << QStringLiteral("%1:%2:%3@%4,%5").arg(slot).arg(card.CardNo).arg(card.Side).arg(card.X).arg(card.Y);
    }
    return cards.join(u' ');
}

QString JsString(const QString& text)
{
    // The text is serialised as a one-element JSON array, and the brackets are cut off to leave a
    // quoted, escaped literal: a"b becomes ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
