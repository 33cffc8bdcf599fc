// The question cards of a chat (each kind, and the fallback line), the legacy approval card,
// the strategy draft card and sheet, the onboarding strategist cards and the strategy
// proposal card.
#include "shot_registry.h"

#include "features/chat/proposals/chat_interrupt_card.h"
#include "features/chat/proposals/question_card_message.h"
#include "features/chat/proposals/strategy_draft_card_message.h"
#include "features/chat/proposals/strategy_draft_ratification_card_v3.h"
#include "features/goals/strategy_proposal_card.h"
#include "features/onboarding/question_card.h"
#include "features/onboarding/question_card_primitive.h"
#include "features/onboarding/strategy_ratification_primitive.h"
#include "models/entity_records.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Makes a pending interrupt message, the common input of the question and draft cards below. The
// interrupt id is derived from the message id, so "q1" gives "int-q1"; ids should therefore differ
// within a shot. The payload is passed on unchecked, which lets a caller hand in an empty one on
// purpose.
Message interrupt(const QString &id, const QString &kind, const QJsonValue &payload)
{
    Message m;
    m.id = id;
    m.interruptId = QStringLiteral("int-") + id;
    m.messageType = QStringLiteral("interrupt");
    QJsonObject meta{{QStringLiteral("type"), QStringLiteral("interrupt")},
                     {QStringLiteral("interruptStatus"), QStringLiteral("PENDING")},
                     {QStringLiteral("payload"), payload}};
    // An empty kind leaves the key out altogether, which is not the same as sending an empty
    // string.
    if (!kind.isEmpty())
        meta.insert(QStringLiteral("payloadKind"), kind);
    m.metadata = meta;
    return m;
}

