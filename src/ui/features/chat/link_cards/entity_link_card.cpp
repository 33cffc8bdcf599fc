/*
 * Shows a linked record as a card that goes from a skeleton to a row or to a plain link. The
 * constructor puts up the skeleton and queues the fetch, which asks the preview function or the
 * per-kind dispatch, stores the title and subtitle or the failure flag, and rebuilds the face. A
 * kept result can take the same path without a fetch if it is given before the queued call runs.
 * The loading and failed flags alone decide which face is shown, so they are set before the face
 * is rebuilt. The static description functions turn each record into its subtitle and take today's
 * date as an argument where they need it.
 */
#include "features/chat/link_cards/entity_link_card.h"

#include "app/core_services.h"
#include "app/service_locator.h"
#include "features/chat/link_cards/link_tap.h"
#include "features/chat/link_cards/media_link_cards.h"
#include "kit/box_painter.h"
#include "services/records/contact_service.h"
#include "services/records/decision_repository.h"
#include "services/records/goal_service.h"
#include "services/records/note_service.h"
#include "services/records/reports_service.h"
#include "services/records/strategy_service.h"
#include "services/records/task_service.h"
#include "services/records/team_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Used for the log line that fetch writes on failure. Kinds not listed come out as "link".
QString kindName(LinkKind kind)
{
    switch (kind) {
    case LinkKind::task: return QStringLiteral("task");
    case LinkKind::goal: return QStringLiteral("goal");
    case LinkKind::decision: return QStringLiteral("decision");
    case LinkKind::note: return QStringLiteral("note");
    case LinkKind::subject: return QStringLiteral("subject");
    case LinkKind::strategy: return QStringLiteral("strategy");
    case LinkKind::report: return QStringLiteral("report");
    case LinkKind::inputStream: return QStringLiteral("inputStream");
    case LinkKind::playbook: return QStringLiteral("playbook");
    case LinkKind::contact: return QStringLiteral("contact");
    case LinkKind::calendarEvent: return QStringLiteral("calendarEvent");
    case LinkKind::teamMember: return QStringLiteral("teamMember");
    case LinkKind::broadcast: return QStringLiteral("broadcast");
    default: return QStringLiteral("link");
    }
}

// The two placeholder bars of the skeleton.
class SkeletonBars : public QWidget {
public:
    explicit SkeletonBars(QWidget *parent) : QWidget(parent), m_style(LinkCardStyle::forWidget(parent))
    {
        // With the style's sizes this is 160 wide and 12 + 6 + 10 = 28 high, which the two bars
        // and the gap between them fill exactly.
        setFixedSize(m_style.skeletonLongWidth,
                     m_style.skeletonLongHeight + m_style.skeletonGap + m_style.skeletonShortHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Half the height of the short bar, 10 / 2 = 5, is used for both. The short bar gets fully
        // round ends; the long one, 12 high, would need 6 for that and looks slightly flatter.
        const qreal r = m_style.skeletonShortHeight / 2.0;
        paintRoundedBox(p, QRectF(0, 0, m_style.skeletonLongWidth, m_style.skeletonLongHeight),
                        {.fill = m_style.skeletonBarLong, .radius = r});
        paintRoundedBox(p,
                        QRectF(0, m_style.skeletonLongHeight + m_style.skeletonGap, m_style.skeletonShortWidth,
                               m_style.skeletonShortHeight),
                        {.fill = m_style.skeletonBarShort, .radius = r});
    }

private:
    LinkCardStyle m_style;
};

// The face while the record loads: not tappable.
class SkeletonRow : public ElegantCard {
public:
    SkeletonRow(char32_t glyph, const QString &label, QWidget *parent) : ElegantCard(parent)
    {
        const LinkCardStyle style = LinkCardStyle::forWidget(parent);
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(style.rowGap);
        row->addWidget(new LinkGlyphTile(glyph, style.entityGlyphSize, 0, style.skeletonGlyph, {}, content));
        row->addWidget(new SkeletonBars(content));
        row->addStretch(1);
        row->addWidget(
            new LinkGlyphTile(Glyph::chevronRight, style.trailingGlyphSize, 0, style.trailingGlyph, {}, content));
        setChild(content);
        setPadding(QMargins(style.padding, style.padding, style.padding, style.padding));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // showFace copies this name onto the card, so the card goes by the link's label while the
        // record loads.
        setAccessibleName(label);
        setAccessibleDescription(QStringLiteral("Loading"));
    }
};

// One function shared by all cards, created on first use. An empty std::function tests as false,
// which is how fetch knows to go to the services.
EntityLinkCard::Fetch &previewFetch()
{
    static EntityLinkCard::Fetch fetch;
    return fetch;
}

// Indexed by month number minus one in shortDate. The names are English whatever the system locale
// is.
const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

EntityLinkCard::EntityLinkCard(LinkKind kind, QString entityId, QString url, QString label, QWidget *parent)
    : QWidget(parent),
      m_kind(kind),
      m_entityId(std::move(entityId)),
      m_url(std::move(url)),
      m_label(std::move(label)),
      m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    showFace();
    // From the event loop, so even a kind without a fetch shows its skeleton first.
    QTimer::singleShot(0, this, [this] {
        // The loading flag is already false if settleWith ran between construction and this turn
        // of the event loop, and then no fetch starts. The card is the timer's context object, so
        // the call is also dropped if the card is deleted first.
        if (m_loading)
            runDetached(fetch(), nullptr, QStringLiteral("[EntityLinkCard] fetch"));
    });
}

