#include "support/BrowserPage.h"

#include "support/NetHarness.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

QString BrowserPage::Chromium()
{
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

BrowserPage::BrowserPage(const QString& url, int width, int height)
{
    const QString chromium = Chromium();
    if (chromium.isEmpty() || !profile_.isValid()) {
        trouble_ = QStringLiteral("no chromium or no folder for its profile");
        return;
    }
    browser_.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                              QStringLiteral("--no-first-run"), QStringLiteral("--remote-debugging-port=0"),
                              QStringLiteral("--user-data-dir=%1").arg(profile_.path()),
                              QStringLiteral("--window-size=%1,%2").arg(width).arg(height), url});
    // The browser says where its protocol listens on its standard error.
    static const QRegularExpression listening(QStringLiteral("DevTools listening on (ws://\\S+)"));
    QString errors;
    QString address;
    WaitUntil([&] {
        errors += QString::fromUtf8(browser_.readAllStandardError());
        const auto match = listening.match(errors);
        if (match.hasMatch())
            address = match.captured(1);
        return !address.isEmpty() || browser_.state() == QProcess::NotRunning;
    }, 30000);
    if (address.isEmpty()) {
        trouble_ = QStringLiteral("the browser never said where it listens: ") + errors.right(2000);
        return;
    }
    socket_.open(QUrl(address));
    if (!WaitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; }, 10000)) {
        trouble_ = QStringLiteral("the browser's protocol did not answer at ") + address;
        return;
    }
    // The page the browser opened, and a session on it that this socket speaks to.
    QString target;
    WaitUntil([&] {
        const QJsonArray targets = Call(QStringLiteral("Target.getTargets"), {}, 5000)[QStringLiteral("targetInfos")].toArray();
        for (const QJsonValue& info : targets)
            if (info[QStringLiteral("type")] == QStringLiteral("page"))
                target = info[QStringLiteral("targetId")].toString();
        return !target.isEmpty();
    }, 10000);
    const QJsonValue attached = Call(QStringLiteral("Target.attachToTarget"),
                                     {{QStringLiteral("targetId"), target}, {QStringLiteral("flatten"), true}}, 10000);
    session_ = attached[QStringLiteral("sessionId")].toString();
    open_ = !session_.isEmpty();
    if (!open_)
        trouble_ = QStringLiteral("no page to attach to");
}

BrowserPage::~BrowserPage()
{
    socket_.abort();
    browser_.kill();
    browser_.waitForFinished(10000);
}

QJsonValue BrowserPage::Call(const QString& method, const QJsonObject& params, int ms, bool onPage)
{
    const int id = nextId_++;
    QJsonObject call{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    if (onPage)
        call[QStringLiteral("sessionId")] = session_;
    QJsonObject answer;
    bool answered = false;
    const auto connection = QObject::connect(&socket_, &QWebSocket::textMessageReceived, [&](const QString& message) {
        const QJsonObject read = QJsonDocument::fromJson(message.toUtf8()).object();
        if (read[QStringLiteral("id")].toInt() != id)
            return;
        answer = read;
        answered = true;
    });
    socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
    WaitUntil([&] { return answered || socket_.state() != QAbstractSocket::ConnectedState; }, ms);
    QObject::disconnect(connection);
    return answered ? answer[QStringLiteral("result")] : QJsonValue(QJsonValue::Undefined);
}

QJsonValue BrowserPage::Evaluate(const QString& expression, int ms)
{
    if (!open_)
        return QJsonValue::Undefined;
    const QJsonValue result = Call(QStringLiteral("Runtime.evaluate"),
                                   {{QStringLiteral("expression"), expression},
                                    {QStringLiteral("returnByValue"), true},
                                    {QStringLiteral("awaitPromise"), true}},
                                   ms, true);
    if (result[QStringLiteral("exceptionDetails")].isObject())
        return QJsonValue::Undefined;
    return result[QStringLiteral("result")][QStringLiteral("value")];
}

bool BrowserPage::WaitFor(const QString& expression, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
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
    const QJsonValue shot = Call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}}, 20000, true);
    const QByteArray png = QByteArray::fromBase64(shot[QStringLiteral("data")].toString().toLatin1());
    QFile file(pngPath);
    return !png.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

QString PageCardsOf(const FieldTable& field)
{
    QStringList cards;
    for (int slot = FirstSlot; slot <= InsertSlot; ++slot) {
        const FieldCard& card = field[slot];
        if (card.InUse)
            cards << QStringLiteral("%1:%2:%3@%4,%5").arg(slot).arg(card.CardNo).arg(card.Side).arg(card.X).arg(card.Y);
    }
    return cards.join(u' ');
}

QString JsString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
