/*
 * Builds the two forms of the welcome step, one with empty fields and example placeholders, the
 * other with the persona's known details filled in. Both constructors put a frame into the screen
 * through frameIn() and then add items from top to bottom, so the order of the calls is the order
 * on the page. They share addAsks() for the connection cards and differ in the mode and the
 * empty-list text they pass to it. Neither class keeps any state after construction.
 */
#include "features/onboarding_lab/lab_step_03_welcome.h"

#include "features/onboarding_lab/lab_connection_ask_card.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "theme/styles/lab_style.h"

#include <QVBoxLayout>

namespace solmek {

namespace {

// Installs the screen's one layout, without margins, so the frame fills the widget. Call it once
// per screen: a widget that already has a layout does not take a second.
LabScreenFrame *frameIn(QWidget *screen)
{
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new LabScreenFrame;
    outer->addWidget(frame);
    return frame;
}

// The asks in order, 8 px apart; the italic `none` line when there are none.
void addAsks(LabScreenFrame *frame, const Persona &persona, OnboardingMode mode, const QString &none)
{
    // An empty list still leaves a visible line, so the heading above it does not stand over a
    // blank space.
    if (persona.connectionAsks.isEmpty()) {
        frame->addNote(none)->setObjectName(QStringLiteral("labNoAsks"));
        return;
    }
    for (int i = 0; i < persona.connectionAsks.size(); ++i) {
        // The gap goes before each card but the first, so three asks get two gaps and the caller's
        // own spacing follows the last card directly.
        if (i > 0)
            frame->addGap(AppTheme::space8);
        frame->column()->addWidget(new LabConnectionAskCard(persona.connectionAsks.at(i), mode));
    }
}

} // namespace

QString Step3WelcomeFresh::namePlaceholder(const Persona &persona)
{
    if (persona.id == labDefaultPersonaId())
        return QStringLiteral("e.g. ") + labDefaultPersonaFullName();
    return QStringLiteral("e.g. ") + persona.displayName;
}

// For other personas the text is cut at the first long dash with a space on both sides: "Runs a
// bakery — two outlets" gives "e.g. Runs a bakery". A dash without those spaces does not cut, and
// text without a match is used whole.
QString Step3WelcomeFresh::workPlaceholder(const Persona &persona)
{
    if (persona.id == labDefaultPersonaId())
        return QStringLiteral("e.g. Building a B2B AI product for operators");
    const qsizetype cut = persona.whatYouDo.indexOf(QStringLiteral(" — "));
    return QStringLiteral("e.g. ") + (cut < 0 ? persona.whatYouDo : persona.whatYouDo.left(cut));
}

// The persona supplies the placeholders and the asks here; its details are not entered as values,
// which is the difference from the welcome-back form.
Step3WelcomeFresh::Step3WelcomeFresh(const Persona &persona, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("labStep3WelcomeFresh"));
    LabScreenFrame *frame = frameIn(this);
    frame->addEyebrow(QStringLiteral("Step 3 of 9"));
    frame->addHeading(QStringLiteral("Hi — let's get to know each other."));
    frame->addSubtitle(QStringLiteral("I'll ask you a few quick things so I can be useful to you, fast. You can change "
                                      "any of this later in your profile."));
    frame->column()->addWidget(new LabEmptyFormField(QStringLiteral("Your name"), namePlaceholder(persona), false));
    frame->addGap(AppTheme::space16);
    frame->column()->addWidget(
        new LabEmptyFormField(QStringLiteral("What you're working on"), workPlaceholder(persona), true));
    frame->addGap(AppTheme::space24);
    frame->column()->addWidget(new LabSectionEyebrow(QStringLiteral("Where you already show up")));
    frame->addGap(AppTheme::space4);
    frame->addNote(QStringLiteral("Connect what helps me understand you. I read; I never post without your approval. "
                                  "You can connect more later."));
    frame->addGap(AppTheme::space12);
    addAsks(frame, persona, OnboardingMode::fresh, QStringLiteral("(no connection asks defined for this persona yet)"));
    frame->addGap(AppTheme::space12);
    // Skipping is the real flow's; the lab's link does nothing.
    auto *skip = new LabTapSurface({}, [] {});
    skip->setObjectName(QStringLiteral("labSkipLink"));
    skip->setText(QStringLiteral("Skip for now — connect later"));
    // The visible words sit in a child label, so the surface gets its own text and accessible
    // name, and the label below reads the same string back.
    skip->setAccessibleName(skip->text());
    auto *skipRow = new QVBoxLayout(skip);
    skipRow->setContentsMargins(0, 0, 0, 0);
    auto *skipText = labText(skip->text(), LabStyle::link(), [](const QWidget *w) { return AppTheme::txtTertiary(w); });
    // Starts from the label's own font, so the underline is added and the rest of the link style
    // stays.
    QFont f = skipText->font();
    f.setUnderline(true);
    skipText->setFont(f);
    // With wrapping off the label asks for the width of its whole line, and the fixed size policy
    // below then gives the link exactly that size, centred in the column.
    skipText->setWordWrap(false);
    skipRow->addWidget(skipText);
    skip->passPointerThroughChildren();
    skip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frame->column()->addWidget(skip, 0, Qt::AlignHCenter);
    frame->addGap(AppTheme::space24 + AppTheme::space8);
    frame->addActionRow(QStringLiteral("Continue"));
}

// Shows the persona's own values together with their secondary lines, and ends with a second,
// quiet button beside the main action.
Step3WelcomeBack::Step3WelcomeBack(const Persona &persona, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("labStep3WelcomeBack"));
    LabScreenFrame *frame = frameIn(this);
    frame->addEyebrow(QStringLiteral("Step 3 of 9"));
    frame->addAccentHeading(QStringLiteral("Welcome back, "), persona.displayName, QStringLiteral("."));
    frame->addSubtitle(
        QStringLiteral("Here's what I already know about you. Confirm or update anything before we move on."));
    frame->column()->addWidget(new LabPrefilledField(QStringLiteral("You are"), persona.displayName, persona.roleLine));
    frame->addGap(AppTheme::space16);
    frame->column()->addWidget(
        new LabPrefilledField(QStringLiteral("What you do"), persona.whatYouDo, persona.stageLine));
    frame->addGap(AppTheme::space24);
    frame->column()->addWidget(new LabSectionEyebrow(QStringLiteral("Where you show up")));
    frame->addGap(AppTheme::space4);
    frame->addNote(QStringLiteral("I read; I never post without your approval. Tap any unconnected one to add it, or "
                                  "\"Get help\" if it needs a custom setup."));
    frame->addGap(AppTheme::space12);
    addAsks(frame, persona, OnboardingMode::reonboarding,
            QStringLiteral("(no connections defined for this persona yet)"));
    frame->addGap(AppTheme::space24);
    frame->column()->addWidget(new LabPrefilledField(QStringLiteral("What I'm currently doing for you"),
                                                     persona.currentWork, persona.cadenceLine));
    frame->addGap(AppTheme::space24 + AppTheme::space8);
    frame->addActionRow(QStringLiteral("Looks right — continue"),
                        {LabScreenFrame::quietButton(QStringLiteral("Update something"))});
}

// Both factories return a widget without a parent, so the caller has to place it in a layout or
// otherwise take ownership.
QWidget *makeStep3WelcomeFresh(const Persona &persona) { return new Step3WelcomeFresh(persona); }
QWidget *makeStep3WelcomeBack(const Persona &persona) { return new Step3WelcomeBack(persona); }

} // namespace solmek
