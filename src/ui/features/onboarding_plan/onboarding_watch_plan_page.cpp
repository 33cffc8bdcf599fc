/*
 * Holds the model and control side of a page that lists sources to watch, while the widgets are
 * built in the views half of the class. The frame calls bootstrap(), which starts two independent
 * reads: goal names for the chips and the plan itself. A ready plan becomes m_sections, the
 * working rows that toggles, cadence picks, row patches and the add fields change in place; a plan
 * still being built starts a poll instead. Small changes go through refreshRow() and
 * refreshCommitButton(), larger ones through rebuild(). commit() sends the ticked rows and ends
 * the page's work on success or conflict.
 */
#include "features/onboarding_plan/onboarding_watch_plan_page.h"

#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "kit/elegant_picker.h"
#include "kit/elegant_popup_menu.h"
#include "platform/poll_clock.h"
#include "services/records/goal_service.h"
#include "services/records/user_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
using plan_parts::plain;
const QString kTag = QStringLiteral("OnboardingWatchPlanPage");
constexpr int kCadenceMenuWidth = 200;
constexpr int kKindMenuWidth = 220;

// One line per source kind. cadence is in minutes, and standard tells whether the kind gets the
// usual three cadence choices; without it a row has none and is shown as followed live.
struct KindInfo {
    const char *kind;
    const char *adderName;
    const char *sectionTitle;
    const char *hint;
    int cadence;
    bool standard;
};
// The order here is the order of the kind menu, since adderKinds() walks the table from top to
// bottom. The kind strings are compared exactly with those in the server's rows.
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

// Returns null for a kind outside the table, so each caller brings its own fallback. The pointer
// refers to static data and stays valid for the life of the program.
const KindInfo *kindInfo(const QString &kind)
{
    for (const KindInfo &k : kKinds) {
        if (kind == QLatin1String(k.kind))
            return &k;
    }
    return nullptr;
}

} // namespace

// ---- the working rows ----

OnboardingWatchPlanPage::WatchRow OnboardingWatchPlanPage::WatchRow::fromApi(const WatchTableRow &row,
                                                                             const QString &kind)
{
    // The kind comes from the section, because the server's row is read without one here. selected
    // is left at its default of true, so each proposed source starts out ticked.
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
    // An empty label is left unset in the outgoing row, so it is not sent as a name the user
    // chose.
    if (!label.isEmpty())
        out.label = label;
    // A row without options has no cadence to choose, so none is sent. A YouTube row made by the
    // empty-plan adder holds cadence 0 and takes this path: the 0 stays here.
    if (!cadenceOptions.isEmpty())
        out.cadenceMinutes = cadenceMinutes;
    return out;
}

OrderedJson OnboardingWatchPlanPage::WatchRow::toRowMap() const
{
    OrderedJson out = OrderedJson::object();
    // A row the user typed in has no candidate id and gets an explicit JSON null, so the key is
    // present for both proposed and added rows.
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
    // An unknown kind is shown under its raw name, so a kind the server adds later still has some
    // text.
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
    // 1440 minutes is one day. An unknown kind therefore starts on "Daily", which is among the
    // options defaultCadenceOptionsForKind() returns for it.
    return k ? k->cadence : 1440;
}

QList<CadenceOption> OnboardingWatchPlanPage::defaultCadenceOptionsForKind(const QString &kind)
{
    const KindInfo *k = kindInfo(kind);
    // Only a known kind marked as not standard gets an empty list. An unknown kind falls through
    // to the three usual choices.
    if (k && !k->standard)
        return {};
    return {
        {QStringLiteral("Few times a day"), 360}, {QStringLiteral("Daily"), 1440}, {QStringLiteral("Weekly"), 10080}};
}

