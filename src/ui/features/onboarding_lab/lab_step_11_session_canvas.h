#pragma once

#include "services/records/setup_session_service.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

// Chip 11: one real strategy setup session, pinned to the user's first Goal, with its strategist
// canvas inside the lab's scrolling page. The only lab screen that talks to the backend; the
// session it opens stays open there.
class SessionCanvasDemoContent : public QWidget {
    Q_OBJECT
public:
    enum class DemoState { idle, opening, open, error };

    explicit SessionCanvasDemoContent(QWidget *parent = nullptr);

    DemoState state() const { return m_state; }
    std::optional<QString> conversationId() const { return m_conversationId; }
    // The canvas shown in the open panel; null in the other states.
    QWidget *canvas() const { return m_canvas; }

    static inline const QString noGoalMessage =
        QStringLiteral("No goals found for this user — create a goal first (the strategy session must be pinned to "
                       "a Goal).");

    // Test-only: what stands in for the strategist canvas (given the conversation id, the first
    // prompt and the commit report); empty restores the real one.
    using CanvasFactory =
        std::function<QWidget *(const QString &conversationId, const QString &prompt, std::function<void()>)>;
    static void setCanvasFactoryForTesting(CanvasFactory factory);

private:
    QCoro::Task<void> openSession();
    void setState(DemoState state);
    void rebuildPanel();
    QWidget *idlePanel();
    QWidget *openingPanel();
    QWidget *errorPanel();
    QWidget *canvasPanel();

    DemoState m_state = DemoState::idle;
    std::optional<QString> m_conversationId;
    std::optional<QString> m_goalName;
    std::optional<QString> m_errorText;
    bool m_committed = false;
    SetupSessionService m_sessions;
    QVBoxLayout *m_panelHost = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_canvas = nullptr;
};

} // namespace solmek
