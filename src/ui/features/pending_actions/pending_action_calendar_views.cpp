// The calendar views of the detail page: an event to create, change or cancel, a clash of two
// events, and an answer to an invite.
#include "features/pending_actions/pending_action_format.h"
#include "features/pending_actions/pending_action_style.h"
#include "features/pending_actions/pending_action_typed_views.h"
#include "features/pending_actions/pending_action_view_parts.h"
#include "kit/clean_container.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek::PendingActionTypedViews {

namespace B = PendingActionBlocks;
namespace F = PendingActionFormat;
namespace P = PendingActionViewParts;

namespace {

using Source = std::pair<const QJsonObject *, const char *>;

// The first of the keys, across maps, that is present and not null; its text form.
QString pick(std::initializer_list<Source> sources, const QString &fallback = {})
{
    // The order of the list is the order of precedence. Null moves on to the next source, but an
    // empty text ends the search: with title null and summary "Sync" the result is "Sync", with
    // title "" it is empty and not even the fallback is used. The maps are only read during the
    // call, so pointers to locals are fine.
    for (const auto &[map, key] : sources) {
        const QJsonValue v = map->value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull())
            return B::textOf(v);
    }
    return fallback;
}

// The fixed label width lines the values up in one column, whichever rows are present.
QWidget *calendarKv(const QString &label, const QString &value)
{
    return kvRow(label, value, PendingActionStyle::calendarKvLabelWidth);
}

// A box faintly tinted by a tone when it is the recommended one.
class TintBox : public QWidget {
public:
    // An invalid colour, as QColor() gives, means no tint.
    TintBox(QColor tint, QWidget *parent = nullptr) : QWidget(parent), m_tint(tint) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Leaves the box unpainted when it is not recommended, so both events of a conflict can
        // use the same widget and keep the same margins.
        if (!m_tint.isValid())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor fill = m_tint;
        fill.setAlphaF(PendingActionStyle::recommendedTint);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), PendingActionStyle::boxRadius, PendingActionStyle::boxRadius);
    }

private:
    QColor m_tint;
};

// The fallback appears only when there is neither reasoning nor a bullet; either one alone is
// enough to replace it. The three builders pass the same two payload keys and differ only in the
// fallback.
QWidget *seeingCard(const QString &reasoning, const QStringList &bullets, const QString &fallback)
{
    QList<QWidget *> parts{new ElegantSectionLabel(QStringLiteral("What I am seeing"))};
    if (reasoning.isEmpty() && bullets.isEmpty()) {
        parts.append(B::textLabel(fallback, false, true));
    } else {
        if (!reasoning.isEmpty())
            parts.append(B::textLabel(reasoning));
        for (const QString &bullet : bullets)
            parts.append(new ElegantBulletRow(bullet));
    }
    return P::elegantCard(parts);
}

// The order is fixed: the proposal, then the draft message if there is one, then the extra rows.
// An empty draft is tested here because draftMessageBlock would show its heading above an empty
// box.
QWidget *nextCard(QWidget *proposal, const QString &draft, QList<QWidget *> extra = {})
{
    QList<QWidget *> parts{new ElegantSectionLabel(QStringLiteral("What I would do next")), proposal};
    if (!draft.isEmpty())
        parts.append(B::draftMessageBlock(draft));
    parts.append(extra);
    return P::elegantCard(parts);
}

// Holds the leader's buttons as well as the supporter's notice, so the footer keeps the same inset
// for both roles.
QWidget *boxed(QWidget *content)
{
    const int inset = PendingActionStyle::cardInset;
    return new CleanContainer(content, QMargins(inset, inset, inset, inset));
}

// The approve button of the calendar views. It carries the same object name as the one in
// approveRejectRow, so code that looks the button up by name finds it in either layout. The name
// and the tracker call must stay together here, since the views only supply the label.
PrimaryButton *primary(const QString &label, const Handlers &h)
{
    auto *button = new PrimaryButton(label, {});
    button->setFillWidth(true);
    button->setObjectName(QStringLiteral("pendingActionApprove"));
    h.tracker.track(button, h.approve, QStringLiteral("Sending..."), false);
    return button;
}