QString OnboardingWatchPlanPage::failuresLine(const QList<WatchPlanFailure> &failures)
{
    // These words differ from the adder names because they stand in the middle of a sentence. The
    // table also covers "calendar", a kind the adder does not offer.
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
    // With options 360 "Few times a day" and 1440 "Daily", a row at 1440 reads "Daily", while one
    // at 90 matches nothing and reads "90m". The fallback matters because applyPatch() can set a
    // number that is not among the options.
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

OnboardingWatchPlanPage::OnboardingWatchPlanPage(QString routePath, QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingWatchPlanPage"));
    // The frame gets the log tag, the function that redraws the page and the coroutine that loads
    // it. start() comes last, once m_frame is set, because both callbacks use that pointer.
    m_frame = new OnboardingPlanFrame(this, std::move(routePath),
                                      {kTag, [this] { rebuild(); }, [this] { return bootstrap(); }});
    m_frame->start();
}

// Members are destroyed in reverse order of declaration, which would end the poll only after the
// sections and drafts had gone. Dropping it in the body ends it while the page's state is still
// whole.
OnboardingWatchPlanPage::~OnboardingWatchPlanPage() { m_poll.reset(); }

void OnboardingWatchPlanPage::setClock(PollClock &clock) { m_frame->setClock(clock); }

bool OnboardingWatchPlanPage::isLoading() const { return m_frame->isLoading(); }

bool OnboardingWatchPlanPage::hasLoadError() const { return m_frame->hasLoadError(); }

bool OnboardingWatchPlanPage::isCommitting() const { return m_frame->isWriting(); }

bool OnboardingWatchPlanPage::isConfirmed() const { return m_frame->isDone(); }

int OnboardingWatchPlanPage::selectedCount() const
{
    // Counts over all sections. The commit button takes both its number and its readiness to be
    // pressed from this sum.
    int n = 0;
    for (const Section &s : m_sections)
        n += s.tickedCount();
    return n;
}

RowEditAffordance *OnboardingWatchPlanPage::rowEditor(int section, int row) const
{
    // Negative indexes are rejected as well as those past the end. A valid index can still give
    // null: rows are made lazily, and the slot stays empty until the row's editor exists.
    if (section < 0 || section >= m_rowEditors.size() || row < 0 || row >= m_rowEditors.at(section).size())
        return nullptr;
    return m_rowEditors.at(section).at(row);
}

// ---- loading and polling ----

QCoro::Task<void> OnboardingWatchPlanPage::bootstrap()
{
    m_frame->beginLoad();
    // Runs beside the plan read rather than before it, so slow or failing goal names never hold up
    // the rows.
    runDetached(fetchGoalNames(), this, kTag);
    auto read = fetchPlan(false);
    co_await std::move(read);
}

QCoro::Task<void> OnboardingWatchPlanPage::fetchGoalNames()
{
    QPointer<OnboardingWatchPlanPage> self(this);
    // Stays empty when the call fails, which keeps a failure apart from a user with no goals: the
    // first leaves m_goalNames alone, the second replaces it with an empty table.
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
    // A rebuild is worth it only when rows are on screen. In the other states the stored names are
    // simply picked up by the next build that shows rows.
    if (!m_frame->isLoading() && !m_frame->isDone() && !m_warming)
        rebuild();
}

QCoro::Task<void> OnboardingWatchPlanPage::fetchPlan(bool isPoll)
{
    // A tick waits its turn behind a read still out instead of stacking a second one.
    if (isPoll && m_readInFlight)
        co_return;
    QPointer<OnboardingWatchPlanPage> self(this);
    // Each read takes the next number, and only the holder of the highest may touch the page. If a
    // poll is read 4 and a time zone change starts read 5, the answer to 4 finds m_readSeq at 5
    // and is dropped.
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
    // Cleared only by the newest read. A dropped one leaves the flag set, because the read that
    // replaced it may still be out and poll ticks must keep waiting for it.
    m_readInFlight = false;
    if (!plan) {
        // The sections and m_warming keep their values on a failure, and a running poll is not
        // stopped, so a later tick can still bring the plan in.
        m_frame->finishLoad(failure);
        co_return;
    }
    // Taken from each accepted answer, ready or not, so the note about failed kinds can already
    // stand while the rest is being gathered.
    m_failures = plan->failures;
    if (plan->isReady()) {
        stopPolling();
        m_warming = false;
        m_automatic = plan->automatic;
        // The server's plan replaces the working rows whole, ticks and cadences included.
        buildSections(plan->sections);
        m_timezone = plan->timezone;
        m_timezoneRegionLabel = plan->timezoneRegionLabel;
        // Called after all fields are in place, because a redraw that follows from it reads them.
        // The same order holds in the warming branch below.
        m_frame->finishLoad(nullptr);
        co_return;
    }
    m_warming = true;
    m_frame->finishLoad(nullptr);
    startPolling();
}

void OnboardingWatchPlanPage::startPolling()
{
    // Each "warming" answer ends up here, so a poll already running is left to go on at its own
    // pace and no second timer is made.
    if (m_poll)
        return;
    m_poll = m_frame->clock().every(Style::pollMs, this, [this] { runDetached(fetchPlan(true), this, kTag); });
}

// m_poll owns the timer, so releasing it ends the ticks. A read already out is not cancelled; its
// answer is still judged by its number in fetchPlan().
void OnboardingWatchPlanPage::stopPolling() { m_poll.reset(); }

void OnboardingWatchPlanPage::buildSections(const QList<WatchPlanSection> &sections)
{
    // The row editors on screen are indexed by the old sections from this point on, so a rebuild()
    // has to follow.
    m_sections.clear();
    for (const WatchPlanSection &s : sections) {
        // Sections without rows are left out. If none has rows, m_sections ends up empty and the
        // page shows the adder of the empty plan.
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
    // An existing draft is kept, so text half typed into a section's field survives when the plan
    // is read again.
    if (!m_addDrafts.contains(key))
        m_addDrafts.insert(key, QString());
}

// ---- time zone ----

QCoro::Task<void> OnboardingWatchPlanPage::changeTimezone()
{
    // The flag is set only after a zone has been picked, so this stops a second change during the
    // save and the read that follows it, not a second opening of the picker.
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
    // Picking the zone already in force ends here too, with no request and no redraw.
    if (!known || (m_timezone && *m_timezone == zone))
        co_return;
    // Set before rebuild(), so that the strip is drawn with the progress ring in place of its
    // "change" button.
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
    // m_timezone is not set from the picked value. The strip's zone and region label come from the
    // server's answer to this second read.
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
    if (m_frame->isWriting())
        co_return;
    // The ticked rows are copied before the request starts, so changes made while it is out do not
    // alter what is being sent.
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
    m_frame->beginWrite();
    m_commitError = nullptr;
    // The last failure's note goes while the rows stay built.
    if (m_commitHolder) {
        if (QWidget *note = m_commitHolder->findChild<QWidget *>(QStringLiteral("commitError"))) {
            note->hide();
            note->deleteLater();
        }
    }
    // Comes after beginWrite(), because the button chooses its progress ring by asking the frame
    // whether a write is out.
    refreshCommitButton();
    bool done = false;
    bool conflict = false;
    std::exception_ptr failure;
    try {
        auto send = m_api.commitWatchPlan(rows);
        co_await std::move(send);
        done = true;
    } catch (const WatchPlanConflictException &) {
        // A conflict counts as finished, not failed: the page goes to its confirmation, and
        // m_alreadyLockedIn picks the wording for it.
        conflict = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // With the plan settled there is nothing left to wait for, and further ticks would only read
    // it again.
    if (done || conflict)
        stopPolling();
    m_alreadyLockedIn = conflict;
    // A failure leaves the rows as they were and the button pressable again.
    m_commitError = failure;
    // m_alreadyLockedIn and m_commitError are set before this call because the confirmation and
    // the error note are built from them. True moves the page to its done state; false only ends
    // the write.
    m_frame->finishWrite(done || conflict);
}

// ---- row changes ----

void OnboardingWatchPlanPage::toggleRow(int section, int row)
{
    // Toggles arrive through the event queue, so the lists may have shrunk or the page may be
    // finished since the click. The indexes are checked again here for that reason.
    if (section >= m_sections.size() || row >= m_sections.at(section).rows.size() || m_frame->isDone())
        return;
    WatchRow &r = m_sections[section].rows[row];
    // The state before the change goes along to refreshRow(), so the new row view knows both where
    // the tick was and where it is now.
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
    // The tick has not moved, so the current state is passed as the old one. The commit button is
    // left alone because the number of ticked rows is the same.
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
    // The choice comes after this function has returned, so the callback holds indexes and a
    // guarded page pointer, not the row reference. setCadence() checks the indexes again.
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
    // A typed row takes the choices and the current cadence of the section's first row, so it
    // matches its neighbours even when the user has changed that first row. If the first row has
    // no options, the new one has none either.
    if (!s.rows.isEmpty()) {
        row.cadenceOptions = s.rows.first().cadenceOptions;
        row.cadenceMinutes = s.rows.first().cadenceMinutes;
    }
    s.rows.append(row);
    // The draft is emptied before rebuild(), since the new field is filled from m_addDrafts and
    // would otherwise show the added text again.
    m_addDrafts.insert(s.key, QString());
    rebuild();
}

void OnboardingWatchPlanPage::addFromEmptyPlan()
{
    // The adder of the empty plan keeps its draft under the empty key, which keeps it apart from
    // the drafts of named sections.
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
    // A section for this kind may exist by the time the queued call runs. The row then joins it
    // and takes the cadence of its first row in place of the kind's default.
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
        // The kind serves as key and kind alike. With "reddit" this makes a section titled "Reddit
        // communities" holding one ticked row at 1440 minutes, and the next rebuild() shows its
        // card in place of the empty plan.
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
                         // The chip's text is fixed when it is built, so the page is redrawn to
                         // show the new kind. Text already typed comes back from m_addDrafts.
                         self->rebuild();
                     }),
                     options);
}

