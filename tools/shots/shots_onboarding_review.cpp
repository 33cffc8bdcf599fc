// The small cards where the user corrects the assistant during onboarding: the category
// review (asking, failed), the plan-row editor (asking, refused, the diff to keep, the stored
// diff), the cadence picker (a preset, custom) and the operates candidates (asking, failed),
// fed by an in-process fake backend through the real clients.
#include "shot_layout.h"
#include "shot_registry.h"

// Only where the tests' support library (and its fake backend) is built.
#if __has_include("fake_backend.h")

#include "fake_backend.h"
#include "features/onboarding/category_review_panel.h"
#include "features/onboarding/operates_candidates_card.h"
#include "features/onboarding/question_card.h"
#include "features/onboarding/question_card_primitive.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "shot_backend.h"
#include "widgets/manual_cadence_picker.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {

namespace {

using test::FakeBackend;
using test::FakeResponse;

// Builds the small correction cards, each with its own fake reply, and drives some of them into a
// later state. The builders that talk to the backend clear its routes, register the single route
// their card needs and then create the widget, so nothing carries over from the shot before. Where
// a state needs user input, after() runs the clicks or typing once the widget has had a moment on
// screen. The status given to the fake reply decides between success and failure.
constexpr int kActAfterMs = 150;
// Counted with the delay above, this leaves about 750 ms between the simulated input and the
// picture for the reply to arrive and be drawn.
constexpr int kSettleMs = 900;

// Hands out the backend without routes of its own. Callers clear it first, or an answer registered
// by an earlier shot could still be in force.
FakeBackend *backend()
{
    static FakeBackend *held = nullptr;
    return pointedBackend(held);
}

// Runs `act` on the widget once it has been shown for a moment.
template <typename W, typename F>
W *after(W *widget, F act)
{
    // The timer runs in the application's context and so can outlive the widget. The guarded
    // pointer turns null when the widget is destroyed, and the action is then skipped.
    QPointer<W> guard(widget);
    QTimer::singleShot(kActAfterMs, qApp, [guard, act] {
        if (guard)
            act(guard.data());
    });
    return widget;
}

// Two reviews that differ in what they carry: the first has a confidence of 0.62 and no reasoning,
// the second 0.9 with a reasoning.
QList<PendingCategoryReview> reviews()
{
    PendingCategoryReview first;
    first.goalId = u"goal-spring-plates"_s;
    first.goalName = u"Sell 600 spring plates in the launch week"_s;
    first.category = u"RESPONSE"_s;
    first.confidence = 0.62;
    PendingCategoryReview second;
    second.goalId = u"goal-wholesale-cafes"_s;
    second.goalName = u"Win three wholesale cafe accounts"_s;
    second.category = u"GROWTH"_s;
    second.confidence = 0.9;
    second.reasoning = u"Wholesale accounts grow the business's reach."_s;
    return {first, second};
}

QWidget *categoryReview(bool failing)
{
    backend()->clearRoutes();
    // The wildcard matches both goal ids, so whichever review is saved gets the same status.
    backend()->on(u"PATCH"_s, u"/goals/*"_s, FakeResponse::json(failing ? 500 : 200, QJsonObject{}));
    auto *panel = new CategoryReviewPanel(reviews(), [] {});
    panel->setMinimumWidth(640);
    if (!failing)
        return panel;
    return after(panel, [](CategoryReviewPanel *p) {
        // The action takes the fifth chip, so it gives up when there is no card or fewer than five
        // chips instead of reading past the end of the list.
        if (!p->card() || p->card()->chips().size() < 5)
            return;
        // The category is chosen before Continue is pressed, so the press has a choice to send;
        // the 500 then produces the failed state.
        p->card()->chips().at(4)->click();
        p->card()->continueButton()->click();
    });
}

QLabel *rowContent(const QString &text)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The status picks the body as well: 200 carries the patched and previous row, and any other value
// carries the refusal message. An empty instruction stops with the editor open and nothing sent.
QWidget *rowEditor(const QString &surface, int status, const QString &instruction)
{
    backend()->clearRoutes();
    const QJsonObject ok{
        {u"data"_s,
         QJsonObject{{u"patched"_s, QJsonObject{{u"label"_s, u"Google reviews"_s}, {u"cadenceMinutes"_s, 240}}},
                     {u"previous"_s, QJsonObject{{u"label"_s, u"Google reviews"_s}, {u"cadenceMinutes"_s, 1440}}},
                     {u"summary"_s, u"I'll check your reviews four times as often."_s}}}};
    const QJsonObject refused{{u"data"_s, QJsonObject{{u"message"_s, u"I couldn't tell which schedule you meant."_s}}}};
    backend()->on(u"POST"_s, u"/onboarding/patch-row"_s, FakeResponse::json(status, status == 200 ? ok : refused));
    RowEditAffordance::Inputs inputs;
    inputs.surface = surface;
    inputs.sheetId = u"sheet-reviews"_s;
    inputs.rowKey = QJsonValue(u"google"_s);
    inputs.isTouch = true;
    auto *editor = new RowEditAffordance(rowContent(u"Google reviews, checked daily"_s), inputs);
    editor->setMinimumWidth(560);
    return after(editor, [instruction](RowEditAffordance *e) {
        if (e->editButton())
            e->editButton()->click();
        // Checked after the edit button's click, since the field may exist only from then on.
        if (instruction.isEmpty() || !e->instructionField() || !e->instructionField()->lineEdit())
            return;
        QLineEdit *field = e->instructionField()->lineEdit();
        field->setText(instruction);
        // Setting the text does not emit this signal, so it is raised by hand to submit as the
        // Enter key would.
        Q_EMIT field->returnPressed();
    });
}

// Only the last candidate carries an id; the first two have a name alone, so both kinds are on the
// card.
OperatesCandidates candidates()
{
    OperatesCandidates block;
    block.categoryHint = u"ORGANIZATION"_s;
    block.candidates = {{u"Harbour Bakery, Leith"_s, std::nullopt},
                        {u"Harbour Bakery stall, Stockbridge Market"_s, std::nullopt},
                        {u"Harbour Bakery, Bruntsfield"_s, u"place-edinburgh-bruntsfield"_s}};
    return block;
}

QWidget *operates(bool failing)
{
    backend()->clearRoutes();
    // The success reply has the same id for every subject posted, which is enough for a single
    // picture.
    backend()->on(u"POST"_s, u"/user/operates-subjects"_s,
                  failing ? FakeResponse::json(500, QJsonObject{})
                          : FakeResponse::json(201, QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"op-1"_s}}}}));
    auto *card = new OperatesCandidatesCard(
        candidates(), [] {}, [] {});
    card->setMinimumWidth(560);
    if (!failing)
        return card;
    return after(card, [](OperatesCandidatesCard *c) {
        // Index 1 is not checked, so it relies on the candidates above yielding at least two
        // chips.
        c->chips().at(1)->click(); // one deselected
        c->trackButton()->click();
    });
}