// Any button beside the primary one. `action` is taken by value, so moving it on leaves the
// handlers in `h` intact and the same handler can serve several buttons. The empty busy text keeps
// the label as it is.
CleanButton *outline(const QString &label, std::function<void()> action, const Handlers &h)
{
    auto *button = new CleanButton(label, {}, CleanButtonVariant::outline);
    button->setFillWidth(true);
    h.tracker.track(button, std::move(action), {}, false);
    return button;
}

// Stands where the buttons would be when the viewer is not a leader and the action is still open.
// It offers nothing to press and needs no tracker.
QWidget *supporterAwaitingApprovalCard()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space12);
    auto *g = new PaintedGlyph(Glyph::clock, PendingActionStyle::noticeGlyph, &AppTheme::txtSecondary, row);
    DecorativeGlyph::mark(g);
    l->addWidget(g, 0, Qt::AlignTop);
    l->addWidget(P::stack({B::textLabel(QStringLiteral("Draft sent to leader for approval"), true, false),
                           B::textLabel(QStringLiteral("Calendar decisions are leader-only in V1. They'll see your "
                                                       "draft and confirm."),
                                        false, true)}),
                 1);
    QWidget *box = boxed(row);
    box->setObjectName(QStringLiteral("pendingActionSupporterNotice"));
    return box;
}

// The status is checked before the role, so a settled action shows its result to leaders and
// supporters alike. The buttons come as a function so that they are built, and handed to the
// tracker, only when they will be shown. It is called before this returns, which lets the callers
// capture their locals by reference; it must not be stored for later.
QWidget *footer(const QString &status, const Handlers &h, const std::function<QWidget *()> &leaderButtons)
{
    if (B::isFinal(status))
        return B::processedCard(status);
    if (h.isLeader)
        return leaderButtons();
    return supporterAwaitingApprovalCard();
}

QWidget *suggestedChip(const QString &value)
{
    const F::ToneText chip = F::suggestedActionChip(value);
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(P::toneChip(chip.text, chip.tone, true));
    // Keeps the chip at its own width on the left.
    l->addStretch(1);
    return row;
}

QWidget *conflictEventRow(const F::ConflictEvent &event, bool recommended, const QString &tag, ElegantTone tone)
{
    // Looked up once, so the tint and the recommendation text use the same colour.
    const QColor toneColor = elegantToneColor(tone);
    auto *box = new TintBox(recommended ? toneColor : QColor());
    auto *l = new QVBoxLayout(box);
    const int inset = AppTheme::space12;
    l->setContentsMargins(inset, inset, inset, inset);
    l->setSpacing(AppTheme::space8);
    auto *line = new QHBoxLayout;
    line->setSpacing(AppTheme::space8);
    line->addWidget(P::toneChip(tag, tone, false));
    if (recommended) {
        // The lambda copies the colour because the label keeps it beyond this function.
        auto *keep = new ElegantSurfaceLabel(
            QStringLiteral("I'd keep this one"), PendingActionStyle::forWidget(nullptr).keepThis,
            [toneColor](const QWidget *) { return toneColor; }, box);
        line->addWidget(keep);
    }
    line->addStretch(1);
    l->addLayout(line);
    auto *title = new ElegantSurfaceLabel(event.title, PendingActionStyle::forWidget(nullptr).eventTitle,
                                          AppTheme::txtPrimary, box);
    title->setWordWrap(true);
    // The title comes from the event, so any markup in it is shown as typed.
    title->setTextFormat(Qt::PlainText);
    l->addWidget(title);
    if (!event.organizer.isEmpty())
        l->addWidget(calendarKv(QStringLiteral("Organizer"), event.organizer));
    if (!event.when.isEmpty())
        l->addWidget(calendarKv(QStringLiteral("When"), event.when));
    if (!event.duration.isEmpty())
        l->addWidget(calendarKv(QStringLiteral("Duration"), event.duration));
    return box;
}

} // namespace

