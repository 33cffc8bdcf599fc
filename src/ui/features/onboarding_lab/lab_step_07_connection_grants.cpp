/*
 * Builds the step that asks for further accounts. A static table maps persona ids to groups of
 * asks; the constructor looks up one persona's groups, and hasSomethingToAsk decides between a
 * stack of GoalGroup blocks, filled with ask cards, and a single NothingNewState card. The mode
 * changes the wording here and is handed on to the cards. The widgets keep no fields of their own,
 * so a different persona or mode needs a new widget. The buttons are added without being connected
 * to anything here.
 */
#include "features/onboarding_lab/lab_step_07_connection_grants.h"

#include "features/onboarding_lab/lab_connection_ask_card.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "kit/text_capitals.h"
#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"

#include <QHBoxLayout>
#include <QHash>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Makes an ask with the fixed kind "unsupported", the flag set to true and no handle. direct() is
// the counterpart: it takes the kind from the caller and sets the flag to false.
ConnectionAsk help(const char *label, const char *reason)
{
    // The values are given by position. Label and reason have the same type, so swapping them
    // would still compile and show the texts in each other's place.
    return ConnectionAsk{QStringLiteral("unsupported"), QString::fromUtf8(label), QString::fromUtf8(reason), true,
                         std::nullopt};
}

// The handle is optional: in the table only the Instagram ask passes one, and the WhatsApp and
// Twitter asks leave it at nullopt. Kind, label and reason are all plain C strings, so their order
// at the call is not checked by the compiler.
ConnectionAsk direct(const char *kind, const char *label, const char *reason,
                     std::optional<QString> handle = std::nullopt)
{
    return ConnectionAsk{QString::fromUtf8(kind), QString::fromUtf8(label), QString::fromUtf8(reason), false,
                         std::move(handle)};
}

// Takes the list by value and moves it on, so the braced lists in the table are not copied a
// second time here.
GoalConnGroup group(const char *goal, QList<ConnectionAsk> asks)
{
    return GoalConnGroup{QString::fromUtf8(goal), std::move(asks)};
}

// Returns a reference to the one shared table, which lives until the program ends.
const QHash<QString, QList<GoalConnGroup>> &fixture()
{
    // A function-local static is built on the first call, so labDefaultPersonaId() is not run
    // during the start-up of globals. QHash keeps one value per key: if an id appeared twice in
    // this list, the later entry would replace the earlier one, so further goals of a persona
    // belong in its existing list, as with "poultry", which has two groups.
    static const QHash<QString, QList<GoalConnGroup>> table = {
        {labDefaultPersonaId(),
         {group("Get inbound leads from my content",
                {help("Calendly", "so I can see which posts turn into booked calls"),
                 help("HubSpot CRM", "so I can tie new leads back to what they read")})}},
        {QStringLiteral("lifestyle-founder"),
         {group("Watch what customers say after they buy",
                {help("Shopify webhooks", "so I can follow each order to its review"),
                 direct("instagram", "Instagram DM access", "so I can read what buyers message you after delivery",
                        QStringLiteral("@lumenandleaf"))})}},
        {QStringLiteral("established-leader"),
         {group("Catch issue shifts",
                {help("News-aggregation source", "so I can see the stories your constituency reads"),
                 help("Telegram constituency channels", "so I can hear issues before they reach the press")})}},
        {QStringLiteral("first-time-candidate"),
         {group("Catch voter conversations",
                {help("News-aggregation source", "so I can catch local coverage of your ward"),
                 direct("whatsapp", "WhatsApp Business", "so I can read what voters send your campaign line")}),
          group("Learn from similar-stage candidates",
                {direct("twitter", "Twitter (X)", "for watching how other first-time candidates campaign")})}},
        {QStringLiteral("creator-yt"),
         {group("Watch what other tech reviewers are covering",
                {help("YouTube data API", "so I can track uploads across the channels you compete with")}),
          group("Find collab opportunities",
                {help("Email (Gmail)", "so I can spot brand and collab offers in your inbox")})}},
        {QStringLiteral("agency"),
         {group("Stay on top of all my clients' signals at once",
                {help("Multi-client OAuth bulk", "so I can connect every client's channels in one go")}),
          group("Surface client win-back opportunities",
                {help("HubSpot CRM", "so I can see which past clients have gone quiet")})}},
        {QStringLiteral("poultry"),
         {group("Watch mortality and feed signals daily",
                {help("Shed IoT sensors", "so I can read temperature and mortality shed by shed"),
                 help("Feed-vendor portal", "so I can follow feed deliveries and prices")}),
          group("Catch margin compression before it bites",
                {help("Wholesale broiler price feed", "for the daily price your processors pay")})}},
        {QStringLiteral("restaurant"),
         {group("Catch competitor menu changes nearby",
                {help("Google Maps API", "so I can watch menus and hours of the cafés around you")})}},
        {QStringLiteral("shop"),
         {group("Watch what local competitors are doing",
                {direct("whatsapp", "WhatsApp Business", "so I can hear what customers say about nearby stores")})}},
        {QStringLiteral("saas"),
         {group("Catch deal-stuck signals fast",
                {help("Slack pipeline channels", "so I can hear when a deal goes quiet"),
                 help("HubSpot CRM", "so I can see stage changes the moment they happen")})}},
    };
    return table;
}

} // namespace

