/*
 * Holds the fixed tables of review sources and state filters, and looks up their labels. Both
 * tables are built on first use and returned by reference, and the lookups scan them in order.
 */
#include "models/review_provider.h"

namespace solmek {

const QList<ReviewProvider> &ReviewProvider::known()
{
    // Each row follows the member order: value, listLabel, displayName, detailTitle. Only the
    // first source has a list label that differs from its display name.
    static const QList<ReviewProvider> table{
        {QStringLiteral("google_business_profile"), QStringLiteral("Google Business Profile"),
         QStringLiteral("Google Business"), QStringLiteral("Google review")},
        {QStringLiteral("app_store_connect"), QStringLiteral("App Store"), QStringLiteral("App Store"),
         QStringLiteral("App Store review")},
        {QStringLiteral("google_play_console"), QStringLiteral("Play Store"), QStringLiteral("Play Store"),
         QStringLiteral("Play Store review")},
    };
    return table;
}

std::optional<ReviewProvider> ReviewProvider::listed(const QString &value)
{
    for (const ReviewProvider &p : known()) {
        if (p.value == value)
            return p;
    }
    return std::nullopt;
}

ReviewProvider ReviewProvider::forDetail(const QString &value)
{
    // Only the lookup is lower-cased. "APP_STORE_CONNECT" finds the App Store here but not in
    // listed, and an unknown "Other_Source" keeps its capitals as the name shown.
    if (std::optional<ReviewProvider> found = listed(value.toLower()))
        return *found;
    return {value, value, value, QStringLiteral("Review")};
}

const QList<ReviewStateFilter> &ReviewStateFilter::all()
{
    static const QList<ReviewStateFilter> table{
        {QStringLiteral("drafted"), QStringLiteral("Drafted")},
        {QStringLiteral("replied"), QStringLiteral("Replied")},
        {QStringLiteral("new"), QStringLiteral("New")},
        {QStringLiteral("all"), QStringLiteral("All")},
    };
    return table;
}

QString ReviewStateFilter::labelOf(const QString &value)
{
    for (const ReviewStateFilter &s : all()) {
        if (s.value == value)
            return s.label;
    }
    return QStringLiteral("Drafted");
}

} // namespace solmek
