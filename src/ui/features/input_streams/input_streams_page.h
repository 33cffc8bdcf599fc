#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The input streams, of one provider when given; a placeholder until its own screen is built.
class InputStreamsPage : public PlaceholderPage {
    Q_OBJECT
public:
    InputStreamsPage(const std::optional<QString> &provider, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Input streams"), Glyph::radio,
                          {{QStringLiteral("provider"), argument(provider)}}, parent)
    {
    }
};

} // namespace solmek
