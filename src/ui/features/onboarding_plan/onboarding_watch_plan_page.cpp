#include "features/onboarding_plan/onboarding_watch_plan_page.h"

#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_picker.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "platform/poll_clock.h"
#include "services/records/goal_service.h"
#include "services/records/user_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
using plan_parts::plain;
const QString kTag = QStringLiteral("OnboardingWatchPlanPage");
const QString kGathering = QStringLiteral("Still gathering suggestions from my research. This takes a minute.");
constexpr int kCadenceMenuWidth = 200;
constexpr int kKindMenuWidth = 220;
constexpr int kSectionTitleBar = 140;
constexpr int kSectionGap = 16;

struct KindInfo {
    const char *kind;
    const char *adderName;
    const char *sectionTitle;
    const char *hint;
    int cadence;
    bool standard;
};
constexpr KindInfo kKinds[] = {
    {"news", "News feed", "News", "+ add a news feed URL", 360, true},
    {"twitter", "Account on X", "Accounts on X", "+ add an X handle", 360, true},
    {"instagram", "Instagram account", "Instagram accounts", "+ add an Instagram username", 1440, true},
    {"facebook", "Facebook page", "Facebook pages", "+ add a Facebook page URL", 1440, true},
    {"linkedin", "LinkedIn profile", "LinkedIn profiles", "+ add a LinkedIn profile URL", 1440, true},
    {"reddit", "Reddit community", "Reddit communities", "+ add a Reddit community URL", 1440, true},
    {"youtube", "YouTube channel", "YouTube channels", "+ add a YouTube channel URL", 0, false},
    {"keyword", "Keyword", "Keywords", "+ add a keyword", 720, true},
};

const KindInfo *kindInfo(const QString &kind)
{
    for (const KindInfo &k : kKinds) {
        if (kind == QLatin1String(k.kind))
            return &k;
    }
    return nullptr;
}

// A neutral chip that opens a short menu.
class MenuChip : public KitButton {
public:
    MenuChip(const QString &label, const QString &accessibleName)
    {
        setText(label);
        setObjectName(QStringLiteral("cadenceChip"));
        setAccessibleName(accessibleName);
        setFocusPolicy(Qt::StrongFocus);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(Style::chipText().font());
        return {fm.horizontalAdvance(text()) + 2 * Style::chipPadH + AppTheme::space4 + Style::chevronSize,
                fm.height() + 2 * Style::chipPadV};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::chipRadius, Style::chipRadius);
        p.fillPath(path, AppTheme::bgSecondary(this));
        if (isHovered())
            paintHoverOverlay(p, Style::chipRadius);
        if (showsFocusRing()) {
            p.setPen(QPen(AppTheme::accentAdapted(AppTheme::accent(), this), 1.5));
            p.drawPath(path);
        }
        p.setFont(Style::chipText().font());
        p.setPen(AppTheme::txtPrimary(this));
        const int textWidth = QFontMetrics(p.font()).horizontalAdvance(text());
        p.drawText(QRect(Style::chipPadH, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        p.drawPixmap(Style::chipPadH + textWidth + AppTheme::space4, (height() - Style::chevronSize) / 2,
                     LucideIcon::pixmap(Glyph::chevronDown, Style::chevronSize, AppTheme::txtSecondary(this),
                                        devicePixelRatioF()));
    }
};

// The one-line borderless add field; the page keeps what is typed across rebuilds.
QLineEdit *addField(const QString &hint, const QString &draft)
{
    auto *field = new QLineEdit;
    field->setFrame(false);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    field->setText(draft);
    field->setFont(AppTheme::bodyMedium().font());
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    return field;
}

QWidget *hbox(int spacing, QMargins margins = {})
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(margins);
    line->setSpacing(spacing);
    return box;
}

} // namespace

// ---- the working rows ----

OnboardingWatchPlanPage::WatchRow OnboardingWatchPlanPage::WatchRow::fromApi(const WatchTableRow &row,
                                                                             const QString &kind)
{
    WatchRow r;
    r.candidateId = row.candidateId;
    r.kind = kind;
    r.label = row.label;
    r.identifier = row.identifier;
    r.rationale = row.rationale;
    r.forGoalIds = row.forGoalIds;
    r.cadenceOptions = row.cadenceOptions;
    r.cadenceMinutes = row.defaultCadenceMinutes;
    return r;
}

WatchPlanCommitRow OnboardingWatchPlanPage::WatchRow::toCommitRow() const
{
    WatchPlanCommitRow out;
    out.candidateId = candidateId;
    out.kind = kind;
    out.identifier = identifier;
    if (!label.isEmpty())
        out.label = label;
    if (!cadenceOptions.isEmpty())
        out.cadenceMinutes = cadenceMinutes;
    return out;
}

OrderedJson OnboardingWatchPlanPage::WatchRow::toRowMap() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("candidateId"), candidateId ? QJsonValue(*candidateId) : QJsonValue())
        .insert(QStringLiteral("kind"), kind)
        .insert(QStringLiteral("identifier"), identifier)
        .insert(QStringLiteral("label"), label)
        .insert(QStringLiteral("cadenceMinutes"), cadenceMinutes)
        .insert(QStringLiteral("selected"), selected);
    return out;
}

