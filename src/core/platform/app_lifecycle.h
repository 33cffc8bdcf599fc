#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace solmek {

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

QString appLifecycleStateName(AppLifecycleState state);

// The application's lifecycle as the root sees it: the window's return to the
// foreground is "resumed". Follows QGuiApplication's application state.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    explicit AppLifecycle(QObject *parent = nullptr);

    AppLifecycleState state() const { return m_state; }
    static AppLifecycleState fromQt(Qt::ApplicationState state);

Q_SIGNALS:
    void stateChanged(solmek::AppLifecycleState state);

private:
    AppLifecycleState m_state = AppLifecycleState::resumed;
};

// A page's hold on the lifecycle: its own one unless a test lends one; `changed` runs on the
// owner for every change of the one in use.
class AppLifecycleHold {
public:
    AppLifecycleHold(QObject *owner, std::function<void(AppLifecycleState)> changed);
    // Null: its own.
    void use(AppLifecycle *lifecycle);
    AppLifecycle *lifecycle() const { return m_lifecycle; }

private:
    QObject *m_owner;
    std::function<void(AppLifecycleState)> m_changed;
    QPointer<AppLifecycle> m_lifecycle;
    QPointer<AppLifecycle> m_own;
    QMetaObject::Connection m_connection;
};

} // namespace solmek