void OnboardingWatchPlanPage::applyPatch(int section, int row, const QJsonObject &patched)
{
    // The patch arrives from the row's editor at some later time, so the position is checked
    // again. Only label, cadence and tick are taken over; the kind, identifier and candidate id of
    // the row stay as they are.
    if (section >= m_sections.size() || row >= m_sections.at(section).rows.size())
        return;
    WatchRow &r = m_sections[section].rows[row];
    const bool was = r.selected;
    const QJsonValue label = patched.value(QLatin1String("label"));
    if (label.isString())
        r.label = label.toString();
    // Whole numbers only; a string or a fraction leaves the cadence as it was.
    const QJsonValue cadence = patched.value(QLatin1String("cadenceMinutes"));
    // 1440.0 survives the trip through qint64 unchanged and is accepted; 90.5 becomes 90, differs
    // from the original and is ignored.
    if (cadence.isDouble() && cadence.toDouble() == double(qint64(cadence.toDouble())))
        r.cadenceMinutes = int(cadence.toDouble());
    const QJsonValue selected = patched.value(QLatin1String("selected"));
    if (selected.isBool())
        r.selected = selected.toBool();
    refreshRow(section, row, was);
    // A patch can change the tick, so the number on the button is worked out again.
    refreshCommitButton();
}

} // namespace solmek
