#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One broadcast; a placeholder until its own screen is built.
class BroadcastSagaDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    BroadcastSagaDetailPage(const QString &sagaId, const std::optional<QString> &conversationId,
                            QWidget *parent = nullptr)
        : PlaceholderPage(
              QStringLiteral("Broadcast"), Glyph::megaphone,
              {{QStringLiteral("sagaId"), sagaId}, {QStringLiteral("conversationId"), argument(conversationId)}},
              parent)
    {
    }
};

} // namespace solmek