// Gives the title as it was stored, even when it is empty; the replacement by the label happens in
// showFace. A result kept from here can therefore be handed to settleWith on a later card and is
// treated there just like a fetched one.
std::optional<EntityDisplay> EntityLinkCard::display() const
{
    if (face() != Face::row)
        return std::nullopt;
    return EntityDisplay{m_title.value_or(QString()), m_subtitle.value_or(QString())};
}

// An empty result sets the same flag as an error in fetch, so both end on the plain link. The
// settled signal is not emitted from here, so a caller must not wait for it.
void EntityLinkCard::settleWith(const std::optional<EntityDisplay> &display)
{
    if (!m_loading)
        return;
    if (display) {
        m_title = display->title;
        m_subtitle = display->subtitle;
    } else {
        m_failed = true;
    }
    m_loading = false;
    showFace();
}

// Worked out from the two flags on each call and not stored. Failure is tested first, so a failed
// card is a plain link whatever the loading flag says.
EntityLinkCard::Face EntityLinkCard::face() const
{
    if (m_failed)
        return Face::fallback;
    return m_loading ? Face::skeleton : Face::row;
}

// The skeleton and the row both take their glyph from here, so the icon keeps its shape when the
// record arrives. Kinds not listed get the general link glyph.
char32_t EntityLinkCard::glyphFor(LinkKind kind)
{
    switch (kind) {
    case LinkKind::task: return Glyph::check;
    case LinkKind::goal: return Glyph::target;
    case LinkKind::decision: return Glyph::flag;
    case LinkKind::note: return Glyph::messageSquareText;
    case LinkKind::subject: return Glyph::user;
    case LinkKind::strategy: return Glyph::sparkles;
    case LinkKind::report: return Glyph::fileText;
    case LinkKind::inputStream: return Glyph::eye;
    case LinkKind::playbook: return Glyph::fileText;
    case LinkKind::contact: return Glyph::user;
    case LinkKind::calendarEvent: return Glyph::calendar;
    case LinkKind::teamMember: return Glyph::users;
    case LinkKind::broadcast: return Glyph::megaphone;
    default: return Glyph::link;
    }
}

QCoro::Task<void> EntityLinkCard::fetch()
{
    // The card can be deleted while the coroutine is suspended, which turns this pointer null. The
    // kind and id are copied into the coroutine's own frame so that the failure log can be written
    // without touching the card.
    QPointer<EntityLinkCard> self(this);
    const LinkKind kind = m_kind;
    const QString id = m_entityId;
    try {
        // The preview function is looked up when the fetch starts, so one set after the card was
        // built but before the queued call still takes effect.
        auto fetching = previewFetch() ? previewFetch()(kind, id, m_label) : dispatchFetch(this, kind, id, m_label);
        const std::optional<EntityDisplay> display = co_await std::move(fetching);
        if (!self)
            co_return; // removed meanwhile: the result is dropped
        // Nothing came back, either because the record is not there or because its kind has no
        // fetch; both settle on the plain link.
        if (!display) {
            m_failed = true;
        } else {
            m_title = display->title;
            m_subtitle = display->subtitle;
        }
        m_loading = false;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[EntityLinkCard] fetch ") + kindName(kind) + QLatin1Char(' ') + id +
                                  QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
        // An exception can also arrive after a suspension, so the card is checked again before its
        // members are written. The log line above needs no such check, as it uses just the local
        // copies.
        if (!self)
            co_return;
        m_failed = true;
        m_loading = false;
    }
    // The flags are final by now. The signal comes last, so a slot that asks for the face, its
    // widget or display() gets the settled state.
    showFace();
    Q_EMIT settled();
}