// value() gives an empty list for an unknown id and adds nothing to the table. The constructor
// then takes the branch without asks. For "agency" it gives two groups of one ask each.
QList<GoalConnGroup> labGoalConnections(const QString &personaId) { return fixture().value(personaId); }

bool Step6ConnectionGrantsContent::hasSomethingToAsk(const QList<GoalConnGroup> &groups)
{
    // An empty list of groups gives false, and so does a list whose groups have no asks. One
    // filled group is enough for true; the constructor then builds a block for each group, so a
    // group without asks would show its caption alone.
    return std::any_of(groups.cbegin(), groups.cend(), [](const GoalConnGroup &g) { return !g.asks.isEmpty(); });
}

Step6ConnectionGrantsContent::Step6ConnectionGrantsContent(const Persona &persona, OnboardingMode mode, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("labStep6ConnectionGrants"));
    const QList<GoalConnGroup> groups = labGoalConnections(persona.id);
    // Decided once and used twice below, so the body and the skip button cannot disagree.
    const bool asks = hasSomethingToAsk(groups);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; adding it to the layout makes this widget its owner. The same
    // holds for the other widgets added below.
    auto *frame = new LabScreenFrame;
    outer->addWidget(frame);
    frame->addEyebrow(QStringLiteral("Step 7 of 9"));
    frame->addHeading(QStringLiteral("A few more accounts I'd like to read."));
    // Only the fresh mode speaks of Goals picked; any other mode gets the text about Goals added.
    frame->addSubtitle(mode == OnboardingMode::fresh
                           ? QStringLiteral("Based on the Goals you picked, I need these to do my job. You can skip "
                                            "any — I'll do what I can with what I have.")
                           : QStringLiteral("Based on the Goals you added, I need a few more. Skip any you're not "
                                            "ready for."));
    if (asks) {
        for (int i = 0; i < groups.size(); ++i) {
            // The gap goes between groups, not above the first: two groups get one gap.
            if (i > 0)
                frame->addGap(AppTheme::space24);
            frame->column()->addWidget(new GoalGroup(groups.at(i), mode));
        }
    } else {
        frame->column()->addWidget(new NothingNewState(mode));
    }
    frame->addGap(AppTheme::space24 + AppTheme::space8);
    QList<QWidget *> leading;
    // Skipping is offered only when there are asks to skip; otherwise the action row gets an empty
    // list of leading buttons.
    if (asks)
        leading << LabScreenFrame::quietButton(QStringLiteral("Skip the rest for now"));
    frame->addActionRow(QStringLiteral("Continue"), leading);
}

GoalGroup::GoalGroup(const GoalConnGroup &group, OnboardingMode mode, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("labGoalGroup"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout's own spacing is off, so the explicit gaps below are the whole distance: space12
    // under the caption and space8 between cards.
    column->setSpacing(0);
    column->addWidget(paintInCapitals(new LabSectionEyebrow(QStringLiteral("FOR YOUR GOAL: ") + group.goal)));
    column->addSpacing(AppTheme::space12);
    for (int i = 0; i < group.asks.size(); ++i) {
        if (i > 0)
            column->addSpacing(AppTheme::space8);
        column->addWidget(new LabConnectionAskCard(group.asks.at(i), mode));
    }
}

NothingNewState::NothingNewState(OnboardingMode mode, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("labNothingNew"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The style is a function of the widget, not a fixed value, so the colours are looked up
    // whenever LabBox asks for them.
    auto *box = new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = LabStyle::surfaceFill(w),
                        .borderColor = LabStyle::tertiaryAt(0.14, w),
                        .borderWidth = 0.6,
                        .radius = 14};
    });
    outer->addWidget(box);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20);
    row->setSpacing(AppTheme::space12);
    // Aligned to the top, so the tile stays beside the title when the body text runs over several
    // lines.
    row->addWidget(new LabGlyphTile(
                       36, 10, Glyph::circleCheck, 18,
                       [](const QWidget *) { return withAlpha(LabStyle::accent(), 0.10); }, LabStyle::accentDeepText),
                   0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space2);
    const QString title = QStringLiteral("Nothing new — I have what I need.");
    const QString body = mode == OnboardingMode::fresh
                             ? QStringLiteral("The accounts you connected earlier cover every Goal you picked.")
                             : QStringLiteral("Your existing connections cover every Goal you added.");
    column->addWidget(labText(title, LabStyle::stateTitle(), [](const QWidget *w) { return AppTheme::txtPrimary(w); }));
    column->addWidget(labText(body, LabStyle::stateBody(), [](const QWidget *w) { return AppTheme::txtSecondary(w); }));
    // The stretch of 1 gives the texts the width left over by the tile.
    row->addLayout(column, 1);
    // Title and body are also set on the box itself, so assistive tools can present the card as
    // one item.
    box->setAccessibleName(title);
    box->setAccessibleDescription(body);
}

// The widget has no parent yet; the caller has to place it in a layout, give it a parent or delete
// it.
QWidget *makeStep6ConnectionGrantsContent(const Persona &persona, OnboardingMode mode)
{
    return new Step6ConnectionGrantsContent(persona, mode);
}

} // namespace solmek