// Needs no backend and no simulated input: the starting minutes alone decide the picture, 240 for
// the preset shot and 120 for the custom one.
QWidget *cadence(int minutes)
{
    auto *picker = new ManualCadencePicker(minutes, {});
    picker->setMinimumWidth(520);
    return picker;
}

} // namespace

SOLMEK_SHOT(
    "onboarding-category-review", [](QWidget *) { return categoryReview(false); }, QSize(760, 620), kSettleMs);
SOLMEK_SHOT(
    "onboarding-category-review-failed", [](QWidget *) { return categoryReview(true); }, QSize(760, 700), kSettleMs);
SOLMEK_SHOT(
    "onboarding-row-edit-asking", [](QWidget *) { return rowEditor(u"plan-sheet"_s, 200, QString()); }, QSize(640, 300),
    kSettleMs);
SOLMEK_SHOT(
    "onboarding-row-edit-refused", [](QWidget *) { return rowEditor(u"plan-sheet"_s, 422, u"make it sometimes"_s); },
    QSize(640, 320), kSettleMs);
// Same status and instruction as the stored shot below; only the surface differs, so any
// difference between the two pictures comes from how the editor treats watch-row and plan-sheet.
SOLMEK_SHOT(
    "onboarding-row-edit-keep", [](QWidget *) { return rowEditor(u"watch-row"_s, 200, u"check every 4 hours"_s); },
    QSize(640, 300), kSettleMs);
SOLMEK_SHOT(
    "onboarding-row-edit-stored", [](QWidget *) { return rowEditor(u"plan-sheet"_s, 200, u"check every 4 hours"_s); },
    QSize(640, 300), kSettleMs);
SOLMEK_SHOT(
    "onboarding-cadence-preset", [](QWidget *) { return cadence(240); }, QSize(600, 200));
SOLMEK_SHOT(
    "onboarding-cadence-custom", [](QWidget *) { return cadence(120); }, QSize(600, 220));
SOLMEK_SHOT(
    "onboarding-operates-card", [](QWidget *) { return operates(false); }, QSize(640, 300), kSettleMs);
SOLMEK_SHOT(
    "onboarding-operates-failed", [](QWidget *) { return operates(true); }, QSize(640, 320), kSettleMs);

} // namespace solmek::shots

#endif
