#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
