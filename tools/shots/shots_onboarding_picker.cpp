// The module picker page loading, failed and with its sections (an assisted set-up note open, a
// description shown); the goal and strategy proposal cards, the strategy card without drafts
// and with its error; the choice card in both layouts. Over answers of a fake backend here.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/onboarding/choice_card.h"
#include "features/onboarding/module_picker_card.h"
#include "features/onboarding/module_picker_page.h"
#include "features/onboarding/strategy_ratification_primitive.h"
#include "features/onboarding/substeps/goal_proposal_card.h"
#include "features/onboarding/substeps/strategy_proposal_substep_card.h"
#include "kit/elegant_button_text_action.h"
#include "theme/glyphs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Renders the module picker page in three states, then single cards fed with fixed payloads. The
// page shots go through a fake backend that is set up once: picker stores the wanted mode in
// g_mode, builds the page, and the generate route picks its answer from that mode when the request
// arrives. The proposal cards need no backend, as their JSON is parsed from the strings below and
// passed to the constructor, with inColumn placing the card in a window of fixed size. The choice
// cards are laid out directly in their shot.
enum class Mode { loading, failed, sections };
// Must be set before the page sends its request. The route reads it at that moment, so a change
// after the answer has no effect on the page.
Mode g_mode = Mode::sections;

// The pickable default holds for every entry of catalogue(), since no call there passes the last
// argument.
QJsonObject capability(const QString &id, const QString &name, const QString &description, const QString &status,
                       const QString &group, bool defaultChecked, bool pickable = true)
{
    QJsonObject o{{u"id"_s, id},
                  {u"displayName"_s, name},
                  {u"userFacingDescription"_s, description},
                  {u"status"_s, status},
                  {u"defaultChecked"_s, defaultChecked},
                  {u"isUserPickable"_s, pickable}};
    // An empty group leaves the key out altogether instead of sending an empty string. The
    // weekly-digest entry uses this to show a module that belongs to no group.
    if (!group.isEmpty())
        o.insert(u"outcomeGroup"_s, group);
    return o;
}

// Covers the combinations the sections have to draw: four groups and one entry without a group,
// the statuses shipped, partial and coming-soon, and video-shorts, which is coming-soon and still
// ticked by default. Of the two assisted set-ups, stock is shipped and ticked while cameras is
// neither. The ids stock-watch and mentions-watch are looked up again in picker.
QJsonArray catalogue()
{
    QJsonObject stock = capability(u"stock-watch"_s, u"Stock levels"_s,
                                   u"I read your stock system and warn you before the plates run out."_s, u"shipped"_s,
                                   u"operational"_s, true);
    stock.insert(u"requiresAssistedSetup"_s, true);
    stock.insert(u"assistedCategory"_s, u"erp"_s);
    QJsonObject cameras = capability(u"floor-cameras"_s, u"Counter cameras"_s, u"Queues at the counter."_s,
                                     u"coming-soon"_s, u"operational"_s, false);
    cameras.insert(u"requiresAssistedSetup"_s, true);
    cameras.insert(u"assistedCategory"_s, u"camera_iot"_s);
    return {
        capability(u"mentions-watch"_s, u"Mentions and reviews"_s,
                   u"Every review and mention of Harbour Bakery, with a draft reply for the ones that need one."_s,
                   u"shipped"_s, u"listening"_s, true),
        capability(u"competitor-watch"_s, u"Other bakeries nearby"_s,
                   u"What the bakeries around Leith post and charge."_s, u"partial"_s, u"listening"_s, false),
        capability(u"video-shorts"_s, u"Short baking videos"_s, u"Clips of the morning bake."_s, u"coming-soon"_s,
                   u"presence"_s, true),
        capability(u"social-posting"_s, u"Posts for the plates"_s, u"Three posts a week in your voice."_s, u"shipped"_s,
                   u"presence"_s, true),
        stock,
        cameras,
        capability(u"invoice-watch"_s, u"Unpaid invoices"_s, u"A nudge when a cafe is late to pay."_s, u"shipped"_s,
                   u"business"_s, false),
        capability(u"weekly-digest"_s, u"Monday digest"_s, u"One page on the week."_s, u"shipped"_s, QString(), false)};
}

