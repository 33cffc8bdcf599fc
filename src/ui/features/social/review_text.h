#pragma once

#include "models/review.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// The texts the reviews pages derive from a review.
namespace review_text {

// The title trimmed, else the subject's name, else the source's list label, else "Review".
QString rowTitle(const Review &review);
// White space collapsed; past 80 UTF-16 units cut there, trailing space dropped, "…" added.
QString excerpt(const QString &body);
// The author and the relative time joined by " · "; the time alone without an author.
QString byline(const Review &review, const QDateTime &now = QDateTime::currentDateTime());
// "12 reviews", or "12 reviews · 3 drafted, 1 replied".
std::optional<QString> summary(const QList<Review> &reviews);
// "— name · 5 Mar 2026", either part alone, or empty.
QString authorLine(const Review &review);
// "5 Mar 2026" in local time; empty for none.
QString shortDate(const std::optional<QDateTime> &time);
// The rating held to 0..5.
int clampedRating(int rating);

} // namespace review_text

} // namespace solmek
