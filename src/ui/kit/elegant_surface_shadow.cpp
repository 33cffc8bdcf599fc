#include "kit/elegant_surface_shadow.h"

#include "theme/shadow_painter.h"

#include <QEvent>
#include <QPainter>

namespace solmek {

ElegantSurfaceShadow::ElegantSurfaceShadow(QWidget *target, ShadowsFn shadows, qreal radius)
    : QWidget(target->parentWidget()), m_target(target), m_shadowsFn(std::move(shadows)), m_radius(radius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    // The parent may outlive the surface; the shadow goes with the surface.
    connect(target, &QObject::destroyed, this, &QObject::deleteLater);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &ElegantSurfaceShadow::refresh);
    refresh();
}

void ElegantSurfaceShadow::refresh()
{
    // The shadow list is read from the surface: once it is gone (this shadow only waits for
    // its deferred delete), there is nothing to ask.
    if (!m_target)
        return;
    m_shadows = m_shadowsFn ? m_shadowsFn() : ShadowList{};
    m_reach = ShadowPainter::reach(m_shadows);
    followTarget();
    update();
}

bool ElegantSurfaceShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Show:
        case QEvent::Hide:
        // A surface hidden or shown while its window is not on screen gets only these.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange: followTarget(); break;
        case QEvent::PaletteChange: refresh(); break;
        case QEvent::Move:
        case QEvent::Resize: syncGeometry(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ElegantSurfaceShadow::followTarget()
{
    if (!m_target)
        return;
    QWidget *parent = m_target->parentWidget();
    if (parentWidget() != parent)
        setParent(parent);
    if (!parent || m_target->isHidden() || m_shadows.isEmpty()) {
        hide();
        return;
    }
    syncGeometry();
    if (isHidden())
        show();
    stackUnder(m_target);
}

void ElegantSurfaceShadow::syncGeometry()
{
    if (m_target)
        setGeometry(m_target->geometry().adjusted(-m_reach, -m_reach, m_reach, m_reach));
}

void ElegantSurfaceShadow::paintEvent(QPaintEvent *)
{
    if (!m_target || m_shadows.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    BoxDecoration shape;
    shape.setRadius(m_radius);
    ShadowPainter::paint(painter, QRectF(QPointF(m_reach, m_reach), QSizeF(m_target->size())), shape, m_shadows);
}

} // namespace solmek
