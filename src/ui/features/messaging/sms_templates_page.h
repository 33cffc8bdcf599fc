#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The SMS templates; a placeholder until its own screen is built.
class SmsTemplatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SmsTemplatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("SMS templates"), Glyph::smartphone, {}, parent)
    {
    }
};

} // namespace solmek