// Replaces the current face with a new widget for the state that face() reports. The constructor,
// settleWith and fetch call it once their flags are in place.
void EntityLinkCard::showFace()
{
    // Deleting the widget also takes it out of the layout, and on the first call the pointer is
    // null, which delete accepts. The pointer dangles until it is assigned below, so nothing in
    // between may read it. The deletion is immediate, so a face must not trigger this from inside
    // its own event handler.
    delete m_face;
    QWidget *widget = nullptr;
    switch (face()) {
    case Face::skeleton: widget = new SkeletonRow(glyphFor(m_kind), m_label, this); break;
    case Face::row: {
        const LinkCardStyle style = LinkCardStyle::forWidget(this);
        auto *glyph = new LinkGlyphTile(glyphFor(m_kind), style.entityGlyphSize, 0, style.entityGlyph, {}, this);
        // A missing or empty title gives way to the link's label: a task with the title "" and the
        // label "Plan" is shown as "Plan".
        const QString title = m_title && !m_title->isEmpty() ? *m_title : m_label;
        auto *row = new LinkCardRow(glyph, title, m_subtitle.value_or(QString()), Glyph::chevronRight, this);
        // The handler uses the card's own url through the captured pointer; the row is created as
        // a child of the card and is destroyed with it.
        row->setOnTap([this] { pushInAppLink(this, m_url, QStringLiteral("[EntityLinkCard] push failed for ")); });
        widget = row;
        break;
    }
    case Face::fallback: {
        auto *link = new PlainHyperlink(m_url, m_label, this);
        link->setFailureLogName(QStringLiteral("[EntityLinkCard fallback]"));
        widget = link;
        break;
    }
    }
    m_face = widget;
    m_layout->addWidget(widget);
    setAccessibleName(widget->accessibleName());
    // The vertical size policy is Fixed, so the card's height follows its size hint. The parent's
    // layout has to be told that the new face may have changed that hint.
    updateGeometry();
}

void EntityLinkCard::setFetchForPreviews(Fetch fetch) { previewFetch() = std::move(fetch); }

// The id and label are taken by value so that they live in the coroutine frame across the awaits;
// references could outlast the strings they point to. An exception from a service is not caught
// here but passes through the await to the caller, and fetch turns it into the plain link.
QCoro::Task<std::optional<EntityDisplay>> EntityLinkCard::dispatchFetch(const QObject *owner, LinkKind kind, QString id,
                                                                        QString label)
{
    // Read once before the first await, so a fetch that runs past midnight still describes dates
    // as of the day it started.
    const QDate today = QDate::currentDate();
    switch (kind) {
    case LinkKind::task: {
        auto fetching = ServiceLocator::instance().services().tasks().getTaskById(owner, id);
        const std::optional<Task> task = co_await std::move(fetching);
        if (!task)
            co_return std::nullopt;
        co_return EntityDisplay{task->title, describeTask(*task, today)};
    }
    case LinkKind::goal: {
        const std::optional<Goal> goal = co_await GoalService::getGoal(owner, id);
        if (!goal)
            co_return std::nullopt;
        co_return EntityDisplay{goal->name, describeGoal(*goal, today)};
    }
    case LinkKind::decision: {
        auto reading = ServiceLocator::instance().services().decisions().getDecision(owner, id);
        const std::optional<Decision> decision = co_await std::move(reading);
        if (!decision)
            co_return std::nullopt;
        // The description serves as the title here, and the link's label stands in when it is
        // empty.
        co_return EntityDisplay{decision->description.isEmpty() ? label : decision->description,
                                describeDecision(*decision)};
    }
    case LinkKind::note: {
        auto reading = ServiceLocator::instance().services().notes().getNote(owner, id);
        const std::optional<Note> note = co_await std::move(reading);
        if (!note)
            co_return std::nullopt;
        // One tag that starts with "playbook:" is enough. The test is case-sensitive and includes
        // the colon, so a tag that is just "playbook" does not count.
        bool playbook = false;
        for (const QString &tag : note->tags)
            playbook = playbook || tag.startsWith(QLatin1String("playbook:"));
        QString title = note->title;
        if (title.isEmpty())
            title = playbook ? QStringLiteral("Playbook") : QStringLiteral("Note");
        // A playbook whose first line is "Call the client" gets the subtitle "Playbook · Call the
        // client"; another note gets the line alone.
        const QString description = describeNote(*note, today);
        co_return EntityDisplay{title, playbook ? QStringLiteral("Playbook · ") + description : description};
    }
    case LinkKind::strategy: {
        const std::optional<Strategy> strategy = co_await StrategyService::getStrategy(owner, id);
        if (!strategy)
            co_return std::nullopt;
        co_return EntityDisplay{strategy->name, describeStrategy(*strategy)};
    }
    case LinkKind::report: {
        const ReportDetail report = co_await ReportsService::getReport(owner, id);
        // An empty title falls back to the subject's name, and to "Report" if there is no name at
        // all. A name that is present but empty stays empty here, and showFace then uses the
        // label.
        QString title = report.title;
        if (title.isEmpty())
            title = report.anchorSubjectName.value_or(QStringLiteral("Report"));
        co_return EntityDisplay{title, describeReport(report)};
    }
    case LinkKind::contact: {
        auto request = ServiceLocator::instance().services().contacts().getContact(owner, id);
        const Contact contact = co_await std::move(request);
        co_return EntityDisplay{contact.name, describeContact(contact)};
    }
    case LinkKind::teamMember: {
        auto request = ServiceLocator::instance().services().team().getTeamMemberDetails(owner, id);
        const std::optional<QJsonObject> detail = co_await std::move(request);
        co_return teamMemberDisplay(detail);
    }
    // Subjects, input streams, playbooks, calendar events and broadcasts have a glyph but no case
    // above, so they end here without a request and become plain links.
    default: break;
    }
    co_return std::nullopt;
}

