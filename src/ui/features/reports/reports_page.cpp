/*
 * Shows the report list of one kind and swaps its whole view whenever the state changes. fetch()
 * loads either the memo list or the special reports, stores the result in members and calls
 * rebuild(), which asks shown() for the state and puts one fresh view into the body. Taps on that
 * view come back through callbacks to the router or, on mentions, to a period menu that starts
 * compileSelfDossier(), which loads the list again when the request succeeds. The page may be
 * destroyed while either coroutine is suspended, so each checks its guard before it touches a
 * member again.
 */
#include "features/reports/reports_page.h"

#include "features/reports/reports_page_parts.h"
#include "features/reports/reports_page_style.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/page_intro_card.h"
#include "platform/router/url_router.h"
#include "services/records/mentions_dossier_service.h"
#include "services/records/reports_service.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/link_classifier.h"
#include "utils/report_region_groups.h"
#include "utils/run_detached.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QDebug>
#include <QJsonArray>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ReportsPage");

struct KindTexts {
    QString introId;
    QString body;
    QString example;
};

KindTexts textsFor(ReportsKind kind)
{
    switch (kind) {
    case ReportsKind::subjects:
        return {QStringLiteral("reports.by-subject"),
                QStringLiteral("Daily, weekly and monthly memos I write you on each Subject you operate. Yesterday's "
                               "snapshot, last week's read, last month's wrap. Scroll to dig in."),
                QStringLiteral("Monday morning — open Vijayawada Central, scan last week's read, drill in if anything "
                               "shifted on the ground.")};
    case ReportsKind::goals:
        return {QStringLiteral("reports.by-goal"),
                QStringLiteral("Daily, weekly and monthly memos I write you on every Goal you're driving. Each card "
                               "shows the latest snapshot per period, with the older archive folded behind it."),
                QStringLiteral("Monday morning — open the Hire 3 senior ICs goal, scan last week's synth, drill in if "
                               "a hire is at risk.")};
    case ReportsKind::mentions:
        return {QStringLiteral("reports.mentions"),
                QStringLiteral("Every place I find you mentioned across news and social, gathered into one dossier. "
                               "Who talked about you, on which platform, and how the sentiment ran."),
                QStringLiteral("Friday afternoon — pull up the latest dossier, see which outlets and handles talked "
                               "about you this week and how the tone ran.")};
    case ReportsKind::socialMedia:
        return {QStringLiteral("reports.social"),
                QStringLiteral("Full audit of your social-media accounts — what's working, what's slipping, and how "
                               "you stack against the competitors I'm watching alongside you."),
                QStringLiteral("Start of the month — open the latest audit, see which accounts are pulling their "
                               "weight and which need attention against your competitors.")};
    }
    return {};
}

// Splits the kinds by data source: these two load through listSpecial() into m_rows, the other two
// through list() into m_list. fetch() and buildScreenSnapshot() both rest on this split, so a new
// kind has to be placed on one side of it here.
bool isSpecial(ReportsKind kind) { return kind == ReportsKind::mentions || kind == ReportsKind::socialMedia; }

// The trailing stretch takes the spare height, so a short view stays at the top. rebuild() relies
// on this layout being a QVBoxLayout with the stretch last.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("reportsBody"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(ReportsPageStyle::listLeft, ReportsPageStyle::listTop, ReportsPageStyle::listRight,
                               ReportsPageStyle::listBottom);
    layout->setSpacing(0);
    layout->addStretch(1);
    return body;
}

