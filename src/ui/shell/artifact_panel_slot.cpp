/*
 * Ties the width of the window's side panel to its controller. The controller's changes, the
 * window's resizes and the handle's drags all end in follow(), which works out one target width
 * and either sets it or slides to it. A drag does not resize the slot itself: it stores a new
 * width in the controller, whose changed signal comes back to follow(). The event handlers find
 * the window and, if none was set, the controller.
 */
#include "shell/artifact_panel_slot.h"

#include "app/root_scope.h"
#include "features/artifact_panel/api.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace solmek {

// For a window 1496 wide, 1200 is available, so the maximum is 900 and the preferred width 540; a
// stored 1000 gives 900. At 700 wide only 404 is available, and all three widths become 430, more
// than there is room for.
ArtifactPanelWidth ArtifactPanelWidth::forWindow(double windowWidth, std::optional<double> stored)
{
    ArtifactPanelWidth w;
    w.available = std::max(0.0, windowWidth - reserved);
    // Keeping the maximum at or above the minimum is also what std::clamp needs below, as its
    // lower bound must not exceed the upper one.
    w.maximum = std::max(minimum, 0.75 * w.available);
    w.preferred = std::clamp(0.45 * w.available, minimum, w.maximum);
    w.width = std::clamp(stored.value_or(w.preferred), minimum, w.maximum);
    return w;
}

ArtifactPanelSlot::ArtifactPanelSlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("artifactPanelSlot"));
    // Starts closed, in agreement with m_target being 0, so the first follow() without a shown
    // panel has nothing to do.
    setFixedWidth(0);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_handle = new ArtifactPanelDragHandle({[this](double dx) { dragBy(dx); },
                                            [this] {
                                                // While this is set, follow() applies widths
                                                // directly and does not slide.
                                                m_dragging = true;
                                                m_handle->setDragging(true);
                                            },
                                            [this] {
                                                m_dragging = false;
                                                m_handle->setDragging(false);
                                            },
                                            [this] {
                                                // Asks about unsaved edits first.
                                                if (m_controller)
                                                    runDetached(m_controller->requestClose(), m_controller,
                                                                QStringLiteral("ArtifactPanelSlot"));
                                            }},
                                           this);
    row->addWidget(m_handle);
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(slideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // Each step fixes the slot's width, so the surrounding layout gives way gradually. The panel's
    // own width is set apart from this, in follow().
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setFixedWidth(v.toInt()); });
}

// Swaps the controller and rebuilds the panel, since a panel is made for one controller. Null is
// accepted: the panel goes and follow() closes the slot.
void ArtifactPanelSlot::setController(ArtifactPanelController *controller)
{
    if (controller == m_controller)
        return;
    // Without this the former controller, if still alive, would go on calling follow() for a slot
    // that no longer shows it.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    delete m_panel;
    m_panel = nullptr;
    if (controller) {
        connect(controller, &ArtifactPanelController::changed, this, &ArtifactPanelSlot::follow);
        m_panel = new ArtifactPanel(controller, 0, this);
        layout()->addWidget(m_panel);
    }
    follow();
}

ArtifactPanelController *ArtifactPanelSlot::controller() const { return m_controller; }

// Before a window is known this is 0, which makes forWindow() answer 430 for any stored width.
double ArtifactPanelSlot::windowWidth() const { return m_window ? m_window->width() : 0; }

// Brings panel and slot in line with the controller and the window. It may be called at any time,
// as an unchanged target leaves a running slide alone.
void ArtifactPanelSlot::follow()
{
    const bool shown = m_controller && m_controller->isShown();
    const ArtifactPanelWidth bounds =
        ArtifactPanelWidth::forWindow(windowWidth(), m_controller ? m_controller->width() : std::nullopt);
    const int target = shown ? int(std::lround(bounds.width)) : 0;
    // The panel gets its full width even while the slot is closed or sliding, so it is not resized
    // at every step. This comes before the early return because the bounds can change while the
    // target stays 0.
    if (m_panel)
        m_panel->setPanelWidth(bounds.width);
    if (target == m_target)
        return;
    m_target = target;
    // A slide still running would overwrite the width set directly below.
    m_slide->stop();
    // A drag follows the pointer at once; opening, closing and window resizes slide.
    if (m_dragging || !isVisible()) {
        setFixedWidth(target);
        return;
    }
    // Starting from the present width lets a slide that is reversed halfway turn back without a
    // jump.
    m_slide->setStartValue(width());
    m_slide->setEndValue(target);
    m_slide->start();
}

void ArtifactPanelSlot::dragBy(double dx)
{
    if (!m_controller)
        return;
    // The move is taken from the width in force, not the stored one. With 1000 stored and a
    // maximum of 900, dragging 10 to the right gives 890 at once instead of first using up the
    // surplus.
    const ArtifactPanelWidth bounds = ArtifactPanelWidth::forWindow(windowWidth(), m_controller->width());
    m_controller->setWidth(std::clamp(bounds.width - dx, ArtifactPanelWidth::minimum, bounds.maximum));
}

bool ArtifactPanelSlot::event(QEvent *event)
{
    // Either event can mean that the slot now sits in another window, so the resize filter has to
    // move with it.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        if (window() != m_window) {
            if (m_window)
                m_window->removeEventFilter(this);
            m_window = window();
            m_window->installEventFilter(this);
        }
        // A controller set beforehand is kept. If no root scope is found, the search is repeated
        // at the next show or change of parent.
        if (!m_controller) {
            if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
                setController(&root->artifactPanel());
        } else {
            follow();
        }
    }
    return QWidget::event(event);
}

bool ArtifactPanelSlot::eventFilter(QObject *watched, QEvent *event)
{
    // The window already has its new size when this event arrives, so follow() can read it. The
    // event is only observed and goes on to the window.
    if (watched == m_window && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

} // namespace solmek