// Known statuses are matched in any letter case. An unknown one keeps its wording with just the
// first letter in upper case, so "ON HOLD" becomes "On hold"; an empty one stays empty.
QString EntityLinkCard::prettyTaskStatus(const QString &status)
{
    const QString upper = status.toUpper();
    if (upper == u"PENDING")
        return QStringLiteral("Pending");
    if (upper == u"IN_PROGRESS")
        return QStringLiteral("Working on it");
    if (upper == u"BLOCKED")
        return QStringLiteral("Blocked");
    if (upper == u"COMPLETED")
        return QStringLiteral("Done");
    if (upper == u"CANCELLED")
        return QStringLiteral("Cancelled");
    if (status.isEmpty())
        return status;
    return status.left(1).toUpper() + status.mid(1).toLower();
}

// A task with status "IN_PROGRESS" due on 5 March of the current year reads "Working on it - due 5
// Mar"; without a due date it is just the status.
QString EntityLinkCard::describeTask(const Task &task, QDate today)
{
    QString text = prettyTaskStatus(task.status);
    if (task.dueDate)
        text += QStringLiteral(" - due ") + shortDate(task.dueDate->date(), today);
    return text;
}

QString EntityLinkCard::describeGoal(const Goal &goal, QDate today)
{
    QString text;
    // There is no default case, so a compiler with switch warnings on points out a status that is
    // added later and not handled here.
    switch (goal.status) {
    case GoalStatus::pending: text = QStringLiteral("Pending"); break;
    case GoalStatus::active: text = QStringLiteral("Active"); break;
    case GoalStatus::offPace: text = QStringLiteral("Off pace"); break;
    case GoalStatus::onPace: text = QStringLiteral("On pace"); break;
    case GoalStatus::achieved: text = QStringLiteral("Achieved"); break;
    case GoalStatus::abandoned: text = QStringLiteral("Abandoned"); break;
    }
    if (goal.horizonEnd)
        text += QStringLiteral(" - by ") + shortDate(goal.horizonEnd->date(), today);
    return text;
}

QString EntityLinkCard::describeDecision(const Decision &decision)
{
    QString text;
    switch (decision.status) {
    case DecisionStatus::ACTIVE: text = QStringLiteral("Active"); break;
    case DecisionStatus::PAUSED: text = QStringLiteral("Paused"); break;
    case DecisionStatus::COMPLETED: text = QStringLiteral("Completed"); break;
    case DecisionStatus::ARCHIVED: text = QStringLiteral("Archived"); break;
    }
    // Three triggers read "Active - triggered 3 times" for an active decision. A count of zero
    // adds nothing.
    if (decision.triggerCount == 1)
        text += QStringLiteral(" - triggered once");
    else if (decision.triggerCount > 1)
        text += QStringLiteral(" - triggered %1 times").arg(decision.triggerCount);
    return text;
}

