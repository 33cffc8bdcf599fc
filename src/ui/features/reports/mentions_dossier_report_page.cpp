#include "features/reports/mentions_dossier_report_page.h"

#include "features/reports/mentions_pages_parts.h"
#include "features/reports/mentions_report_body.h"
#include "features/reports/reports_page_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_toast.h"
#include "services/http/error_translator.h"
#include "services/records/mentions_dossier_service.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("MentionsDossierReportPage");

QString statusOf(const QJsonObject &report) { return report.value(QLatin1String("status")).toString().toUpper(); }

bool isPending(const QJsonObject &report)
{
    const QString status = statusOf(report);
    return status == QLatin1String("PENDING") || status == QLatin1String("PROCESSING");
}

QString titleFor(const std::optional<QJsonObject> &report)
{
    const QString subject = report ? report->value(QLatin1String("subjectName")).toString() : QString();
    return subject.isEmpty() ? QStringLiteral("Mentions Dossier") : QStringLiteral("Mentions of ") + subject;
}

} // namespace

MentionsDossierReportPage::MentionsDossierReportPage(const QString &reportId, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = titleFor(std::nullopt);
              inputs.body = MentionsViews::body("mentionsReportBodyHolder");
              inputs.showBack = true;
              inputs.scrollable = true;
              inputs.maxContentWidth = ReportsPageStyle::maxContentWidth;
              return inputs;
          }(),
          parent),
      m_reportId(reportId)
{
    setObjectName(QStringLiteral("mentionsDossierReportPage"));
    setFocusPolicy(Qt::ClickFocus);
    new ContentFocusGuard(this, inputs().body);
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, [this] { refresh(); });
    rebuild();
    runDetached(fetch(), this, kTag);
}

MentionsDossierReportPage::~MentionsDossierReportPage() = default;

MentionsDossierReportPage::Shown MentionsDossierReportPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error || !m_report)
        return Shown::error;
    return isPending(*m_report) ? Shown::pending : Shown::content;
}

void MentionsDossierReportPage::refresh() { runDetached(fetch(), this, kTag); }

QCoro::Task<void> MentionsDossierReportPage::fetch()
{
    QPointer<MentionsDossierReportPage> guard(this);
    const int serial = ++m_loadCount;
    m_loading = true;
    m_error.reset();
    rebuild();
    std::optional<QJsonObject> report;
    std::optional<QString> failure;
    try {
        auto call = MentionsDossierService::getReport(this, m_reportId);
        report = co_await std::move(call);
    } catch (const std::exception &error) {
        failure = MentionsViews::failureText(error);
    }
    if (!guard || serial != m_loadCount)
        co_return;
    if (failure)
        m_error = failure->isEmpty() ? QStringLiteral("Unknown error") : *failure;
    else
        m_report = report;
    m_loading = false;
    rebuild();
}

QCoro::Task<void> MentionsDossierReportPage::openPdf()
{
    if (m_openingPdf)
        co_return;
    m_openingPdf = true;
    QPointer<MentionsDossierReportPage> guard(this);
    std::optional<QString> url;
    std::exception_ptr failure;
    try {
        auto call = MentionsDossierService::getReportPdfUrl(this, m_reportId);
        url = co_await std::move(call);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    m_openingPdf = false;
    if (failure)
        showError(this, QStringLiteral("Could not open PDF"), friendlyErrorMessage(failure));
    else if (!url)
        showError(this, QStringLiteral("PDF not available yet"));
    else if (!openMentionLink(*url))
        showError(this, QStringLiteral("Could not open PDF"));
}

void MentionsDossierReportPage::rebuild()
{
    QWidget *body = inputs().body;
    const FocusKeeper focus(this, body);
    QWidget *view = nullptr;
    const QPointer<MentionsDossierReportPage> guard(this);
    switch (shown()) {
    case Shown::loading: view = MentionsViews::loading(); break;
    case Shown::error:
        view = MentionsViews::error(QStringLiteral("Could not load dossier"),
                                    m_error.value_or(QStringLiteral("No data")), [guard] {
                                        if (guard)
                                            guard->refresh();
                                    });
        break;
    case Shown::pending:
        view = MentionsViews::note(QStringLiteral("Dossier ") + statusOf(*m_report),
                                   QStringLiteral("Mentions are being collected. Refresh to check progress."));
        break;
    case Shown::content: {
        view = new QWidget;
        view->setObjectName(QStringLiteral("mentionsReportContent"));
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(ReportsPageStyle::formGap);
        auto *pdf = new CleanButton(QStringLiteral("Open PDF"), [guard] {
            if (guard)
                runDetached(guard->openPdf(), guard.data(), kTag);
        });
        pdf->setObjectName(QStringLiteral("mentionsOpenPdf"));
        pdf->setAccessibleName(QStringLiteral("Open PDF"));
        layout->addWidget(pdf, 0, Qt::AlignLeft);
        layout->addWidget(new MentionsReportBody(MentionsReportViewModel::fromReport(*m_report),
                                                 QStringLiteral("No mentions in this dossier.")));
        break;
    }
    }
    MentionsViews::replace(body, m_view, view);
    setChrome(titleFor(m_report), {});
}

} // namespace solmek
