#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// A goal whose category the server inferred and wants the user to confirm after a commit.
struct PendingCategoryReview {
    QString goalId;
    QString category; // upper-cased
    QString goalName; // trimmed; "this Goal" when blank
    double confidence = 0.0;
    std::optional<QString> reasoning;
};

// The reviews a commit reply asks for: each object of "categoryInferences" whose
// "needsConfirmation" is exactly true. One without a goal id or category is dropped; one whose
// keys have the wrong JSON type is skipped with a log line (the commit already stands).
QList<PendingCategoryReview> extractPendingCategoryReviews(const QJsonObject &reply);

} // namespace solmek
