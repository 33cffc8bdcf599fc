#pragma once

#include "platform/router/page_transition_kind.h"

#include <QEasingCurve>

class QAbstractAnimation;
class QWidget;

namespace solmek {

// What a transition does to the page it brings in (and, reversed, to the page popped off).
struct TransitionStyle {
    enum class Motion {
        none,
        fade,
        slide,          // from `slideFrom` widths beside its place
        slideEarlyFade, // slide, fully opaque after the first 30 %
        scale,          // 0.8 to 1.0 of its size while fading linearly
    };
    Motion motion = Motion::none;
    int entryMs = 0;
    int reverseMs = 0;
    int slideFrom = 1; // -1 from the left, 1 from the right
    QEasingCurve curve;
};

// The page transitions of the route table, as short property animations on the page itself.
class PageTransitions {
public:
    static TransitionStyle style(PageTransitionKind kind, TargetPlatform platform);
    static TransitionStyle style(PageTransitionKind kind) { return style(kind, targetPlatform()); }

    // The theme's target platform: the one this build runs on unless set otherwise.
    static TargetPlatform targetPlatform();
    static void setTargetPlatform(TargetPlatform platform);
    static TargetPlatform hostPlatform();

    // Animates the page into its place inside its parent; null when nothing moves. The
    // animation belongs to the page and leaves no effect behind when it ends.
    static QAbstractAnimation *animateIn(QWidget *page, const TransitionStyle &style);
    // The reverse; the caller removes the page when the animation finishes.
    static QAbstractAnimation *animateOut(QWidget *page, const TransitionStyle &style);

    // Object name of the running transition, a direct child of its page.
    static constexpr const char *animationName = "routerTransition";

    // The ease-in-out curve of the transitions (cubic 0.42, 0, 0.58, 1).
    static QEasingCurve easeInOut();
};

} // namespace solmek
