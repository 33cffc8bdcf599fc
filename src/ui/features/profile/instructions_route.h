#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One set of instructions for the assistant; a placeholder until its own screen is built.
class InstructionsRoute : public PlaceholderPage {
    Q_OBJECT
public:
    InstructionsRoute(const QString &key, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Instructions"), Glyph::lightbulb, {{QStringLiteral("key"), key}}, parent)
    {
    }
};

} // namespace solmek
