/*
 * Asks whether the setup is for a person or a business, with two cards that act as one exclusive
 * choice. The picked value is the single source of truth: it is set before the cards are built,
 * and a card's callback changes it and then refreshes both cards. The screen lives on across page
 * rebuilds only while persona id and mode stay the same.
 */
#include "features/onboarding_lab/lab_step_01_business_or_self.h"

#include "features/onboarding_lab/lab_choice_cards.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "theme/glyphs.h"

#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kIndividual = QStringLiteral("individual");
const QString kBusiness = QStringLiteral("business");

} // namespace

QString Step1BusinessOrSelf::initialPick(const Persona &persona, OnboardingMode mode)
{
    // An empty pick equals neither constant, so a fresh run opens with no card selected.
    if (mode == OnboardingMode::fresh)
        return {};
    return persona.isIndividual ? kIndividual : kBusiness;
}

Step1BusinessOrSelf::Step1BusinessOrSelf(const Persona &persona, OnboardingMode mode, QWidget *parent)
    : LabStepScreen(parent), m_personaId(persona.id), m_mode(mode), m_picked(initialPick(persona, mode))
{
    setObjectName(QStringLiteral("labStep1BusinessOrSelf"));
    auto *outer = new QVBoxLayout(this);
    // The frame already keeps room for its shadow, so no further margin is added here.
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new LabScreenFrame;
    outer->addWidget(frame);
    frame->addEyebrow(QStringLiteral("Step 1 of 9"));
    frame->addHeading(QStringLiteral("Are you setting up Solmek for a business or for yourself?"));
    frame->addSubtitle(QStringLiteral("Your answer shapes the Goals I'll suggest and the way I speak to you. You can "
                                      "change this later in your profile."));
    // Marks the card matching the persona's existing kind, in re-onboarding only. Unlike the
    // selection it stays put: an individual who picks the business card moves the selection, while
    // this flag remains on the first card.
    const bool before = mode == OnboardingMode::reonboarding;
    m_self = new LabChoiceCard(Glyph::user, QStringLiteral("For myself"),
                               QStringLiteral("Personal brand, my own audience, my own automations. Examples: founder "
                                              "building in public, political leader, creator, executive presence."),
                               m_picked == kIndividual, before && persona.isIndividual, [this] { pick(kIndividual); });
    m_self->setObjectName(QStringLiteral("labChoice:individual"));
    frame->column()->addWidget(m_self);
    frame->addGap(AppTheme::space16);
    m_business =
        new LabChoiceCard(Glyph::building2, QStringLiteral("For a business"),
                          QStringLiteral("My company, my team, or my clients. Examples: agency serving "
                                         "multiple clients, restaurant chain owner, poultry farm operator, B2B "
                                         "SaaS team."),
                          m_picked == kBusiness, before && !persona.isIndividual, [this] { pick(kBusiness); });
    m_business->setObjectName(QStringLiteral("labChoice:business"));
    frame->column()->addWidget(m_business);
    frame->addGap(AppTheme::space24 + AppTheme::space8);
    frame->addActionRow(QStringLiteral("Continue"));
}

bool Step1BusinessOrSelf::rebuild(const Persona &persona, OnboardingMode mode)
{
    // Another persona or mode starts again from its initial pick: a new screen.
    return persona.id == m_personaId && mode == m_mode;
}

void Step1BusinessOrSelf::pick(const QString &value)
{
    m_picked = value;
    // Both cards are set on every pick, so one is always cleared as the other is selected; picking
    // the same card again does not deselect it.
    m_self->setSelected(m_picked == kIndividual);
    m_business->setSelected(m_picked == kBusiness);
}

QWidget *makeStep1BusinessOrSelf(const Persona &persona, OnboardingMode mode)
{
    return new Step1BusinessOrSelf(persona, mode);
}

} // namespace solmek
