#include "utils/format_money.h"

#include "utils/format_utils.h"

#include <cmath>

namespace solmek {

namespace {

// Millions and thousands with one decimal, else a whole number. The threshold is tested before
// rounding, so 999.6 is "1000" and 999,990 is "1000.0K".
QString compactNum(double amount)
{
    const double magnitude = std::abs(amount);
    if (magnitude >= 1000000)
        return QString::number(amount / 1000000, 'f', 1) + QLatin1Char('M');
    if (magnitude >= 1000)
        return QString::number(amount / 1000, 'f', 1) + QLatin1Char('K');
    return QString::number(std::llround(amount));
}

} // namespace

QString formatMoney(double amount, bool compact, const std::optional<QString> &currency)
{
    if (amount == 0)
        return compact ? QStringLiteral("\u2014") : QStringLiteral("0");
    const QString body = compact ? compactNum(amount) : QString::number(amount, 'f', 2);
    if (!currency)
        return QLatin1Char('$') + body;
    const std::optional<QString> symbol = knownCurrencySymbol(*currency);
    if (symbol && symbol->size() <= 3)
        return *symbol + body;
    return symbol.value_or(currency->toUpper()) + QLatin1Char(' ') + body;
}

} // namespace solmek
