#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Development bench of the onboarding pages; a placeholder until its own screen is built. Until
// the walker routes to them, it links the onboarding connect steps.
class OnboardingLabPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OnboardingLabPage(QWidget *parent = nullptr);

    // The linked locations, in the order shown.
    static QStringList linkedLocations();
};

} // namespace solmek
