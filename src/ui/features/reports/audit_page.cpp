/*
 * Shows a form that starts an audit and, below it, a card for each past one. fetchData puts up
 * placeholders, asks for the reports and the competitors together, and has rebuild make the
 * widgets anew from the answers. The form's handlers change only fields and then call updateForm,
 * which copies those fields into the current widgets through pointers that rebuild clears and the
 * builders set again. triggerAudit sends the chosen range and competitors and, when accepted,
 * loads everything once more. The coroutines hold a weak pointer, as the page may close while they
 * wait.
 */
#include "features/reports/audit_page.h"

#include "features/reports/audit_style.h"
#include "features/reports/audit_widgets.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_picker.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/shimmer_loader.h"
#include "kit/wrap_row_layout.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/team_context_view_model.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLocale>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("AuditPage");
const QString kAuditIcon = QStringLiteral("assets/icons/audit.svg");
// 24 * 60 * 60 * 1000. The 64-bit type matters: 30 days are 2,592,000,000 ms, more than a 32-bit
// int can hold.
constexpr qint64 kDayMs = 86'400'000;

// One choice of analysis period. The key is what m_periodKey stores and what the chips are matched
// by; 0 days marks the choice that has no range of its own.
struct Preset {
    const char *label;
    const char *key;
    int days;
};
constexpr Preset kPresets[] = {
    {"Last 7 days", "7d", 7}, {"Last 14 days", "14d", 14}, {"Last 30 days", "30d", 30}, {"Custom", "custom", 0}};

// rebuild casts the body's layout to QVBoxLayout, so the layout made here must stay of that type.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("auditBody"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(AuditStyle::marginNarrow, AuditStyle::marginNarrow, AuditStyle::marginNarrow,
                               AuditStyle::endSpace);
    layout->setSpacing(0);
    return body;
}

// For a box that has no layout yet; Qt does not install a second one.
QVBoxLayout *column(QWidget *box, int spacing)
{
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

ElegantCard *card(QWidget *content, int padding)
{
    return new ElegantCard(content, QMargins(padding, padding, padding, padding), ElegantElevation::standard);
}

// The day as the user's calendar has it: 23:30 UTC on the 5th gives the 6th in a zone two hours
// ahead. This is the form in which triggerAudit sends the range.
QString calendarDate(const QDateTime &at) { return at.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

// The C locale keeps the month names English, like the rest of the page's text, whatever the
// system's language.
QString boxDate(const QDateTime &at) { return QLocale::c().toString(at, QStringLiteral("MMM d, yyyy")); }

QJsonArray texts(const QStringList &list) { return QJsonArray::fromStringList(list); }

} // namespace

// The year is written once and is that of the end date, so a range from Dec 20 to Jan 5 shows
// January's year only.
QString AuditPage::periodLabel(const AuditReport &report)
{
    const QLocale c = QLocale::c();
    return c.toString(report.startDate, QStringLiteral("MMM d")) + QStringLiteral(" — ") +
           c.toString(report.endDate, QStringLiteral("MMM d")) + QStringLiteral(", ") +
           QString::number(report.endDate.date().year());
}

// The comparison is exact and case-sensitive, and every other status, even an unknown one, reads
// "Processing".
QString AuditPage::statusLabel(const QString &status)
{
    if (status == u"COMPLETED")
        return QStringLiteral("Completed");
    if (status == u"FAILED")
        return QStringLiteral("Failed");
    return QStringLiteral("Processing");
}

AuditPage::AuditPage(QWidget *parent) : AuditPage(PollClock::system(), parent) {}

// The base class needs its Inputs before this class has members, so a lambda without captures
// builds them, body and intro card included. `clock` is used through m_clock for as long as the
// page lives, so it must outlive the page.
AuditPage::AuditPage(PollClock &clock, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Competitive Intelligence");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("audit"), QStringLiteral("SM audit"),
                  QStringLiteral("A point-in-time scan of your social accounts and your competitors' — what's "
                                 "working, what's missing."),
                  QStringLiteral("What is your"),
                  QStringLiteral("your competitors are posting 4× more than you on Instagram; you're missing a "
                                 "YouTube presence entirely."));
              inputs.showBack = true;
              inputs.scrollable = true;
              inputs.maxContentWidth = AuditStyle::maxContentWidth;
              return inputs;
          }(),
          parent),
      m_clock(clock)
{
    setObjectName(QStringLiteral("auditPage"));
    setFocusPolicy(Qt::ClickFocus);
    new ContentFocusGuard(this, inputs().body);
    // The range begins as the 30 days that end now. Both ends are set before the first rebuild
    // because the date boxes print them.
    m_end = now();
    m_start = m_end.addMSecs(-30 * kDayMs);
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    // The key works only while the focus is on the page or one of its children, so it does not
    // reload the page from elsewhere in the window.
    reload->setContext(Qt::WidgetWithChildrenShortcut);
    connect(reload, &QShortcut::activated, this, [this] { runDetached(fetchData(), this, kTag); });
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    // The header gets a function that makes the button, not the button itself. It may run later,
    // hence the weak pointer, which is tested again on each press.
    actions->append([self = QPointer<AuditPage>(this)]() -> QWidget * {
        auto *button = new GlyphButton(Glyph::refreshCw, QStringLiteral("Refresh"));
        button->setObjectName(QStringLiteral("auditRefresh"));
        button->setToolTip(QStringLiteral("Refresh"));
        button->setColorToken(&AppTheme::txtPrimary);
        QObject::connect(button, &QAbstractButton::clicked, button, [self] {
            if (self)
                runDetached(self->fetchData(), self.data(), kTag);
        });
        return button;
    });
    setChrome(inputs().title, actions);
    m_context = new ScreenContextRegistrar(this, [page = QPointer<AuditPage>(this)]() -> std::optional<ScreenSnapshot> {
        if (!page)
            return std::nullopt;
        return page->buildScreenSnapshot();
    });
    rebuild();
    runDetached(fetchData(), this, kTag);
}

