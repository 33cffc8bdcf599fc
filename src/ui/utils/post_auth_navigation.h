#pragma once

#include <QCoro/QCoroTask>

class QWidget;

namespace solmek {

struct SessionContext;

// Runs once after each successful sign-in: picks the team that becomes current and the first
// page. Every navigation replaces the location, so back never returns to the sign-in page.
// Nothing more happens once `context` is gone.
class PostAuthNavigation {
public:
    PostAuthNavigation() = delete;

    static QCoro::Task<void> handlePostAuth(QWidget *context, SessionContext session);

private:
    static QCoro::Task<void> handleOperator(QWidget *context, const SessionContext &session);
    static QCoro::Task<void> handleSingleTeamMember(QWidget *context, const SessionContext &session);
    static QCoro::Task<void> handleMultiTeamMember(QWidget *context, const SessionContext &session);
    static void handleSupporter(QWidget *context);
};

} // namespace solmek