int OnboardingWatchPlanPage::Section::tickedCount() const
{
    int n = 0;
    for (const WatchRow &row : rows)
        n += row.selected ? 1 : 0;
    return n;
}

// ---- the tables ----

QStringList OnboardingWatchPlanPage::adderKinds()
{
    QStringList out;
    for (const KindInfo &k : kKinds)
        out << QLatin1String(k.kind);
    return out;
}

QString OnboardingWatchPlanPage::adderName(const QString &kind)
{
    const KindInfo *k = kindInfo(kind);
    return k ? QString::fromLatin1(k->adderName) : kind;
}

QString OnboardingWatchPlanPage::sectionTitleFor(const QString &kind)
{
    const KindInfo *k = kindInfo(kind);
    return k ? QString::fromLatin1(k->sectionTitle) : kind;
}

QString OnboardingWatchPlanPage::addHintForKind(const QString &kind)
{
    const KindInfo *k = kindInfo(kind);
    return k ? QString::fromLatin1(k->hint) : QStringLiteral("+ add");
}

int OnboardingWatchPlanPage::defaultCadenceMinutesForKind(const QString &kind)
{
    const KindInfo *k = kindInfo(kind);
    return k ? k->cadence : 1440;
}

QList<CadenceOption> OnboardingWatchPlanPage::defaultCadenceOptionsForKind(const QString &kind)
{
    const KindInfo *k = kindInfo(kind);
    if (k && !k->standard)
        return {};
    return {
        {QStringLiteral("Few times a day"), 360}, {QStringLiteral("Daily"), 1440}, {QStringLiteral("Weekly"), 10080}};
}

QString OnboardingWatchPlanPage::failuresLine(const QList<WatchPlanFailure> &failures)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("news"), QStringLiteral("news feed")},
        {QStringLiteral("twitter"), QStringLiteral("social account")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram account")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook page")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn profile")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit community")},
        {QStringLiteral("keyword"), QStringLiteral("keyword")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube channel")},
        {QStringLiteral("calendar"), QStringLiteral("event date")},
    };
    QStringList kinds;
    for (const WatchPlanFailure &f : failures)
        kinds << names.value(f.kind, f.kind);
    return QStringLiteral("I could not gather ") + kinds.join(QStringLiteral(", ")) +
           QStringLiteral(" suggestions this time. You can add them manually below.");
}

QString OnboardingWatchPlanPage::cadenceLabel(const WatchRow &row)
{
    for (const CadenceOption &o : row.cadenceOptions) {
        if (o.value == row.cadenceMinutes)
            return o.label;
    }
    return QString::number(row.cadenceMinutes) + u'm';
}

QList<QPair<QString, QString>> OnboardingWatchPlanPage::zones()
{
    return {{QStringLiteral("Asia/Kolkata"), QStringLiteral("India (IST)")},
            {QStringLiteral("America/Los_Angeles"), QStringLiteral("US Pacific (PST/PDT)")},
            {QStringLiteral("America/New_York"), QStringLiteral("US Eastern (EST/EDT)")},
            {QStringLiteral("Europe/London"), QStringLiteral("UK (GMT/BST)")},
            {QStringLiteral("Europe/Berlin"), QStringLiteral("Central Europe (CET/CEST)")},
            {QStringLiteral("Asia/Dubai"), QStringLiteral("UAE (GST)")},
            {QStringLiteral("Asia/Singapore"), QStringLiteral("Singapore (SGT)")},
            {QStringLiteral("Australia/Sydney"), QStringLiteral("Australia Eastern (AEST/AEDT)")},
            {QStringLiteral("UTC"), QStringLiteral("UTC")}};
}

// ---- the page ----

OnboardingWatchPlanPage::OnboardingWatchPlanPage(QString routePath, QWidget *parent)
    : QWidget(parent), m_routePath(std::move(routePath)), m_api(this)
{
    setObjectName(QStringLiteral("onboardingWatchPlanPage"));
    m_frame = new OnboardingPlanFrame(m_routePath, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    rebuild();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuild(); });
    // Started from the event loop, so that a test's clock is in place before the first read.
    QMetaObject::invokeMethod(
        this, [this] { runDetached(bootstrap(), this, kTag); }, Qt::QueuedConnection);
}

OnboardingWatchPlanPage::~OnboardingWatchPlanPage() { m_poll.reset(); }

void OnboardingWatchPlanPage::setClock(PollClock &clock)
{
    m_clock = &clock;
    m_frame->setClock(clock);
}

int OnboardingWatchPlanPage::selectedCount() const
{
    int n = 0;
    for (const Section &s : m_sections)
        n += s.tickedCount();
    return n;
}

RowEditAffordance *OnboardingWatchPlanPage::rowEditor(int section, int row) const
{
    if (section < 0 || section >= m_rowEditors.size() || row < 0 || row >= m_rowEditors.at(section).size())
        return nullptr;
    return m_rowEditors.at(section).at(row);
}

// ---- loading and polling ----

QCoro::Task<void> OnboardingWatchPlanPage::bootstrap()
{
    m_loading = true;
    m_loadError = nullptr;
    rebuild();
    runDetached(fetchGoalNames(), this, kTag);
    auto read = fetchPlan(false);
    co_await std::move(read);
}