AuditPage::~AuditPage() = default;

// All ranges and picker limits take the time from m_clock, so the clock passed to the constructor
// decides what "now" is.
QDateTime AuditPage::now() const { return QDateTime::fromMSecsSinceEpoch(m_clock.nowMs()); }

// The distinct people behind the competitor entries, in the order they first appear: entries for
// A, B and A give A, B. The selection holds these ids, so one person listed twice is selected or
// cleared as one.
QStringList AuditPage::personIds() const
{
    QStringList ids;
    for (const Competitor &c : m_competitors) {
        if (!ids.contains(c.competitorUserId))
            ids.append(c.competitorUserId);
    }
    return ids;
}

// In a team the audit is made for the current leader, otherwise for the signed-in user. An empty
// id counts as none at either step, and with neither found triggerAudit sends nothing.
std::optional<QString> AuditPage::effectiveUserId() const
{
    if (const TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this)) {
        if (const std::optional<QString> &leader = team->currentLeaderId(); leader && !leader->isEmpty())
            return leader;
    }
    const std::optional<User> &user = AuthService::instance().currentUser();
    if (user && !user->id.isEmpty())
        return user->id;
    return std::nullopt;
}

// Reads only the fields, never the widgets, so it also works while the placeholders are up. During
// a reload the reports and competitors are those of the previous load, since fetchData replaces
// them only at its end.
ScreenSnapshot AuditPage::buildScreenSnapshot() const
{
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("audit");
    snapshot.capturedAt = ScreenSnapshot::nowText();
    ScreenSnapshotModule controls;
    controls.moduleId = QStringLiteral("audit.controls");
    controls.title = QStringLiteral("Audit controls");
    controls.itemCount = 1;
    controls.summary = QStringLiteral("Range ") + m_periodKey + QStringLiteral(" · ") +
                       QString::number(m_selection.size()) + QLatin1Char('/') + QString::number(m_competitors.size()) +
                       QStringLiteral(" competitors selected");
    controls.envelope = {{QStringLiteral("range"), m_periodKey},
                         {QStringLiteral("startDate"), m_start.toString(Qt::ISODateWithMs)},
                         {QStringLiteral("endDate"), m_end.toString(Qt::ISODateWithMs)},
                         {QStringLiteral("includeCompetitors"), m_includeCompetitors},
                         {QStringLiteral("competitorCount"), int(m_competitors.size())},
                         {QStringLiteral("selectedCompetitorCount"), int(m_selection.size())}};
    ScreenSnapshotModule past;
    past.moduleId = QStringLiteral("audit.reports");
    past.title = QStringLiteral("Past audit reports");
    past.itemCount = int(m_reports.size());
    past.summary = m_reports.isEmpty()
                       ? QStringLiteral("No audits yet.")
                       : QString::number(m_reports.size()) +
                             (m_reports.size() == 1 ? QStringLiteral(" report") : QStringLiteral(" reports"));
    QJsonArray entries;
    for (const AuditReport &r : m_reports) {
        entries.append(QJsonObject{{QStringLiteral("id"), r.id},
                                   {QStringLiteral("status"), r.status},
                                   {QStringLiteral("startDate"), r.startDate.toString(Qt::ISODateWithMs)},
                                   {QStringLiteral("endDate"), r.endDate.toString(Qt::ISODateWithMs)},
                                   {QStringLiteral("platforms"), texts(r.platforms)},
                                   {QStringLiteral("includeCompetitors"), r.includeCompetitors},
                                   {QStringLiteral("userCount"), r.userCount},
                                   {QStringLiteral("createdAt"), r.createdAt.toString(Qt::ISODateWithMs)}});
    }
    past.envelope = {{QStringLiteral("reports"), entries}};
    snapshot.modules = {controls, past};
    return snapshot;
}

