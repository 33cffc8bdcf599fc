/*
 * Shows one audit report and keeps reading it while the audit runs. The constructor puts up the
 * skeleton and starts fetchReport, which compares each answer with the report held and calls
 * rebuild only when there is something new to show. rebuild picks a view from shown(), swaps it
 * into the body and renews the header buttons; with several accounts, showTab then fills the tab
 * area one tab at a time. The coroutines hold a QPointer to the page and test it after each wait,
 * because the page may be closed before the answer comes.
 */
#include "features/reports/audit_detail_page.h"

#include "features/reports/audit_sections.h"
#include "features/reports/audit_style.h"
#include "features/reports/audit_tab_bar.h"
#include "features/reports/audit_widgets.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/shimmer_loader.h"
#include "platform/poll_clock.h"
#include "platform/ui_host.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QJsonArray>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("AuditDetailPage");

// Installs a new layout on `box`, which must not have one yet: Qt refuses a second layout on the
// same widget.
QVBoxLayout *column(QWidget *box, int spacing)
{
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The waiting view's ring in the accent orange.
class AuditSpinner : public QWidget {
public:
    // The angle runs from 0 to 360 in 1000 ms and starts over without end, so 250 ms into a turn
    // it stands at 90.
    AuditSpinner()
    {
        setFixedSize(36, 36);
        m_anim = new QVariantAnimation(this);
        m_anim->setStartValue(0.0);
        m_anim->setEndValue(360.0);
        m_anim->setDuration(1000);
        m_anim->setLoopCount(-1);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_angle = v.toReal();
            update();
        });
    }

protected:
    // The animation runs only while the ring is visible, so a hidden ring causes no repaints.
    void showEvent(QShowEvent *) override { m_anim->start(); }
    void hideEvent(QHideEvent *) override { m_anim->stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AuditStyle::highlight(), 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The negated start makes the ring turn clockwise: an angle of 90 starts at -1440, which
        // is six o'clock, and the span is 270 * 16 = 4320, three quarters of a circle. The 3 px
        // inset keeps the 3 px pen inside the widget.
        p.drawArc(QRectF(rect()).adjusted(3, 3, -3, -3), int(-m_angle * 16), 270 * 16);
    }

private:
    QVariantAnimation *m_anim;
    qreal m_angle = 0;
};

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // The host test turns away an address that has a web scheme but names no server.
    return url.isValid() && (scheme == u"https" || scheme == u"http") && !url.host().isEmpty();
}

} // namespace

QJsonObject AuditDetailPage::serialize(const AuditReport &report)
{
    QJsonObject json{{QStringLiteral("id"), report.id},
                     {QStringLiteral("status"), report.status},
                     {QStringLiteral("dateRange"), report.dateRangeLabel()}};
    // The key is left out when there are no platforms, so a reader must not count on finding it.
    if (!report.platforms.isEmpty())
        json.insert(QStringLiteral("platforms"), QJsonArray::fromStringList(report.platforms));
    json.insert(QStringLiteral("userCount"), report.userCount);
    json.insert(QStringLiteral("includeCompetitors"), report.includeCompetitors);
    return json;
}

// Tabs need a completed audit, an analysis and at least two accounts; one account gets the single
// column instead. The account labels must follow the order of auditedUserIds, because showTab
// turns tab n into account n - 1.
QStringList AuditDetailPage::tabLabels(const AuditReport &report)
{
    if (!report.isCompleted() || !report.aiAnalysis || report.auditedUserIds.size() <= 1)
        return {};
    return QStringList{QStringLiteral("Overview")} + AuditSections::accountTabLabels(report);
}

AuditDetailPage::AuditDetailPage(const QString &reportId, QWidget *parent)
    : AuditDetailPage(reportId, PollClock::system(), parent)
{
}