QJsonObject option(const QString &value, const QString &label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

// Stacks the cards in a box owned by the window. Each card is moved from its first parent into the
// box, which then owns it, so the list must hold no null entries.
QWidget *column(QWidget *window, const QList<QWidget *> &cards)
{
    auto *box = new QWidget(window);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    for (QWidget *card : cards) {
        card->setParent(box);
        layout->addWidget(card);
    }
    // The stretch takes up the height left over, so the cards stay together at the top instead of
    // being spread over the shot.
    layout->addStretch(1);
    return box;
}

// Shows the three kinds of question that take chips or buttons, and one message that can't be
// read. The open question has its own shot in prose().
QWidget *questions(QWidget *window)
{
    const QJsonObject radio{
        {QStringLiteral("question"), QStringLiteral("How often would you like a summary?")},
        {QStringLiteral("kind"), QStringLiteral("radio")},
        {QStringLiteral("options"),
         QJsonArray{option(QStringLiteral("daily"), QStringLiteral("Every morning")),
                    option(QStringLiteral("weekly"), QStringLiteral("Monday mornings")),
                    option(QStringLiteral("never"), QStringLiteral("Only when something happens"))}}};
    // minSelections of 0 means that no choice is required, and free text is allowed beside the
    // options.
    const QJsonObject multi{
        {QStringLiteral("question"), QStringLiteral("Where should I look for mentions?")},
        {QStringLiteral("kind"), QStringLiteral("multi_select")},
        {QStringLiteral("minSelections"), 0},
        {QStringLiteral("allowFreeText"), true},
        {QStringLiteral("options"), QJsonArray{option(QStringLiteral("google"), QStringLiteral("Google reviews")),
                                               option(QStringLiteral("x"), QStringLiteral("X")),
                                               option(QStringLiteral("instagram"), QStringLiteral("Instagram"))}}};
    // Carries no options: the question and its kind are all that is given.
    const QJsonObject confirm{{QStringLiteral("question"), QStringLiteral("Shall I post the specials every morning?")},
                              {QStringLiteral("kind"), QStringLiteral("confirmation")}};
    auto *first = new QuestionCardMessage(interrupt(QStringLiteral("q1"), QStringLiteral("question-card-v1"), radio),
                                          nullptr, window);
    // questionCard() can be null, so it is tested before use. Index 1 is the second option,
    // "Monday mornings"; QList::at needs the index to exist, so the radio payload must keep at
    // least two options.
    if (first->questionCard())
        first->questionCard()->chips().at(1)->setChecked(true);
    auto *second = new QuestionCardMessage(interrupt(QStringLiteral("q2"), QStringLiteral("question-card-v1"), multi),
                                           nullptr, window);
    // Ticks the first and third options, Google reviews and Instagram, and leaves X free, so the
    // shot shows several choices at once with an unticked one between them.
    if (second->questionCard()) {
        second->questionCard()->chips().at(0)->setChecked(true);
        second->questionCard()->chips().at(2)->setChecked(true);
    }
    auto *third = new QuestionCardMessage(interrupt(QStringLiteral("q3"), QStringLiteral("question-card-v1"), confirm),
                                          nullptr, window);
    // The kind is a known one but the payload is empty, so there is no question to show. This
    // brings up the fallback line in place of a card.
    auto *broken = new QuestionCardMessage(
        interrupt(QStringLiteral("q4"), QStringLiteral("question-card-v1"), QJsonObject{}), nullptr, window);
    return column(window, {first, second, third, broken});
}

// An open question, which has neither options nor chips, so nothing is selected beforehand.
QWidget *prose(QWidget *window)
{
    const QJsonObject open{{QStringLiteral("question"), QStringLiteral("What makes a good Tuesday for you?")},
                           {QStringLiteral("kind"), QStringLiteral("prose")}};
    return column(window,
                  {new QuestionCardMessage(interrupt(QStringLiteral("q5"), QStringLiteral("question-card-v1"), open),
                                           nullptr, window)});
}

// This card takes its text and interrupt id directly rather than a Message, so it does not go
// through interrupt(). The asterisks are Markdown, to be seen as bold in the shot.
QWidget *legacy(QWidget *window)
{
    return column(window, {new ChatInterruptCard(
                              QStringLiteral("I'd like to **post the spring menu** on your page now and pin it for a "
                                             "week."),
                              QStringLiteral("int-l"), {}, nullptr, window)});
}

// A complete payload of the first draft form: a narrative and goal, with one subject, one decision
// and one routine. Each list holds a single entry but is still an array. draftV1 uses it under the
// kind "strategy-draft-v1"; the second form in draftV2 has other keys, so the two can't be
// swapped.
QJsonObject v1Draft()
{
    // The identifiers mix plain strings with an array: each account and the website is one string,
    // while keywords is a list of them.
    const QJsonObject subject{
        {QStringLiteral("proposalId"), QStringLiteral("sp-1")},
        {QStringLiteral("proposedName"), QStringLiteral("Main Street Bakes")},
        {QStringLiteral("category"), QStringLiteral("ORGANIZATION")},
        {QStringLiteral("reasoning"),
         QStringLiteral("They post their daily specials, so I see what the street serves.")},
        {QStringLiteral("identifiers"),
         QJsonObject{{QStringLiteral("twitter"), QStringLiteral("mainstbakes")},
                     {QStringLiteral("linkedin"), QStringLiteral("main-street-bakes")},
                     {QStringLiteral("website"), QStringLiteral("mainstbakes.example")},
                     {QStringLiteral("keywords"), QJsonArray{QStringLiteral("sourdough"), QStringLiteral("rye")}}}}};
    // The cadence here is an object with a number of minutes, 60 for once an hour, whereas the
    // routine further down gives its cadence as the text "Mondays". Both shapes belong to this
    // form of the payload.
    const QJsonObject decision{
        {QStringLiteral("proposalId"), QStringLiteral("dp-1")},
        {QStringLiteral("name"), QStringLiteral("A quiet evening ahead")},
        {QStringLiteral("templateKey"), QStringLiteral("slow_night_watch")},
        {QStringLiteral("boundTo"), QJsonArray{QStringLiteral("keyword:table booking")}},
        {QStringLiteral("reasoning"), QStringLiteral("Bookings tell me early when a night will be slow.")},
        {QStringLiteral("cadence"), QJsonObject{{QStringLiteral("clampedMinutes"), 60}}},
        {QStringLiteral("actions"),
         QJsonArray{QJsonObject{{QStringLiteral("prose"),
                                 QStringLiteral("Draft a same-day offer for the regulars. I send it only after you "
                                                "approve it.")}}}}};
    return {{QStringLiteral("narrative"),
             QStringLiteral("Slow nights are predictable a day ahead. Reaching the regulars before noon fills tables "
                            "that would stay empty.")},
            {QStringLiteral("conversationId"), QStringLiteral("cv-1")},
            {QStringLiteral("goalSummary"), QStringLiteral("Fill the quiet Tuesday tables")},
            {QStringLiteral("subjects"), QJsonArray{subject}},
            {QStringLiteral("decisions"), QJsonArray{decision}},
            {QStringLiteral("routines"),
             QJsonArray{QJsonObject{{QStringLiteral("routineType"), QStringLiteral("Weekly look back")},
                                    {QStringLiteral("description"), QStringLiteral("Compare covers with last week.")},
                                    {QStringLiteral("cadence"), QStringLiteral("Mondays")}}}}};
}

// Clicks the first bullet so that the picture shows the card after that click, not as it first
// opens.
QWidget *draftV1(QWidget *window)
{
    auto *card = new StrategyDraftCardMessage(
        interrupt(QStringLiteral("s1"), QStringLiteral("strategy-draft-v1"), v1Draft()), nullptr, window);
    // The card is null-checked, but first() needs at least one bullet, so v1Draft must keep giving
    // the card something to list. The click takes effect at once, before the card is moved into
    // the column.
    if (StrategyDraftRatificationCardV3 *v3 = card->ratificationCard())
        v3->bullets().first()->click();
    return column(window, {card});
}

// Shows the second draft form twice, once with a full payload and once with an empty one. Its
// names and lists sit at the top level, and it speaks of streams rather than subjects and
// decisions.
QWidget *draftV2(QWidget *window)
{
    // The streams cover three cadences: 60 minutes, 360 minutes, which is every six hours, and
    // none at all. The last one, the calendar, leaves the key out rather than sending 0.
    const QJsonObject payload{
        {QStringLiteral("proposedName"), QStringLiteral("Fill the quiet Tuesdays")},
        {QStringLiteral("proposedNarrative"), QStringLiteral("I watch bookings and mentions.")},
        {QStringLiteral("routines"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("r1")},
                                {QStringLiteral("name"), QStringLiteral("Morning summary")},
                                {QStringLiteral("cadenceLabel"), QStringLiteral("Every day at 8")}}}},
        {QStringLiteral("streams"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("s1")},
                                {QStringLiteral("label"), QStringLiteral("Mentions of the bakery on X")},
                                {QStringLiteral("provider"), QStringLiteral("twitter")},
                                {QStringLiteral("cadenceMinutes"), 60}},
                    QJsonObject{{QStringLiteral("id"), QStringLiteral("s2")},
                                {QStringLiteral("label"), QStringLiteral("Local food news")},
                                {QStringLiteral("provider"), QStringLiteral("news")},
                                {QStringLiteral("cadenceMinutes"), 360}},
                    QJsonObject{{QStringLiteral("id"), QStringLiteral("s3")},
                                {QStringLiteral("label"), QStringLiteral("Market days")},
                                {QStringLiteral("provider"), QStringLiteral("google_calendar")}}}}};
    auto *sheet = new StrategyDraftCardMessage(
        interrupt(QStringLiteral("s2"), QStringLiteral("strategy-draft-v2"), payload), nullptr, window);
    // Same kind as the sheet above but without a payload, so both outcomes can be compared in one
    // picture.
    auto *broken = new StrategyDraftCardMessage(
        interrupt(QStringLiteral("s3"), QStringLiteral("strategy-draft-v2"), QJsonObject{}), nullptr, window);
    return column(window, {sheet, broken});
}

