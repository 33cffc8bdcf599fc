/*
 * Turns a failed approve or decline request into one exception that carries the text to show, the
 * server's outcome code and the HTTP status. fromDioError() reads them from the error's body and
 * status, and the constructor renders all three once through toString(), so what() can hand out
 * stored bytes without building anything.
 */
#include "services/chat/pending_action_api_error.h"

#include "services/http/dio_exception.h"

#include <QJsonObject>

namespace solmek {

// m_what is declared last in the class, so the three fields that toString() reads are already set
// when it runs.
PendingActionApiError::PendingActionApiError(QString message, std::optional<QString> outcome, std::optional<int> status)
    : m_message(std::move(message)), m_outcome(std::move(outcome)), m_status(status), m_what(toString().toUtf8())
{
}

PendingActionApiError PendingActionApiError::fromDioError(const std::exception &failure, const QString &fallback)
{
    const auto *dio = dynamic_cast<const DioException *>(&failure);
    if (!dio)
        return PendingActionApiError(fallback, std::nullopt, std::nullopt);
    const DioException &error = *dio;
    const QJsonObject body = error.body().toObject();
    const QJsonValue message = body.value(QStringLiteral("message"));
    const QJsonValue outcome = body.value(QStringLiteral("outcome"));
    // An empty or non-text message gives the fallback, while an empty outcome text is kept as a
    // present value.
    return PendingActionApiError(message.isString() && !message.toString().isEmpty() ? message.toString() : fallback,
                                 outcome.isString() ? std::optional<QString>(outcome.toString()) : std::nullopt,
                                 error.statusCode());
}

QString PendingActionApiError::toString() const
{
    const QString null = QStringLiteral("null");
    return QStringLiteral("PendingActionApiError(status=") + (m_status ? QString::number(*m_status) : null) +
           QStringLiteral(", outcome=") + m_outcome.value_or(null) + QStringLiteral(", message=") + m_message +
           QLatin1Char(')');
}

} // namespace solmek
