/*
 * Builds the sandbox page and keeps three choices in step: the step index, the persona and the
 * mode. Controls report through callbacks to setStep, setPersona and setMode, which store the
 * choice and call rebuild; that pushes all three back to the controls and renders the step. Data
 * thus runs one way, from the page's fields to its widgets. Below the screen, a fixed table of
 * links leads to other locations.
 */
#include "features/onboarding_lab/onboarding_lab_page.h"

#include "features/onboarding_lab/lab_page_controls.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_renderer.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu.h"
#include "kit/wrap_row_layout.h"
#include "platform/router/url_router.h"
#include "shell/page_scaffold.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"
#include "utils/role_based_navigation.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

struct LabLink {
    const char *label;
    const char *location;
};

// The one source of both the buttons and linkedLocations(), so the order here is the order shown.
// Locations are read as Latin-1, labels as UTF-8: keep the locations plain ASCII.
constexpr LabLink kLinks[] = {
    {"Connect accounts", "/onboarding/connect"},  {"Conditional connect", "/onboarding/conditional-connect"},
    {"Connection plan", "/_dev/connection-plan"}, {"Plan sheets", "/_dev/plan-sheets"},
    {"Welcome", "/onboarding/welcome"},           {"Persona pick", "/onboarding/persona-pick"},
    {"Review plan", "/_dev/review-plan"},         {"Brand kit", "/_dev/brand-kit"},
    {"Watch plan", "/_dev/watch-plan"},           {"Rules plan", "/_dev/rules-plan"},
    {"Q&A preview", "/onboarding/qa-test"},
};

} // namespace

// The first fixture persona is copied as the starting choice, so labPersonas() must not be empty.
OnboardingLabPage::OnboardingLabPage(QWidget *parent) : QWidget(parent), m_persona(labPersonas().constFirst())
{
    setObjectName(QStringLiteral("onboardingLabPage"));
    setAccessibleName(QStringLiteral("Onboarding lab — design sandbox"));

    // Created without a parent, like the widgets below; the scroll area takes over body, and
    // body's layout takes over what is added to it.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("labScroll"));
    // The body follows the viewport's width, which makes the wrapping rows break their lines; with
    // the horizontal bar off, nothing could be scrolled sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("labBody"));
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space24, AppTheme::space16, AppTheme::space24, AppTheme::space16);
    column->setSpacing(0);

    auto *controls = new QWidget;
    auto *controlRow = new WrapRowLayout(controls, AppTheme::space12, AppTheme::space8, Qt::AlignHCenter);
    controlRow->setContentsMargins(0, 0, 0, 0);
    // The controls get their starting values here and again from the rebuild at the end of the
    // constructor.
    m_pill = new PersonaPill(m_persona, [this] { openPersonaPopup(); });
    m_modeToggle = new ModeToggle(m_mode, [this](OnboardingMode mode) { setMode(mode); });
    controlRow->addWidget(m_pill);
    controlRow->addWidget(m_modeToggle);
    column->addWidget(controls);
    column->addSpacing(AppTheme::space20);

    m_picker = new StepPicker(labSteps(), m_stepIndex, [this](int index) { setStep(index); });
    column->addWidget(m_picker);
    // The gaps around the screen are the card's: its shadow takes part of them.
    const int shadow = LabScreenFrame::shadowMargin();
    // The frame's shadow margin already fills part of the gap, so only the rest is added; qMax
    // keeps a margin larger than the gap from giving a negative spacing.
    column->addSpacing(qMax(0, AppTheme::space24 + AppTheme::space8 - shadow));

    m_renderer = new StepRenderer;
    column->addWidget(m_renderer);
    column->addSpacing(qMax(0, AppTheme::space24 - shadow));

    auto *links = new QWidget;
    links->setObjectName(QStringLiteral("labLinks"));
    // Lines that wrap, so a narrow window cuts no link's label.
    auto *linkRow = new WrapRowLayout(links, AppTheme::space12, AppTheme::space8, Qt::AlignHCenter);
    linkRow->setContentsMargins(AppTheme::space16, 0, AppTheme::space16, AppTheme::space24);
    for (const LabLink &link : kLinks) {
        // Copied into a QString that the click handler captures by value, since the loop variable
        // is gone by the time of a click.
        const QString location = QString::fromLatin1(link.location);
        auto *button = new TextActionButton(QString::fromUtf8(link.label), [this, location] {
            // Pushed, so that leaving the step comes back to the bench.
            if (UrlRouter *router = UrlRouter::of(this))
                router->push(location);
            else
                RoleBasedNavigation::go(this, location);
        });
        button->setObjectName(QStringLiteral("labLink:") + location);
        button->setContentTone(AppTheme::accent());
        linkRow->addWidget(button);
    }
    column->addWidget(links);
    column->addStretch(1);

    PageScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Onboarding lab — design sandbox");
    m_scaffold = new PageScaffold(scroll, inputs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);

    // Has to come last: rebuild uses the pill, the toggle, the picker and the renderer without
    // null checks. It is also what renders the first step.
    rebuild();
}

QStringList OnboardingLabPage::linkedLocations()
{
    QStringList out;
    for (const LabLink &link : kLinks)
        out << QString::fromLatin1(link.location);
    return out;
}

// The index is stored as given, without a range check; it comes from the picker, which was built
// from labSteps().
void OnboardingLabPage::setStep(int index)
{
    m_stepIndex = index;
    rebuild();
}

// An unknown id keeps the current persona, yet the page is still rebuilt.
void OnboardingLabPage::setPersona(const QString &id)
{
    if (const std::optional<Persona> picked = labPersonaById(id))
        m_persona = *picked;
    rebuild();
}

void OnboardingLabPage::setMode(OnboardingMode mode)
{
    m_mode = mode;
    rebuild();
}

// Lists the fixture personas with the current one marked. Each item carries only the id, which
// setPersona looks up again.
void OnboardingLabPage::openPersonaPopup()
{
    QList<ElegantPopupItem> items;
    for (const Persona &p : labPersonas()) {
        ElegantPopupItem item;
        item.value = p.id;
        item.label = p.label;
        item.icon = p.isIndividual ? Glyph::user : Glyph::building2;
        item.selected = p.id == m_persona.id;
        items << item;
    }
    ElegantPopupOptions options;
    options.menuWidth = LabStyle::popupWidth;
    // The callback holds a QPointer, so a choice made after the page has been destroyed does
    // nothing.
    showElegantPopup(
        m_pill, items,
        std::function<void(const QVariant &)>([page = QPointer<OnboardingLabPage>(this)](const QVariant &value) {
            if (page)
                page->setPersona(value.toString());
        }),
        options);
}

// Expects the fields to be set already. It does not compare old and new values, so choosing the
// same step again renders it again.
void OnboardingLabPage::rebuild()
{
    m_pill->setPersona(m_persona);
    m_modeToggle->setMode(m_mode);
    m_picker->setCurrent(m_stepIndex);
    m_renderer->render(m_stepIndex, m_persona, m_mode);
}

} // namespace solmek
