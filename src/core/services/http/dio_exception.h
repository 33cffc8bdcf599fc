#pragma once

#include "services/http/dio_response.h"

#include <QString>

#include <exception>
#include <optional>

namespace solmek {

enum class DioExceptionType {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown,
};

QString dioExceptionTypeName(DioExceptionType type);

// A failed request: a non-2xx answer (badResponse, with the response) or a transport failure.
class DioException : public std::exception {
public:
    DioException(DioExceptionType type, const DioRequestOptions &requestOptions, const QString &message,
                 std::optional<DioResponse> response = std::nullopt);

    DioExceptionType type() const { return m_type; }
    const QString &message() const { return m_message; }
    const DioRequestOptions &requestOptions() const { return m_requestOptions; }
    const std::optional<DioResponse> &response() const { return m_response; }
    std::optional<int> statusCode() const;
    // The answer's body, Null without a response.
    QJsonValue body() const;

    const char *what() const noexcept override { return m_what.constData(); }

private:
    DioExceptionType m_type;
    DioRequestOptions m_requestOptions;
    QString m_message;
    std::optional<DioResponse> m_response;
    QByteArray m_what;
};

// The failure's message as a service reports it: a DioException's own message (without its
// kind and status), else what().
QString failureMessage(const std::exception &e);

} // namespace solmek