// Uses the first line that still has text after trimming, so leading blank lines are skipped. The
// update date is the fallback for a note without such a line.
QString EntityLinkCard::describeNote(const Note &note, QDate today)
{
    const QStringList lines = note.content.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // A line of exactly 80 characters is kept whole; one of 81 is cut to 80 and gets three
        // dots, 83 in all. The count is in QString's UTF-16 units.
        if (line.size() > 80)
            return line.left(80) + QStringLiteral("...");
        return line;
    }
    // The validity check keeps an invalid date out of shortDate, where its month of 0 would index
    // the name table at -1.
    return QStringLiteral("Updated ") +
           (note.updatedAt.isValid() ? shortDate(note.updatedAt.date(), today) : QString());
}

QString EntityLinkCard::describeStrategy(const Strategy &strategy)
{
    switch (strategy.status) {
    case StrategyStatus::pending: return QStringLiteral("Draft");
    case StrategyStatus::active: return QStringLiteral("Running");
    case StrategyStatus::paused: return QStringLiteral("Paused");
    case StrategyStatus::achieved: return QStringLiteral("Reached the goal");
    case StrategyStatus::abandoned: return QStringLiteral("Stopped");
    case StrategyStatus::superseded: return QStringLiteral("Replaced");
    }
    // Reached just when the status holds a value outside the listed ones; every case above
    // returns.
    return {};
}

QString EntityLinkCard::describeReport(const ReportDetail &report)
{
    QString period;
    // A label that comes with the report wins over the period's own name. With a subject called
    // "Sales" and a weekly period without a label, the result is "Sales - Weekly".
    if (report.periodLabel) {
        period = *report.periodLabel;
    } else {
        switch (report.period) {
        case ReportPeriod::daily: period = QStringLiteral("Daily"); break;
        case ReportPeriod::weekly: period = QStringLiteral("Weekly"); break;
        case ReportPeriod::monthly: period = QStringLiteral("Monthly"); break;
        case ReportPeriod::lifetime: period = QStringLiteral("Lifetime"); break;
        case ReportPeriod::unknown: period = QStringLiteral("Report"); break;
        }
    }
    if (report.anchorSubjectName && !report.anchorSubjectName->isEmpty())
        return *report.anchorSubjectName + QStringLiteral(" - ") + period;
    return period;
}

// Picks the first detail that is filled in: organization, email, phone, description, then the
// plain word "Contact". A job title appears only together with an organization, as in "Director at
// Library"; on its own it is passed over.
QString EntityLinkCard::describeContact(const Contact &contact)
{
    const QString organization = contact.organization.value_or(QString());
    if (!organization.isEmpty()) {
        const QString title = contact.title.value_or(QString());
        return title.isEmpty() ? organization : title + QStringLiteral(" at ") + organization;
    }
    if (contact.email && !contact.email->isEmpty())
        return *contact.email;
    if (contact.phone && !contact.phone->isEmpty())
        return *contact.phone;
    if (!contact.description.isEmpty())
        return contact.description;
    return QStringLiteral("Contact");
}

std::optional<EntityDisplay> EntityLinkCard::teamMemberDisplay(const std::optional<QJsonObject> &detail)
{
    if (!detail)
        return std::nullopt;
    // A missing key and a JSON null both count as absent. Other values that are not strings are
    // converted, so the number 42 becomes "42". The object is dereferenced inside, so the test for
    // an empty detail must stay ahead of the calls.
    const auto textOf = [&](const char *key) -> std::optional<QString> {
        const QJsonValue value = detail->value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return value.isString() ? value.toString() : value.toVariant().toString();
    };
    // The next key is tried only when the one before is absent. A key that holds an empty string
    // ends the search, and the check below then returns nothing, which gives the plain link.
    std::optional<QString> title = textOf("name");
    if (!title)
        title = textOf("firstName");
    if (!title)
        title = textOf("email");
    if (!title || title->isEmpty())
        return std::nullopt;
    QString subtitle = QStringLiteral("Team member");
    // Unlike the title, an empty role is passed over here in favour of the email, and "Team
    // member" remains when both are absent or empty.
    if (const auto role = textOf("role"); role && !role->isEmpty())
        subtitle = *role;
    else if (const auto email = textOf("email"); email && !email->isEmpty())
        subtitle = *email;
    return EntityDisplay{*title, subtitle};
}

// Needs a valid date, since the month must be 1 to 12: month 3 picks index 2, so day 5 gives "5
// Mar". The year is added whenever it differs from today's, so in late December a date in early
// January shows its year although it is only days away.
QString EntityLinkCard::shortDate(QDate date, QDate today)
{
    QString text = QString::number(date.day()) + QLatin1Char(' ') + QLatin1String(kMonths[date.month() - 1]);
    if (date.year() != today.year())
        text += QLatin1Char(' ') + QString::number(date.year());
    return text;
}

} // namespace solmek
