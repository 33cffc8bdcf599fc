#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// The account belongs to the other brand; `registrationBrand` is its brand id.
class BrandMismatchException : public std::runtime_error {
public:
    BrandMismatchException(const QString &message, const QString &registrationBrand)
        : std::runtime_error(describe(message, registrationBrand).toStdString()), message(message),
          registrationBrand(registrationBrand)
    {
    }

    QString toString() const { return describe(message, registrationBrand); }

    QString message;
    QString registrationBrand;

private:
    static QString describe(const QString &message, const QString &brand)
    {
        return QStringLiteral("BrandMismatchException: ") + message + QStringLiteral(" (correct brand: ") + brand +
               QLatin1Char(')');
    }
};

} // namespace solmek
