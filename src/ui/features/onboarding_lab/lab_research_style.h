#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// Type and tones of the lab's research, profile and goal pick screens (the accent pair and the
// surfaces are LabStyle's).
struct LabResearchStyle {
    LabResearchStyle() = delete;

    // The research step.
    static TextStyle toggleLabel() { return {12, 500, 0, 1.2}; }
    static TextStyle toggleLabelSelected() { return {12, 700, 0, 1.2}; }
    static TextStyle rowLabel() { return {14, 600, 0, 1.35}; }
    static TextStyle rowNote() { return {12, 400, 0, 1.4}; }
    static TextStyle statusDone() { return {11, 700, 0.4, 1.2}; }
    static TextStyle statusQuiet() { return {11, 600, 0.4, 1.2}; }
    static TextStyle expectationLead() { return {13, 600, 0, 1.45}; }
    static TextStyle expectationTail() { return {13, 500, 0, 1.45}; }
    static TextStyle findingEyebrow() { return {11, 700, 1.2, 1.3}; }
    static TextStyle findingHeadline() { return {15, 700, 0, 1.35}; }
    static TextStyle findingBody() { return {13, 400, 0, 1.5}; }
    // The continue buttons of the three screens: 16 px semibold on the accent gradient.
    static TextStyle continueLabel() { return {16, 600, 0, 1.2}; }

    // The profile step.
    static TextStyle sectionTitle() { return {17, 700, 0, 1.3}; }
    static TextStyle sampleCaption() { return {12, 700, 0.8, 1.3}; }
    static TextStyle sampleText() { return {15, 500, 0, 1.5}; }
    static TextStyle sampleHint() { return {12, 400, 0, 1.4}; }
    static TextStyle pillarLabel() { return {12, 600, 0, 1.2}; }

    // The goal pick step.
    static QColor runningGreen() { return QColor::fromRgba(0xFF2E8B57); }
    static TextStyle goalTitle() { return {16, 700, 0, 1.35}; }
    static TextStyle goalWhy() { return {13, 400, 0, 1.45}; }
    static TextStyle forYouLabel() { return {9, 700, 0.8, 1.2}; }
    static TextStyle scopeText() { return {12, 600, 0, 1.4}; }
    static TextStyle runningLabel() { return {11, 700, 0.4, 1.2}; }
    static TextStyle countLabel() { return {12, 700, 0.2, 1.2}; }
    static TextStyle hint() { return {13, 400, 0, 1.45}; }

    static constexpr int goalColumnGap = 12;
    static constexpr int goalRowGap = 12;
};

} // namespace solmek