// Loads may overlap, because a press on Refresh does not wait for one that is running. Each takes
// its own serial and only the newest may write: if load 2 starts before load 1 is answered, load 1
// finds 1 != 2 and leaves without touching the fields or m_loading.
QCoro::Task<void> AuditPage::fetchData()
{
    QPointer<AuditPage> guard(this);
    const quint64 serial = ++m_loadSerial;
    m_loading = true;
    // With m_loading set this swaps the content for the placeholders, which also removes the form
    // until the load is done.
    rebuild();
    auto reading = m_audits.getReports(this);
    auto listing = m_competitorService.getCompetitors(this);
    // Both requests are out before either answer is awaited.
    QList<AuditReport> reports = co_await std::move(reading);
    if (!guard)
        co_return;
    QList<Competitor> competitors = co_await std::move(listing);
    // The serial is compared only here, after the last wait, so the fields below are written
    // together and never from two different loads.
    if (!guard || serial != m_loadSerial)
        co_return;
    m_reports = std::move(reports);
    m_competitors = std::move(competitors);
    // Each load selects everybody again, so picks made before a refresh, or before an audit was
    // started, are not carried over.
    m_selection = personIds();
    m_loading = false;
    rebuild();
}

// Sends the form as it stands at the press; the dates and ids are read before the wait, so later
// edits do not affect the request. m_triggering lets one request run at a time, and the button
// shows it as busy.
QCoro::Task<void> AuditPage::triggerAudit()
{
    if (m_triggering)
        co_return;
    const std::optional<QString> userId = effectiveUserId();
    if (!userId)
        co_return;
    QPointer<AuditPage> guard(this);
    m_triggering = true;
    updateForm();
    // No value and an empty list are kept apart: no value means that competitors are off or none
    // are configured, while an empty list means that the user cleared every chip.
    std::optional<QStringList> competitorIds;
    if (m_includeCompetitors && !m_competitors.isEmpty())
        competitorIds = m_selection;
    auto call = m_audits.triggerAudit({*userId}, calendarDate(m_start), calendarDate(m_end), m_includeCompetitors,
                                      competitorIds);
    const AuditTriggerResult result = co_await std::move(call);
    // A refusal is told even when the page has gone meanwhile (a null context: the main window).
    if (!result.accepted)
        showToast(guard.data(), result.message.value_or(QStringLiteral("Failed to start audit")), std::nullopt,
                  ToastVariant::error);
    if (!guard)
        co_return;
    // Cleared after a refusal too, so that the user can try again.
    m_triggering = false;
    updateForm();
    if (result.accepted) {
        showSuccess(this, QStringLiteral("Audit started"), QStringLiteral("You'll be notified when it's ready."));
        // Reads the list again so that the new audit can appear among the past ones.
        runDetached(fetchData(), this, kTag);
    }
}