FakeBackend &backend()
{
    static FakeBackend *held = nullptr;
    // Has to be read before the next line, which is the one place where held can be filled. Later
    // calls then return early and do not register the routes a second time.
    const bool fresh = !held;
    FakeBackend &b = *pointedBackend(held);
    if (!fresh)
        return b;
    // Places the session on the picker substep, at 5 of 11, the same substep whose generate route
    // is answered below.
    b.on(u"GET"_s, u"/onboarding/state"_s, [](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{
            {u"currentSubstep"_s,
             QJsonObject{{u"kind"_s, u"meta"_s}, {u"moduleId"_s, u"module-picker"_s}, {u"substepId"_s, u"picker"_s}}},
            {u"progress"_s, QJsonObject{{u"completed"_s, 5}, {u"total"_s, 11}}}});
    });
    b.on(u"POST"_s, u"/onboarding/substep/module-picker/picker/generate"_s, [](const FakeRequest &) {
        // The answer is held back for 60000, far longer than the shot lasts, so the page is still
        // waiting when it is pictured.
        if (g_mode == Mode::loading)
            return FakeResponse::json(QJsonObject{}).withDelay(60000);
        // The failure lies in the shape of the body: a bare array, where the good answer is an
        // object with its list under "entries".
        if (g_mode == Mode::failed)
            return FakeResponse::json(QJsonArray{});
        return FakeResponse::json(QJsonObject{{u"entries"_s, catalogue()}});
    });
    return b;
}

// The order matters: the mode and the routes have to be in place before the page is built, because
// the page may ask for its data from then on.
QWidget *picker(QWidget *window, Mode mode)
{
    g_mode = mode;
    backend();
    window->resize(1000, 1100);
    auto *page = new ModulePickerPage;
    // In the other two modes there are no rows to fill or open, so no timer is set.
    if (mode == Mode::sections) {
        // Once the catalogue is in: the note of the ticked set-up filled, one description open.
        QTimer::singleShot(500, page, [page] {
            // Both the row and its note field are checked, as the row may not have arrived and a
            // row may have no note. The shot's 1000 leaves 500 after this timer for the layout to
            // follow.
            if (ModuleRow *stock = page->card()->row(u"stock-watch"_s); stock && stock->noteField())
                stock->noteField()->setPlainText(u"We use Sage 50 for stock."_s);
            if (ModuleRow *mentions = page->card()->row(u"mentions-watch"_s))
                mentions->moreButton()->click();
        });
    }
    return page;
}

// Text that does not parse gives an empty object and no error. A typo in kGoal or kStrategy would
// thus show up as a card without its proposal, much like the skip-only shot.
QJsonObject parse(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// The layout makes box the parent of the card, so the card goes when the box goes. The stretch
// takes the spare height and keeps the card at the top in its own height. The size given here is
// repeated in each SOLMEK_SHOT; change both together.
QWidget *inColumn(QWidget *window, QWidget *card, QSize size)
{
    window->resize(size);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addWidget(card);
    column->addStretch(1);
    return box;
}

// The raw pieces are joined with nothing between them, so each has to bring its own comma, and the
// line breaks of the source do not get into the JSON. The one suffix at the end turns the whole
// into a QString. The ambiguity names targetValue, a field of the proposal above it.
const QString kGoal =
    uR"({"proposal":{"name":"Sell 600 spring plates in the launch week","metricName":"Plates sold",)"
    uR"("metricUnit":"plates","targetValue":600,"targetDescription":"Across the shop, the stall and the cafes",)"
    uR"("horizonKind":"window","horizonStart":"2027-03-01T00:00:00.000Z","horizonEnd":"2027-03-07T23:59:00.000Z"},)"
    uR"("ambiguities":[{"field":"targetValue","question":"Do wholesale plates count?"}],)"
    uR"("prerequisites":{"subjects_to_create":[{"kind":"Competitor","name":"Quay Street Bakes"}],)"
    uR"("source_adapters_to_discover":[{"intent":"Orders from your online shop"}]},)"
    uR"("reasoning":"You said the plates launch in March and sold about 400 in the first week last year.","tree_id":"t1"})"_s;

// In a raw string \n stays two characters, and the JSON parser turns it into the line break, so
// the narrative comes out as two paragraphs. The window of 1440 minutes is 24 * 60, one day.
const QString kStrategy =
    uR"({"strategyProposals":[{"strategyId":"st-1","goalId":"g1","name":"Plates in the morning feed",)"
    uR"("narrative":"Post the plates three times a week, before the morning rush.\n\nEvery Monday I line up two cafes to call.",)"
    uR"("overlapAdvisory":"Your Monday digest covers the cafes too.","subjectNames":["Spring plates"],)"
    uR"("routineDescriptions":["Draft three posts every Sunday evening","List two cafes to call every Monday"],)"
    uR"("aggregationWindowMinutes":1440}]})"_s;

} // namespace

