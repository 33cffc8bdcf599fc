#pragma once

#include "models/session_context.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace solmek {

// The page of "/team-selector": fetches the session and, while it loads, shows only a centred
// progress indicator. A user without an own workspace then gets the team choice; anyone else
// (and a failed fetch) is sent home for the window's width once the frame is drawn.
class TeamSelectorRoute : public QWidget {
    Q_OBJECT
public:
    explicit TeamSelectorRoute(QWidget *parent = nullptr);

    // The team choice once it shows, else null.
    QWidget *currentPage() const { return m_page; }

Q_SIGNALS:
    // The session fetch ended (the page has chosen what to show).
    void settled();

private:
    static QCoro::Task<void> load(QPointer<TeamSelectorRoute> route);
    void apply(const std::optional<SessionContext> &session);

    QWidget *m_progress = nullptr;
    QPointer<QWidget> m_page;
};

} // namespace solmek