// One builder for three types: the type picks the wording, glyph and tone, while the layout and
// the reading of the event are the same. Facts are looked up in eventData first and at the top of
// the payload second.
QWidget *buildCalendarActionContent(const QJsonObject &action, const QString &type, const Handlers &h)
{
    const QJsonObject payload = B::payloadOf(action);
    const QJsonObject eventData = F::mapOf(payload.value(QStringLiteral("eventData")));
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    // The values below are matched to these fields by position. The first five are all texts, so
    // swapping two of them, or adding a field in the middle, would still compile and show the
    // wrong wording.
    struct Kind {
        QString defaultTitle, headerTitle, proposal, chip, fallback;
        char32_t glyph;
        ElegantTone tone;
    };
    const QString pattern =
        QStringLiteral("I drafted this based on your recent calendar pattern \u2014 review before sending.");
    // Creation is the starting set and stays in place for any type other than the two tested
    // below.
    Kind kind{QStringLiteral("New event"),
              QStringLiteral("I drafted a new event"),
              QStringLiteral("Create this event"),
              QStringLiteral("Today"),
              pattern,
              Glyph::plus,
              ElegantTone::neutral};
    // The whole set is replaced, not single fields, so nothing of the creation wording can be left
    // over.
    if (type == QLatin1String("CALENDAR_UPDATE"))
        kind = {QStringLiteral("Update event"),
                QStringLiteral("I drafted an update"),
                QStringLiteral("Update this event"),
                QStringLiteral("Today"),
                pattern,
                Glyph::pencil,
                ElegantTone::neutral};
    else if (type == QLatin1String("CALENDAR_DELETE"))
        kind = {QStringLiteral("Cancel event"),
                QStringLiteral("I drafted a cancellation"),
                QStringLiteral("Cancel this event"),
                QStringLiteral("Now"),
                QStringLiteral("This event hasn't been earning its slot \u2014 I drafted a cancellation."),
                Glyph::trash2,
                ElegantTone::warning};
    // With no title, summary or payload title, the heading falls back to the name of the
    // operation, such as "New event".
    const QString title =
        pick({{&eventData, "title"}, {&eventData, "summary"}, {&payload, "title"}}, kind.defaultTitle);
    // No fallback here: an empty result is what makes the matching row disappear below.
    const QString when = pick({{&eventData, "startTime"}, {&payload, "proposedTime"}});
    const QString duration = pick({{&eventData, "duration"}, {&payload, "durationLabel"}});
    // Unlike the time and the duration, the place and the attendees are read from eventData alone.
    const QString where = pick({{&eventData, "location"}});
    const QStringList attendees = B::asStringList(eventData.value(QStringLiteral("attendees")));

    QVBoxLayout *layout = nullptr;
    QWidget *view = P::viewColumn(QStringLiteral("pendingActionCalendarActionView"), &layout);
    layout->addWidget(B::actionTypeHeader(kind.headerTitle, kind.glyph, {}, status));
    // The heading is always there, so the card is never empty even when all four facts are
    // missing.
    QList<QWidget *> facts{P::heading(title)};
    if (!when.isEmpty())
        facts.append(calendarKv(QStringLiteral("When"), when));
    if (!duration.isEmpty())
        facts.append(calendarKv(QStringLiteral("Duration"), duration));
    if (!where.isEmpty())
        facts.append(calendarKv(QStringLiteral("Where"), where));
    if (!attendees.isEmpty())
        facts.append(calendarKv(QStringLiteral("Attendees"), attendees.join(QStringLiteral(", "))));
    layout->addWidget(P::elegantCard(facts));
    layout->addWidget(seeingCard(B::textOf(payload.value(QStringLiteral("reasoning"))),
                                 B::asStringList(payload.value(QStringLiteral("reasoningBullets"))), kind.fallback));
    // The proposal text is used again as the label of the primary button, so the button promises
    // exactly what this card proposes.
    layout->addWidget(nextCard(new ElegantAdvisoryCard(kind.chip, kind.proposal, kind.tone),
                               B::textOf(payload.value(QStringLiteral("draftMessage")))));
    layout->addWidget(footer(status, h, [&] {
        // The primary button gets a line of its own, with the two outlined ones sharing the line
        // below. "Skip" opens the same reject dialog as "Decline" does in the other views.
        return boxed(P::stack({primary(kind.proposal, h),
                               P::equalRow({outline(QStringLiteral("Edit on calendar"), h.openCalendarForEdit, h),
                                            outline(QStringLiteral("Skip"), h.showRejectDialog, h)})}));
    }));
    return view;
}

