#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The members of the team; a placeholder until its own screen is built.
class TeamPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TeamPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Team"), 0xE1A4, {}, parent) {}
};

} // namespace solmek