QVBoxLayout *column(QWidget *w)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Drops the first "Exception: " wherever it stands: "Request failed: Exception: timed out" becomes
// "Request failed: timed out". A text without it comes back unchanged.
QString withoutExceptionPrefix(QString text)
{
    const QString prefix = QStringLiteral("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    if (at >= 0)
        text.remove(at, prefix.size());
    return text;
}

// Adds the availability flags to the id and name fields the caller passes. With just y set and
// older at 4 it adds hasYesterday true, hasLastWeek and hasLastMonth false, and olderCount 4; the
// slots' summaries and report ids stay out of the snapshot.
QJsonObject slotsOf(QJsonObject entry, const std::optional<ReportSlot> &y, const std::optional<ReportSlot> &w,
                    const std::optional<ReportSlot> &m, qint64 older)
{
    entry.insert(QStringLiteral("hasYesterday"), y.has_value());
    entry.insert(QStringLiteral("hasLastWeek"), w.has_value());
    entry.insert(QStringLiteral("hasLastMonth"), m.has_value());
    entry.insert(QStringLiteral("olderCount"), older);
    return entry;
}

} // namespace

QString ReportsPage::titleFor(ReportsKind kind)
{
    switch (kind) {
    case ReportsKind::subjects: return QStringLiteral("Subjects I'm Tracking");
    case ReportsKind::goals: return QStringLiteral("Goals we are pursuing");
    case ReportsKind::mentions: return QStringLiteral("Your digital Mentions");
    case ReportsKind::socialMedia: return QStringLiteral("Your Social Media");
    }
    return {};
}

// The label is shown in the menu and the code goes unchanged to compileSelfDossier(): picking
// "Last 7 days" requests "7d".
QList<std::pair<QString, QString>> ReportsPage::lookBackWindows()
{
    return {{QStringLiteral("Last 24 hours"), QStringLiteral("1d")},
            {QStringLiteral("Last 7 days"), QStringLiteral("7d")},
            {QStringLiteral("Last 30 days"), QStringLiteral("30d")},
            {QStringLiteral("All time (up to a year)"), QStringLiteral("1y")}};
}

ReportsPage::ReportsPage(ReportsKind kind, QWidget *parent)
    : AppScaffold(
          [kind] {
              // This runs before AppScaffold and m_kind are constructed, so it works from the
              // captured kind; reading m_kind here would read an uninitialised member.
              const KindTexts texts = textsFor(kind);
              Inputs inputs;
              inputs.title = titleFor(kind);
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(texts.introId, QStringLiteral("REPORTS"), texts.body,
                                                   QStringLiteral("What are"), texts.example);
              inputs.showBack = false;
              inputs.scrollable = true;
              inputs.maxContentWidth = ReportsPageStyle::maxContentWidth;
              return inputs;
          }(),
          parent),
      m_kind(kind)
{
    setObjectName(QStringLiteral("reportsPage"));
    setFocusPolicy(Qt::ClickFocus);
    // A card's button goes away when the list is built again: the focus stays on the page.
    new ContentFocusGuard(this, inputs().body);
    // The QPointer turns null when the page is destroyed, and the callback then answers with no
    // snapshot rather than calling into a dead object.
    m_context =
        new ScreenContextRegistrar(this, [page = QPointer<ReportsPage>(this)]() -> std::optional<ScreenSnapshot> {
            if (!page)
                return std::nullopt;
            return page->buildScreenSnapshot();
        });
    rebuild();
    // A QCoro task runs at once up to its first suspension, so the load is counted and the loading
    // view is in place before the constructor returns.
    runDetached(fetch(), this, kTag);
}

ReportsPage::~ReportsPage() = default;

// The order decides: a running load hides an earlier error and earlier rows, and an error hides
// rows that a previous load left in m_list or m_rows. After that, the container that belongs to
// the kind tells empty from content.
ReportsPage::Shown ReportsPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error)
        return Shown::error;
    switch (m_kind) {
    case ReportsKind::subjects: return m_list.subjects.isEmpty() ? Shown::empty : Shown::content;
    case ReportsKind::goals: return m_list.goals.isEmpty() ? Shown::empty : Shown::content;
    case ReportsKind::mentions:
    case ReportsKind::socialMedia: return m_rows.isEmpty() ? Shown::empty : Shown::content;
    }
    return Shown::empty;
}

