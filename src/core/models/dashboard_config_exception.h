#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// A failed call of the dashboard layout service, with the text shown to the user and the
// answer's status (none when nothing answered).
class DashboardConfigException : public std::runtime_error {
public:
    DashboardConfigException(const QString &message, std::optional<int> statusCode)
        : std::runtime_error(describe(message, statusCode).toStdString()), message(message), statusCode(statusCode)
    {
    }

    QString toString() const { return describe(message, statusCode); }

    QString message;
    std::optional<int> statusCode;

private:
    static QString describe(const QString &message, std::optional<int> statusCode)
    {
        const QString status = statusCode ? QString::number(*statusCode) : QStringLiteral("null");
        return QStringLiteral("DashboardConfigException(") + status + QStringLiteral("): ") + message;
    }
};

} // namespace solmek