// Sets a range that ends now. For "7d" the start is 7 * 86,400,000 = 604,800,000 ms earlier. An
// unknown key, or "custom" with its 0 days, falls through the loop and changes nothing.
void AuditPage::selectPreset(const QString &key)
{
    for (const Preset &p : kPresets) {
        if (key != QLatin1String(p.key) || p.days == 0)
            continue;
        m_end = now();
        m_start = m_end.addMSecs(-p.days * kDayMs);
        m_periodKey = key;
        // A preset hides the date boxes again, and their text follows the new range through
        // updateForm.
        m_customShown = false;
        updateForm();
        return;
    }
}

// Each end limits the other so that the range cannot turn round. With a range from the 10th to the
// 20th, the start can be picked up to the 20th and the end from the 10th up to today. The start
// may lie at most 365 days back.
QCoro::Task<void> AuditPage::pickCustomDate(bool start)
{
    QPointer<AuditPage> guard(this);
    const QDateTime current = now();
    const QDate first = start ? current.addMSecs(-365 * kDayMs).date() : m_start.date();
    const QDate last = start ? m_end.date() : current.date();
    auto dialog = showElegantDatePicker(this, first, start ? m_start : m_end, last, {},
                                        start ? QStringLiteral("Start date") : QStringLiteral("End date"));
    const std::optional<QDateTime> picked = co_await std::move(dialog);
    // Closing the dialog without a date leaves both ends as they were.
    if (!guard || !picked)
        co_return;
    (start ? m_start : m_end) = *picked;
    updateForm();
}

// removeOne tells whether the id was there, so an id is appended only when it was missing and
// never stands in the list twice.
void AuditPage::toggleCompetitor(const QString &personId)
{
    if (!m_selection.removeOne(personId))
        m_selection.append(personId);
    updateForm();
}

// Compares ids, not counts. With no competitors the answer is true, but the link that asks exists
// only when there are some.
bool AuditPage::allSelected() const
{
    const QStringList all = personIds();
    return std::all_of(all.begin(), all.end(), [this](const QString &id) { return m_selection.contains(id); });
}

void AuditPage::selectAllCompetitors(bool all)
{
    m_selection = all ? personIds() : QStringList();
    updateForm();
}

// An id that cannot be made into a path segment opens nothing, and neither does a page with no
// router above it.
void AuditPage::open(const AuditReport &report)
{
    const std::optional<QString> segment = entityIdPathSegment(report.id);
    if (!segment)
        return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/audit/") + *segment);
}

// Replaces the whole view. The order matters: the pointers into the old view are cleared first,
// then a builder sets those its view has, and updateForm last gives the new widgets their state,
// which the builders leave out.
void AuditPage::rebuild()
{
    QWidget *body = inputs().body;
    const FocusKeeper focus(this, body);
    // The old view is freed only when the event loop runs again; hiding it stops it from taking up
    // room beside the new one meanwhile.
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
    m_periodChips.clear();
    m_competitorChips.clear();
    m_customRow = nullptr;
    m_toggle = nullptr;
    m_competitorBox = nullptr;
    m_generate = nullptr;
    m_view = m_loading ? buildSkeleton() : buildContent();
    static_cast<QVBoxLayout *>(body->layout())->addWidget(m_view);
    updateForm();
}