// On failure the rows of an earlier load stay stored, but shown() reports the error. Exceptions
// derived from std::exception end here, so a compileSelfDossier() that awaits this goes on after a
// failed reload.
QCoro::Task<void> ReportsPage::fetch()
{
    QPointer<ReportsPage> guard(this);
    // Each load takes a number. If load 1 is still out when load 2 starts, m_loadCount is 2, so
    // the answer to load 1 finds 1 != 2 and returns without changing anything; it is load 2 that
    // clears m_loading.
    const int serial = ++m_loadCount;
    m_loading = true;
    m_error.reset();
    rebuild();
    std::optional<QString> failure;
    ReportsListResponse list;
    SpecialReportsListResponse special;
    try {
        if (isSpecial(m_kind)) {
            const QString capability =
                m_kind == ReportsKind::mentions ? QStringLiteral("mentions_dossier") : QStringLiteral("sm_audit");
            auto call = ReportsService::listSpecial(this, capability);
            special = co_await std::move(call);
        } else {
            auto call = ReportsService::list(this);
            list = co_await std::move(call);
        }
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what()); // logged by the service
    }
    // An older load that answers late is dropped.
    if (!guard || serial != m_loadCount)
        co_return;
    if (failure) {
        m_error = failure;
    } else if (isSpecial(m_kind)) {
        m_rows = special.rows;
    } else {
        m_list = list;
    }
    m_loading = false;
    rebuild();
}

void ReportsPage::rebuild()
{
    QWidget *body = inputs().body;
    // Declared before the old view is hidden and destroyed on return, so it spans the whole swap.
    // Hiding the widget that holds the focus makes Qt move the focus elsewhere.
    const FocusKeeper focus(this, body);
    // This can run inside a click on the old view, as when "Try again" calls fetch(). The view is
    // therefore hidden at once but deleted later from the event loop; deleting it here would
    // destroy the button whose handler is still running.
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
    const QPointer<ReportsPage> guard(this);
    const CompileAction compile = [guard](QWidget *anchor) {
        if (guard)
            guard->pickPeriodAndCompile(anchor);
    };
    switch (shown()) {
    case Shown::loading: m_view = ReportsStates::loading(); break;
    case Shown::error:
        m_view = ReportsStates::error([guard] {
            if (guard)
                runDetached(guard->fetch(), guard.data(), kTag);
        });
        break;
    // Mentions passes the compile action; the empty callback of the other kinds makes
    // ReportsStates::empty() leave the button out.
    case Shown::empty:
        m_view = m_kind == ReportsKind::mentions ? ReportsStates::empty(m_kind, compile, m_compiling)
                                                 : ReportsStates::empty(m_kind, {}, false);
        break;
    case Shown::content: m_view = buildContent(); break;
    }
    // Index 0 puts the view above the stretch from makeBody(). The old view may still sit in the
    // layout, but a hidden widget takes no room.
    static_cast<QVBoxLayout *>(body->layout())->insertWidget(0, m_view);
}

QWidget *ReportsPage::buildContent()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("reportsContent"));
    auto *layout = column(view);
    const QPointer<ReportsPage> guard(this);
    const OpenReport open = [guard](const QString &id) {
        if (guard)
            guard->openReport(id);
    };
    // Mentions differs from social media by the compile bar on top, then falls through to the same
    // loop of cards.
    switch (m_kind) {
    case ReportsKind::mentions:
        layout->addWidget(ReportsStates::compileBar(m_compiling, [guard](QWidget *anchor) {
            if (guard)
                guard->pickPeriodAndCompile(anchor);
        }));
        layout->addSpacing(ReportsPageStyle::barGap);
        [[fallthrough]];
    case ReportsKind::socialMedia:
        for (const SpecialReportItem &row : m_rows) {
            // The row is copied into the callback, since a later load replaces m_rows and a
            // reference into it would dangle.
            layout->addWidget(new ReportSpecialCard(row, [guard, row] {
                if (guard)
                    guard->openSpecial(row);
            }));
            layout->addSpacing(ReportsPageStyle::cardGap);
        }
        break;
    case ReportsKind::goals:
        for (const GoalReportRow &row : m_list.goals) {
            layout->addWidget(ReportRowCard::forGoal(row, open));
            layout->addSpacing(ReportsPageStyle::cardGap);
        }
        break;
    case ReportsKind::subjects: layout->addWidget(buildSubjects()); break;
    }
    return view;
}

