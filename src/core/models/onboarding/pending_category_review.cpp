#include "models/onboarding/pending_category_review.h"

#include "models/chat_record_json.h"

#include <QDebug>
#include <QJsonArray>

namespace solmek {

QList<PendingCategoryReview> extractPendingCategoryReviews(const QJsonObject &reply)
{
    constexpr const char *record = "PendingCategoryReview";
    QList<PendingCategoryReview> out;
    const QJsonValue inferences = reply.value(QLatin1String("categoryInferences"));
    if (!inferences.isArray())
        return out;
    for (const QJsonValue &entry : inferences.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject json = entry.toObject();
        if (json.value(QLatin1String("needsConfirmation")) != QJsonValue(true))
            continue;
        try {
            const std::optional<QString> goalId = chat_json::optText(json, QStringLiteral("goalId"), record);
            const std::optional<QString> category = chat_json::optText(json, QStringLiteral("category"), record);
            if (!goalId || !category)
                continue;
            PendingCategoryReview review;
            review.goalId = *goalId;
            review.category = category->toUpper();
            const QString name = chat_json::text(json, QStringLiteral("goalName"), record).trimmed();
            review.goalName = name.isEmpty() ? QStringLiteral("this Goal") : name;
            const QJsonValue confidence = json.value(QLatin1String("confidence"));
            if (!chat_json::isAbsent(confidence) && !confidence.isDouble())
                chat_json::typeError(record, QStringLiteral("confidence"), "a number");
            review.confidence = confidence.toDouble(0.0);
            review.reasoning = chat_json::optText(json, QStringLiteral("reasoning"), record);
            out.append(review);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[OnboardingWalker] Skipped a category inference: ") +
                                      QString::fromUtf8(e.what());
        }
    }
    return out;
}

} // namespace solmek
