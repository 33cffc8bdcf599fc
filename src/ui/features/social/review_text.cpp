/*
 * Turns a review, or a list of them, into the short strings and the bounded rating that the list
 * and its rows show. The functions keep no state between calls and do not alter the review.
 * Missing or blank fields fall back to another field, or drop out together with their separator.
 */
#include "features/social/review_text.h"

#include "models/review_provider.h"
#include "utils/format_utils.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace solmek::review_text {

namespace {

const QString kDot = QStringLiteral(" · ");
constexpr int kExcerptLength = 80;

} // namespace

QString rowTitle(const Review &review)
{
    if (review.title && !review.title->trimmed().isEmpty())
        return review.title->trimmed();
    if (!review.subjectName.trimmed().isEmpty())
        return review.subjectName.trimmed();
    if (const std::optional<ReviewProvider> provider = ReviewProvider::listed(review.provider))
        return provider->listLabel;
    return QStringLiteral("Review");
}

QString excerpt(const QString &body)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString flat = body;
    flat.replace(space, QStringLiteral(" "));
    flat = flat.trimmed();
    if (flat.size() <= kExcerptLength)
        return flat;
    // A flattened text of 200 units keeps its first 80 and ends up 81 long with the ellipsis.
    // Space left at the cut goes first, so none stands before the ellipsis.
    QString cut = flat.left(kExcerptLength);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut + QStringLiteral("…");
}

QString byline(const Review &review, const QDateTime &now)
{
    // The last update wins over the creation time; with neither set, formatRelativeTime gets an
    // empty optional.
    const std::optional<QDateTime> when = review.vendorUpdatedAt ? review.vendorUpdatedAt : review.vendorCreatedAt;
    const QString time = formatRelativeTime(when, now);
    const QString author = review.authorName.value_or(QString()).trimmed();
    return author.isEmpty() ? time : author + kDot + time;
}

std::optional<QString> summary(const QList<Review> &reviews)
{
    int drafted = 0;
    int replied = 0;
    for (const Review &r : reviews) {
        // A vendor response counts as replied even beside a draft, so no review is counted twice.
        // Reviews with neither appear in the total alone.
        if (r.hasVendorResponse())
            ++replied;
        else if (r.draft)
            ++drafted;
    }
    QString text = QString::number(reviews.size()) + QStringLiteral(" reviews");
    QStringList parts;
    if (drafted > 0)
        parts << QString::number(drafted) + QStringLiteral(" drafted");
    if (replied > 0)
        parts << QString::number(replied) + QStringLiteral(" replied");
    if (!parts.isEmpty())
        text += kDot + parts.join(QStringLiteral(", "));
    return text;
}

QString shortDate(const std::optional<QDateTime> &time)
{
    if (!time)
        return {};
    // The locale is fixed to English, so the month names do not follow the system's language.
    return QLocale(QLocale::English).toString(time->toLocalTime(), QStringLiteral("d MMM yyyy"));
}

QString authorLine(const Review &review)
{
    const QString name = review.authorName.value_or(QString()).trimmed();
    const QString date = shortDate(review.vendorCreatedAt);
    if (!name.isEmpty() && !date.isEmpty())
        return QStringLiteral("— ") + name + kDot + date;
    if (!name.isEmpty())
        return QStringLiteral("— ") + name;
    if (!date.isEmpty())
        return QStringLiteral("— ") + date;
    return {};
}

int clampedRating(int rating) { return std::clamp(rating, 0, 5); }

} // namespace solmek::review_text