// The base class needs its Inputs before any member of this class exists, so a lambda that
// captures nothing builds them. The body gets a vertical layout here, and rebuild relies on that
// when it casts the layout. The page itself does not scroll, since the content views bring their
// own scroll area.
AuditDetailPage::AuditDetailPage(const QString &reportId, PollClock &clock, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Audit Report");
              inputs.body = new QWidget;
              inputs.body->setObjectName(QStringLiteral("auditDetailBody"));
              column(inputs.body, 0);
              inputs.showBack = true;
              inputs.scrollable = false;
              inputs.maxContentWidth = AuditStyle::maxContentWidth;
              return inputs;
          }(),
          parent),
      m_reportId(reportId),
      m_clock(clock)
{
    setObjectName(QStringLiteral("auditDetailPage"));
    setFocusPolicy(Qt::ClickFocus);
    new ContentFocusGuard(this, inputs().body);
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    // The refresh key works only while the focus is on the page or inside it; the click focus
    // policy above lets a click on the page itself take the focus.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, [this] { refresh(); });
    m_context = new SingleEntityScreenContext(this, QStringLiteral("audit.detail"),
                                              [page = QPointer<AuditDetailPage>(this)]() -> std::optional<QJsonObject> {
                                                  // Until a report has been read there is nothing to
                                                  // describe, and the weak pointer covers a call after
                                                  // the page has gone.
                                                  if (!page || !page->m_report)
                                                      return std::nullopt;
                                                  return serialize(*page->m_report);
                                              });
    // m_loading is still true, so this shows the skeleton. It comes before the read so that an
    // answer always finds a view to replace.
    rebuild();
    runDetached(fetchReport(), this, kTag);
}

AuditDetailPage::~AuditDetailPage() = default;

// The order of the tests matters: without m_loading first, the page would say "not found" during
// its first read. m_loading never becomes true again, so later reads leave the current view in
// place. A status that is neither processing nor failed counts as content.
AuditDetailPage::Shown AuditDetailPage::shown() const
{
    if (m_loading)
        return Shown::skeleton;
    if (!m_report)
        return Shown::notFound;
    if (m_report->isProcessing())
        return Shown::processing;
    if (m_report->isFailed())
        return Shown::failed;
    return Shown::content;
}

void AuditDetailPage::refresh()
{
    if (m_reading)
        return;
    runDetached(fetchReport(), this, kTag);
}

void AuditDetailPage::schedulePoll()
{
    // The next read 10 s after this answer; a slow answer pushes it back. The timer is replaced
    // (or dropped) when that read is answered, never from inside its own tick, and a tick that
    // comes while a read is still out starts nothing.
    m_pollTimer = m_clock.every(pollIntervalMs, this, [this] {
        if (!m_reading)
            refresh();
    });
}

