/*
 * Maps Qt's application state to the lifecycle states and lets a page follow either its own
 * AppLifecycle or a lent one. AppLifecycle reads the state once when built, then emits
 * stateChanged() only on a real change; fromQt() never yields detached.
 */
#include "platform/app_lifecycle.h"

#include <QGuiApplication>

namespace solmek {

QString appLifecycleStateName(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed: return QStringLiteral("resumed");
    case AppLifecycleState::inactive: return QStringLiteral("inactive");
    case AppLifecycleState::hidden: return QStringLiteral("hidden");
    case AppLifecycleState::paused: return QStringLiteral("paused");
    case AppLifecycleState::detached: return QStringLiteral("detached");
    }
    return QString();
}

AppLifecycleState AppLifecycle::fromQt(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: return AppLifecycleState::resumed;
    case Qt::ApplicationInactive: return AppLifecycleState::inactive;
    case Qt::ApplicationHidden: return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended: return AppLifecycleState::paused;
    }
    return AppLifecycleState::inactive;
}

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent)
{
    // Without a QGuiApplication the cast gives null: the state stays resumed and nothing is
    // followed.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_state = fromQt(app->applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            const AppLifecycleState next = fromQt(s);
            if (next == m_state)
                return;
            // Stored before the signal, so a slot that calls state() sees the new value.
            m_state = next;
            Q_EMIT stateChanged(next);
        });
    }
}

AppLifecycleHold::AppLifecycleHold(QObject *owner, std::function<void(AppLifecycleState)> changed)
    : m_owner(owner), m_changed(std::move(changed))
{
}

void AppLifecycleHold::use(AppLifecycle *lifecycle)
{
    // Null always passes this test, because it means switching to the own one.
    if (lifecycle && lifecycle == m_lifecycle)
        return;
    // Without this the former lifecycle would go on calling m_changed as well. Switching does not
    // itself call m_changed.
    QObject::disconnect(m_connection);
    if (lifecycle) {
        // The QPointer turns null here, so a later use(nullptr) builds a new one.
        delete m_own;
        m_lifecycle = lifecycle;
    } else {
        if (!m_own)
            m_own = new AppLifecycle(m_owner);
        m_lifecycle = m_own;
    }
    m_connection = QObject::connect(m_lifecycle, &AppLifecycle::stateChanged, m_owner, m_changed);
}

} // namespace solmek