// Copies state one way, from fields to widgets, and can be called at any time. While the
// placeholders show, the chip lists are empty and the pointers null, so it does nothing. A new
// handler should change its field and call this rather than set widgets itself.
void AuditPage::updateForm()
{
    for (AuditChoiceChip *chip : std::as_const(m_periodChips))
        chip->setSelected(chip->property("periodKey").toString() == m_periodKey);
    if (m_customRow) {
        m_customRow->setVisible(m_customShown);
        // The boxes are told apart by object name, so the names given in buildHeroCard must match
        // the one tested here; any other name is taken for the end date.
        for (AuditDateBox *box : m_customRow->findChildren<AuditDateBox *>()) {
            const bool start = box->objectName() == u"auditCustomStart";
            const QString date = boxDate(start ? m_start : m_end);
            box->setText(date);
            // The spoken name repeats the date, so it has to be renewed together with the text.
            box->setAccessibleName((start ? QStringLiteral("Start date, ") : QStringLiteral("End date, ")) + date);
            box->updateGeometry();
        }
    }
    if (m_toggle)
        m_toggle->setOn(m_includeCompetitors);
    // Switching competitors off only hides the box. The selection stays and is back when they are
    // switched on again.
    if (m_competitorBox)
        m_competitorBox->setVisible(m_includeCompetitors);
    // Two chips with the same person id light up and go out together, as both ask for that one id.
    for (AuditChoiceChip *chip : std::as_const(m_competitorChips))
        chip->setSelected(m_selection.contains(chip->property("personId").toString()));
    if (m_competitorBox) {
        // The link is missing when no competitors are configured, since the box then holds only a
        // note.
        if (auto *link = m_competitorBox->findChild<TextActionButton *>(QStringLiteral("auditSelectAll"))) {
            const QStringList all = personIds();
            const bool every =
                std::all_of(all.begin(), all.end(), [this](const QString &id) { return m_selection.contains(id); });
            const QString text = every ? QStringLiteral("Deselect all") : QStringLiteral("Select all");
            link->setText(text);
            link->setAccessibleName(text);
            // Records what a press would do, so it is the opposite of the current state. With 2 of
            // 3 people selected it is true beside "Select all"; with all 3 it is false beside
            // "Deselect all".
            link->setProperty("selectsAll", !every);
            link->updateGeometry();
        }
    }
    if (m_generate)
        m_generate->setBusy(m_triggering);
}

QWidget *AuditPage::buildContent()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("auditContent"));
    QVBoxLayout *layout = column(view, AuditStyle::gap);
    layout->addWidget(buildHeroCard());
    layout->addSpacing(AuditStyle::gap);
    if (m_reports.isEmpty()) {
        layout->addWidget(buildEmptyState());
    } else {
        auto *label = new ElegantSectionLabel(QStringLiteral("PAST AUDITS"));
        label->setObjectName(QStringLiteral("auditPastLabel"));
        label->setAccessibleName(QStringLiteral("PAST AUDITS"));
        layout->addWidget(label);
        for (const AuditReport &report : std::as_const(m_reports))
            layout->addWidget(buildReportCard(report));
    }
    layout->addStretch(1);
    return view;
}

