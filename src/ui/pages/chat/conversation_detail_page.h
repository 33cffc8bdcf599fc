#pragma once

#include "models/attachment.h"
#include "models/screen_snapshot.h"
#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// One conversation with the assistant, or a new one when it has no id; a placeholder until its own screen is built.
class ConversationDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    ConversationDetailPage(const std::optional<QString> &conversationId, const std::optional<QString> &from,
                           const std::optional<QString> &query, const std::optional<QString> &draft,
                           const QList<Attachment> &attachments, const std::optional<ScreenSnapshot> &screenSnapshot,
                           QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Conversation"), Glyph::messageCircle,
                          {{QStringLiteral("conversationId"), argument(conversationId)},
                           {QStringLiteral("from"), argument(from)},
                           {QStringLiteral("query"), argument(query)},
                           {QStringLiteral("draft"), argument(draft)},
                           {QStringLiteral("attachments"), argument(attachments)},
                           {QStringLiteral("screenSnapshot"), argument(screenSnapshot)}},
                          parent)
    {
    }
};

} // namespace solmek
