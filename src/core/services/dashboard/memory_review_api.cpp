/*
 * Answers a memory capture by passing it on as a pending action: an approval carries the user's
 * edit in its body when there is one, a rejection carries none.
 */
#include "services/dashboard/memory_review_api.h"

#include "services/pending_actions/pending_actions_api.h"

#include <QJsonArray>

namespace solmek {

QJsonObject MemoryReviewApi::approveBody(const std::optional<QString> &editedText)
{
    const QString trimmed = editedText ? editedText->trimmed() : QString();
    if (trimmed.isEmpty())
        return {};
    // For the edit "  likes tea " the result is {"editedPayload": {"captures": [{"content": "likes
    // tea"}]}}. No edit and a whitespace-only edit have both left above with an empty object.
    const QJsonObject capture{{QStringLiteral("content"), trimmed}};
    const QJsonObject edited{{QStringLiteral("captures"), QJsonArray{capture}}};
    return QJsonObject{{QStringLiteral("editedPayload"), edited}};
}

QCoro::Task<void> MemoryReviewApi::approve(QString captureId, std::optional<QString> editedText)
{
    const QJsonObject body = approveBody(editedText);
    auto request = PendingActionsApi::approve(captureId, body);
    co_await std::move(request);
}

QCoro::Task<void> MemoryReviewApi::reject(QString captureId)
{
    auto request = PendingActionsApi::reject(captureId, std::nullopt);
    co_await std::move(request);
}

} // namespace solmek
