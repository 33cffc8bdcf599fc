#pragma once

#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace solmek {

class HomeContextBridge;
class MobileHomePage;
class TeamContextViewModel;
class ElidedText;

// The home of a narrow window: makes sure the session and the team context are ready (a
// skeleton meanwhile, an error view with Retry when the session cannot be had), then shows
// the mobile home under a HomeContextBridge.
class UnifiedHomePage : public QWidget {
    Q_OBJECT
public:
    UnifiedHomePage(const std::optional<QString> &conversationId, const std::optional<QString> &from,
                    QWidget *parent = nullptr);
    ~UnifiedHomePage() override;

    const std::optional<QString> &conversationId() const { return m_conversationId; }
    const std::optional<QString> &from() const { return m_from; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &error() const { return m_error; }
    QWidget *skeleton() const { return m_skeleton; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    HomeContextBridge *bridge() const { return m_bridge; }
    MobileHomePage *home() const { return m_home; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> loadContext();
    QCoro::Task<void> ensureTeamContextInitialized(const SessionContext &session);
    TeamContextViewModel *tryGetTeamContext() const;
    void showState();
    void buildWithContext(const SessionContext &session);
    void retry();

    std::optional<QString> m_conversationId;
    std::optional<QString> m_from;
    bool m_isLoading = true;
    std::optional<SessionContext> m_sessionContext;
    std::optional<QString> m_error;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_errorView = nullptr;
    ElidedText *m_errorText = nullptr;
    QWidget *m_retry = nullptr;
    HomeContextBridge *m_bridge = nullptr;
    MobileHomePage *m_home = nullptr;
};

} // namespace solmek
