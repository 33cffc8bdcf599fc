/*
 * Shows sample strategy cards one at a time, chosen by a row of chips. The samples are built on
 * first use and the chips are created from them in the same order, so a single index serves for
 * both lists. The constructor lays out the picker and an empty host, then calls select(0); a chip
 * click calls select() with its own index. select() restyles all chips and replaces the card and
 * its notes, while the card's two callbacks only raise a toast.
 */
#include "features/onboarding_lab/strategy_card_gallery_page.h"

#include "features/chat/api.h"
#include "features/onboarding_lab/lab_blocks.h"
#include "kit/elegant_toast.h"
#include "kit/wrap_row_layout.h"
#include "shell/page_scaffold.h"
#include "theme/styles/lab_style.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The text is decoded as UTF-8, so dashes and accented letters in the literals come through
// intact.
ProposedActionManifest action(const char *prose, int score) { return {QString::fromUtf8(prose), score}; }

// The wording and the minutes are not derived from each other, so the caller has to keep them in
// step: "daily" goes with 24 × 60 = 1440, "hourly" with 60.
ManifestCadence cadence(const char *requested, int minutes) { return {QString::fromUtf8(requested), minutes}; }

// Turns plain literals into a JSON array of strings in the given order, for the identifier lists
// in the samples below.
QJsonArray strings(std::initializer_list<const char *> items)
{
    QJsonArray out;
    for (const char *item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

// The plain sample: one subject with handles on a single platform, and one decision with six
// keyword bindings and two actions. Routines are left unset, so the card is shown without any.
StrategyCardFixture linkedInCohort()
{
    StrategyDraftPayloadV1 p;
    p.goalSummary = QStringLiteral("10K followers on LinkedIn by end of 2026");
    p.narrative = QStringLiteral(
        "I'd run a focused LinkedIn growth plan for @arjun-mehta anchored on four pillars — agentic AI in practice, "
        "the operator's week, building in public, and contrarian takes on AI tooling. One long-form post a week "
        "carries the pillars; every day you show up under the posts of a cohort of operator-class founder voices, "
        "and a watching rule surfaces their fresh posts so your comment lands in the first hour. At your follower "
        "count consistent visibility matters more than content quality: being seen in the right threads every day "
        "is what compounds.");
    ProposedSubjectManifest subject;
    subject.proposalId = QStringLiteral("subj-1");
    subject.category = QStringLiteral("COHORT");
    subject.proposedName = QStringLiteral(
        "Operator-class founder voices on LinkedIn (Nadia Rowe, Samir Qureshi, Helena Brandt, Tomás Ortega)");
    subject.reasoning = QStringLiteral("Engaging under their posts puts you in front of exactly the audience you want, "
                                       "and every thoughtful comment compounds your visibility.");
    subject.identifiers =
        QJsonObject{{QStringLiteral("linkedin"),
                     strings({"nadia-rowe", "samir-qureshi", "helena-brandt", "tomas-ortega", "priya-das-ops"})}};
    p.subjects = {subject};
    ProposedDecisionManifest decision;
    decision.cadence = cadence("daily", 1440);
    decision.priority = QStringLiteral("P1");
    // Each binding is a kind and a value joined by a colon. Here all are keywords; the other
    // sample also binds to a subject.
    decision.boundTo = QStringList{QStringLiteral("keyword:agentic AI"),
                                   QStringLiteral("keyword:AI Chief of Staff"),
                                   QStringLiteral("keyword:bootstrapped founders"),
                                   QStringLiteral("keyword:Political tech India"),
                                   QStringLiteral("keyword:operator intelligence"),
                                   QStringLiteral("keyword:contrarian AI takes")};
    decision.actions = {
        action("Draft a sharp, specific LinkedIn comment in your voice that adds a real point, and surface it as a "
               "pending action for you to review before it is posted.",
               9),
        action("Save a private note that flags the post as worth quoting in an upcoming long-form post; no public "
               "response yet.",
               5)};
    p.decisions = {decision};
    // Filled by position: the label for the chip, the payload for the card, then the notes shown
    // under it. Label and notes are both strings, so swapping them would still compile.
    return {QStringLiteral("LinkedIn — operator-class cohort"), p,
            QStringLiteral("Mirrors the 10K LinkedIn goal screenshot — one multi-handle COHORT Subject, one Decision "
                           "with two Actions (1 day cadence, P1 priority), no routines, no playbook attachments.")};
}

// The dense sample: one subject with three identifier lists, two decisions and two routines, so
// that the card's sections appear together.
StrategyCardFixture crossChannel()
{
    StrategyDraftPayloadV1 p;
    p.goalSummary = QStringLiteral("Compound B2B operator audience across LinkedIn + Twitter");
    p.narrative = QStringLiteral(
        "A two-channel narrative push — LinkedIn for B2B founder reach, Twitter for builder-register contrarian "
        "register — with a Tuesday LinkedIn long-form, a Friday plan-landed verification, and a watch on competitor "
        "positioning moves so I can flag drift before it compounds. Expect 2-3 PendingActions a week.");
    ProposedSubjectManifest subject;
    subject.proposalId = QStringLiteral("subj-2a");
    subject.proposedName = QStringLiteral("Operator-class B2B founders");
    subject.category = QStringLiteral("COHORT");
    subject.reasoning = QStringLiteral("The exact audience whose endorsement compounds; engaging under their posts "
                                       "converts faster than original posting.");
    subject.identifiers = QJsonObject{
        {QStringLiteral("linkedin"), strings({"nadia-rowe", "samir-qureshi", "helena-brandt"})},
        {QStringLiteral("twitter"), strings({"@leanoperator", "@quietfounders", "@agentbuilders"})},
        {QStringLiteral("keywords"), strings({"agentic systems", "B2B distribution", "founder economics"})}};
    p.subjects = {subject};
    ProposedDecisionManifest hourly;
    hourly.cadence = cadence("hourly", 60);
    // The part after the colon repeats the subject's proposalId set above; if one is renamed, the
    // other has to follow.
    hourly.boundTo = QStringList{QStringLiteral("subject:subj-2a")};
    hourly.actions = {action("Draft a measured, additive LinkedIn comment in your voice and surface it as a pending "
                             "action.",
                             8)};
    // This decision gets no actions, in contrast to the hourly one, so the card is also seen with
    // a decision that has nothing nested under it.
    ProposedDecisionManifest daily;
    daily.cadence = cadence("daily", 1440);
    daily.boundTo = QStringList{QStringLiteral("keyword:AI EA"), QStringLiteral("keyword:operator copilot"),
                                QStringLiteral("keyword:agentic ops")};
    p.decisions = {hourly, daily};
    // Each routine is given by position as its name, what it does, and its schedule in words.
    p.routines = {
        {QStringLiteral("Tuesday LinkedIn long-form draft"),
         QStringLiteral("Drafts a 200-300 word LinkedIn post in your voice anchored in Solmek positioning; surfaces "
                        "as PendingAction."),
         QStringLiteral("Every Tuesday 09:00 IST")},
        {QStringLiteral("Friday plan-landed verification"),
         QStringLiteral("Checks Tuesday post + week's commitments landed; surfaces a PendingAction with a re-plan "
                        "prompt if either is missing."),
         QStringLiteral("Every Friday 18:00 IST")}};
    return {QStringLiteral("Cross-channel — accounts + keywords + routines"), p,
            QStringLiteral("Stress test: COHORT Subject with handles + keyword chips, two Decisions (one with Actions, "
                           "one without), two scheduled Routines. Use to validate that the section dividers, cadence "
                           "chips, and Action nesting hold up under load.")};
}

// The duration handed to both toasts, in milliseconds: 1000 is one second.
constexpr int kSnackMs = 1000;

} // namespace

// The list is a function-local static: built at the first call, then shared, so references into it
// stay valid until the program ends. Its order is also the order of the chips.
const QList<StrategyCardFixture> &StrategyCardGalleryPage::fixtures()
{
    static const QList<StrategyCardFixture> list = {linkedInCohort(), crossChannel()};
    return list;
}

StrategyCardGalleryPage::StrategyCardGalleryPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("strategyCardGalleryPage"));
    setAccessibleName(QStringLiteral("Strategy card — design sandbox"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no horizontal scroll bar the content has to fit the width. The body is resized with the
    // viewport, and the chips sit in a wrapping layout.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    scroll->setWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space24, AppTheme::space16, AppTheme::space24, AppTheme::space16);
    column->setSpacing(0);

    auto *picker = new QWidget;
    picker->setObjectName(QStringLiteral("galleryFixturePicker"));
    auto *wrap = new WrapRowLayout(picker, AppTheme::space8, AppTheme::space8, Qt::AlignLeft);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < fixtures().size(); ++i) {
        // The index is captured by value, so every chip keeps its own and not the loop's last. The
        // box starts empty because select() gives each chip its look before the constructor ends.
        auto *chip = new LabTapSurface({}, [this, i] { select(i); });
        chip->setObjectName(QStringLiteral("galleryFixtureChip"));
        chip->setText(fixtures().at(i).label);
        chip->setAccessibleName(chip->text());
        auto *row = new QHBoxLayout(chip);
        row->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
        auto *label = labText(chip->text(), LabStyle::chipLabel(), {});
        // select() finds the label again by this name, so the two strings must stay the same.
        label->setObjectName(QStringLiteral("galleryChipLabel"));
        label->setWordWrap(false);
        row->addWidget(label);
        chip->passPointerThroughChildren();
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        wrap->addWidget(chip);
        // Appended in fixture order, which lets select() use a position in this list as a fixture
        // index.
        m_chips << chip;
    }
    column->addWidget(picker);
    column->addSpacing(AppTheme::space20);
    m_cardHost = new QWidget;
    auto *hostLayout = new QVBoxLayout(m_cardHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(AppTheme::space24);
    // The host grows with the page up to this width. Past it, the empty stretches on both sides
    // take up the rest and keep the card centred.
    m_cardHost->setMaximumWidth(LabStyle::screenMaxWidth);
    m_cardHost->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *centre = new QHBoxLayout;
    centre->addStretch(0);
    centre->addWidget(m_cardHost, 1);
    centre->addStretch(0);
    column->addLayout(centre);
    // Takes the spare height, so that a short card stays at the top of the page.
    column->addStretch(1);

    PageScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Strategy card — design sandbox");
    m_scaffold = new PageScaffold(scroll, inputs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    // Has to come last, since select() needs the chips and the host's layout. It also relies on
    // the list holding at least one fixture.
    select(0);
}

// The index must be valid for both m_chips and fixtures(). There is no early return for the
// current index, so a second click on the same chip builds a fresh card and drops any state the
// old one held.
void StrategyCardGalleryPage::select(int index)
{
    m_index = index;
    // All chips are restyled, not just the clicked one, because the chip selected before has to
    // lose its highlight.
    for (int i = 0; i < m_chips.size(); ++i) {
        const bool selected = i == index;
        LabTapSurface *chip = m_chips.at(i);
        chip->setSelectedState(selected);
        // The flag is copied into the function, so each chip's box stays tied to the state it had
        // in this pass, while the unselected colours are looked up from the widget.
        chip->setBox([selected](const QWidget *w) {
            if (selected)
                return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.12),
                                .borderColor = withAlpha(LabStyle::accent(), 0.40),
                                .borderWidth = 0.6,
                                .radius = AppTheme::radiusControl};
            return BoxStyle{.fill = AppTheme::bgCard(w),
                            .borderColor = LabStyle::tertiaryAt(0.20, w),
                            .borderWidth = 0.6,
                            .radius = AppTheme::radiusControl};
        });
        auto *label = chip->findChild<ElegantSurfaceLabel *>(QStringLiteral("galleryChipLabel"));
        label->setTextStyle(selected ? LabStyle::galleryChipSelected() : LabStyle::chipLabel());
        // Both branches are wrapped in LabColourFn because the conditional operator needs one
        // common type, which a named function and a lambda do not offer by themselves.
        label->setColorFn(selected ? LabColourFn(LabStyle::accentText)
                                   : LabColourFn([](const QWidget *w) { return AppTheme::txtPrimary(w); }));
        // The chip's size policy is Fixed, so it is exactly as large as its size hint. The new
        // text style can change that hint, and this makes the layout ask for it again.
        chip->updateGeometry();
    }
    // Deleting at once also takes both widgets out of the host's layout, so the new card does not
    // queue up behind the old ones. The calls here come from the constructor and the chips, not
    // from inside the card being deleted.
    delete m_card;
    delete m_notes;
    // A fixture may have no notes, in which case nothing below assigns this pointer. Left as it
    // was, it would be deleted a second time on the next selection. m_card needs no reset because
    // it is always reassigned.
    m_notes = nullptr;
    const StrategyCardFixture &fixture = fixtures().at(index);
    m_card = new StrategyDraftRatificationCardV3(
        fixture.payload, false,
        [this] { showToast(this, QStringLiteral("Lock it in tapped"), std::nullopt, ToastVariant::info, kSnackMs); },
        [this] {
            showToast(this, QStringLiteral("Tweak something tapped"), std::nullopt, ToastVariant::info, kSnackMs);
        });
    m_cardHost->layout()->addWidget(m_card);
    // Notes that are empty or only white space get no box at all, so no blank panel appears under
    // the card.
    if (!fixture.notes.trimmed().isEmpty()) {
        auto *notes = new LabBox([](const QWidget *w) {
            return BoxStyle{.fill = LabStyle::tertiaryAt(0.05, w), .radius = AppTheme::radiusMenu};
        });
        notes->setObjectName(QStringLiteral("galleryNotes"));
        notes->setAccessibleName(fixture.notes);
        auto *notesLayout = new QVBoxLayout(notes);
        notesLayout->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
        notesLayout->addWidget(labText(
            fixture.notes, LabStyle::note(), [](const QWidget *w) { return AppTheme::txtSecondary(w); }, true));
        m_notes = notes;
        m_cardHost->layout()->addWidget(m_notes);
    }
}

} // namespace solmek