// The one place where an answer changes the page. It ends in one of three ways: a failed read
// keeps the report shown, an unchanged one adjusts only the timer and the tab, and all others
// replace the report and rebuild.
QCoro::Task<void> AuditDetailPage::fetchReport()
{
    QPointer<AuditDetailPage> guard(this);
    const quint64 serial = ++m_readSerial;
    m_reading = true;
    // The hash goes out only when a report is held, as an answer of "unchanged" would be of no use
    // with nothing on screen.
    auto reading = m_service.readReportDetail(this, m_reportId, m_report ? m_bodyHash : QByteArray());
    AuditDetailRead read = co_await std::move(reading);
    // An answer overtaken by a newer read is dropped before it can clear m_reading, which then
    // belongs to the newer one.
    if (!guard || serial != m_readSerial)
        co_return;
    m_reading = false;
    // A read that fails while a report shows keeps it: the refresh failed, the audit did not
    // go. A running audit is polled on.
    if (m_report && !read.report && !read.unchanged) {
        // Only the first of several failures in a row is announced. Without the flag, a running
        // audit that cannot be reached would raise an error with every poll; the next read that
        // succeeds arms the message again.
        if (!m_refreshFailed)
            showError(this, QStringLiteral("Couldn't refresh the report"),
                      QStringLiteral("Showing the last one read."));
        m_refreshFailed = true;
        if (m_report->isProcessing())
            schedulePoll();
        co_return;
    }
    m_refreshFailed = false;
    // A body that differs only in what the record does not keep reads the same.
    if (m_report && read.report && *read.report == *m_report) {
        // The new hash is kept although the report is equal, so the next read is compared with the
        // latest body.
        m_bodyHash = read.bodyHash;
        read.unchanged = true;
    }
    if (read.unchanged && m_report) {
        // The body shown already: nothing is read or built again. A completed audit still
        // comes back to its overview, as a fresh answer would.
        if (m_report->isProcessing()) {
            schedulePoll();
        } else {
            m_pollTimer.reset();
            if (m_tabBar && m_tab != 0)
                m_tabBar->setCurrentIndex(0);
        }
        co_return;
    }
    m_bodyHash = read.bodyHash;
    // With no report held before, a failed read ends here with an empty m_report, and rebuild
    // shows "Report not found".
    m_report = std::move(read.report);
    m_loading = false;
    if (m_report && m_report->isProcessing()) {
        schedulePoll();
        m_tabs = false;
    } else {
        m_pollTimer.reset();
        // The tab choice is made once per new report and always starts at the overview, so m_tab
        // cannot point past the tabs of a shorter account list.
        m_tabs = !tabLabels(m_report.value_or(AuditReport())).isEmpty();
        m_tab = 0;
    }
    rebuild();
}

QCoro::Task<void> AuditDetailPage::downloadPdf()
{
    // A second press while the address is still being fetched does nothing. The flag is cleared as
    // soon as the answer is in, before the address is checked, so a bad address does not block
    // another try.
    if (m_openingPdf)
        co_return;
    m_openingPdf = true;
    QPointer<AuditDetailPage> guard(this);
    auto asking = m_service.getPdfUrl(this, m_reportId);
    const std::optional<QString> url = co_await std::move(asking);
    if (!guard)
        co_return;
    m_openingPdf = false;
    // Strict mode makes an address with a stray space inside invalid rather than repairing it;
    // spaces around it are trimmed first.
    const QUrl address = url ? QUrl(url->trimmed(), QUrl::StrictMode) : QUrl();
    // Only a web address leaves the app; a file share or an app's own scheme is not opened.
    if (!url || !isWebAddress(address)) {
        showError(this, QStringLiteral("PDF not available"));
        co_return;
    }
    UiHost *host = UiHost::instance();
    if (host && host->canOpenExternalUrl(address))
        host->openExternalUrl(address);
}

int AuditDetailPage::margin() const { return isWideLayout() ? AuditStyle::marginWide : AuditStyle::marginNarrow; }

