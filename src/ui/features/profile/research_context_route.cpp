/*
 * Shows a loading spinner while the user's profile is read, then puts the research context editor
 * in its place. The constructor starts `load` detached, so the widget is usable at once and
 * `currentPage` stays null until `loaded` is emitted. A failed read is logged and still leads to
 * the editor, with empty text.
 */
#include "features/profile/research_context_route.h"

#include "features/profile/profile_editor_style.h"
#include "features/profile/research_context_page.h"
#include "kit/progress_indicator.h"
#include "services/http/dio_exception.h"
#include "services/records/user_service.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

ResearchContextRoute::ResearchContextRoute(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("researchContextRoute"));
    m_stack = new QStackedLayout(this);
    auto *waiting = new QWidget;
    auto *column = new QVBoxLayout(waiting);
    auto *spinner = new CircularLoader;
    spinner->setFixedSize(ProfileEditorStyle::spinner, ProfileEditorStyle::spinner);
    spinner->setAccessibleName(QStringLiteral("Loading"));
    column->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(waiting);
    runDetached(load(), this, QStringLiteral("ResearchContextRoute"));
}

ResearchContextPage *ResearchContextRoute::currentPage() const { return m_page; }

QCoro::Task<void> ResearchContextRoute::load()
{
    QPointer<ResearchContextRoute> self(this);
    QString text;
    try {
        auto request = UserService::readUserProfile(this);
        const QJsonValue body = co_await std::move(request);
        text = ResearchContextPage::researchContextOf(body);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[ResearchContextRoute] Load failed: ") + failureMessage(e);
    }
    // The widget may be destroyed while the request is awaited; from here on members are touched,
    // so the guard must come first.
    if (!self)
        co_return;
    m_page = new ResearchContextPage(text);
    m_stack->addWidget(m_page);
    // A QStackedLayout keeps its first widget current when more are added, so without this the
    // spinner would stay.
    m_stack->setCurrentWidget(m_page);
    Q_EMIT loaded();
}

} // namespace solmek
