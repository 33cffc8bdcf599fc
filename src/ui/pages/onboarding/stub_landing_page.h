#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// A landing page for flows still to come; a placeholder until its own screen is built.
class StubLandingPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit StubLandingPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Welcome"), 0xE0F5, {}, parent)
    {
    }
};

} // namespace solmek