QCoro::Task<void> OnboardingWatchPlanPage::fetchGoalNames()
{
    QPointer<OnboardingWatchPlanPage> self(this);
    std::optional<QHash<QString, QString>> names;
    try {
        auto list = GoalService::listGoals(this, 50);
        const QList<Goal> goals = co_await std::move(list);
        names.emplace();
        for (const Goal &goal : goals)
            names->insert(goal.id, goal.name);
    } catch (const std::exception &) {
        // the rows show no goal chips
    }
    if (!self || !names)
        co_return;
    m_goalNames = *names;
    if (!m_loading && !m_confirmed && !m_warming)
        rebuild();
}

QCoro::Task<void> OnboardingWatchPlanPage::fetchPlan(bool isPoll)
{
    // A tick waits its turn behind a read still out instead of stacking a second one.
    if (isPoll && m_readInFlight)
        co_return;
    QPointer<OnboardingWatchPlanPage> self(this);
    const int seq = ++m_readSeq;
    m_readInFlight = true;
    std::optional<WatchPlanResponse> plan;
    std::exception_ptr failure;
    try {
        auto read = m_api.getWatchPlan();
        plan = co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer read owns the page: this answer (a late "warming" after "ready" among them) is
    // dropped and starts nothing.
    if (!self || seq != m_readSeq)
        co_return;
    m_readInFlight = false;
    if (!plan) {
        m_loading = false;
        m_loadError = failure;
        rebuild();
        co_return;
    }
    m_loading = false;
    m_loadError = nullptr;
    m_failures = plan->failures;
    if (plan->isReady()) {
        stopPolling();
        m_warming = false;
        m_automatic = plan->automatic;
        // The server's plan replaces the working rows whole, ticks and cadences included.
        buildSections(plan->sections);
        m_timezone = plan->timezone;
        m_timezoneRegionLabel = plan->timezoneRegionLabel;
        rebuild();
        co_return;
    }
    m_warming = true;
    rebuild();
    startPolling();
}

void OnboardingWatchPlanPage::startPolling()
{
    if (m_poll)
        return;
    PollClock &clock = m_clock ? *m_clock : PollClock::system();
    m_poll = clock.every(Style::pollMs, this, [this] { runDetached(fetchPlan(true), this, kTag); });
}

void OnboardingWatchPlanPage::stopPolling() { m_poll.reset(); }

void OnboardingWatchPlanPage::buildSections(const QList<WatchPlanSection> &sections)
{
    m_sections.clear();
    for (const WatchPlanSection &s : sections) {
        if (s.rows.isEmpty())
            continue;
        Section section{s.key, s.title, s.kind, {}};
        for (const WatchTableRow &row : s.rows)
            section.rows.append(WatchRow::fromApi(row, s.kind));
        m_sections.append(section);
        ensureAddField(s.key);
    }
}

void OnboardingWatchPlanPage::ensureAddField(const QString &key)
{
    if (!m_addDrafts.contains(key))
        m_addDrafts.insert(key, QString());
}

// ---- time zone ----

QCoro::Task<void> OnboardingWatchPlanPage::changeTimezone()
{
    if (m_savingTimezone)
        co_return;
    QPointer<OnboardingWatchPlanPage> self(this);
    QList<ElegantPickerItem> items;
    for (const auto &[id, label] : zones())
        items << ElegantPickerItem{id, label};
    const QVariant current = m_timezone ? QVariant(*m_timezone) : QVariant();
    auto pick = showElegantPicker(this, current, items, QStringLiteral("Time zone"));
    const std::optional<ElegantPickerResult> chosen = co_await std::move(pick);
    if (!self || !chosen)
        co_return;
    const QString zone = chosen->value.toString();
    // Only the nine ids of the table go out.
    bool known = false;
    for (const auto &entry : zones())
        known = known || entry.first == zone;
    if (!known || (m_timezone && *m_timezone == zone))
        co_return;
    m_savingTimezone = true;
    rebuild();
    bool saved = false;
    try {
        auto put = UserService::updateTimezone(zone);
        co_await std::move(put);
        saved = true;
    } catch (const std::exception &) {
    }
    // Told even when the page has gone meanwhile.
    if (!saved)
        plan_parts::errorToast(QStringLiteral("Could not update your time zone. Please try again."));
    if (!self)
        co_return;
    if (saved) {
        auto read = fetchPlan(false);
        co_await std::move(read);
        if (!self)
            co_return;
    }
    m_savingTimezone = false;
    rebuild();
}

// ---- commit ----

QCoro::Task<void> OnboardingWatchPlanPage::commit()
{
    if (m_committing)
        co_return;
    QList<WatchPlanCommitRow> rows;
    for (const Section &s : std::as_const(m_sections)) {
        for (const WatchRow &row : s.rows) {
            if (row.selected)
                rows << row.toCommitRow();
        }
    }
    if (rows.isEmpty())
        co_return;
    QPointer<OnboardingWatchPlanPage> self(this);
    m_committing = true;
    m_commitError = nullptr;
    // The last failure's note goes while the rows stay built.
    if (m_commitHolder) {
        if (QWidget *note = m_commitHolder->findChild<QWidget *>(QStringLiteral("commitError"))) {
            note->hide();
            note->deleteLater();
        }
    }
    refreshCommitButton();
    bool done = false;
    bool conflict = false;
    std::exception_ptr failure;
    try {
        auto send = m_api.commitWatchPlan(rows);
        co_await std::move(send);
        done = true;
    } catch (const WatchPlanConflictException &) {
        conflict = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_committing = false;
    if (done || conflict) {
        stopPolling();
        m_confirmed = true;
        m_alreadyLockedIn = conflict;
        rebuild();
        m_frame->returnToWalkerSoon();
        co_return;
    }
    // The rows stay as they were; the button is pressable again.
    m_commitError = failure;
    rebuild();
}

// ---- row changes ----

void OnboardingWatchPlanPage::toggleRow(int section, int row)
{
    if (section >= m_sections.size() || row >= m_sections.at(section).rows.size() || m_confirmed)
        return;
    WatchRow &r = m_sections[section].rows[row];
    const bool was = r.selected;
    r.selected = !r.selected;
    refreshRow(section, row, was);
    refreshCommitButton();
}

void OnboardingWatchPlanPage::setCadence(int section, int row, int minutes)
{
    if (section >= m_sections.size() || row >= m_sections.at(section).rows.size())
        return;
    WatchRow &r = m_sections[section].rows[row];
    r.cadenceMinutes = minutes;
    refreshRow(section, row, r.selected);
}

void OnboardingWatchPlanPage::showCadencePicker(int section, int row, QWidget *anchor)
{
    if (section >= m_sections.size() || row >= m_sections.at(section).rows.size())
        return;
    const WatchRow &r = m_sections.at(section).rows.at(row);
    QList<ElegantPopupItem> items;
    for (const CadenceOption &o : r.cadenceOptions) {
        ElegantPopupItem item;
        item.value = o.value;
        item.label = o.label;
        item.icon = Glyph::clock;
        item.selected = o.value == r.cadenceMinutes;
        items << item;
    }
    ElegantPopupOptions options;
    options.menuWidth = kCadenceMenuWidth;
    options.align = PopupAlign::end;
    QPointer<OnboardingWatchPlanPage> self(this);
    showElegantPopup(anchor, items, std::function<void(const QVariant &)>([self, section, row](const QVariant &v) {
                         if (self)
                             self->setCadence(section, row, v.toInt());
                     }),
                     options);
}

void OnboardingWatchPlanPage::addCustomRow(int section)
{
    if (section >= m_sections.size())
        return;
    Section &s = m_sections[section];
    const QString text = m_addDrafts.value(s.key).trimmed();
    if (text.isEmpty())
        return;
    WatchRow row;
    row.kind = s.kind;
    // Sent as typed, shown as plain text and never opened.
    row.label = text;
    row.identifier = text;
    if (!s.rows.isEmpty()) {
        row.cadenceOptions = s.rows.first().cadenceOptions;
        row.cadenceMinutes = s.rows.first().cadenceMinutes;
    }
    s.rows.append(row);
    m_addDrafts.insert(s.key, QString());
    rebuild();
}

void OnboardingWatchPlanPage::addFromEmptyPlan()
{
    const QString text = m_addDrafts.value(QString()).trimmed();
    if (text.isEmpty())
        return;
    const QString kind = m_adderKind;
    WatchRow row;
    row.kind = kind;
    row.label = text;
    row.identifier = text;
    row.cadenceOptions = defaultCadenceOptionsForKind(kind);
    row.cadenceMinutes = defaultCadenceMinutesForKind(kind);
    bool placed = false;
    for (Section &s : m_sections) {
        if (s.key != kind)
            continue;
        if (!s.rows.isEmpty()) {
            row.cadenceOptions = s.rows.first().cadenceOptions;
            row.cadenceMinutes = s.rows.first().cadenceMinutes;
        }
        s.rows.append(row);
        placed = true;
        break;
    }
    if (!placed) {
        m_sections.append(Section{kind, sectionTitleFor(kind), kind, {row}});
        ensureAddField(kind);
    }
    m_addDrafts.insert(QString(), QString());
    rebuild();
}

void OnboardingWatchPlanPage::showKindPicker(QWidget *anchor)
{
    QList<ElegantPopupItem> items;
    for (const QString &kind : adderKinds()) {
        ElegantPopupItem item;
        item.value = kind;
        item.label = adderName(kind);
        item.selected = kind == m_adderKind;
        items << item;
    }
    ElegantPopupOptions options;
    options.menuWidth = kKindMenuWidth;
    QPointer<OnboardingWatchPlanPage> self(this);
    showElegantPopup(anchor, items, std::function<void(const QVariant &)>([self](const QVariant &v) {
                         if (!self)
                             return;
                         self->m_adderKind = v.toString();
                         self->rebuild();
                     }),
                     options);
}

void OnboardingWatchPlanPage::applyPatch(int section, int row, const QJsonObject &patched)
{
    if (section >= m_sections.size() || row >= m_sections.at(section).rows.size())
        return;
    WatchRow &r = m_sections[section].rows[row];
    const bool was = r.selected;
    const QJsonValue label = patched.value(QLatin1String("label"));
    if (label.isString())
        r.label = label.toString();
    // Whole numbers only; a string or a fraction leaves the cadence as it was.
    const QJsonValue cadence = patched.value(QLatin1String("cadenceMinutes"));
    if (cadence.isDouble() && cadence.toDouble() == double(qint64(cadence.toDouble())))
        r.cadenceMinutes = int(cadence.toDouble());
    const QJsonValue selected = patched.value(QLatin1String("selected"));
    if (selected.isBool())
        r.selected = selected.toBool();
    refreshRow(section, row, was);
    refreshCommitButton();
}

// ---- views ----

void OnboardingWatchPlanPage::rebuild()
{
    const FocusKeeper focus(this, m_frame->content());
    m_rowEditors.clear();
    m_commitButton = nullptr;
    m_commitHolder = nullptr;
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    const bool placeholder = m_loading || (m_warming && !m_loadError && !m_confirmed);
    m_frame->setShimmerWanted(placeholder);
    if (m_loading) {
        column->addWidget(buildLoading(false));
    } else if (m_loadError) {
        column->addWidget(buildLoadError());
    } else if (m_confirmed) {
        column->addWidget(buildConfirmation());
    } else {
        auto *heading = plain(QStringLiteral("What I'll watch"), AppTheme::headlineLarge());
        heading->setObjectName(QStringLiteral("watchHeading"));
        column->addWidget(heading);
        column->addSpacing(AppTheme::space8);
        column->addWidget(plain(QStringLiteral("I found these worth watching. Untick anything you don't want, add "
                                               "anything I missed."),
                                AppTheme::bodyMedium(), AppTheme::txtSecondary));
        column->addSpacing(AppTheme::space16);
        if (m_timezone) {
            column->addWidget(buildTimezoneStrip());
            column->addSpacing(AppTheme::space16);
        }
        if (!m_failures.isEmpty()) {
            auto *note =
                new ElegantAdvisoryCard(QStringLiteral("Note"), failuresLine(m_failures), ElegantTone::warning);
            note->textLabel()->setTextFormat(Qt::PlainText);
            note->setObjectName(QStringLiteral("failuresNote"));
            column->addWidget(note);
            column->addSpacing(AppTheme::space16);
        }
        if (m_warming) {
            column->addWidget(buildLoading(true));
        } else {
            if (m_sections.isEmpty()) {
                column->addWidget(buildEmptyPlan());
            } else {
                for (int i = 0; i < m_sections.size(); ++i) {
                    if (i > 0)
                        column->addSpacing(kSectionGap);
                    column->addWidget(buildSectionCard(i));
                }
            }
            if (!m_automatic.isEmpty()) {
                column->addSpacing(kSectionGap);
                column->addWidget(buildAutomatic());
            }
            column->addSpacing(AppTheme::space24);
            column->addWidget(buildCommitArea());
        }
    }
    column->addStretch(1);
}

QWidget *OnboardingWatchPlanPage::buildLoading(bool warming)
{
    using plan_parts::ShimmerBlock;
    QVariantAnimation *anim = m_frame->shimmer();
    const qreal r = AppTheme::radiusSmall;
    auto *box = new QWidget;
    box->setObjectName(warming ? QStringLiteral("warmingView") : QStringLiteral("planSkeleton"));
    box->setAccessibleName(warming ? kGathering : QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    if (!warming) {
        column->addWidget(new ShimmerBlock(anim, Style::shimmerBarHeight, std::nullopt, r, plan_parts::Sweep::light));
        column->addWidget(
            new ShimmerBlock(anim, Style::shimmerBarHeight, Style::shimmerShortWidth, r, plan_parts::Sweep::light));
    }
    auto *note = plain(kGathering, AppTheme::bodySmall(), AppTheme::txtSecondary);
    note->setObjectName(QStringLiteral("gatheringNote"));
    column->addWidget(note);
    column->addSpacing(AppTheme::space8);
    for (int i = 0; i < (warming ? 3 : 2); ++i) {
        column->addWidget(buildPlaceholderSection());
        column->addSpacing(AppTheme::space8);
    }
    return box;
}

QWidget *OnboardingWatchPlanPage::buildPlaceholderSection()
{
    using plan_parts::ShimmerBlock;
    QVariantAnimation *anim = m_frame->shimmer();
    const qreal r = AppTheme::radiusSmall;
    auto *inner = new QWidget;
    auto *bars = new QVBoxLayout(inner);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(AppTheme::space8);
    bars->addWidget(new ShimmerBlock(anim, Style::skelLabelH, kSectionTitleBar, r, plan_parts::Sweep::light));
    bars->addWidget(new ShimmerBlock(anim, Style::shimmerBarHeight, std::nullopt, r, plan_parts::Sweep::light));
    bars->addWidget(
        new ShimmerBlock(anim, Style::shimmerBarHeight, Style::shimmerShortWidth, r, plan_parts::Sweep::light));
    bars->addWidget(
        new ShimmerBlock(anim, Style::shimmerBarHeight, Style::shimmerShortWidth, r, plan_parts::Sweep::light));
    return new ElegantCard(inner,
                           QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding));
}

QWidget *OnboardingWatchPlanPage::buildLoadError()
{
    auto *box = new QWidget;
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(AppTheme::space8);
    inner->addWidget(plain(QStringLiteral("I had trouble loading your watch suggestions."), AppTheme::labelLarge()));
    inner->addWidget(
        plain(QStringLiteral("Check your connection and try again."), AppTheme::bodySmall(), AppTheme::txtSecondary));
    inner->addSpacing(AppTheme::space8);
    auto *retry = new PrimaryButton(QStringLiteral("Try again"), [this] { runDetached(bootstrap(), this, kTag); });
    retry->setObjectName(QStringLiteral("retryButton"));
    inner->addWidget(retry, 0, Qt::AlignLeft);
    auto *card = new ElegantCard(
        box, QMargins(Style::approvedPadding, Style::approvedPadding, Style::approvedPadding, Style::approvedPadding));
    card->setObjectName(QStringLiteral("loadErrorCard"));
    return card;
}

QWidget *OnboardingWatchPlanPage::buildConfirmation()
{
    QWidget *box = hbox(AppTheme::space16);
    auto *row = static_cast<QHBoxLayout *>(box->layout());
    row->addWidget(plan_parts::glyphLabel(Glyph::circleCheck, Style::approvedGreen(), Style::doneIcon), 0,
                   Qt::AlignTop);
    const QString line = m_alreadyLockedIn
                             ? QStringLiteral("Already locked in from an earlier pass.")
                             : QStringLiteral("Locked in. I will start watching these when you finish setup.");
    auto *text = plain(line, Style::doneTitle());
    text->setObjectName(QStringLiteral("confirmationLine"));
    row->addWidget(text, 1);
    auto *card = new ElegantCard(
        box, QMargins(Style::kitDonePadding, Style::kitDonePadding, Style::kitDonePadding, Style::kitDonePadding));
    card->setAccentColor(Style::approvedGreen());
    card->setObjectName(QStringLiteral("confirmationCard"));
    return card;
}

QWidget *OnboardingWatchPlanPage::buildTimezoneStrip()
{
    QWidget *box = hbox(AppTheme::space6);
    box->setObjectName(QStringLiteral("timezoneStrip"));
    auto *line = static_cast<QHBoxLayout *>(box->layout());
    line->addWidget(plan_parts::glyphLabel(Glyph::clock, AppTheme::txtSecondary(box), Style::glyphSize));
    const QString where = m_timezoneRegionLabel && !m_timezoneRegionLabel->isEmpty() ? *m_timezoneRegionLabel
                                                                                     : m_timezone.value_or(QString());
    auto *text = plain(QStringLiteral("Times shown in ") + where + QStringLiteral(" time"), AppTheme::bodySmall(),
                       AppTheme::txtSecondary);
    text->setWordWrap(false);
    text->setObjectName(QStringLiteral("timezoneText"));
    line->addWidget(text);
    auto *dot = plain(QStringLiteral("\u00B7"), AppTheme::bodySmall(), AppTheme::txtSecondary);
    dot->setWordWrap(false);
    line->addWidget(dot);
    if (m_savingTimezone) {
        auto *ring = new CircularLoader;
        ring->setObjectName(QStringLiteral("timezoneSaving"));
        ring->setAccessibleName(QStringLiteral("Saving the time zone"));
        ring->setFixedSize(Style::glyphSize, Style::glyphSize);
        line->addWidget(ring);
    } else {
        auto *change =
            new TextActionButton(QStringLiteral("change"), [this] { runDetached(changeTimezone(), this, kTag); });
        change->setObjectName(QStringLiteral("changeTimezone"));
        change->setAccessibleName(QStringLiteral("Change the time zone"));
        change->setTextStyle(AppTheme::bodySmall());
        change->setContentColor(AppTheme::accentAdapted(AppTheme::accent(), box));
        line->addWidget(change);
    }
    line->addStretch(1);
    return box;
}

QWidget *OnboardingWatchPlanPage::buildSectionCard(int section)
{
    const Section &s = m_sections.at(section);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new ElegantSectionLabel(s.title);
    auto *titleBox = new QWidget;
    auto *titleLine = new QVBoxLayout(titleBox);
    titleLine->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, AppTheme::space8);
    titleLine->addWidget(title);
    column->addWidget(titleBox);
    // Only the rows in view and a view below are made; the rest as the list scrolls to them.
    m_rowEditors.append(QList<QPointer<RowEditAffordance>>(s.rows.size()));
    QPointer<OnboardingWatchPlanPage> self(this);
    column->addWidget(new plan_parts::LazyRowColumn(int(s.rows.size()), [self, section](int i) -> QWidget * {
        return self ? self->buildRowEntry(section, i) : nullptr;
    }));
    column->addWidget(new ElegantDivider);
    column->addWidget(buildAddRow(section));
    auto *card = new ElegantCard(box, QMargins());
    card->setObjectName(QStringLiteral("watchSection"));
    card->setAccessibleName(s.title);
    return card;
}

QWidget *OnboardingWatchPlanPage::buildRowEntry(int section, int i)
{
    if (section >= m_sections.size() || section >= m_rowEditors.size() || i >= m_sections.at(section).rows.size())
        return nullptr;
    const WatchRow &row = m_sections.at(section).rows.at(i);
    RowEditAffordance::Inputs inputs;
    inputs.surface = QStringLiteral("watch-row");
    inputs.row = row.toRowMap();
    QPointer<OnboardingWatchPlanPage> self(this);
    inputs.onApplied = [self, section, i](const RowPatchResult &result) {
        if (self)
            self->applyPatch(section, i, result.patched);
    };
    auto *editor = new RowEditAffordance(buildRowView(section, i, row.selected), std::move(inputs));
    m_rowEditors[section][i] = editor;
    return plan_parts::rowEntry(editor, i > 0);
}

QWidget *OnboardingWatchPlanPage::buildRowView(int section, int rowIndex, bool wasSelected)
{
    const WatchRow &row = m_sections.at(section).rows.at(rowIndex);
    QPointer<OnboardingWatchPlanPage> self(this);
    const auto toggle = [self, section, rowIndex] {
        if (self)
            self->toggleRow(section, rowIndex);
    };
    auto *view = new plan_parts::TickRow(
        row.selected, wasSelected, rowIndex % 2 == 1,
        [](const QWidget *w) { return AppTheme::accentAdapted(AppTheme::accent(), w); }, toggle);
    view->setObjectName(QStringLiteral("watchRow"));
    auto *line = new QHBoxLayout(view);
    line->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, Style::rowPadV);
    line->setSpacing(AppTheme::space12);
    auto *tick = new QCheckBox;
    tick->setObjectName(QStringLiteral("watchTick"));
    tick->setChecked(row.selected);
    tick->setAccessibleName(row.title());
    tick->setEnabled(!m_committing);
    connect(tick, &QCheckBox::clicked, view,
            [toggle] { QMetaObject::invokeMethod(qApp, toggle, Qt::QueuedConnection); });
    line->addWidget(tick, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    auto *title = plain(row.title(), Style::titleText());
    title->setObjectName(QStringLiteral("watchTitle"));
    texts->addWidget(title);
    if (!row.rationale.isEmpty()) {
        auto *why = new ElidedText(row.rationale, AppTheme::bodySmall(), AppTheme::txtSecondary, 2);
        why->setObjectName(QStringLiteral("watchRationale"));
        why->setAccessibleName(row.rationale);
        texts->addWidget(why);
    }
    if (!row.label.isEmpty() && row.label != row.identifier) {
        auto *id = new ElidedText(row.identifier, AppTheme::labelSmall(), AppTheme::txtTertiary, 1);
        id->setObjectName(QStringLiteral("watchIdentifier"));
        id->setAccessibleName(row.identifier);
        id->setToolTip(row.identifier);
        texts->addWidget(id);
    }
    QList<QWidget *> chips;
    for (const QString &goal : row.forGoalIds) {
        const QString name = m_goalNames.value(goal);
        if (!name.isEmpty()) {
            auto *chip = new ElegantToneChip(name, ElegantTone::neutral);
            chip->setObjectName(QStringLiteral("goalChip"));
            chips << chip;
        }
    }
    if (!chips.isEmpty()) {
        QWidget *chipBox = hbox(AppTheme::space4);
        auto *chipLine = static_cast<QHBoxLayout *>(chipBox->layout());
        for (QWidget *chip : chips)
            chipLine->addWidget(chip);
        chipLine->addStretch(1);
        texts->addWidget(chipBox);
    }
    line->addLayout(texts, 1);
    line->addWidget(buildCadenceChip(section, rowIndex), 0, Qt::AlignTop);
    return view;
}

QWidget *OnboardingWatchPlanPage::buildCadenceChip(int section, int rowIndex)
{
    const WatchRow &row = m_sections.at(section).rows.at(rowIndex);
    if (row.cadenceOptions.isEmpty()) {
        auto *live = plain(QStringLiteral("as it happens"), AppTheme::labelSmall(), AppTheme::txtSecondary);
        live->setWordWrap(false);
        live->setObjectName(QStringLiteral("asItHappens"));
        return live;
    }
    const QString label = cadenceLabel(row);
    auto *chip = new MenuChip(label, QStringLiteral("How often I check ") + row.title() + QStringLiteral(": ") + label);
    QPointer<OnboardingWatchPlanPage> self(this);
    connect(chip, &QAbstractButton::clicked, this, [self, section, rowIndex, chip] {
        if (self)
            self->showCadencePicker(section, rowIndex, chip);
    });
    return chip;
}

QWidget *OnboardingWatchPlanPage::buildAddRow(int section)
{
    const Section &s = m_sections.at(section);
    QWidget *box = hbox(AppTheme::space8, QMargins(Style::rowPadH, AppTheme::space8, Style::rowPadH, AppTheme::space8));
    auto *line = static_cast<QHBoxLayout *>(box->layout());
    line->addWidget(plan_parts::glyphLabel(Glyph::plus, AppTheme::txtSecondary(box), Style::glyphSize));
    QLineEdit *field = addField(addHintForKind(s.kind), m_addDrafts.value(s.key));
    field->setObjectName(QStringLiteral("addField_") + s.key);
    const QString key = s.key;
    QPointer<OnboardingWatchPlanPage> self(this);
    connect(field, &QLineEdit::textChanged, this, [self, key](const QString &text) {
        if (self)
            self->m_addDrafts.insert(key, text);
    });
    connect(field, &QLineEdit::returnPressed, this, [self, section] {
        if (self)
            QMetaObject::invokeMethod(
                self, [self, section] { self->addCustomRow(section); }, Qt::QueuedConnection);
    });
    line->addWidget(field, 1);
    return box;
}

QWidget *OnboardingWatchPlanPage::buildEmptyPlan()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(plain(QStringLiteral("I did not find anything worth watching yet. Add anything you want me to "
                                           "keep an eye on."),
                            AppTheme::bodyMedium()));
    QWidget *lineBox = hbox(AppTheme::space12);
    auto *line = static_cast<QHBoxLayout *>(lineBox->layout());
    auto *kind = new MenuChip(adderName(m_adderKind), QStringLiteral("Kind: ") + adderName(m_adderKind));
    kind->setObjectName(QStringLiteral("kindChip"));
    QPointer<OnboardingWatchPlanPage> self(this);
    connect(kind, &QAbstractButton::clicked, this, [self, kind] {
        if (self)
            self->showKindPicker(kind);
    });
    line->addWidget(kind);
    QLineEdit *field = addField(QStringLiteral("+ add something to watch"), m_addDrafts.value(QString()));
    field->setObjectName(QStringLiteral("emptyPlanField"));
    connect(field, &QLineEdit::textChanged, this, [self](const QString &text) {
        if (self)
            self->m_addDrafts.insert(QString(), text);
    });
    connect(field, &QLineEdit::returnPressed, this, [self] {
        if (self)
            QMetaObject::invokeMethod(
                self, [self] { self->addFromEmptyPlan(); }, Qt::QueuedConnection);
    });
    line->addWidget(field, 1);
    column->addWidget(lineBox);
    auto *card =
        new ElegantCard(box, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding));
    card->setObjectName(QStringLiteral("emptyPlanCard"));
    return card;
}

