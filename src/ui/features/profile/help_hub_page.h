#pragma once

#include "models/help_item_type.h"
#include "models/help_topic.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Help, prompts and how-tos; a placeholder until its own screen is built.
class HelpHubPage : public PlaceholderPage {
    Q_OBJECT
public:
    HelpHubPage(std::optional<HelpItemType> initialType, std::optional<HelpTopic> initialTopic,
                QWidget *parent = nullptr)
        : PlaceholderPage(
              QStringLiteral("Help"), Glyph::circleQuestionMark,
              {{QStringLiteral("initialType"), initialType ? QVariant(toWire(*initialType)) : QVariant()},
               {QStringLiteral("initialTopic"), initialTopic ? QVariant(toWire(*initialTopic)) : QVariant()}},
              parent)
    {
    }
};

} // namespace solmek
