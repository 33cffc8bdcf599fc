#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The brand kit; a placeholder until its own screen is built.
class BrandKitPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit BrandKitPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Brand kit"), 0xE1DD, {}, parent)
    {
    }
};

} // namespace solmek