QWidget *ReportsPage::buildSubjects()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("reportsSubjects"));
    auto *layout = column(view);
    const QPointer<ReportsPage> guard(this);
    const OpenReport open = [guard](const QString &id) {
        if (guard)
            guard->openReport(id);
    };
    // The groups hold positions in m_list.subjects rather than rows, so they fit this list alone
    // and are worked out again on each build. Subjects left without a region follow the sections
    // as plain cards.
    const ReportRegionGroups groups = groupSubjectsByRegion(m_list.subjects);
    for (const ReportStateGroup &state : groups.states) {
        layout->addWidget(new RegionSection(state, m_list.subjects, open));
        layout->addSpacing(ReportsPageStyle::regionGap);
    }
    for (int index : groups.unplaced) {
        layout->addWidget(ReportRowCard::forSubject(m_list.subjects.at(index), open));
        layout->addSpacing(ReportsPageStyle::cardGap);
    }
    return view;
}

void ReportsPage::openReport(const QString &reportId)
{
    // The id stands as one encoded segment; one that cannot opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(reportId);
    if (!segment)
        return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/reports/") + *segment);
}

void ReportsPage::openSpecial(const SpecialReportItem &row)
{
    const QString route = row.detailRoute;
    if (route.isEmpty())
        return;
    UrlRouter *router = UrlRouter::of(this);
    // The route comes from the server: only a path of our own route table opens.
    const QUrl url(route);
    const bool ours = route.startsWith(QLatin1Char('/')) && !route.startsWith(QLatin1String("//")) && url.isValid() &&
                      url.scheme().isEmpty() && url.host().isEmpty() && router &&
                      router->resolver().match(url).has_value();
    if (!ours) {
        qDebug().noquote() << QStringLiteral("[ReportsPage] Ignored a report's detail route: ") + route;
        return;
    }
    router->push(route);
}

void ReportsPage::pickPeriodAndCompile(QWidget *anchor)
{
    // No menu is offered while a request is out. compileSelfDossier() tests the flag again,
    // because the pick arrives later than this check.
    if (m_compiling || !anchor)
        return;
    QList<ElegantPopupItem> items;
    for (const auto &[label, code] : lookBackWindows()) {
        ElegantPopupItem item;
        item.value = code;
        item.label = label;
        item.icon = Glyph::calendarClock;
        items.append(item);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = ReportsPageStyle::menuWidth;
    const QPointer<ReportsPage> guard(this);
    showElegantPopup(anchor, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (guard && value.isValid())
                             runDetached(guard->compileSelfDossier(value.toString()), guard.data(), kTag);
                     }),
                     options);
}

// The code is taken by value: a coroutine keeps its parameters in its frame, while a reference
// could dangle after the first co_await.
QCoro::Task<void> ReportsPage::compileSelfDossier(QString code)
{
    // A second pick while one is out would ask twice.
    if (m_compiling)
        co_return;
    QPointer<ReportsPage> guard(this);
    // Set before the rebuild, so that the new compile button is drawn with its spinner and without
    // an action.
    m_compiling = true;
    rebuild();
    std::optional<SelfDossierResult> result;
    QString failure;
    try {
        auto call = MentionsDossierService::requestSelfDossier(this, code);
        result = co_await std::move(call);
    } catch (const MentionsDossierError &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = withoutExceptionPrefix(QString::fromUtf8(error.what()));
    }
    if (!guard)
        co_return;
    if (result) {
        showSuccess(this, QStringLiteral("On it"), result->message);
        // m_compiling stays true through the reload, so the list that fetch() draws still shows
        // the compile button busy. The reload is one more suspension the page may not survive,
        // hence the second guard check.
        auto reload = fetch();
        co_await std::move(reload);
        if (!guard)
            co_return;
    } else {
        showError(this, QStringLiteral("I couldn't start your dossier"), failure);
    }
    // Success and failure both end here; without the reset the button would spin on and each
    // further pick would be refused.
    m_compiling = false;
    rebuild();
}

