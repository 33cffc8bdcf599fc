#pragma once

#include "models/review_draft.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// One customer review as the backend reports it, with the assistant's reply draft when there is
// one. Text fields read the camelCase key first and the snake_case one when it is absent or
// null; nothing odd fails the read.
struct Review {
    QString reviewId;
    QString provider;
    QString vendorAccountId;
    QString subjectId;
    QString subjectName;
    int rating = 0; // 0: no rating
    std::optional<QString> title;
    QString body;
    std::optional<QString> authorName;
    std::optional<QDateTime> vendorCreatedAt;
    std::optional<QDateTime> vendorUpdatedAt;
    std::optional<QString> vendorUrl;
    std::optional<QString> surface;
    std::optional<QString> territory;
    QString language = QStringLiteral("en");
    std::optional<QString> appVersion;
    std::optional<QString> responseText;
    std::optional<ReviewDraft> draft;

    static Review fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    // A reply is published at the source (not blank).
    bool hasVendorResponse() const;
    // "replied", else "new" without a draft, else "drafted".
    QString state() const;

    bool operator==(const Review &) const = default;
};

// One page of the reviews list.
struct ReviewsListResult {
    QList<Review> items;
    std::optional<QString> nextCursor; // none: no further page
    int totalApprox = 0;

    // A body that is not an object is an empty page; items that are not objects are skipped.
    static ReviewsListResult fromJson(const QJsonValue &body);
};

} // namespace solmek