// Reads two events from one payload and shows them one above the other, with at most one marked as
// the one to keep. The text of suggestedAction drives both the mark and the chip in the next card.
QWidget *buildCalendarConflictContent(const QJsonObject &action, const Handlers &h)
{
    const QJsonObject payload = B::payloadOf(action);
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const QString title = F::firstText(payload, {"title", "newEventTitle"}, QStringLiteral("Calendar conflict"));
    // A payload without newEvent, or with null there, is itself read as the new event, so a flat
    // payload works too. Any other value is passed on as it is; an empty object does not bring the
    // payload back in.
    const QJsonValue newRaw = payload.value(QStringLiteral("newEvent"));
    const F::ConflictEvent newEvent =
        F::conflictEvent((newRaw.isUndefined() || newRaw.isNull()) ? QJsonValue(payload) : newRaw, title);
    const F::ConflictEvent existing = F::existingConflictEvent(payload);
    // Lower-cased so that "KEEP_NEW" matches the comparisons below. When missing, the new event is
    // the one recommended.
    const QString suggested = F::firstText(payload, {"suggestedAction"}, QStringLiteral("keep_new")).toLower();
    // Each outcome has a short and a long spelling. "keep_new_decline_existing" sets keepNew only;
    // a value outside these four sets neither flag, and both boxes stay untinted.
    const bool keepNew =
        suggested == QLatin1String("keep_new") || suggested == QLatin1String("keep_new_decline_existing");
    const bool keepExisting =
        suggested == QLatin1String("keep_existing") || suggested == QLatin1String("keep_existing_decline_new");

    QVBoxLayout *layout = nullptr;
    QWidget *view = P::viewColumn(QStringLiteral("pendingActionCalendarConflictView"), &layout);
    // The subtitle is the new event's organizer; when that is empty the header leaves the line
    // out.
    layout->addWidget(B::actionTypeHeader(QStringLiteral("Resolve a calendar conflict"), Glyph::triangleAlert,
                                          newEvent.organizer, status));
    layout->addWidget(P::elegantCard(
        {new ElegantSectionLabel(QStringLiteral("Two events want the same slot")),
         conflictEventRow(newEvent, keepNew, QStringLiteral("The new invite"), ElegantTone::info), new ElegantDivider(),
         conflictEventRow(existing, keepExisting, QStringLiteral("Already on your calendar"), ElegantTone::neutral)}));
    layout->addWidget(seeingCard(B::textOf(payload.value(QStringLiteral("reasoning"))),
                                 B::asStringList(payload.value(QStringLiteral("reasoningBullets"))),
                                 QStringLiteral("Both events want the same window \u2014 pick which one stays.")));
    layout->addWidget(nextCard(suggestedChip(suggested), B::textOf(payload.value(QStringLiteral("draftMessage")))));
    // The labels don't depend on the suggestion: the primary button runs h.approve and the other
    // opens the reject dialog.
    layout->addWidget(footer(status, h, [&] {
        return boxed(P::equalRow({primary(QStringLiteral("Resolve as drafted"), h),
                                  outline(QStringLiteral("Decline both"), h.showRejectDialog, h)}));
    }));
    return view;
}

