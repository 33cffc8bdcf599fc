#include "store_connector_routes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

using KeyCheck = StoreConnectorSwitches::KeyCheck;

FakeResponse refused(const QString &error)
{
    return FakeResponse::json(QJsonObject{{u"ok"_s, false}, {u"error"_s, error}});
}

// The statuses a key check answers with instead of looking at the key.
std::optional<FakeResponse> statusAnswer(KeyCheck check)
{
    switch (check) {
    case KeyCheck::notFound: return FakeResponse::json(404, QJsonObject{{u"error"_s, u"Not Found"_s}});
    case KeyCheck::notImplemented: return FakeResponse::json(501, QJsonObject{{u"error"_s, u"Not Implemented"_s}});
    case KeyCheck::forbidden:
        return FakeResponse::json(403, QJsonObject{{u"error"_s, u"The caller does not have permission"_s}});
    case KeyCheck::apps:
    case KeyCheck::none: break;
    }
    return std::nullopt;
}

bool isNonEmptyText(const QJsonValue &value) { return value.isString() && !value.toString().trimmed().isEmpty(); }

FakeResponse ascKeySetup(const StoreConnectorSwitches &switches, const FakeRequest &request)
{
    if (auto answer = statusAnswer(switches.keyCheck))
        return *answer;
    const QJsonObject body = request.jsonObject();
    for (const QString &field : {u"issuerId"_s, u"keyId"_s, u"privateKeyPem"_s}) {
        if (!isNonEmptyText(body.value(field)))
            return refused(u"missing "_s + field);
    }
    const QString pem = body.value(u"privateKeyPem"_s).toString();
    if (!pem.contains(u"-----BEGIN PRIVATE KEY-----"_s) || !pem.contains(u"-----END PRIVATE KEY-----"_s))
        return refused(u"The private key is not a PKCS#8 key"_s);
    QJsonArray apps;
    if (switches.keyCheck == KeyCheck::apps) {
        apps = QJsonArray{QJsonObject{{u"id"_s, 111}, {u"name"_s, u"Shop"_s}, {u"bundleId"_s, u"com.shop.ios"_s}},
                          u"not an app"_s, QJsonObject{{u"id"_s, u"222"_s}, {u"bundleId"_s, u""_s}}};
    }
    return FakeResponse::json(QJsonObject{{u"ok"_s, true}, {u"connectionId"_s, u"c1"_s}, {u"apps"_s, apps}});
}

FakeResponse playKeySetup(const StoreConnectorSwitches &switches, const FakeRequest &request)
{
    if (auto answer = statusAnswer(switches.keyCheck))
        return *answer;
    const QJsonObject body = request.jsonObject();
    if (!isNonEmptyText(body.value(u"jsonKey"_s)) || !isNonEmptyText(body.value(u"packageName"_s)))
        return refused(u"jsonKey and packageName are required"_s);
    const QJsonObject key = QJsonDocument::fromJson(body.value(u"jsonKey"_s).toString().toUtf8()).object();
    if (key.value(u"type"_s).toString() != u"service_account"_s)
        return refused(u"The key is not a service account key"_s);
    QJsonObject answer{{u"ok"_s, true}, {u"connectionId"_s, u"c2"_s}};
    if (switches.keyCheck == KeyCheck::apps)
        answer.insert(u"app"_s, QJsonObject{{u"name"_s, u"  Shop for Android "_s}});
    return FakeResponse::json(answer);
}

FakeResponse provision(const StoreConnectorSwitches &switches, const FakeRequest &request, const QString &connection,
                       const QString &listKey)
{
    if (switches.provisionFails)
        return FakeResponse::json(502, QJsonObject{{u"error"_s, u"The store did not answer"_s}});
    const QJsonObject body = request.jsonObject();
    if (body.value(u"connectionId"_s).toString() != connection)
        return FakeResponse::json(404, QJsonObject{{u"error"_s, u"Unknown connection"_s}});
    const QJsonArray list = body.value(listKey).toArray();
    if (list.isEmpty())
        return FakeResponse::json(400, QJsonObject{{u"error"_s, listKey + u" is empty"_s}});
    return FakeResponse::json(QJsonObject{{u"ok"_s, true}, {u"provisioned"_s, list.size()}});
}

} // namespace

std::optional<KeyCheck> StoreConnectorSwitches::keyCheckFromName(const QString &name)
{
    static const QList<QPair<QString, KeyCheck>> names{{u"apps"_s, KeyCheck::apps},
                                                       {u"none"_s, KeyCheck::none},
                                                       {u"404"_s, KeyCheck::notFound},
                                                       {u"501"_s, KeyCheck::notImplemented},
                                                       {u"403"_s, KeyCheck::forbidden}};
    for (const auto &entry : names) {
        if (entry.first == name)
            return entry.second;
    }
    return std::nullopt;
}

std::shared_ptr<StoreConnectorSwitches> installStoreConnectorRoutes(FakeBackend &backend,
                                                                    StoreConnectorSwitches initial)
{
    auto switches = std::make_shared<StoreConnectorSwitches>(initial);
    backend.on(u"POST"_s, u"/oauth/asc-key-setup"_s,
               [switches](const FakeRequest &request) { return ascKeySetup(*switches, request); });
    backend.on(u"POST"_s, u"/oauth/asc-provision"_s,
               [switches](const FakeRequest &request) { return provision(*switches, request, u"c1"_s, u"appIds"_s); });
    backend.on(u"POST"_s, u"/oauth/play-key-setup"_s,
               [switches](const FakeRequest &request) { return playKeySetup(*switches, request); });
    backend.on(u"POST"_s, u"/oauth/play-provision"_s, [switches](const FakeRequest &request) {
        return provision(*switches, request, u"c2"_s, u"packageNames"_s);
    });
    return switches;
}

} // namespace solmek::test