QWidget *OnboardingWatchPlanPage::buildAutomatic()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleBox = new QWidget;
    auto *titleLine = new QVBoxLayout(titleBox);
    titleLine->setContentsMargins(Style::rowPadH, Style::rowPadV, Style::rowPadH, AppTheme::space8);
    titleLine->addWidget(new ElegantSectionLabel(QStringLiteral("Watched automatically, nothing to choose")));
    column->addWidget(titleBox);
    for (int i = 0; i < m_automatic.size(); ++i) {
        if (i > 0)
            column->addWidget(new ElegantDivider);
        QWidget *lineBox =
            hbox(AppTheme::space8, QMargins(Style::rowPadH, AppTheme::space12, Style::rowPadH, AppTheme::space12));
        auto *line = static_cast<QHBoxLayout *>(lineBox->layout());
        line->addWidget(plan_parts::glyphLabel(Glyph::check, AppTheme::txtTertiary(box), Style::glyphSize));
        auto *label = plain(m_automatic.at(i).label, AppTheme::bodyMedium());
        label->setObjectName(QStringLiteral("automaticRow"));
        line->addWidget(label, 1);
        column->addWidget(lineBox);
    }
    auto *card = new ElegantCard(box, QMargins());
    card->setObjectName(QStringLiteral("automaticCard"));
    return card;
}

