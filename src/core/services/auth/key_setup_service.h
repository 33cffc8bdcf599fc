#pragma once

#include "models/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

class DioClient;

// The server took the request but refused the keys: the text is the server's message, or the
// caller's fallback code when it sent none.
class KeySetupRefused : public std::runtime_error {
public:
    explicit KeySetupRefused(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// What one API-key connector saves as a user connection.
struct UserConnectionKey {
    QString provider;               // "openai" ...
    QString purpose;                // "VOICE", "VIDEO_GEN", "IMAGE_GEN"
    QString apiKey;                 // trimmed before it is sent
    std::optional<QString> baseUrl; // sent as "config"."baseUrl" when set, trimmed
    QString fallbackCode;           // the refusal's text when the server gives no message
};

// Sends the keys a connector wizard collected, each in the body of its one request; nothing is
// kept here and no key reaches a log (the client's request log masks the secret fields). Held
// by CoreServices. Every call takes an owner: the request dies with it, and a null owner leaves
// it to the session (a save then runs to its answer whatever page started it).
// Failed requests reach the caller as the client's DioException; refusals as KeySetupRefused.
class KeySetupService {
public:
    explicit KeySetupService(DioClient &http);

    static inline const QString userConnectionsPath = QStringLiteral("/user-connections");

    // The body of a user connection, in the order the server documents:
    // {"provider","purpose","authType":"API_KEY","credentials":{"apiKey"}[,"config":{"baseUrl"}]}.
    static OrderedJson userConnectionBody(const UserConnectionKey &key);

    // POST "/user-connections" on the API host. Taken only when the answer is an object whose
    // "status" is "success"; else KeySetupRefused with its "message" or the fallback code.
    QCoro::Task<void> saveUserConnection(const QObject *owner, UserConnectionKey key);

    // POST `path` on the auth host with `body` (written in its own key order). Answers the body
    // when it is a JSON object, else nothing; a non-2xx status throws the client's DioException.
    QCoro::Task<std::optional<QJsonObject>> postToAuthHost(const QObject *owner, QString path, OrderedJson body);

    // As postToAuthHost, taken only when the body's "status" is "success"; else KeySetupRefused
    // with the body's "message" (text) or `fallbackCode`.
    QCoro::Task<void> checkOnAuthHost(const QObject *owner, QString path, OrderedJson body, QString fallbackCode);

    // The refusal's text of an answer body: nothing when it is a success (an object whose
    // "status" is "success"); else its "message" (a value that is not text in its text form), or
    // the fallback code when there is none or it is null.
    static std::optional<QString> refusalOf(const std::optional<QJsonObject> &body, const QString &fallbackCode);

private:
    QCoro::Task<std::optional<QJsonObject>> post(const QObject *owner, QString url, OrderedJson body);

    DioClient &m_http;
};

} // namespace solmek