// Fills the display struct by hand instead of parsing a message, so every field is set here, and
// no interrupt or service is involved.
QWidget *strategistQuestion(QWidget *window)
{
    QuestionCardDisplay d;
    d.question = QStringLiteral("Which kind of business are you?");
    d.options = {QStringLiteral("Bakery"), QStringLiteral("Café"), QStringLiteral("Restaurant with a long name")};
    // Counts from 0, so this is "Bakery". It has to stay within the three options if the list is
    // changed.
    d.defaultIndex = 0;
    d.reasoning = QStringLiteral("Your site lists a daily bread menu and opening hours from 7.");
    d.eyebrow = QStringLiteral("STEP 2 OF 5");
    d.subtitle = QStringLiteral("One quick check before I plan");
    auto *card = new QuestionCardPrimitive(d, window);
    // Clicked before the capture, so the reasoning text is part of the picture.
    card->reasoningHeader()->click();
    return column(window, {card});
}

// Goes the same way as an onboarding proposal: the record is filled first, then turned by
// onboardingProposalToRatification into what the card takes. To change what the card shows, change
// the record.
QWidget *ratification(QWidget *window)
{
    OnboardingStrategyProposal p;
    p.name = QStringLiteral("Fill the quiet Tuesdays");
    p.narrative = QStringLiteral("Reach the regulars before noon on slow days.");
    p.subjectNames =
        QStringList{QStringLiteral("Main Street Bakes"), QStringLiteral("sourdough"), QStringLiteral("table booking")};
    p.routineDescriptions = QStringList{QStringLiteral("Draft a same-day offer"), QStringLiteral("Weekly look back")};
    p.aggregationWindowMinutes = 60;
    // A list with one entry of two strings: the outer braces make the list, the inner ones the
    // entry.
    p.competitionWarnings = {{QStringLiteral("Shares the review replies with your lunch plan."), QStringLiteral("s")}};
    // Both callbacks are set to functions that do nothing. An empty lambda is still a callable
    // target, unlike a std::function left unset, and pressing the button has no effect outside the
    // card.
    p.onLockIn = [] {};
    p.onTweak = [] {};
    return column(window, {new StrategyRatificationPrimitive(onboardingProposalToRatification(p), window)});
}

