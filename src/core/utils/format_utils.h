#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace solmek {

// Short texts of list rows. `now` is injectable so callers and tests agree on the clock.

// "Never", "59s ago", "1m ago", "23h ago", "29d ago", "12mo ago", "1y ago". A time later
// than `now` reads "0s ago".
QString formatRelativeTime(const std::optional<QDateTime> &time, const QDateTime &now = QDateTime::currentDateTime());

// 999, "1.0K", "15.4K", "1000.0K" (999,999 stays in thousands), "1.0M"; below 1,000 (and every
// negative number) in plain digits.
QString formatCount(qint64 n);

// The count and its noun, singular for one and plural otherwise: "1 perm", "0 perms", "2 perms".
QString countWithNoun(qint64 count, const QString &singular, const QString &plural);

// The symbol of an ISO currency code, case-insensitive; unknown codes come back upper-cased.
QString currencySymbol(const QString &code);
// The same, none for a code the table does not hold.
std::optional<QString> knownCurrencySymbol(const QString &code);

// The age of a recent time: "Just now" (also for future times), "12m ago", "5h ago", "6d ago";
// none from seven days on, where each list writes its own date.
std::optional<QString> recentAgeText(const QDateTime &at, const QDateTime &now);

// The conversation row's own time text: "Just now" (also for future times), "12m ago",
// "5h ago", "6d ago", then the day and month ("05 Mar").
QString chatListTimeText(const QDateTime &updatedAt, const QDateTime &now = QDateTime::currentDateTime());

} // namespace solmek