// Builds the form and stores its live widgets in the members updateForm uses. A control left out
// of those members would keep the look it was built with.
QWidget *AuditPage::buildHeroCard()
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, AuditStyle::gap);

    auto *header = new QHBoxLayout;
    header->setSpacing(AuditStyle::gap);
    header->addWidget(new AssetIcon(kAuditIcon, AuditStyle::heroIcon, &AppTheme::infoClr), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(AuditStyle::tinyGap);
    titles->addWidget(AuditParts::text(QStringLiteral("New Intelligence Audit"), AuditStyle::title(),
                                       AuditParts::primaryInk(), QStringLiteral("auditHeroTitle")));
    titles->addWidget(AuditParts::text(QStringLiteral("AI-powered competitive analysis across your social presence"),
                                       AuditStyle::body(), AuditParts::secondaryInk()));
    header->addLayout(titles, 1);
    layout->addLayout(header);

    layout->addWidget(
        AuditParts::text(QStringLiteral("Analysis Period"), AuditStyle::strong(), AuditParts::primaryInk()));
    auto *chips = new QWidget;
    auto *chipRow = new WrapRowLayout(chips, AuditStyle::smallGap, AuditStyle::smallGap);
    for (const Preset &p : kPresets) {
        auto *chip = new AuditChoiceChip(AuditChoiceChip::Kind::period, QString::fromLatin1(p.label));
        chip->setObjectName(QStringLiteral("auditPeriodChip"));
        // updateForm compares this property with m_periodKey, so it must hold the preset's key and
        // not the label.
        chip->setProperty("periodKey", QString::fromLatin1(p.key));
        connect(chip, &QAbstractButton::clicked, this, [this, key = QString::fromLatin1(p.key)] {
            // "Custom" only opens the date boxes. The range stays as it was, so after "Last 7
            // days" the boxes start with those seven days.
            if (key == u"custom") {
                m_periodKey = key;
                m_customShown = true;
                updateForm();
            } else {
                selectPreset(key);
            }
        });
        chipRow->addWidget(chip);
        m_periodChips.append(chip);
    }
    layout->addWidget(chips);

    auto *custom = new QWidget;
    custom->setObjectName(QStringLiteral("auditCustomRow"));
    auto *customRow = new QHBoxLayout(custom);
    customRow->setContentsMargins(0, 0, 0, 0);
    customRow->setSpacing(AuditStyle::gap);
    auto *startBox = new AuditDateBox(QStringLiteral("Start date"), boxDate(m_start));
    startBox->setObjectName(QStringLiteral("auditCustomStart"));
    connect(startBox, &QAbstractButton::clicked, this, [this] { runDetached(pickCustomDate(true), this, kTag); });
    auto *endBox = new AuditDateBox(QStringLiteral("End date"), boxDate(m_end));
    endBox->setObjectName(QStringLiteral("auditCustomEnd"));
    connect(endBox, &QAbstractButton::clicked, this, [this] { runDetached(pickCustomDate(false), this, kTag); });
    customRow->addWidget(startBox, 1);
    customRow->addWidget(AuditParts::text(QStringLiteral("—"), AuditStyle::body(), AuditParts::secondaryInk()));
    customRow->addWidget(endBox, 1);
    // Built for every view and shown or hidden by updateForm, so opening it needs no rebuild.
    m_customRow = custom;
    layout->addWidget(custom);

    auto *toggle = new AuditToggleRow(QStringLiteral("Include competitor analysis"));
    toggle->setObjectName(QStringLiteral("auditIncludeCompetitors"));
    connect(toggle, &QAbstractButton::clicked, this, [this] {
        // The field is the truth; the row's own look is set from it afterwards in updateForm.
        m_includeCompetitors = !m_includeCompetitors;
        updateForm();
    });
    m_toggle = toggle;
    layout->addWidget(toggle);

    auto *competitorBox = new QWidget;
    competitorBox->setObjectName(QStringLiteral("auditCompetitorBox"));
    QVBoxLayout *boxLayout = column(competitorBox, 0);
    if (m_competitors.isEmpty()) {
        ElegantSurfaceLabel *note = AuditParts::text(
            QStringLiteral("No competitors configured. All active competitors will be included automatically."),
            AuditStyle::body(), AuditParts::secondaryInk(), QStringLiteral("auditNoCompetitors"));
        // The font is copied, changed and set back, because a widget's font cannot be edited in
        // place.
        QFont italic = note->font();
        italic.setItalic(true);
        note->setFont(italic);
        boxLayout->addWidget(note);
    } else {
        boxLayout->addWidget(buildCompetitorPanel());
    }
    // The outer box holds either the note or the panel, so updateForm has one widget to show or
    // hide in both cases.
    m_competitorBox = competitorBox;
    layout->addWidget(competitorBox);

    auto *generate = new AuditGenerateButton(QStringLiteral("Generate Intelligence Audit"));
    generate->setObjectName(QStringLiteral("auditGenerate"));
    connect(generate, &QAbstractButton::clicked, this, [this] {
        if (!m_triggering)
            runDetached(triggerAudit(), this, kTag);
    });
    m_generate = generate;
    layout->addSpacing(AuditStyle::tinyGap);
    layout->addWidget(generate);

    ElegantCard *hero = card(content, AuditStyle::cardPadding);
    hero->setObjectName(QStringLiteral("auditHeroCard"));
    return hero;
}

