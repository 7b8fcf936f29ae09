#pragma once
// A page opened in a real headless browser, Chromium (read through its DevTools protocol) or
// Firefox (through WebDriver BiDi): the test asks the page's own script for values, and waits for
// them with a real clock (a browser's virtual time runs ahead of a slow server).
#include "field/FieldTable.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWebSocket>

enum class Browser { Chromium, Firefox };

class BrowserPage {
public:
    // The browser's program; empty when it is not installed.
    static QString Program(Browser browser = Browser::Chromium);
    static QString Chromium() { return Program(Browser::Chromium); }
    static const char* Name(Browser browser) { return browser == Browser::Chromium ? "chromium" : "firefox"; }

    // Starts the browser and opens url in it; Open() says whether the page's protocol answers.
    explicit BrowserPage(const QString& url, int width = 1000, int height = 700, Browser browser = Browser::Chromium);
    ~BrowserPage();
    bool Open() const { return open_; }

    // The value of a JavaScript expression in the page (a promise is awaited): a string, number or
    // boolean; undefined when the page does not answer within ms or the expression throws.
    QJsonValue Evaluate(const QString& expression, int ms = 10000);
    // Waits until the expression's value is truthy.
    bool WaitFor(const QString& expression, int ms = 15000);
    // A picture of the page as the browser draws it.
    bool Grab(const QString& pngPath);

    // Why the browser could not be reached, for a failing test's message.
    QString Trouble() const { return trouble_; }

private:
    bool Connect(const QString& listening, const QString& path);
    bool OpenChromiumPage();
    bool OpenFirefoxPage(const QString& url);
    // One call of the protocol, to the browser or (Chromium) to the page's session: its result.
    QJsonValue Call(const QString& method, const QJsonObject& params, int ms, bool onPage = false);

    Browser kind_;
    QTemporaryDir profile_;
    QProcess browser_;
    QWebSocket socket_;
    // Chromium's session on the page, or Firefox's browsing context of it.
    QString page_;
    int nextId_ = 1;
    bool open_ = false;
    QString trouble_;
};

// The cards of a field as the page describes them on its canvas (data-cards): one
// "slot:card number:side@x,y" each, in drawing order.
QString PageCardsOf(const FieldTable& field);

// A text as a JavaScript string literal.
QString JsString(const QString& text);
