/*
 * Carries a failed request's kind, options, message and optional answer in one exception. The text
 * for what() is put together once in the constructor, while the accessors read the stored parts.
 */
#include "services/http/dio_exception.h"

namespace solmek {

QString dioExceptionTypeName(DioExceptionType type)
{
    switch (type) {
    case DioExceptionType::connectionTimeout: return QStringLiteral("connectionTimeout");
    case DioExceptionType::sendTimeout: return QStringLiteral("sendTimeout");
    case DioExceptionType::receiveTimeout: return QStringLiteral("receiveTimeout");
    case DioExceptionType::badCertificate: return QStringLiteral("badCertificate");
    case DioExceptionType::badResponse: return QStringLiteral("badResponse");
    case DioExceptionType::cancel: return QStringLiteral("cancel");
    case DioExceptionType::connectionError: return QStringLiteral("connectionError");
    case DioExceptionType::unknown: return QStringLiteral("unknown");
    }
    // Only for a value outside the enum.
    return QStringLiteral("unknown");
}

DioException::DioException(DioExceptionType type, const DioRequestOptions &requestOptions, const QString &message,
                           std::optional<DioResponse> response)
    : m_type(type), m_requestOptions(requestOptions), m_message(message), m_response(std::move(response))
{
    QString text = QStringLiteral("DioException [") + dioExceptionTypeName(m_type) + QStringLiteral("]");
    if (m_response)
        text += QStringLiteral(" status ") + QString::number(m_response->statusCode);
    if (!m_message.isEmpty())
        text += QStringLiteral(": ") + m_message;
    // what() hands out a raw pointer and must not throw, so the finished bytes are kept as a
    // member. A 404 reads "DioException [badResponse] status 404: Not found" when the message is
    // "Not found".
    m_what = text.toUtf8();
}

std::optional<int> DioException::statusCode() const
{
    // A stored status of 0 counts as no status, so callers comparing codes treat it like a missing
    // answer.
    if (!m_response || m_response->statusCode == 0)
        return std::nullopt;
    return m_response->statusCode;
}

QJsonValue DioException::body() const { return m_response ? m_response->data : QJsonValue(); }

QString failureMessage(const std::exception &e)
{
    if (const auto *dio = dynamic_cast<const DioException *>(&e))
        return dio->message();
    // what() is a plain char pointer and is read as UTF-8.
    return QString::fromUtf8(e.what());
}

} // namespace solmek
