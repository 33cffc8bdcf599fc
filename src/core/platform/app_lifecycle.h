#pragma once

#include <QObject>
#include <QString>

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

} // namespace solmek
