#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One direct-message thread; a placeholder until its own screen is built.
class ConversationMessagesPage : public PlaceholderPage {
    Q_OBJECT
public:
    ConversationMessagesPage(const QString &conversationId, const QString &platform, const QString &pageId,
                             const std::optional<QString> &recipientId, const std::optional<QString> &igAccountId,
                             const std::optional<QString> &name, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Messages"), Glyph::messageSquare,
                          {{QStringLiteral("conversationId"), conversationId},
                           {QStringLiteral("platform"), platform},
                           {QStringLiteral("pageId"), pageId},
                           {QStringLiteral("recipientId"), argument(recipientId)},
                           {QStringLiteral("igAccountId"), argument(igAccountId)},
                           {QStringLiteral("name"), argument(name)}},
                          parent)
    {
    }
};

} // namespace solmek