// Serves both an answer to an invite and a proposal of another time. The title, times and duration
// are looked up at the top of the payload first and in eventData second, the reverse of
// buildCalendarActionContent, so the two lists of sources can't be merged as they stand.
QWidget *buildCalendarRsvpContent(const QJsonObject &action, const QString &type, const Handlers &h)
{
    const QJsonObject payload = B::payloadOf(action);
    const QJsonObject eventData = F::mapOf(payload.value(QStringLiteral("eventData")));
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const QString title =
        pick({{&payload, "title"}, {&eventData, "title"}, {&eventData, "summary"}}, QStringLiteral("Calendar invite"));
    const QString organizer = pick({{&payload, "organizer"}, {&payload, "organizerEmail"}, {&eventData, "organizer"}});
    // When a payload has both times, proposedTime wins over startTime and is the one shown under
    // "When".
    const QString when = pick({{&payload, "proposedTime"}, {&payload, "startTime"}, {&eventData, "startTime"}});
    const QString duration = pick({{&payload, "durationLabel"}, {&payload, "duration"}, {&eventData, "duration"}});
    // Without a suggestion the view behaves as for "accept": the chip and the footer's label both
    // come from this text.
    const QString suggested = F::firstText(payload, {"suggestedAction"}, QStringLiteral("accept")).toLower();
    const QString draft = F::firstText(payload, {"draftMessage", "draftReplyText"});
    const QStringList conflicts = F::conflictTitles(payload.value(QStringLiteral("conflictsWith")));
    const QString alternative = F::firstText(payload, {"proposedAlternativeTime", "alternativeTime"});
    // Two spellings of the same suggestion. The flag changes the footer twice: it sets the primary
    // label and removes the button for proposing a time.
    const bool proposal =
        suggested == QLatin1String("propose_alternative") || suggested == QLatin1String("propose_new_time");

    QVBoxLayout *layout = nullptr;
    QWidget *view = P::viewColumn(QStringLiteral("pendingActionCalendarRsvpView"), &layout);
    // The header follows the action type while the footer follows the suggestion. A CALENDAR_RSVP
    // that suggests "propose_new_time" is therefore headed "Respond to an invite" and ends in
    // "Send proposal".
    layout->addWidget(B::actionTypeHeader(type == QLatin1String("CALENDAR_PROPOSE_NEW_TIME")
                                              ? QStringLiteral("Propose a different time")
                                              : QStringLiteral("Respond to an invite"),
                                          Glyph::calendar, organizer, status));
    QList<QWidget *> facts{P::heading(title)};
    if (!organizer.isEmpty())
        facts.append(calendarKv(QStringLiteral("Organizer"), organizer));
    if (!when.isEmpty())
        facts.append(calendarKv(QStringLiteral("When"), when));
    if (!duration.isEmpty())
        facts.append(calendarKv(QStringLiteral("Duration"), duration));
    // All clashing titles go into one warning chip, shown only when there is at least one.
    if (!conflicts.isEmpty())
        facts.append(P::chipFlow({P::toneChip(F::conflictsChipText(conflicts), ElegantTone::warning, false)}));
    layout->addWidget(P::elegantCard(facts));
    layout->addWidget(seeingCard(B::textOf(payload.value(QStringLiteral("reasoning"))),
                                 B::asStringList(payload.value(QStringLiteral("reasoningBullets"))),
                                 QStringLiteral("I drafted a response \u2014 review it below before sending.")));
    QList<QWidget *> extra;
    // Passed as an extra row, so the alternative time appears below the draft message, not among
    // the facts of the original event.
    if (!alternative.isEmpty())
        extra.append(calendarKv(QStringLiteral("Alternative I drafted"), alternative));
    layout->addWidget(nextCard(suggestedChip(suggested), draft, extra));
    // Approving sends no body: the answer goes out as the server stored it.
    layout->addWidget(footer(status, h, [&] {
        // Example: a missing suggestion was read as "accept" above, so the primary button says
        // "Accept", with "Decline" and "Propose new time" below it.
        const QString label = proposal                                ? QStringLiteral("Send proposal")
                              : suggested == QLatin1String("decline") ? QStringLiteral("Send decline")
                                                                      : QStringLiteral("Accept");
        QList<QWidget *> row{outline(QStringLiteral("Decline"), h.showRejectDialog, h)};
        // Once the drafted answer is itself a proposal, the primary button already sends one, so
        // "Decline" stands alone in the second line.
        if (!proposal)
            row.append(outline(QStringLiteral("Propose new time"), h.openProposeAlternative, h));
        return boxed(P::stack({primary(label, h), P::equalRow(row)}));
    }));
    return view;
}

} // namespace solmek::PendingActionTypedViews
