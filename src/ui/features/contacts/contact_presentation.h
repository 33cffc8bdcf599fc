#pragma once

#include "models/contact.h"

#include <QDate>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// What the contact page and the forms derive from a contact for display.
namespace ContactPresentation {

// The first character of the first and of the last word, upper-cased; one word gives one.
// Characters are whole code points, so a name opening with an emoji keeps it intact.
QString initials(const QString &name);

// The custom label of an OTHER day when it has one, else the type's label.
QString displayName(const SpecialDay &day);
char32_t specialDayGlyph(SpecialDayType type);

// Calendar days from `today` to the day's next occurrence (0: today). A 29 February falls on
// 1 March in a year without it.
int daysUntilNext(const QDate &day, const QDate &today);
// "Today!", "Tomorrow" or "In N days" within the countdown window; none beyond it.
std::optional<QString> countdownText(int days);

// The brand key of a social profile label for its icon, or none.
std::optional<QString> socialGlyphKey(const QString &label);

// The address entry's street, city, state, postal code and country that are set, joined.
QString addressLine(const QJsonObject &address);
// The entry's text under `key`, or `fallback` when it is not a non-empty text.
QString entryText(const QJsonObject &entry, const QString &key, const QString &fallback = QString());

} // namespace ContactPresentation

} // namespace solmek
