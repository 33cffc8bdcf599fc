#pragma once

#include "fake_backend.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace solmek::test {

// Routes of a devbackend fixture file: a JSON list of
//   {"method", "path" (with :params), "status", "body", "delayMs", "headers", "events", "closeAbruptlyAfter"}
// where "events" (a list of {"event", "data", "id", "delayMs"}) makes the answer a server-sent-event
// stream. In string values of "body" and of event data, "{{name}}" becomes the path parameter of that
// name, or else the query value.
class FixtureRoutes {
public:
    // The number of routes added, or nullopt with `error` set; nothing is added on error.
    static std::optional<int> install(FakeBackend &backend, const QString &filePath, QString *error);
    static std::optional<int> installJson(FakeBackend &backend, const QByteArray &json, QString *error);

    static QJsonValue render(const QJsonValue &value, const FakeRequest &request);
    static QString render(const QString &text, const FakeRequest &request);
};

} // namespace solmek::test
