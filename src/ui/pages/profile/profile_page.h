#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The profile hub; a placeholder until its own screen is built.
class ProfilePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ProfilePage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Profile"), 0xE19F, {}, parent) {}
};

} // namespace solmek
