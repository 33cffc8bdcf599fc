#pragma once

#include "fake_backend.h"

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>

// Small HTTP parsing pieces of the fake backend, kept apart so the server stays readable.
namespace solmek::test::fakehttp {

// Any JSON value, scalars included; "null" for Undefined.
QByteArray encodeJson(const QJsonValue &value);
// Any JSON value, scalars included; Null when the text is not one valid value.
QJsonValue parseJsonValue(const QByteArray &text);

// The ";"-separated parameters of a header value (keys lower case, quotes removed).
QHash<QByteArray, QString> headerParameters(const QByteArray &value);

QList<FakeMultipartPart> parseMultipart(const QByteArray &body, const QByteArray &boundary);

// Request line and headers up to (not including) the blank line. False when malformed.
bool parseHead(const QByteArray &head, FakeRequest &request);

QByteArray reasonPhrase(int status);

} // namespace solmek::test::fakehttp