SOLMEK_SHOT(
    "onboarding-module-picker-loading", [](QWidget *w) { return picker(w, Mode::loading); }, QSize(1000, 700), 400);
SOLMEK_SHOT(
    "onboarding-module-picker-error", [](QWidget *w) { return picker(w, Mode::failed); }, QSize(1000, 600), 600);
SOLMEK_SHOT(
    "onboarding-module-picker", [](QWidget *w) { return picker(w, Mode::sections); }, QSize(1000, 1250), 1000);
SOLMEK_SHOT(
    "substep-goal-proposal",
    [](QWidget *w) {
        return inColumn(w,
                        new substeps::GoalProposalCard(
                            {u"goals"_s, u"proposal"_s, SubstepAnswerType::goalProposal, parse(kGoal)}, {}),
                        QSize(640, 1000));
    },
    QSize(640, 1000), 300);
SOLMEK_SHOT(
    "substep-strategy-proposal",
    [](QWidget *w) {
        return inColumn(w,
                        new substeps::StrategyProposalSubstepCard(
                            {u"strategy"_s, u"proposal"_s, SubstepAnswerType::strategyProposal, parse(kStrategy)}, {}),
                        QSize(680, 900));
    },
    QSize(680, 900), 300);
SOLMEK_SHOT(
    "substep-strategy-skip-only",
    [](QWidget *w) {
        // The empty object has no strategyProposals at all, which is how the card comes to have no
        // drafts.
        return inColumn(w,
                        new substeps::StrategyProposalSubstepCard(
                            {u"strategy"_s, u"proposal"_s, SubstepAnswerType::strategyProposal, QJsonObject()}, {}),
                        QSize(640, 360));
    },
    QSize(640, 360), 200);
SOLMEK_SHOT(
    "choice-card-layouts",
    [](QWidget *w) -> QWidget * {
        w->resize(820, 560);
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setSpacing(AppTheme::space16);
        // Used for the first two cards, while the third gets a colour of its own, so the picture
        // shows that the tint follows the argument.
        const QColor accent = QColor::fromRgb(0x3D, 0x4A, 0x94);
        column->addWidget(new ChoiceCard(u"Set it up with me"_s, u"Answer a few questions and I shape the workspace."_s,
                                         Glyph::sparkles, accent, ChoiceCardLayout::horizontal, {}));
        // Created without a parent; addLayout below hands it to the column, and with it the two
        // vertical cards get box as their parent.
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space16);
        row->addWidget(new ChoiceCard(u"For myself"_s, u"My own audience and automations."_s, Glyph::sparkles, accent,
                                      ChoiceCardLayout::vertical, {}));
        row->addWidget(new ChoiceCard(u"For a business"_s, u"A shop, farm or restaurant I run."_s, Glyph::sparkles,
                                      QColor::fromRgb(0xC2, 0x6A, 0x2E), ChoiceCardLayout::vertical, {}));
        column->addLayout(row);
        column->addStretch(1);
        return box;
    },
    QSize(820, 560), 300);

} // namespace solmek::shots
