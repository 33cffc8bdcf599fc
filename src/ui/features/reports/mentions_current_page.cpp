/*
 * Fetches the current mentions and shows one of three views in the body: placeholders, a retry
 * card or the report. fetch() changes the state and then calls rebuild(), which picks the view
 * through shown() and swaps it in. Loading wins over an error, and an error wins over content.
 */
#include "features/reports/mentions_current_page.h"

#include "features/reports/mentions_pages_parts.h"
#include "features/reports/mentions_report_body.h"
#include "features/reports/reports_page_style.h"
#include "services/records/mentions_dossier_service.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QShortcut>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("MentionsCurrentPage");

} // namespace

MentionsCurrentPage::MentionsCurrentPage(QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Mentions of you");
              inputs.body = MentionsViews::body("mentionsCurrentBody");
              inputs.showBack = true;
              inputs.scrollable = true;
              inputs.maxContentWidth = ReportsPageStyle::maxContentWidth;
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("mentionsCurrentPage"));
    setFocusPolicy(Qt::ClickFocus);
    new ContentFocusGuard(this, inputs().body);
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, [this] { refresh(); });
    rebuild();
    // Called directly because refresh() would return at once: m_loading is already true when the
    // page is made.
    runDetached(fetch(), this, kTag);
}

MentionsCurrentPage::~MentionsCurrentPage() = default;

MentionsCurrentPage::Shown MentionsCurrentPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    return m_error ? Shown::error : Shown::content;
}

void MentionsCurrentPage::refresh()
{
    if (m_loading)
        return;
    runDetached(fetch(), this, kTag);
}

QCoro::Task<void> MentionsCurrentPage::fetch()
{
    QPointer<MentionsCurrentPage> guard(this);
    // Each fetch takes the next number, and a reply whose number is no longer the latest is
    // dropped.
    const int serial = ++m_loadCount;
    m_loading = true;
    m_error.reset();
    rebuild();
    std::optional<QJsonObject> data;
    std::optional<QString> failure;
    try {
        auto call = MentionsDossierService::getCurrentMentions(this);
        data = co_await std::move(call);
    } catch (const std::exception &error) {
        failure = MentionsViews::failureText(error);
    }
    // The guard is tested first, since m_loadCount belongs to a page that may have gone during the
    // wait.
    if (!guard || serial != m_loadCount)
        co_return;
    if (failure) {
        // Having a value in m_error is what selects the error view, and the fallback keeps its
        // text from being empty.
        m_error = failure->isEmpty() ? QStringLiteral("Unknown error") : *failure;
    } else {
        m_data = data;
        // A reply without an object is read as an empty one and not as an error. The model is made
        // here so that rebuild() need not parse again.
        m_model = MentionsReportViewModel::fromLive(m_data.value_or(QJsonObject()), QDate::currentDate());
    }
    m_loading = false;
    rebuild();
}

void MentionsCurrentPage::rebuild()
{
    QWidget *body = inputs().body;
    // Lives until the function returns, so it spans the swap of the old view for the new one.
    const FocusKeeper focus(this, body);
    QWidget *view = nullptr;
    switch (shown()) {
    case Shown::loading: view = MentionsViews::loadingBlocks(); break;
    case Shown::error:
        view = MentionsViews::retryCard(QStringLiteral("I couldn't load your mentions."),
                                        [guard = QPointer<MentionsCurrentPage>(this)] {
                                            if (guard)
                                                guard->refresh();
                                        });
        break;
    case Shown::content:
        view = new MentionsReportBody(m_model.value_or(MentionsReportViewModel()), [] {
            return MentionsViews::emptyCard(QStringLiteral("Nothing here yet"),
                                            QStringLiteral("No mentions so far today."));
        });
        break;
    }
    MentionsViews::replace(body, m_view, view);
}

} // namespace solmek