// Puts two versions of the card side by side in one column: one with a full strategy and one with
// hardly anything to show.
QWidget *proposal(QWidget *window)
{
    // The times are in minutes: 90 is an hour and a half, 2160 is 36 hours. The review schedule is
    // in cron form, and "0 8 * * 1" reads as 08:00 every Monday.
    const Strategy s = Strategy::fromJson(
        {{QStringLiteral("name"), QStringLiteral("Tuesday tables")},
         {QStringLiteral("narrative"), QStringLiteral("Watch bookings, reach the regulars before noon.")},
         {QStringLiteral("goalIds"), QJsonArray{QStringLiteral("g1")}},
         {QStringLiteral("playbookIds"), QJsonArray{QStringLiteral("p1"), QStringLiteral("p2")}},
         {QStringLiteral("expectedTimeToFirstSignalMin"), 90},
         {QStringLiteral("expectedTimeToOutcomeMin"), 2160},
         {QStringLiteral("reviewCronSchedule"), QStringLiteral("0 8 * * 1")}});
    // This one gets a callback and true for the flag, while the card below gets an empty callback
    // and false.
    auto *manage = new StrategyProposalCard(
        s, {}, [] {}, true, window);
    // An empty object gives a strategy with no name, narrative or ids, so this card shows what is
    // left when every field is absent.
    auto *view = new StrategyProposalCard(Strategy::fromJson({}), {}, {}, false, window);
    return column(window, {manage, view});
}

} // namespace

// The shots from here on build all their data in place and point at no backend, so 80 ms is enough
// where the shots that fetch need far more. The functions already take the window and return a
// widget, so they are passed by name without a lambda.
SOLMEK_SHOT("question-cards", questions, QSize(640, 980), 80);
SOLMEK_SHOT("question-prose", prose, QSize(640, 360), 80);
SOLMEK_SHOT("legacy-interrupt", legacy, QSize(640, 300), 80);
// The two draft shots get 120 ms instead of 80. This one is the tallest at 1500, as its draft
// holds the most text and has a bullet clicked.
SOLMEK_SHOT("strategy-draft-v1", draftV1, QSize(680, 1500), 120);
SOLMEK_SHOT("strategy-draft-v2", draftV2, QSize(680, 1000), 120);
SOLMEK_SHOT("strategist-question", strategistQuestion, QSize(680, 640), 80);
SOLMEK_SHOT("strategist-ratification", ratification, QSize(900, 900), 80);
SOLMEK_SHOT("strategy-proposal", proposal, QSize(680, 760), 80);

} // namespace solmek::shots