// Gives every competitor entry its own chip, so a person with entries on two platforms has two
// chips that act as one.
QWidget *AuditPage::buildCompetitorPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("auditCompetitorPanel"));
    QVBoxLayout *layout = column(panel, AuditStyle::smallGap);
    auto *head = new QHBoxLayout;
    head->addWidget(AuditParts::text(QStringLiteral("Competitors"), AuditStyle::strong(), AuditParts::primaryInk()), 1);
    // Whether to select or clear is decided at the press from the current selection; the label
    // passed here is only a first text that updateForm replaces.
    auto *link = new TextActionButton(QStringLiteral("Select all"), [page = QPointer<AuditPage>(this)] {
        if (page)
            page->selectAllCompetitors(!page->allSelected());
    });
    link->setObjectName(QStringLiteral("auditSelectAll"));
    head->addWidget(link);
    layout->addLayout(head);
    auto *chips = new QWidget;
    auto *row = new WrapRowLayout(chips, AuditStyle::smallGap, AuditStyle::smallGap);
    for (const Competitor &c : std::as_const(m_competitors)) {
        auto *chip =
            new AuditChoiceChip(AuditChoiceChip::Kind::competitor, c.name + QLatin1Char(' ') + c.platform.toLower());
        chip->setObjectName(QStringLiteral("auditCompetitorChip"));
        chip->setProperty("personId", c.competitorUserId);
        // The id is captured by value, since m_competitors is replaced by the next load while this
        // chip may still exist.
        connect(chip, &QAbstractButton::clicked, this, [this, id = c.competitorUserId] { toggleCompetitor(id); });
        row->addWidget(chip);
        m_competitorChips.append(chip);
    }
    layout->addWidget(chips);
    return panel;
}

// Makes one past audit into a card that opens it on a tap. Summary, platforms and user count are
// added only when there is something to show, so a bare report is a single row.
QWidget *AuditPage::buildReportCard(const AuditReport &report)
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, AuditStyle::smallGap);
    const QColor color = AuditStyle::statusColor(report.status);
    const QString status = statusLabel(report.status);
    const QString period = periodLabel(report);

    auto *first = new QHBoxLayout;
    first->setSpacing(AuditStyle::smallGap);
    first->addWidget(AuditParts::dot(color, AuditStyle::dot), 0, Qt::AlignVCenter);
    ElegantSurfaceLabel *statusText = AuditParts::text(status, AuditStyle::smallStrong(), AuditParts::fixed(color),
                                                       QStringLiteral("auditCardStatus"));
    // Without wrapping, the status keeps to one line beside the period instead of breaking when
    // the row gets narrow.
    statusText->setWordWrap(false);
    first->addWidget(statusText);
    first->addSpacing(AuditStyle::smallGap);
    ElegantSurfaceLabel *periodText =
        AuditParts::text(period, AuditStyle::medium(), AuditParts::primaryInk(), QStringLiteral("auditCardPeriod"));
    periodText->setWordWrap(false);
    first->addWidget(periodText);
    first->addStretch(1);
    // The number appears from two users on; a report for one user has neither the icon nor the
    // count.
    if (report.userCount > 1) {
        first->addWidget(new AuditGlyph(Glyph::users, AuditStyle::iconSize - 4, &AppTheme::txtSecondary));
        ElegantSurfaceLabel *count = AuditParts::text(QString::number(report.userCount), AuditStyle::small(),
                                                      AuditParts::secondaryInk(), QStringLiteral("auditCardUsers"));
        count->setWordWrap(false);
        first->addWidget(count);
    }
    first->addWidget(new AuditGlyph(Glyph::chevronRight, AuditStyle::iconSize, &AppTheme::txtTertiary));
    layout->addLayout(first);

    const std::optional<QString> summary = report.displaySummary();
    if (summary) {
        auto *line = new ElidedText(*summary, AuditStyle::body(), &AppTheme::txtSecondary, 2);
        line->setObjectName(QStringLiteral("auditCardSummary"));
        layout->addWidget(line);
    }
    if (!report.platforms.isEmpty()) {
        auto *chips = new QWidget;
        auto *row = new WrapRowLayout(chips, AuditStyle::tinyGap + 2, AuditStyle::tinyGap);
        for (const QString &platform : report.platforms)
            row->addWidget(
                AuditParts::pill(platform.toLower(), AuditParts::secondaryInk(), QStringLiteral("auditCardPlatform")));
        layout->addWidget(chips);
    }

    ElegantCard *c = card(content, AuditStyle::cardPadding - 4);
    c->setObjectName(QStringLiteral("auditReportCard"));
    c->setProperty("reportId", report.id);
    // The card is read out as one item, so status, period and a count above one are joined into
    // its name, ending in ", 3 users" for three. The summary goes into the description.
    QString name = status + QStringLiteral(", ") + period;
    if (report.userCount > 1)
        name += QStringLiteral(", ") + QString::number(report.userCount) + QStringLiteral(" users");
    c->setAccessibleName(name);
    if (summary)
        c->setAccessibleDescription(*summary);
    // The report is captured as a copy: a reference into m_reports would dangle once a later load
    // replaces the list.
    c->setOnTap([page = QPointer<AuditPage>(this), report] {
        if (page)
            page->open(report);
    });
    return c;
}