// Runs with every rebuild because the download button depends on the report: a completed audit
// gets Download PDF and then Refresh, all other states Refresh alone. The list holds builders, not
// widgets, and each builder keeps a weak pointer since it may be called or its button pressed
// later.
void AuditDetailPage::updateChrome()
{
    auto list = std::make_shared<QList<PageActionBuilder>>();
    const QPointer<AuditDetailPage> self(this);
    struct Action {
        char32_t glyph;
        QString name;
        QString objectName;
        bool pdf;
    };
    QList<Action> actions;
    if (m_report && m_report->isCompleted())
        actions.append({Glyph::download, QStringLiteral("Download PDF"), QStringLiteral("auditDownloadPdf"), true});
    actions.append({Glyph::refreshCw, QStringLiteral("Refresh"), QStringLiteral("auditDetailRefresh"), false});
    for (const Action &a : actions) {
        list->append([self, a]() -> QWidget * {
            auto *button = new GlyphButton(a.glyph, a.name);
            button->setObjectName(a.objectName);
            button->setToolTip(a.name);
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
    setChrome(inputs().title, list);
}

void AuditDetailPage::rebuild()
{
    QWidget *body = inputs().body;
    const FocusKeeper focus(this, body);
    // Deletion waits for the event loop; hiding the old view takes it out of the layout's space at
    // once, so the two views never share the body.
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
    // These point into the view just given up. Left set, m_tabContent would make the showTab call
    // in buildTabbed delete a widget of the old view, or touch one already freed.
    m_tabBar = nullptr;
    m_tabHolder = nullptr;
    m_tabContent = nullptr;
    ++m_builds;
    switch (shown()) {
    case Shown::skeleton: m_view = buildSkeleton(); break;
    case Shown::notFound: {
        auto *back = new CleanButton(QStringLiteral("Go Back"), [page = QPointer<AuditDetailPage>(this)] {
            if (page)
                page->goBack();
        });
        back->setObjectName(QStringLiteral("auditGoBack"));
        m_view = buildCentred(new AuditGlyph(Glyph::circleAlert, AuditStyle::emptyIcon, &AppTheme::txtTertiary),
                              QStringLiteral("Report not found"), std::nullopt, QStringLiteral("auditNotFound"), back);
        break;
    }
    case Shown::processing:
        m_view = buildCentred(new AuditSpinner, QStringLiteral("Generating audit..."),
                              QStringLiteral("This may take a few minutes. The page will refresh automatically."),
                              QStringLiteral("auditProcessing"));
        break;
    case Shown::failed: {
        QColor red = AuditStyle::failed();
        red.setAlphaF(AuditStyle::warningAlpha);
        m_view = buildCentred(new AuditGlyph(Glyph::circleAlert, AuditStyle::emptyIcon, red),
                              QStringLiteral("Audit Failed"), m_report->errorMessage, QStringLiteral("auditFailed"));
        break;
    }
    case Shown::content: m_view = m_tabs ? buildTabbed(*m_report) : buildColumn(*m_report); break;
    }
    // The cast holds because the constructor gave the body a QVBoxLayout.
    static_cast<QVBoxLayout *>(body->layout())->addWidget(m_view);
    updateChrome();
}

QWidget *AuditDetailPage::buildSkeleton()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("auditDetailSkeleton"));
    QVBoxLayout *layout = column(view, AuditStyle::gap);
    layout->setContentsMargins(margin(), AuditStyle::marginNarrow, margin(), 0);
    layout->addWidget(new ShimmerLoader(240, 20));
    for (int i = 0; i < 2; ++i) {
        layout->addSpacing(AuditStyle::smallGap);
        layout->addWidget(new ShimmerLoader(160, 16));
        layout->addWidget(new ShimmerLoader(std::nullopt, 96, 8));
    }
    layout->addStretch(1);
    return view;
}

QWidget *AuditDetailPage::buildCentred(QWidget *icon, const QString &title, const std::optional<QString> &line,
                                       const QString &objectName, QWidget *extra)
{
    auto *view = new QWidget;
    view->setObjectName(objectName);
    QVBoxLayout *layout = column(view, AuditStyle::gap);
    layout->setContentsMargins(margin(), margin(), margin(), margin());
    // One part of the spare height goes above and two parts below, so 300 spare pixels split into
    // 100 and 200 and the group sits above the middle.
    layout->addStretch(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    ElegantSurfaceLabel *heading =
        AuditParts::text(title, AuditStyle::title(), AuditParts::primaryInk(), QStringLiteral("auditStateTitle"));
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);
    if (line && !line->isEmpty()) {
        ElegantSurfaceLabel *text =
            AuditParts::text(*line, AuditStyle::body(), AuditParts::secondaryInk(), QStringLiteral("auditStateLine"));
        text->setAlignment(Qt::AlignHCenter);
        layout->addWidget(text);
    }
    if (extra) {
        layout->addSpacing(AuditStyle::smallGap);
        layout->addWidget(extra, 0, Qt::AlignHCenter);
    }
    layout->addStretch(2);
    return view;
}

// The scroll area takes ownership of `content`. Both callers fill the content's layout first, as
// Qt asks for before setWidget. A resizable widget follows the viewport's width, so no sideways
// bar is needed.
QWidget *AuditDetailPage::scrolled(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("auditScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

QWidget *AuditDetailPage::buildColumn(const AuditReport &report)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("auditContent"));
    QVBoxLayout *layout = column(content, AuditStyle::gap);
    layout->setContentsMargins(margin(), margin(), margin(), AuditStyle::endSpace);
    const bool wide = isWideLayout();
    layout->addWidget(AuditSections::statusHeader(report));
    if (report.aiAnalysis) {
        for (QWidget *w : AuditSections::overview(*report.aiAnalysis, wide))
            layout->addWidget(w);
        // value(0) gives an empty id instead of failing when the audit lists no accounts.
        const QString first = report.auditedUserIds.value(0);
        for (QWidget *w : AuditSections::perUser(*report.aiAnalysis, first, wide))
            layout->addWidget(w);
    }
    layout->addStretch(1);
    return scrolled(content);
}

// The status header and the tab bar stay put while only the tab's content scrolls, since the
// scroll area is made inside m_tabHolder.
QWidget *AuditDetailPage::buildTabbed(const AuditReport &report)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("auditTabbed"));
    QVBoxLayout *layout = column(view, 0);
    auto *header = new QWidget;
    auto *headerLayout = column(header, 0);
    headerLayout->setContentsMargins(margin(), AuditStyle::marginNarrow, margin(), AuditStyle::marginNarrow);
    headerLayout->addWidget(AuditSections::statusHeader(report));
    layout->addWidget(header);
    auto *tabs = new AuditTabBar;
    tabs->setObjectName(QStringLiteral("auditTabs"));
    for (const QString &label : tabLabels(report))
        tabs->addLabel(label);
    tabs->setCurrentIndex(m_tab);
    m_tabBar = tabs;
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(margin(), 0, margin(), 0);
    tabRow->addWidget(tabs, 1);
    layout->addLayout(tabRow);
    m_tabHolder = new QWidget;
    m_tabHolder->setObjectName(QStringLiteral("auditTabHolder"));
    column(m_tabHolder, 0);
    layout->addWidget(m_tabHolder, 1);
    // Connected only after the labels and the index are set, as QTabBar reports a change while
    // they are put in. The first tab is therefore shown by the direct call below, which needs
    // m_tabHolder to be set already.
    connect(tabs, &QTabBar::currentChanged, this, [this](int index) { showTab(index); });
    showTab(m_tab);
    return view;
}

void AuditDetailPage::showTab(int index)
{
    if (!m_tabHolder || !m_report || !m_report->aiAnalysis)
        return;
    // QTabBar reports -1 when it has no current tab; that is treated as the overview.
    m_tab = qMax(0, index);
    if (m_tabContent) {
        m_tabContent->hide();
        m_tabContent->deleteLater();
    }
    // Only the selected tab is built.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("auditTabContent"));
    QVBoxLayout *layout = column(content, AuditStyle::gap);
    layout->setContentsMargins(margin(), AuditStyle::marginNarrow, margin(), AuditStyle::endSpace);
    const bool wide = isWideLayout();
    // Tab 0 is the overview and tab n belongs to account n - 1, so tab 2 reads auditedUserIds[1].
    const QList<QWidget *> parts =
        m_tab == 0 ? AuditSections::overview(*m_report->aiAnalysis, wide)
                   : AuditSections::perUser(*m_report->aiAnalysis, m_report->auditedUserIds.value(m_tab - 1), wide);
    for (QWidget *w : parts)
        layout->addWidget(w);
    layout->addStretch(1);
    m_tabContent = scrolled(content);
    m_tabHolder->layout()->addWidget(m_tabContent);
}

} // namespace solmek