// Describes the stored rows as a single module. Each branch puts its array under its own envelope
// key: reports, subjects or goals.
ScreenSnapshot ReportsPage::buildScreenSnapshot() const
{
    const QString source = QStringLiteral("reports.") + kindName();
    ScreenSnapshotModule module;
    module.moduleId = source;
    module.title = titleFor(m_kind);
    module.envelope.insert(QStringLiteral("kind"), kindName());
    // A count of 1 gives "1 report", a count of 3 gives "3 reports".
    const auto counted = [](qsizetype n, const QString &one, const QString &many) {
        return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
    };
    if (isSpecial(m_kind)) {
        module.itemCount = int(m_rows.size());
        module.summary = m_rows.isEmpty() ? QStringLiteral("No reports yet.")
                                          : counted(m_rows.size(), QStringLiteral("report"), QStringLiteral("reports"));
        QJsonArray reports;
        for (const SpecialReportItem &row : m_rows) {
            QJsonObject entry{{QStringLiteral("id"), row.id}, {QStringLiteral("title"), row.title}};
            if (row.subtitle)
                entry.insert(QStringLiteral("subtitle"), *row.subtitle);
            entry.insert(QStringLiteral("status"), toWire(row.status));
            // Converted to UTC first, so the text ends in Z and does not depend on the local time
            // zone.
            entry.insert(QStringLiteral("generatedAt"), row.generatedAt.toUTC().toString(Qt::ISODateWithMs));
            reports.append(entry);
        }
        module.envelope.insert(QStringLiteral("reports"), reports);
    } else if (m_kind == ReportsKind::subjects) {
        module.itemCount = int(m_list.subjects.size());
        module.summary = m_list.subjects.isEmpty()
                             ? QStringLiteral("Nothing reported yet.")
                             : QString::number(m_list.subjects.size()) + QStringLiteral(" subjects tracked");
        QJsonArray subjects;
        for (const SubjectReportRow &row : m_list.subjects)
            subjects.append(slotsOf({{QStringLiteral("id"), row.subjectId},
                                     {QStringLiteral("name"), row.subjectName},
                                     {QStringLiteral("category"), row.subjectCategory}},
                                    row.yesterday, row.lastWeek, row.lastMonth, row.olderCount));
        module.envelope.insert(QStringLiteral("subjects"), subjects);
    } else {
        module.itemCount = int(m_list.goals.size());
        module.summary = m_list.goals.isEmpty()
                             ? QStringLiteral("Nothing reported yet.")
                             : QString::number(m_list.goals.size()) + QStringLiteral(" goals tracked");
        QJsonArray goals;
        for (const GoalReportRow &row : m_list.goals)
            goals.append(slotsOf({{QStringLiteral("id"), row.goalId},
                                  {QStringLiteral("name"), row.goalName},
                                  {QStringLiteral("anchor"), row.anchorSubjectName}},
                                 row.yesterday, row.lastWeek, row.lastMonth, row.olderCount));
        module.envelope.insert(QStringLiteral("goals"), goals);
    }
    ScreenSnapshot snapshot;
    snapshot.source = source;
    snapshot.capturedAt = ScreenSnapshot::nowText();
    snapshot.modules = {module};
    return snapshot;
}

} // namespace solmek
