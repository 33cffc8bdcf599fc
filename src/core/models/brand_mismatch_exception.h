/*
 * Carries an error message together with the brand id the account belongs to. The text for what()
 * and toString() comes from one helper, so both start out the same, while the two public members
 * let a handler use the parts separately.
 */
#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// The account belongs to the other brand; `registrationBrand` is its brand id.
class BrandMismatchException : public std::runtime_error {
public:
    // The base class is initialised before the members, so the text is built from the parameters;
    // describe is static and needs no finished object.
    BrandMismatchException(const QString &text, const QString &brand)
        : std::runtime_error(describe(text, brand).toStdString()), message(text), registrationBrand(brand)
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
