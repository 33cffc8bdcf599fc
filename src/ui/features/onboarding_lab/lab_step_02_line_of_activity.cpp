/*
 * Shows the line of activity as a two-column grid of cards and keeps one pick. The constructor
 * takes the option list for the persona's side, seeds the pick from the mode and builds a card per
 * option. A card's callback hands its id to pick(), which stores it and sets the selected state of
 * the cards again from that one value. The screen does not refill itself: rebuild() just tells
 * whether the widget still fits the persona and mode.
 */
#include "features/onboarding_lab/lab_step_02_line_of_activity.h"

#include "features/onboarding_lab/lab_step_screens.h"
#include "theme/glyphs.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The texts are read as UTF-8 because several hold characters outside ASCII, such as the long dash
// and the accent in "café".
LabVerticalOption option(const char *id, char32_t icon, const char *title, const char *description)
{
    return {QString::fromUtf8(id), icon, QString::fromUtf8(title), QString::fromUtf8(description)};
}

} // namespace

const QList<LabVerticalOption> &labVerticalOptions(bool individual)
{
    // Both lists are built once, on the first call, and live until the program ends, so callers
    // may hold the returned reference. The ids are compared with the persona's stored vertical, so
    // renaming one here loses the match for personas that carry the old id.
    static const QList<LabVerticalOption> individuals = {
        option("startup", Glyph::rocket, "Building a startup", "Founder mode — pre-PMF, scaling, or D2C operator"),
        option("politics", Glyph::landmark, "Politics & public life",
               "MLA, candidate, party operator, or campaign team"),
        option("creator", Glyph::video, "Creator", "YouTube, Instagram, podcast — audience-led income"),
        option("investor", Glyph::trendingUp, "Investor or advisor", "VC, angel, board member, or fractional advisor"),
        option("executive", Glyph::briefcase, "Senior executive", "C-suite, GM, or senior corporate professional"),
        option("other-individual", Glyph::compass, "Something else", "Tell me more during onboarding"),
    };
    static const QList<LabVerticalOption> businesses = {
        option("agency", Glyph::users, "Agency or services firm", "Multi-client marketing, consulting, or services"),
        option("restaurant", Glyph::utensils, "Restaurant or hospitality",
               "Single-location, multi-outlet, café, hotel, or cloud kitchen"),
        option("retail", Glyph::store, "Retail or shop", "Brick-and-mortar, e-commerce, or D2C brand"),
        option("farm", Glyph::wheat, "Farm or agriculture", "Poultry, dairy, crop, aquaculture, or agri-input"),
        option("saas", Glyph::code, "B2B SaaS or tech product", "Sales, customer success, or product team"),
        option("political-party", Glyph::flag, "Political party or campaign", "Party HQ or election team"),
        option("manufacturing", Glyph::factory, "Manufacturing or industrial", "Factory, plant, OEM, or supply chain"),
        option("other-business", Glyph::compass, "Something else", "Tell me more during onboarding"),
    };
    return individual ? individuals : businesses;
}

// In reonboarding the pick starts as persona.vertical, even when no option has that id; then no
// card is selected while picked() still returns it. In fresh mode it starts empty.
Step2LineOfActivity::Step2LineOfActivity(const Persona &persona, OnboardingMode mode, QWidget *parent)
    : LabStepScreen(parent),
      m_personaId(persona.id),
      m_mode(mode),
      m_picked(mode == OnboardingMode::reonboarding ? persona.vertical : QString())
{
    setObjectName(QStringLiteral("labStep2LineOfActivity"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new LabScreenFrame;
    outer->addWidget(frame);
    frame->addEyebrow(QStringLiteral("Step 2 of 9"));
    frame->addHeading(persona.isIndividual ? QStringLiteral("What's your line of work?")
                                           : QStringLiteral("What kind of business is it?"));
    frame->addSubtitle(QStringLiteral("Pick the closest fit — it shapes the Goals I'll suggest and the way I speak to "
                                      "you. You can change this later."));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(AppTheme::space12);
    grid->setVerticalSpacing(AppTheme::space12);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    const QList<LabVerticalOption> &options = labVerticalOptions(persona.isIndividual);
    for (int i = 0; i < options.size(); ++i) {
        const LabVerticalOption &o = options.at(i);
        // Worked out from the persona, not from m_picked, so the mark of the earlier choice stays
        // on its card when another one is picked.
        const bool before = mode == OnboardingMode::reonboarding && persona.vertical == o.id;
        // The callback holds its own copy of the id, so it does not depend on the loop's
        // reference.
        auto *card = new LabVerticalCard(o, m_picked == o.id, before, [this, id = o.id] { pick(id); });
        card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Both cells of a row share the row's height.
        grid->addWidget(card, i / 2, i % 2);
        m_cards << card;
    }
    frame->column()->addLayout(grid);
    frame->addGap(AppTheme::space24 + AppTheme::space8);
    frame->addActionRow(QStringLiteral("Continue"));
}

// Compares and changes nothing. The heading, the cards and the first pick are set in the
// constructor alone, so another persona or mode needs a new screen.
bool Step2LineOfActivity::rebuild(const Persona &persona, OnboardingMode mode)
{
    return persona.id == m_personaId && mode == m_mode;
}

void Step2LineOfActivity::pick(const QString &id)
{
    m_picked = id;
    // Going through the whole list clears the old card and marks the new one in one pass; picking
    // the same card twice leaves it selected.
    for (LabVerticalCard *card : m_cards)
        card->setSelected(card->option().id == m_picked);
}

QWidget *makeStep2LineOfActivity(const Persona &persona, OnboardingMode mode)
{
    return new Step2LineOfActivity(persona, mode);
}

} // namespace solmek
