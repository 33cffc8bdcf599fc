/*
 * Loads one stored dossier by its id and shows it in one of four states: loading, error, pending
 * or content. fetch() reads the report, stores either the result or the failure, and calls
 * rebuild(), which builds the view that shown() selects and then lets updateChrome() set the title
 * and actions from the same fields. The constructor starts the first read and refresh() the later
 * ones, from the toolbar button or the platform's refresh key. Both coroutines hold a QPointer to
 * the page, because it can be destroyed while they wait for the service.
 */
#include "features/reports/mentions_dossier_report_page.h"

#include "features/reports/mentions_pages_parts.h"
#include "features/reports/mentions_report_body.h"
#include "features/reports/mentions_report_style.h"
#include "features/reports/reports_page_style.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "services/http/error_translator.h"
#include "services/records/mentions_dossier_service.h"
#include "theme/glyphs.h"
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

// A missing status reads as an empty string and is not pending, so such a report is shown as
// content.
bool isPending(const QJsonObject &report)
{
    const QString status = statusOf(report);
    return status == QLatin1String("PENDING") || status == QLatin1String("PROCESSING");
}

bool hasPdf(const std::optional<QJsonObject> &report)
{
    if (!report)
        return false;
    // value() gives undefined for a missing key and null for a JSON null; both mean there is no
    // PDF to offer.
    const QJsonValue name = report->value(QLatin1String("pdfFileName"));
    return !name.isUndefined() && !name.isNull();
}

} // namespace

QString MentionsDossierReportPage::titleFor(const std::optional<QJsonObject> &report)
{
    // Without a report this is a null QJsonValue, which fails isString() and leads to the general
    // title. A subjectName of "rail strikes" gives "Mentions of rail strikes".
    const QJsonValue subject = report ? report->value(QLatin1String("subjectName")) : QJsonValue();
    if (subject.isString() && !subject.toString().isEmpty())
        return QStringLiteral("Mentions of ") + subject.toString();
    return QStringLiteral("Mentions Dossier");
}

// The base class is constructed before the members, so its inputs come from a lambda that uses
// only static functions and constants.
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
    // Calls fetch() directly, because m_loading starts as true and refresh() would return at once.
    runDetached(fetch(), this, kTag);
}

MentionsDossierReportPage::~MentionsDossierReportPage() = default;

// The order of the tests picks the view: loading comes first, and an error wins over a report kept
// from an earlier read. Past the second test m_report is known to hold a value.
MentionsDossierReportPage::Shown MentionsDossierReportPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error || !m_report)
        return Shown::error;
    return isPending(*m_report) ? Shown::pending : Shown::content;
}

void MentionsDossierReportPage::refresh()
{
    if (m_loading)
        return;
    runDetached(fetch(), this, kTag);
}

QCoro::Task<void> MentionsDossierReportPage::fetch()
{
    QPointer<MentionsDossierReportPage> guard(this);
    const int serial = ++m_loadCount;
    m_loading = true;
    m_error.reset();
    // Shows the spinner. m_report is left in place, so the title and the PDF action of an earlier
    // read stay during a new one.
    rebuild();
    std::optional<QJsonObject> report;
    std::optional<QString> failure;
    try {
        auto call = MentionsDossierService::getReport(this, m_reportId);
        report = co_await std::move(call);
    } catch (const std::exception &error) {
        failure = MentionsViews::failureText(error);
    }
    // The guard is tested first, since m_loadCount may be read only while the page exists. A read
    // that is no longer the latest changes nothing.
    if (!guard || serial != m_loadCount)
        co_return;
    // A failed read keeps the dossier read before: the title and the PDF still follow it.
    if (failure) {
        // failureText() can return an empty string, which would leave the error view without an
        // explanation.
        m_error = failure->isEmpty() ? QStringLiteral("Unknown error") : *failure;
    } else {
        m_report = report;
        // Rebuilt together with m_report, so that the body and the title describe the same read.
        m_model = MentionsReportViewModel::fromReport(*m_report);
    }
    m_loading = false;
    rebuild();
}

// A call made while another is running returns at once. The flag is cleared before the outcome is
// handled, so the user can try again after a failure. An exception, an absent address and an
// address that openMentionLink() turns down each end in a toast.
QCoro::Task<void> MentionsDossierReportPage::downloadPdf()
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
        // Only a web address is handed to the browser.
        showError(this, QStringLiteral("Could not open PDF"));
}

void MentionsDossierReportPage::updateChrome()
{
    auto list = std::make_shared<QList<PageActionBuilder>>();
    const QPointer<MentionsDossierReportPage> self(this);
    struct Action {
        char32_t glyph;
        QString name;
        QString objectName;
        bool pdf;
    };
    QList<Action> actions;
    if (hasPdf(m_report))
        actions.append({Glyph::fileText, QStringLiteral("Download PDF"), QStringLiteral("mentionsDownloadPdf"), true});
    actions.append({Glyph::refreshCw, QStringLiteral("Refresh"), QStringLiteral("mentionsRefresh"), false});
    for (const Action &a : actions) {
        // A builder may be called after this function has returned, so it captures a copy of the
        // action and a QPointer to the page, not references to locals.
        list->append([self, a]() -> QWidget * {
            auto *button = new GlyphButton(a.glyph, a.name);
            button->setObjectName(a.objectName);
            button->setToolTip(a.name);
            button->setGlyphSize(MentionsReportStyle::actionGlyph);
            button->setColorToken(&AppTheme::txtPrimary);
            QObject::connect(button, &QAbstractButton::clicked, button, [self, pdf = a.pdf] {
                if (!self)
                    return;
                if (pdf)
                    runDetached(self->downloadPdf(), self.data(), kTag);
                else
                    self->refresh();
            });
            return button;
        });
    }
    setChrome(titleFor(m_report), list);
}

void MentionsDossierReportPage::rebuild()
{
    QWidget *body = inputs().body;
    // Created before the old view is replaced and destroyed at the end of the function, so its
    // lifetime spans the swap.
    const FocusKeeper focus(this, body);
    QWidget *view = nullptr;
    switch (shown()) {
    case Shown::loading: view = MentionsViews::loadingSpinner(); break;
    case Shown::error:
        view = MentionsViews::errorView(QStringLiteral("Could not load dossier"),
                                        m_error.value_or(QStringLiteral("No data")));
        break;
    case Shown::pending:
        // statusOf() upper-cases the value, so the title reads "Dossier PENDING" or "Dossier
        // PROCESSING".
        view = MentionsViews::pendingView(QStringLiteral("Dossier ") + statusOf(*m_report),
                                          QStringLiteral("Mentions are being collected. Refresh to check progress."));
        break;
    case Shown::content: {
        view = new QWidget;
        view->setObjectName(QStringLiteral("mentionsReportContent"));
        auto *layout = new QVBoxLayout(view);
        const int pad = MentionsReportStyle::reportPadding;
        layout->setContentsMargins(0, pad, 0, pad);
        layout->addWidget(new MentionsReportBody(m_model.value_or(MentionsReportViewModel()), [] {
            return MentionsViews::emptyText(QStringLiteral("No mentions in this dossier."));
        }));
        break;
    }
    }
    MentionsViews::replace(body, m_view, view);
    updateChrome();
}

} // namespace solmek