QWidget *OnboardingWatchPlanPage::buildCommitArea()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("commitArea"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    if (m_commitError) {
        auto *error = new ElegantAdvisoryCard(
            QStringLiteral("Error"), QStringLiteral("Something went wrong. Please try again."), ElegantTone::critical);
        error->setObjectName(QStringLiteral("commitError"));
        column->addWidget(error);
    }
    auto *button = new PrimaryButton;
    button->setObjectName(QStringLiteral("watchCommitButton"));
    column->addWidget(button, 0, Qt::AlignRight);
    m_commitButton = button;
    m_commitHolder = holder;
    refreshCommitButton();
    return holder;
}

void OnboardingWatchPlanPage::refreshCommitButton()
{
    PrimaryButton *button = m_commitButton;
    if (!button)
        return;
    const int n = selectedCount();
    const QString label = n > 0 ? QStringLiteral("Watch these for me (") + QString::number(n) + u')'
                                : QStringLiteral("Watch these for me");
    for (CircularLoader *ring : button->findChildren<CircularLoader *>(Qt::FindDirectChildrenOnly))
        ring->deleteLater();
    button->setAccessibleName(label);
    if (m_committing) {
        const int width = PrimaryButton(label).sizeHint().width();
        button->setText(QString());
        button->setFixedWidth(width);
        button->setOnPressed({});
        button->setAccessibleDescription(QStringLiteral("Locking in your sources"));
        auto *ring = new CircularLoader(button);
        ring->setFixedSize(Style::buttonRing, Style::buttonRing);
        ring->move((width - Style::buttonRing) / 2, (PrimaryButton::kHeight - Style::buttonRing) / 2);
        ring->show();
        return;
    }
    button->setMinimumWidth(0);
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    button->setText(label);
    button->setAccessibleDescription(QString());
    if (n > 0)
        button->setOnPressed([this] { runDetached(commit(), this, kTag); });
    else
        button->setOnPressed({});
    button->updateGeometry();
}

void OnboardingWatchPlanPage::refreshRow(int section, int row, bool wasSelected)
{
    RowEditAffordance *editor = rowEditor(section, row);
    if (!editor)
        return;
    // The keyboard stays on the row's tick when it had it.
    QWidget *focused = QApplication::focusWidget();
    const bool tickHadFocus = focused && editor->content() && editor->content()->isAncestorOf(focused) &&
                              focused->objectName() == QLatin1String("watchTick");
    editor->setRow(m_sections.at(section).rows.at(row).toRowMap());
    editor->setContent(buildRowView(section, row, wasSelected));
    if (tickHadFocus) {
        if (auto *tick = editor->content()->findChild<QCheckBox *>(QStringLiteral("watchTick")))
            tick->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace solmek
