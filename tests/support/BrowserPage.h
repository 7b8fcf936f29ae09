#pragma once
// A page opened in a real headless Chromium and read through its DevTools protocol: the test asks
// the page's own script for values, and waits for them with a real clock (a browser's virtual time
// runs ahead of a slow server).
#include "field/FieldTable.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWebSocket>

class BrowserPage {
public:
    // Empty when no chromium is installed.
    static QString Chromium();

    // Starts the browser and opens url in it; Open() says whether the page's protocol answers.
    explicit BrowserPage(const QString& url, int width = 1000, int height = 700);
    ~BrowserPage();
    bool Open() const { return open_; }

    // The value of a JavaScript expression in the page (a promise is awaited); undefined when the
    // page does not answer within ms or the expression throws.
    QJsonValue Evaluate(const QString& expression, int ms = 10000);
    // Waits until the expression's value is truthy.
    bool WaitFor(const QString& expression, int ms = 15000);
    // A picture of the page as the browser draws it.
    bool Grab(const QString& pngPath);

    // Why the browser could not be reached, for a failing test's message.
    QString Trouble() const { return trouble_; }

private:
    // One call of the protocol, to the browser or to the page's session: its result.
    QJsonValue Call(const QString& method, const QJsonObject& params, int ms, bool onPage = false);

    QTemporaryDir profile_;
    QProcess browser_;
    QWebSocket socket_;
    QString session_;
    int nextId_ = 1;
    bool open_ = false;
    QString trouble_;
};

// The cards of a field as the page describes them on its canvas (data-cards): one
// "slot:card number:side@x,y" each, in drawing order.
QString PageCardsOf(const FieldTable& field);

// A text as a JavaScript string literal.
QString JsString(const QString& text);
