#pragma once

#include "fake_backend.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace solmek::test {

// The ten standing rules of the demo restaurant, between them every kind of scope tag (a
// pipeline layer 2 and 3, the whole content stream, a schedule, a provider, a keyword, subjects,
// goals, connections, topics, a schema, a pipeline), every status and rules with one to three
// response options. Dates count back from `now`.
QList<QJsonObject> decisionPageFixtures(const QDateTime &now);

// The failure a PUT of one rule gives on purpose: the first change of the responses of
// "Watch the paneer price" (dec-paneer-price) answers 500, later ones go through. None for
// every other request.
std::optional<FakeResponse> failingDecisionPut(const FakeRequest &request);

} // namespace solmek::test
