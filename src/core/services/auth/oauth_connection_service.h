#pragma once

#include "models/oauth_connection.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace solmek {

// The X link guard stopped a connect before it began; callers treat it as a closed window.
class XLinkGuardStopped : public std::runtime_error {
public:
    XLinkGuardStopped() : std::runtime_error("CANCELED: the X link guard stopped the connect") {}
};

class OAuthConnectionError : public std::runtime_error {
public:
    explicit OAuthConnectionError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Connects, lists and disconnects the outside accounts linked by OAuth, all on the auth host.
// Stateless: callers guard against a second connect while one runs.
class OAuthConnectionService {
public:
    // Longest callback text kept in a connect result; the rest is cut.
    static constexpr int maxResultTextLength = 200;

    // Asks the X link guard first (its sheet shows over `context`, nullptr: the main window),
    // then starts the connection on the auth host and runs the sign-in window. The result holds
    // the callback's query parameters, with "status" ("error" when absent), "message" ("Unknown
    // result") and "provider" (the one asked for) always set. Throws on every failure: a closed
    // window throws BrowserSignInCanceled, a connect the guard stopped XLinkGuardStopped (both
    // texts hold "CANCELED").
    static QCoro::Task<QMap<QString, QString>> connect(QString provider, std::optional<QString> product = std::nullopt,
                                                       const QObject *context = nullptr);

    // Never throw: a failure, a body of the wrong shape or one malformed record gives an empty list.
    static QCoro::Task<QList<OAuthConnection>> fetchConnections();
    static QCoro::Task<QList<ProductConnection>> fetchProductConnections();

    // True when the call succeeded, whatever the body says; false on any failure or an empty key.
    static QCoro::Task<bool> disconnectProvider(QString provider);
    static QCoro::Task<bool> disconnectProduct(QString product);
    static QCoro::Task<bool> disconnectConnection(QString connectionId);

    // The provider key for a display or platform name ("Twitter / X" gives "twitter").
    static QString providerKey(const QString &name);

    // The sign-in window's start address for the initiate answer's "redirectUrl": on the auth
    // host only (a path with one leading "/"), with the origin and brand appended. None for
    // anything else (another host, "//host", "@host", a full address).
    static std::optional<QUrl> startUrlFor(const QString &redirectUrl);

private:
    OAuthConnectionService() = delete;
};

} // namespace solmek
