/*
 * Reads and writes the reply draft nested in a review. Reading takes either key spelling and fills
 * gaps with defaults, while writing uses camelCase only.
 */
#include "models/review_draft.h"

#include "models/review_json.h"

namespace solmek {

ReviewDraft ReviewDraft::fromJson(const QJsonObject &json)
{
    ReviewDraft draft;
    draft.pendingActionId =
        review_json::text(json, QStringLiteral("pendingActionId"), QStringLiteral("pending_action_id"))
            .value_or(QString());
    draft.draftReplyText = review_json::text(json, QStringLiteral("draftReplyText"), QStringLiteral("draft_reply_text"))
                               .value_or(QString());
    // The same default as the member's own; without it, a missing status would become an empty
    // text and be written back as such.
    draft.status = review_json::text(json, QStringLiteral("status")).value_or(QStringLiteral("PENDING"));
    draft.createdAt = review_json::date(json, QStringLiteral("createdAt"), QStringLiteral("created_at"));
    return draft;
}

QJsonObject ReviewDraft::toJson() const
{
    QJsonObject json{{QStringLiteral("pendingActionId"), pendingActionId},
                     {QStringLiteral("draftReplyText"), draftReplyText},
                     {QStringLiteral("status"), status}};
    // An unset date leaves its key out, so it reads back as none.
    if (createdAt)
        json.insert(QStringLiteral("createdAt"), review_json::isoText(*createdAt));
    return json;
}

} // namespace solmek
