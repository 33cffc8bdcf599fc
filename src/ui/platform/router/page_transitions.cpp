/*
 * Turns a transition kind into motion, durations and a curve, and runs that style as an animation
 * group on the page widget. The same routine serves entering and leaving pages, with start and end
 * values swapped. A page carries at most one transition, found again by its object name, so a new
 * one first clears the one still running. The target platform is shared by the whole process and
 * falls back to the build's own.
 */
#include "platform/router/page_transitions.h"

#include <QGraphicsOpacityEffect>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWidget>

#include <optional>

namespace solmek {

namespace {

// Holds the override in a function-local static, created on first use; it is empty until
// setTargetPlatform() is called.
std::optional<TargetPlatform> &platformOverride()
{
    static std::optional<TargetPlatform> value;
    return value;
}

constexpr double scaleStart = 0.8;
constexpr double earlyFadeEnd = 0.3;

QRect scaledRect(const QRect &full, double factor)
{
    const QSize size(qRound(full.width() * factor), qRound(full.height() * factor));
    return QRect(full.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

// Fades the page through a graphics effect, since a child widget has no opacity of its own. The
// page owns the effect, and setting it deletes an earlier one; the animation belongs to the owner
// passed in.
QPropertyAnimation *opacityAnimation(QWidget *page, QObject *owner, int ms, bool entering, const QEasingCurve &curve,
                                     bool early)
{
    auto *effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(entering ? 0.0 : 1.0);
    page->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", owner);
    animation->setDuration(ms);
    animation->setEasingCurve(curve);
    animation->setStartValue(entering ? 0.0 : 1.0);
    animation->setEndValue(entering ? 1.0 : 0.0);
    // With 300 ms and a linear curve, an entering page is opaque after 90 ms, while a leaving one
    // stays opaque for 210 ms and fades during the last 90.
    if (early) // opaque from 30 % of the way in on; reversed, only the last 30 % fades
        animation->setKeyValueAt(entering ? earlyFadeEnd : 1.0 - earlyFadeEnd, 1.0);
    return animation;
}

QAbstractAnimation *animate(QWidget *page, const TransitionStyle &style, bool entering)
{
    const int ms = entering ? style.entryMs : style.reverseMs;
    if (!page)
        return nullptr;
    // A page still on its way in when it leaves again: the new transition takes over.
    if (auto *running = page->findChild<QAbstractAnimation *>(QLatin1String(PageTransitions::animationName),
                                                              Qt::FindDirectChildrenOnly)) {
        // Stopping early does not emit finished, so the clean-up connected below will not run and
        // the effect is removed by hand. The group is deleted at once so that a later search by
        // name cannot find it.
        running->stop();
        delete running;
        page->setGraphicsEffect(nullptr);
    }
    // Tested after the old transition is cleared, so a style without motion still ends it. Null
    // tells the caller that no finished signal will follow.
    if (style.motion == TransitionStyle::Motion::none || ms <= 0)
        return nullptr;
    // The place comes from the parent, not from the page, whose own position may be halfway
    // through an interrupted slide.
    const QRect full = page->parentWidget() ? page->parentWidget()->rect() : page->geometry();
    auto *group = new QParallelAnimationGroup(page);
    group->setObjectName(QLatin1String(PageTransitions::animationName));
    switch (style.motion) {
    case TransitionStyle::Motion::fade:
        group->addAnimation(opacityAnimation(page, group, ms, entering, style.curve, false));
        break;
    case TransitionStyle::Motion::slide:
    case TransitionStyle::Motion::slideEarlyFade: {
        auto *move = new QPropertyAnimation(page, "pos", group);
        // For a parent 1000 wide, slideFrom 1 starts at x = 1000 and -1 at x = -1000, both just
        // out of view.
        const QPoint aside(style.slideFrom * full.width(), full.top());
        move->setDuration(ms);
        move->setEasingCurve(style.curve);
        move->setStartValue(entering ? aside : full.topLeft());
        move->setEndValue(entering ? full.topLeft() : aside);
        group->addAnimation(move);
        // The fade is linear whatever the slide's curve, so its 30 % is a share of the time and
        // not of the distance.
        if (style.motion == TransitionStyle::Motion::slideEarlyFade)
            group->addAnimation(opacityAnimation(page, group, ms, entering, QEasingCurve::Linear, true));
        break;
    }
    case TransitionStyle::Motion::scale: {
        // Animates the real geometry, so the page is resized and its layout runs again at each
        // step.
        auto *grow = new QPropertyAnimation(page, "geometry", group);
        grow->setDuration(ms);
        grow->setEasingCurve(style.curve);
        grow->setStartValue(entering ? scaledRect(full, scaleStart) : full);
        grow->setEndValue(entering ? full : scaledRect(full, scaleStart));
        group->addAnimation(grow);
        group->addAnimation(opacityAnimation(page, group, ms, entering, QEasingCurve::Linear, false));
        break;
    }
    case TransitionStyle::Motion::none: break;
    }
    // The page is the context object, so the handler is dropped if the page is destroyed first. An
    // entering page is set to its exact rectangle; a leaving one is left for the caller to remove.
    QObject::connect(group, &QAbstractAnimation::finished, page, [page, full, entering] {
        // Nothing of the transition stays on the page once it is in place.
        page->setGraphicsEffect(nullptr);
        if (entering)
            page->setGeometry(full);
    });
    // The group deletes itself once it stops, so the returned pointer must not be kept beyond
    // that.
    group->start(QAbstractAnimation::DeleteWhenStopped);
    return group;
}

} // namespace

QEasingCurve PageTransitions::easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The segment starts implicitly at (0, 0) and has to end at (1, 1) to make a complete easing
    // curve.
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

TargetPlatform PageTransitions::hostPlatform()
{
#if defined(Q_OS_WIN)
    return TargetPlatform::windows;
#elif defined(Q_OS_MACOS)
    return TargetPlatform::macOS;
#elif defined(Q_OS_IOS)
    return TargetPlatform::iOS;
#elif defined(Q_OS_ANDROID)
    return TargetPlatform::android;
#else
    // Any system not tested above counts as the Linux desktop.
    return TargetPlatform::linuxDesktop;
#endif
}

TargetPlatform PageTransitions::targetPlatform() { return platformOverride().value_or(hostPlatform()); }

void PageTransitions::setTargetPlatform(TargetPlatform platform) { platformOverride() = platform; }

TransitionStyle PageTransitions::style(PageTransitionKind kind, TargetPlatform platform)
{
    // The defaults set here hold unless a case changes them; slideFrom is already 1, so a slide
    // comes from the right unless told otherwise.
    TransitionStyle style;
    style.curve = easeInOut();
    style.entryMs = 300;
    style.reverseMs = 300;
    switch (kind) {
    case PageTransitionKind::fade:
        style.motion = TransitionStyle::Motion::fade;
        style.entryMs = 250;
        break;
    case PageTransitionKind::platformAware:
        switch (platform) {
        case TargetPlatform::iOS:
        case TargetPlatform::macOS: style.motion = TransitionStyle::Motion::slide; break;
        case TargetPlatform::linuxDesktop:
        case TargetPlatform::windows: style.motion = TransitionStyle::Motion::fade; break;
        case TargetPlatform::android:
        case TargetPlatform::fuchsia:
            style.motion = TransitionStyle::Motion::slideEarlyFade;
            style.curve = QEasingCurve(QEasingCurve::OutCubic); // the toolkit's older page curve
            break;
        }
        break;
    case PageTransitionKind::slideFromLeft:
        style.motion = TransitionStyle::Motion::slide;
        style.slideFrom = -1;
        break;
    case PageTransitionKind::slideFromRight: style.motion = TransitionStyle::Motion::slide; break;
    case PageTransitionKind::scale: style.motion = TransitionStyle::Motion::scale; break;
    case PageTransitionKind::platformDefault:
        // The theme asks for the horizontal slide on every desktop and mobile platform.
        style.motion = TransitionStyle::Motion::slide;
        style.curve = QEasingCurve(QEasingCurve::OutCubic);
        break;
    case PageTransitionKind::none:
        style.motion = TransitionStyle::Motion::none;
        // Zero durations make animate() return null in both directions.
        style.entryMs = 0;
        style.reverseMs = 0;
        break;
    }
    return style;
}

QAbstractAnimation *PageTransitions::animateIn(QWidget *page, const TransitionStyle &style)
{
    return animate(page, style, true);
}

QAbstractAnimation *PageTransitions::animateOut(QWidget *page, const TransitionStyle &style)
{
    return animate(page, style, false);
}

} // namespace solmek