// Takes the place of the past audits, heading included, while the form above it stays usable.
QWidget *AuditPage::buildEmptyState()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("auditEmpty"));
    QVBoxLayout *layout = column(box, AuditStyle::smallGap);
    layout->setContentsMargins(0, AuditStyle::endSpace / 2, 0, AuditStyle::endSpace / 2);
    auto *icon = new AssetIcon(kAuditIcon, AuditStyle::emptyIcon, &AppTheme::txtTertiary);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    ElegantSurfaceLabel *title =
        AuditParts::text(QStringLiteral("No audits yet"), AuditStyle::title(), AuditParts::primaryInk());
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    ElegantSurfaceLabel *hint = AuditParts::text(QStringLiteral("Your intelligence reports will appear here"),
                                                 AuditStyle::body(), AuditParts::secondaryInk());
    hint->setAlignment(Qt::AlignHCenter);
    layout->addWidget(hint);
    return box;
}

// Roughly the shape of the loaded page, so little moves when the content comes. The bars for chips
// and button use the same heights as the real ones. It sets none of the form's members, which is
// what makes updateForm a no-op during a load.
QWidget *AuditPage::buildSkeleton()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("auditSkeleton"));
    QVBoxLayout *layout = column(view, AuditStyle::gap);
    auto *hero = new QWidget;
    QVBoxLayout *heroLayout = column(hero, AuditStyle::gap);
    heroLayout->addWidget(new ShimmerLoader(220, 18));
    heroLayout->addWidget(new ShimmerLoader(320, 12));
    heroLayout->addWidget(new ShimmerLoader(std::nullopt, AuditStyle::chipHeight, AuditStyle::chipRadius));
    heroLayout->addWidget(new ShimmerLoader(std::nullopt, AuditStyle::buttonHeight, AuditStyle::buttonRadius));
    layout->addWidget(card(hero, AuditStyle::cardPadding));
    layout->addWidget(new ShimmerLoader(90, 12));
    // These stand for past audits, whose number is not known yet, so the count is fixed. Their
    // padding is that of the report cards, 4 less than the form's.
    for (int i = 0; i < AuditStyle::skeletonCards; ++i) {
        auto *row = new QWidget;
        QVBoxLayout *rowLayout = column(row, AuditStyle::smallGap);
        rowLayout->addWidget(new ShimmerLoader(200, 14));
        rowLayout->addWidget(new ShimmerLoader(std::nullopt, 12));
        layout->addWidget(card(row, AuditStyle::cardPadding - 4));
    }
    layout->addStretch(1);
    return view;
}

} // namespace solmek
