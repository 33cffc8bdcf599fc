#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The set-up interview of one sub-step; a placeholder until its own screen is built.
class OnboardingVerticalQAPage : public PlaceholderPage {
    Q_OBJECT
public:
    OnboardingVerticalQAPage(const QString &stepId, const QString &substepId, const std::optional<QString> &returnTo,
                             QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Interview"), Glyph::messageCircle,
                          {{QStringLiteral("stepId"), stepId},
                           {QStringLiteral("substepId"), substepId},
                           {QStringLiteral("returnTo"), argument(returnTo)}},
                          parent)
    {
    }
};

} // namespace solmek
