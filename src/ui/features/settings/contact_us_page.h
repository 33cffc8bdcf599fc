#pragma once

#include "widgets/placeholder_page.h"

namespace solmek {

// How to reach support; a placeholder until its own screen is built. It opens outside the
// shell (also signed out), so it heads itself with the bar of the signed-out pages.
class ContactUsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ContactUsPage(QWidget *parent = nullptr);
};

} // namespace solmek
