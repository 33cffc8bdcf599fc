#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QString>

namespace solmek {

// Tokens of the onboarding lab's screens: the accent pair, the brand colours of connection
// kinds, the lab's surfaces and its type scale.
struct LabStyle {
    LabStyle() = delete;

    // Selected, recommended and in-progress states tint with the accent; captions and tags use
    // the dark accent (the ends of the primary button's gradient).
    static QColor accent() { return AppTheme::accent(); }
    static QColor accentDeep() { return AppTheme::accentDeep(); }
    // The dark accent as text or a glyph, readable on the lab's surfaces in either mode.
    static QColor accentDeepText(const QWidget *context = nullptr);
    static QColor accentText(const QWidget *context = nullptr);
    // Error and success of the lab's info rows.
    static QColor errorRed();

    // The brand colour of a connection kind (compared exactly, case included); the theme's
    // secondary text colour for any other kind, "unsupported" included.
    static QColor brandColour(const QString &kind, const QWidget *context = nullptr);
    // Whether the kind has a brand colour of its own.
    static bool hasBrandColour(const QString &kind);

    // The translucent fill of the lab's cards and fields ("white at 50 %" on the light card; a
    // faint lift of the card in dark mode, where half white would glare).
    static QColor surfaceFill(const QWidget *context = nullptr);
    // The themed tertiary colour at `alpha` (hairlines and resting tints).
    static QColor tertiaryAt(qreal alpha, const QWidget *context = nullptr);

    // Type of the lab.
    static TextStyle eyebrow() { return {11, 700, 1.4, 1.3}; }
    static TextStyle sectionEyebrow() { return {12, 700, 0.8, 1.3}; }
    static TextStyle heading() { return {28, 700, -0.4, 1.2}; }
    static TextStyle subtitle() { return {15, 400, 0.05, 1.55}; }
    static TextStyle choiceTitle() { return {17, 700, -0.2, 1.3}; }
    static TextStyle choiceBody() { return {13, 400, 0, 1.5}; }
    static TextStyle tag() { return {9, 700, 0.8, 1.2}; }
    static TextStyle verticalTitle() { return {14, 700, -0.1, 1.3}; }
    static TextStyle verticalDescription() { return {12, 400, 0, 1.5}; }
    static TextStyle fieldLabel() { return {12, 700, 0.8, 1.3}; }
    static TextStyle fieldValue() { return {15, 600, 0, 1.4}; }
    static TextStyle fieldNote() { return {12, 400, 0, 1.4}; }
    static TextStyle placeholder() { return {15, 400, 0, 1.4}; }
    static TextStyle askLabel() { return {14, 700, 0, 1.3}; }
    static TextStyle askConnected() { return {12, 600, 0, 1.4}; }
    static TextStyle askReason() { return {12, 400, 0, 1.4}; }
    static TextStyle ctaLabel() { return {12, 700, 0.2, 1.2}; }
    static TextStyle badgeLabel() { return {11, 700, 0.4, 1.2}; }
    static TextStyle note() { return {13, 400, 0, 1.4}; }
    static TextStyle link() { return {13, 500, 0, 1.4}; }
    static TextStyle quietButton() { return {14, 600, 0, 1.4}; }
    static TextStyle stateTitle() { return {14, 700, 0, 1.3}; }
    static TextStyle stateBody() { return {12, 400, 0, 1.4}; }
    // The ratify step.
    static TextStyle ratifyTag() { return {10, 700, 1.2, 1.2}; }
    static TextStyle ratifyRibbon() { return {11, 600, 0, 1.2}; }
    static TextStyle ratifyTitle() { return {26, 700, 0, 1.25}; }
    static TextStyle ratifySubLabel() { return {11, 700, 1.0, 1.3}; }
    static TextStyle ratifyChip() { return {13, 600, 0.1, 1.2}; }
    static TextStyle ratifyWhen() { return {10, 700, 1.0, 1.3}; }
    static TextStyle ratifyBody() { return {14, 400, 0, 1.5}; }
    static TextStyle ratifyBadge() { return {10, 700, 0.6, 1.2}; }
    // The session canvas demo.
    static TextStyle demoHeading() { return {24, 700, -0.3, 1.2}; }
    static TextStyle demoNote() { return {14, 400, 0, 1.55}; }
    // The page's controls.
    static TextStyle pillCaption() { return {11, 600, 0, 1.2}; }
    static TextStyle pillLabel() { return {13, 700, 0, 1.2}; }
    static TextStyle segmentLabel() { return {13, 600, 0, 1.2}; }
    static TextStyle chipNumber() { return {10, 700, 0, 1.0}; }
    static TextStyle chipLabel() { return {13, 500, 0, 1.2}; }
    static TextStyle chipLabelSelected() { return {13, 700, 0, 1.2}; }
    static TextStyle galleryChipSelected() { return {13, 600, 0, 1.2}; }
    static TextStyle hint() { return {12, 400, 0, 1.4}; }

    // Geometry named by the screens.
    static constexpr int screenMaxWidth = 720;
    static constexpr int wideScreenMaxWidth = 1040;
    static constexpr int screenRadius = 20;
    static constexpr int screenPadH = 32;
    static constexpr int screenPadV = 40;
    static constexpr int actionHeight = 48;
    static constexpr int popupWidth = 320;
};

} // namespace solmek
