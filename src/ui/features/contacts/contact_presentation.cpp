/*
 * Turns contact fields into short display values: initials, day labels, countdowns, icon keys and
 * address lines. The functions keep no state between calls. daysUntilNext gives the number that
 * countdownText puts into words, and addressLine reads its parts through entryText.
 */
#include "features/contacts/contact_presentation.h"

#include "features/contacts/contacts_style.h"
#include "theme/glyphs.h"

#include <QStringList>

namespace solmek::ContactPresentation {

namespace {

// The first code point of `word`, upper-cased where it has a case.
QString firstCharacter(const QString &word)
{
    if (word.isEmpty())
        return QString();
    // A character outside the basic plane takes two UTF-16 units, so both are kept; a lone
    // surrogate counts as one.
    const int length = word.at(0).isHighSurrogate() && word.size() > 1 && word.at(1).isLowSurrogate() ? 2 : 1;
    return word.left(length).toUpper();
}

// Counting from the first of the month keeps the date valid: 29 February in 2025 is 1 February
// plus 28 days, so 1 March.
QDate occurrenceIn(int year, const QDate &day) { return QDate(year, day.month(), 1).addDays(day.day() - 1); }

} // namespace

QString initials(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // Double spaces give empty parts in the middle, but after trimming the first and last parts
    // can't be empty.
    const QStringList parts = trimmed.split(QLatin1Char(' '));
    if (parts.size() == 1)
        return firstCharacter(parts.first());
    return firstCharacter(parts.first()) + firstCharacter(parts.last());
}

QString displayName(const SpecialDay &day)
{
    if (day.type == SpecialDayType::OTHER && day.customLabel && !day.customLabel->isEmpty())
        return *day.customLabel;
    return specialDayTypeLabel(day.type);
}

char32_t specialDayGlyph(SpecialDayType type)
{
    switch (type) {
    case SpecialDayType::BIRTHDAY: return Glyph::cake;
    case SpecialDayType::WORK_ANNIVERSARY: return Glyph::briefcase;
    case SpecialDayType::WEDDING_ANNIVERSARY: return Glyph::heart;
    case SpecialDayType::OTHER: break;
    }
    return Glyph::calendar;
}

int daysUntilNext(const QDate &day, const QDate &today)
{
    QDate next = occurrenceIn(today.year(), day);
    // On 30 December 2024, a 2 January day first gives 2 January 2024, which is past, so 2025 is
    // taken: 3 days.
    if (next < today)
        next = occurrenceIn(today.year() + 1, day);
    return int(today.daysTo(next));
}

std::optional<QString> countdownText(int days)
{
    if (days < 0 || days > ContactsStyle::countdownWindow)
        return std::nullopt;
    if (days == 0)
        return QStringLiteral("Today!");
    if (days == 1)
        return QStringLiteral("Tomorrow");
    return QStringLiteral("In ") + QString::number(days) + QStringLiteral(" days");
}

std::optional<QString> socialGlyphKey(const QString &label)
{
    const QString l = label.toLower();
    for (const char *key : {"twitter", "linkedin", "facebook", "instagram", "github", "youtube", "tiktok", "reddit",
                            "snapchat", "telegram", "whatsapp"}) {
        if (l.contains(QLatin1String(key)))
            return QString::fromLatin1(key);
    }
    // "Twitter / X" has already returned "twitter" above. The letter alone is tested narrowly
    // because it occurs inside many other words.
    if (l == QLatin1String("x") || l.endsWith(QLatin1String(" x")) || l.contains(QLatin1String("x.com")))
        return QStringLiteral("x");
    return std::nullopt;
}

QString entryText(const QJsonObject &entry, const QString &key, const QString &fallback)
{
    const QJsonValue v = entry.value(key);
    return v.isString() && !v.toString().isEmpty() ? v.toString() : fallback;
}

QString addressLine(const QJsonObject &address)
{
    QStringList parts;
    for (const char *key : {"street", "city", "state", "postalCode", "country"}) {
        const QString part = entryText(address, QString::fromLatin1(key));
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace solmek::ContactPresentation
