#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// The browser sign-in found no account that the backend can provision.
class AccountNotProvisionedException : public std::runtime_error {
public:
    explicit AccountNotProvisionedException(const QString &description)
        : std::runtime_error(describe(description).toStdString()), errorDescription(description)
    {
    }

    QString toString() const { return describe(errorDescription); }

    QString errorDescription;

private:
    static QString describe(const QString &d) { return QStringLiteral("AccountNotProvisionedException: ") + d; }
};

} // namespace solmek
