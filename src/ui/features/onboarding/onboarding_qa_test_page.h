#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// A test bench for one interview sub-step; a placeholder until its own screen is built.
class OnboardingQATestPage : public PlaceholderPage {
    Q_OBJECT
public:
    OnboardingQATestPage(const QString &stepId, const QString &substepId, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Interview test"), Glyph::flaskConical,
                          {{QStringLiteral("stepId"), stepId}, {QStringLiteral("substepId"), substepId}}, parent)
    {
    }
};

} // namespace solmek
