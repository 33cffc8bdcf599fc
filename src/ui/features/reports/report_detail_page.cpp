/*
 * Shows one report, loading it asynchronously and swapping a single view inside a fixed scroll
 * body. The constructor draws the skeleton and starts load(), which draws again before and after
 * the fetch. rebuild() asks shown() which view is due, and buildReport() fills the content view
 * from the sections that have something to say. The loading flag, the failure flag and the stored
 * report decide the view together, so code that changes them must call rebuild() afterwards.
 */
#include "features/reports/report_detail_page.h"

#include "features/reports/report_detail_style.h"
#include "features/reports/report_sections.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/records/reports_service.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ReportDetailPage");
const QString kFallbackTitle = QStringLiteral("Report");

// Runs while the base class is being constructed, before the page's own members exist, so it stays
// a free function. rebuild() casts this widget's layout to QVBoxLayout without a check, so the
// layout type must not change here alone.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("reportBody"));
    auto *layout = new QVBoxLayout(body);
    const int side = ReportDetailStyle::pageSide;
    const int edge = ReportDetailStyle::pageTopBottom;
    layout->setContentsMargins(side, edge, side, edge);
    layout->setSpacing(0);
    return body;
}

bool notBlank(const std::optional<QString> &text) { return text && !text->trimmed().isEmpty(); }

} // namespace

ReportDetailPage::ReportDetailPage(const QString &reportId, QWidget *parent)
    : ReportDetailPage(reportId, PollClock::system(), parent)
{
}

ReportDetailPage::ReportDetailPage(const QString &reportId, PollClock &clock, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              inputs.title = kFallbackTitle;
              inputs.body = makeBody();
              inputs.showBack = true;
              inputs.scrollable = true;
              inputs.maxContentWidth = ReportDetailStyle::maxContentWidth;
              return inputs;
          }(),
          parent),
      m_reportId(reportId),
      m_clock(clock)
{
    setObjectName(QStringLiteral("reportDetailPage"));
    setFocusPolicy(Qt::ClickFocus);
    // The provider gives nothing until a report has been stored, and the QPointer turns a call
    // after the page is gone into the same empty answer.
    m_context =
        new SingleEntityScreenContext(this, QStringLiteral("reports.detail"),
                                      [page = QPointer<ReportDetailPage>(this)]() -> std::optional<QJsonObject> {
                                          if (!page || !page->m_detail)
                                              return std::nullopt;
                                          return serialize(*page->m_detail);
                                      });
    // m_loading starts out true, so this first call puts the skeleton in place before the fetch
    // begins.
    rebuild();
    runDetached(load(), this, kTag);
}

ReportDetailPage::~ReportDetailPage() = default;

ReportDetailPage::Shown ReportDetailPage::shown() const
{
    // Loading wins over the other flags, so a retry shows the skeleton instead of the old error.
    // Content is returned only when m_detail is set, which is what lets rebuild() dereference it.
    if (m_loading)
        return Shown::skeleton;
    return m_failed || !m_detail ? Shown::error : Shown::content;
}

QString ReportDetailPage::pageTitle() const
{
    return m_detail && !m_detail->title.isEmpty() ? m_detail->title : kFallbackTitle;
}

// Blank text is only tested with trimming; a label that passes is written with its original
// spaces.
QJsonObject ReportDetailPage::serialize(const ReportDetail &report)
{
    QJsonObject json{{QStringLiteral("id"), report.id},
                     {QStringLiteral("title"), report.title},
                     {QStringLiteral("kind"), toWire(report.kind)},
                     {QStringLiteral("period"), toWire(report.period)}};
    if (notBlank(report.periodLabel))
        json.insert(QStringLiteral("periodLabel"), *report.periodLabel);
    if (notBlank(report.anchorSubjectName))
        json.insert(QStringLiteral("anchorSubjectName"), *report.anchorSubjectName);
    json.insert(QStringLiteral("generatedAt"), report.generatedAt.toString(Qt::ISODateWithMs));
    return json;
}

