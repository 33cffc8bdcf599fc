#pragma once

#include "services/http/dio_exception.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

// Small texts the parts of the HTTP client share: for log lines and for reading a failed answer.
namespace solmek::dio {

bool containsAny(const QString &text, const QStringList &needles);
// A JSON value as text: strings as they are, anything else as the log writes it.
QString jsonAsText(const QJsonValue &value);
// The status, or "null" without an answer.
QString statusText(const DioException &error);
// The body as the log writes it, or "null" without an answer.
QString bodyText(const DioException &error);
// The request's path with secrets blanked.
QString loggedPath(const DioException &error);
// The body's "error" as lower-cased text; none when the body is no map or has none.
std::optional<QString> errorCode(const QJsonValue &body);
// The server's own "message" of a failed answer (trimmed, non-empty); none for any other failure.
std::optional<QString> serverMessage(const std::exception &error);

} // namespace solmek::dio
