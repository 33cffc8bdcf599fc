#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The sales pipeline; a placeholder until its own screen is built.
class PipelinePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit PipelinePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Pipeline"), Glyph::kanban, {}, parent)
    {
    }
};

} // namespace solmek
