/*
 * Turns a failed request into short texts, either for log lines or for decisions based on the
 * answer's JSON. The log texts go through LogRedactor, while errorCode and serverMessage read
 * single fields of the body and give no value when the field is unusable.
 */
#include "services/http/dio_error_text.h"

#include "services/logging/log_redactor.h"

#include <QJsonObject>

namespace solmek::dio {

bool containsAny(const QString &text, const QStringList &needles)
{
    for (const QString &n : needles) {
        if (text.contains(n))
            return true;
    }
    return false;
}

QString jsonAsText(const QJsonValue &value)
{
    // Returned without JSON quotes, so the text can be compared or shown as it is.
    if (value.isString())
        return value.toString();
    return LogRedactor::valueText(value);
}

QString statusText(const DioException &error)
{
    const auto status = error.statusCode();
    return status ? QString::number(*status) : QStringLiteral("null");
}

QString bodyText(const DioException &error)
{
    if (!error.response())
        return QStringLiteral("null");
    // An answer that quotes a secret the request sent (a key echoed in a refusal) keeps it masked.
    QString text = LogRedactor::valueText(error.body());
    // The secrets come from the request's body, not the answer's, and are removed from the
    // finished text wherever they occur.
    for (const QString &secret : LogRedactor::secretValues(error.requestOptions().body))
        text = LogRedactor::withoutSecret(text, secret);
    return text;
}

QString loggedPath(const DioException &error) { return LogRedactor::redactText(error.requestOptions().path); }

std::optional<QString> errorCode(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonValue v = body.toObject().value(QStringLiteral("error"));
    // A missing "error" and an explicit null count the same.
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    return jsonAsText(v).toLower();
}

std::optional<QString> serverMessage(const std::exception &error)
{
    // Takes any exception, so callers need not check the type first; others simply give no
    // message.
    const auto *dio = dynamic_cast<const DioException *>(&error);
    if (!dio || !dio->body().isObject())
        return std::nullopt;
    const QJsonValue message = dio->body().toObject().value(QStringLiteral("message"));
    if (!message.isString() || message.toString().trimmed().isEmpty())
        return std::nullopt;
    return message.toString().trimmed();
}

} // namespace solmek::dio
