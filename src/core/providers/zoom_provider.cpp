/*
 * Holds one zoom factor and changes it from Ctrl key presses caught by an application-wide event
 * filter. The constructor loads the saved factor and installs the filter, and the destructor takes
 * it out. A matching key press goes through zoomKeyAction to a step or a reset, which all end in
 * setZoom, where the value is normalized, announced and then stored.
 */
#include "providers/zoom_provider.h"

#include "platform/preferences.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace solmek {

ZoomProvider::ZoomProvider(QObject *parent) : QObject(parent)
{
    // Loading clamps but does not round: a saved 1.234 stays 1.234 until the next step in, which
    // gives 1.33.
    const QVariant saved = Preferences::value(QString::fromLatin1(preferenceKey));
    bool ok = false;
    const double stored = saved.toDouble(&ok);
    // Anything but a number keeps 1.0; the stored value itself stays as it is.
    if (saved.isValid() && ok && std::isfinite(stored))
        m_zoom = std::clamp(stored, minZoom, maxZoom);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

ZoomProvider::~ZoomProvider()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

double ZoomProvider::normalized(double zoom)
{
    const double clamped = std::clamp(zoom, minZoom, maxZoom);
    // The trip through text turns 1.1 + 0.1 = 1.2000000000000002 into plain 1.2, so the equality
    // test in setZoom is reliable. At 2.0 a step in clamps back to 2.0 and neither signals nor
    // stores.
    return QString::number(clamped, 'f', 2).toDouble();
}

void ZoomProvider::setZoom(double zoom)
{
    const double value = normalized(zoom);
    if (value == m_zoom)
        return;
    m_zoom = value;
    Q_EMIT changed();
    Preferences::setValue(QString::fromLatin1(preferenceKey), value);
}

std::optional<int> ZoomProvider::zoomKeyAction(const QKeyEvent &event)
{
    if (!(event.modifiers() & Qt::ControlModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 1;
    case Qt::Key_Minus: return -1;
    case Qt::Key_0: return 0;
    default: return std::nullopt;
    }
}

bool ZoomProvider::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const std::optional<int> action = zoomKeyAction(*static_cast<QKeyEvent *>(event));
    if (!action)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Claimed before any shortcut can take it, so the key press that follows comes here.
        event->accept();
        return true;
    }
    if (*action > 0)
        zoomIn();
    else if (*action < 0)
        zoomOut();
    else
        reset();
    return true;
}

} // namespace solmek