QCoro::Task<void> ReportDetailPage::load()
{
    // The page can be destroyed while the fetch is suspended, so a guarded pointer is taken before
    // the first co_await.
    QPointer<ReportDetailPage> guard(this);
    const quint64 serial = ++m_loadSerial;
    m_loading = true;
    m_failed = false;
    rebuild();
    std::optional<ReportDetail> loaded;
    try {
        auto fetch = ReportsService::getReport(this, m_reportId);
        loaded = co_await std::move(fetch);
    } catch (const std::exception &) {
        loaded.reset(); // logged by the service
    }
    // The guard is tested first because reading m_loadSerial through a destroyed page would be
    // invalid. If load 1 is still waiting when load 2 starts, the member is 2 and the answer to
    // load 1 leaves without touching any state.
    if (!guard || serial != m_loadSerial)
        co_return;
    // A moved-from optional still counts as holding a value, so the test of loaded below remains
    // correct after this move.
    if (loaded)
        m_detail = std::move(loaded);
    // The last report stays stored after a failure; the error view replaces it.
    m_failed = !loaded;
    m_loading = false;
    rebuild();
}

void ReportDetailPage::rebuild()
{
    QWidget *body = inputs().body;
    const FocusKeeper focus(this, body);
    if (m_view) {
        // Deletion has to wait for the event loop: the retry button sits in this view, and its
        // click leads here through load() while the button's handler is still running. Hiding the
        // view keeps it from showing beside its replacement until then.
        m_view->hide();
        m_view->deleteLater();
    }
    switch (shown()) {
    case Shown::skeleton: m_view = ReportSections::loadingSkeleton(); break;
    case Shown::error:
        m_view = ReportSections::errorState([page = QPointer<ReportDetailPage>(this)] {
            if (page)
                runDetached(page->load(), page.data(), kTag);
        });
        break;
    case Shown::content: m_view = buildReport(*m_detail); break;
    }
    static_cast<QVBoxLayout *>(body->layout())->addWidget(m_view);
    setChrome(pageTitle(), {});
}

QWidget *ReportDetailPage::buildReport(const ReportDetail &report)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("reportContent"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A report can arrive with its metadata but no body. The card then takes the place of the
    // sections, while the title and footer still appear.
    if (!report.report) {
        layout->addWidget(ReportSections::contentMissingCard());
    } else {
        for (QWidget *w : buildReportSections(report, *report.report))
            layout->addWidget(w);
    }
    layout->addSpacing(ReportDetailStyle::footerGap);
    layout->addWidget(
        ReportSections::generatedAtFooter(report.generatedAt, QDateTime::fromMSecsSinceEpoch(m_clock.nowMs())));
    layout->addSpacing(ReportDetailStyle::footerGap);
    layout->addStretch(1);
    return view;
}

// Returns widgets without a parent, in display order, with the gaps as list entries of their own:
// three sections give five widgets. The caller must add them to a layout, which takes them over.
QList<QWidget *> ReportDetailPage::buildReportSections(const ReportDetail &report, const SubjectReport &body)
{
    QList<QWidget *> out;
    // The gap goes only between sections.
    const auto add = [&out](QWidget *section) {
        if (!out.isEmpty()) {
            auto *gap = new QWidget;
            gap->setFixedHeight(ReportDetailStyle::sectionGap);
            out.append(gap);
        }
        out.append(section);
    };
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs());
    const ReportSections::Open open = [page = QPointer<ReportDetailPage>(this)](const QString &route) {
        if (page)
            page->open(route);
    };
    if (body.whatImSeeing && ReportSections::whatImSeeingHasContent(*body.whatImSeeing))
        add(ReportSections::whatImSeeing(*body.whatImSeeing));
    if (body.whereYouStand && !body.whereYouStand->goals.isEmpty())
        add(ReportSections::whereYouStand(*body.whereYouStand, now, open));
    if (body.whatMoved && !body.whatMoved->isEmpty())
        add(ReportSections::whatMoved(*body.whatMoved, open));
    if (body.whoElseMoved && !body.whoElseMoved->touchedSubjects.isEmpty())
        add(ReportSections::whoElseMoved(*body.whoElseMoved));
    // There is no test for empty actions, because this section has its own text for that case. A
    // report with an empty action list therefore doesn't count as quiet below.
    if (body.whatIdDoNextWeek)
        add(ReportSections::whatIdDoNext(*body.whatIdDoNextWeek, report.period));
    if (out.isEmpty())
        out.append(ReportSections::allSectionsEmptyCard());
    return out;
}

void ReportDetailPage::open(const QString &route)
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(route);
}

} // namespace solmek
