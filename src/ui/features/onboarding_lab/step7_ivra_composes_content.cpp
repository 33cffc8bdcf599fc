/*
 * Runs the composing step: a fixed card with the phase picker on top and, below it, a body that is
 * replaced for each phase. setPhase, or rebuild with another persona, leads to showBody, which
 * drops the old body and builds either the composing view or a question card. Two repeating ticks
 * start when the screen shows and end when it hides; they advance m_frame and m_pulse and hand
 * them to the composing widgets if those exist. Both values live here and not in the widgets, so a
 * new composing body picks up where the ticks stand.
 */
#include "features/onboarding_lab/step7_ivra_composes_content.h"

#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_compose_parts.h"
#include "features/onboarding_lab/lab_compose_style.h"
#include "features/onboarding_lab/lab_question_card.h"
#include "features/onboarding_lab/lab_strategize_fixtures.h"
#include "features/onboarding_lab/lab_strategize_views.h"
#include "features/onboarding_lab/onboarding_lab_page.h"
#include "kit/elegant_surface_label.h"
#include "platform/poll_clock.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = LabComposeStyle;
using namespace lab_strategize;

// Text colours in the form labText and the other parts take them: a function of the widget, not a
// fixed colour.
QColor primaryText(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor secondaryText(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor tertiaryText(const QWidget *w) { return AppTheme::txtTertiary(w); }
QColor deepAccent(const QWidget *w) { return Style::deepInk(w); }

QString introFor(OnboardingMode mode)
{
    return mode == OnboardingMode::reonboarding
               ? QStringLiteral("I'm composing your plan with everything I've learned about you since the last time.")
               : QStringLiteral("This is the moment I shape into a plan. I'm looking at your Goals, your profile, and "
                                "your audience to compose what I'd put in motion for you.");
}

// The goal is escaped because the label renders rich text. Both values go into a single arg()
// call, so a goal that itself contains "%1" is not filled in a second time.
QString goalLineHtml(const QString &goal, const QWidget *context)
{
    return QStringLiteral("Right now: working on <span style=\"font-weight:700; color:%1\">%2</span>")
        .arg(AppTheme::txtPrimary(context).name(), goal.toHtmlEscaped());
}

} // namespace

// The pulse starts at its low value, which is also what pulseAt(0) gives, so the first tick makes
// no jump.
Step7IvraComposesContent::Step7IvraComposesContent(const Persona &persona, OnboardingMode mode, QWidget *parent)
    : LabStepScreen(parent), m_personaId(persona.id), m_mode(mode), m_pulse(Style::pulseLow)
{
    setObjectName(QStringLiteral("step7IvraComposesContent"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frameCard = new LabScreenFrame(this);
    outer->addWidget(m_frameCard);
    // Given more height than it needs, the card keeps its own and the room stays below it.
    outer->addStretch(1);
    QVBoxLayout *column = m_frameCard->column();
    column->addWidget(new LabEyebrow(QStringLiteral("Step 8 of 10")));
    column->addSpacing(AppTheme::space16);
    // The picker's phase numbers are the values of StrategizePhase, with composing as 0 and q1 as
    // 1, so a plain cast is enough. It must exist before showBody, which sets its selection.
    m_picker =
        new PhasePicker(int(questionsFor(m_personaId).size()), [this](int phase) { setPhase(StrategizePhase(phase)); });
    column->addWidget(m_picker);
    column->addSpacing(AppTheme::space24);
    showBody();
}

Step7IvraComposesContent::~Step7IvraComposesContent() = default;

// Only the address is kept, so the clock must outlive its use here. Running ticks are moved to the
// new clock and the pulse starts afresh; otherwise the clock waits for the next start.
void Step7IvraComposesContent::setClock(PollClock &clock)
{
    m_clock = &clock;
    if (isTicking()) {
        stop();
        start();
    }
}

// Looks in this order: the clock set here, the one of an enclosing lab page, the system's. The
// search is repeated on each call, so a page's clock has to be set before the ticks start:
// m_pulseStart and the later readings must come from the same clock.
PollClock &Step7IvraComposesContent::clock()
{
    if (m_clock)
        return *m_clock;
    // Inside the lab, the page's clock.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<OnboardingLabPage *>(w); page && page->clock())
            return *page->clock();
    }
    return PollClock::system();
}

bool Step7IvraComposesContent::rebuild(const Persona &persona, OnboardingMode mode)
{
    const bool samePersona = persona.id == m_personaId;
    m_personaId = persona.id;
    m_mode = mode;
    // Done before showBody, so that the selection lands on the new persona's pills.
    m_picker->setQuestionCount(int(questionsFor(m_personaId).size()));
    // The body is kept for the same persona, and with it whatever was entered on a question card.
    if (samePersona) {
        // Only the composing intro follows the mode; a question card keeps what it shows.
        if (m_intro)
            m_intro->setText(introFor(mode));
        return true;
    }
    showBody();
    return true;
}

// Picking the phase already shown does nothing, so a half-answered card is not thrown away.
void Step7IvraComposesContent::setPhase(StrategizePhase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    showBody();
}

// Replaces the body for the current phase and persona. The phase survives a change of persona: on
// q3 with a persona of two questions, k is 3 and n is 2, so the picker gets -1 and questionBody
// returns an empty widget.
void Step7IvraComposesContent::showBody()
{
    const int k = int(m_phase);
    const int n = int(questionsFor(m_personaId).size());
    // A phase past the persona's questions selects no pill and shows nothing.
    m_picker->setSelected(k <= n ? k : -1);
    if (m_body) {
        // The body may be the card whose button asked for this: it goes once the click is over.
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the old body, which is about to be deleted while the ticks go on. They are
    // cleared before the new body is built, because composingBody fills them again; in a question
    // phase they stay null and the ticks pass them by.
    m_intro = nullptr;
    m_goalLine = nullptr;
    m_band = nullptr;
    m_illustration = nullptr;
    m_dots = nullptr;
    m_body = m_phase == StrategizePhase::composing ? composingBody() : questionBody();
    m_frameCard->column()->addWidget(m_body);
    // Shown now, not once the layout gets to it: what the screen shows is there at once.
    m_body->show();
}

// Builds the composing view and sets the five pointers that showBody has cleared. The caller puts
// the result into the card.
QWidget *Step7IvraComposesContent::composingBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("composingBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(AppTheme::space12);
    head->addWidget(new lab_compose::SparklesAvatar(lab_compose::SparklesAvatar::Tone::soft, false));
    auto *title = labText(QStringLiteral("Ivra is composing your plan."), Style::composeTitle(), primaryText);
    title->setObjectName(QStringLiteral("composeTitle"));
    head->addWidget(title, 1);
    column->addLayout(head);

    column->addSpacing(AppTheme::space12);
    m_intro = labText(introFor(m_mode), Style::intro(), secondaryText);
    m_intro->setObjectName(QStringLiteral("composeIntro"));
    column->addWidget(m_intro);
    column->addSpacing(AppTheme::space8);
    auto *takes = labText(QStringLiteral("This usually takes 30-60 seconds. I'll pause for a question or two along the "
                                         "way if I need your call."),
                          Style::note(), tertiaryText, true);
    column->addWidget(takes);

    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    auto *goalHead = new QHBoxLayout;
    goalHead->setSpacing(AppTheme::space6);
    goalHead->addWidget(
        new LabGlyphTile(Style::headerGlyph, 0, Glyph::target, Style::headerGlyph, nullptr, deepAccent));
    ElegantSurfaceLabel *goalCaption = labText(QStringLiteral("Goal 1 of 2"), Style::goalCaption(), deepAccent);
    goalCaption->setWordWrap(false);
    goalHead->addWidget(goalCaption);
    goalHead->addStretch(1);
    ElegantSurfaceLabel *composingTag =
        labText(QStringLiteral("composing…"), Style::composingTag(), tertiaryText, true);
    composingTag->setWordWrap(false);
    goalHead->addWidget(composingTag);
    column->addLayout(goalHead);

    // The band carries room for its glow above and below the track.
    column->addSpacing(AppTheme::space8 - Style::bandShadowRoom);
    // Starts at the current pulse, so coming back from a question does not restart the glow.
    m_band = new PulsingProgressBand(Style::bandFraction, m_pulse);
    column->addWidget(m_band);
    column->addSpacing(AppTheme::space12 - Style::bandShadowRoom);

    m_goalLine = labText(QString(), Style::rightNow(), secondaryText);
    m_goalLine->setObjectName(QStringLiteral("composeGoalLine"));
    m_goalLine->setTextFormat(Qt::RichText);
    const QString goal = currentGoalName(m_personaId);
    m_goalLine->setText(goalLineHtml(goal, this));
    // The label's text is markup, so the accessible name is given separately in plain words.
    m_goalLine->setAccessibleName(QStringLiteral("Right now: working on ") + goal);
    // The text colour is written into the HTML, so a theme change has to rebuild the string. The
    // label is the connection's context, which ends the connection along with it.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, m_goalLine,
            [label = m_goalLine, goal] { label->setText(goalLineHtml(goal, label)); });
    column->addWidget(m_goalLine);

    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    // m_frame runs from 0 to frameCount - 1, so illustrations() must hold at least frameCount
    // entries.
    m_illustration = new RotatingIllustration(illustrations().at(m_frame));
    column->addWidget(m_illustration);
    column->addSpacing(AppTheme::space8);
    m_dots = new IllustrationDots(Style::frameCount, m_frame);
    column->addWidget(m_dots);

    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    auto *later = new lab_compose::LabLink(
        QStringLiteral("This is taking too long, let me try again later"), Style::link(), tertiaryText,
        [](const QWidget *w) { return Style::tertiaryAt(w, 0.40); }, [] {});
    later->setObjectName(QStringLiteral("tryAgainLater"));
    column->addWidget(later, 0, Qt::AlignHCenter);
    return body;
}

// Called for phases from q1 up, so k - 1 is a valid index unless the persona has too few
// questions.
QWidget *Step7IvraComposesContent::questionBody()
{
    const QList<StrategistQuestion> questions = questionsFor(m_personaId);
    const int k = int(m_phase);
    const int n = int(questions.size());
    if (k - 1 >= n) {
        auto *empty = new QWidget;
        empty->setObjectName(QStringLiteral("emptyQuestionBody"));
        return empty;
    }
    const bool isLast = k == n;
    // With three questions, the card of question 2 leads to q3 and that of question 3 back to
    // composing. The same function serves as both of the card's callbacks.
    const auto next = [this, isLast, k] { setPhase(isLast ? StrategizePhase::composing : StrategizePhase(k + 1)); };
    // A new card per phase, so nothing picked or typed on one question shows on the next.
    return new QuestionCard(questions.at(k - 1),
                            QStringLiteral("Question ") + QString::number(k) + QStringLiteral(" of ") +
                                QString::number(n),
                            currentGoalName(m_personaId), isLast, next, next);
}

qreal Step7IvraComposesContent::pulseAt(qint64 elapsedMs)
{
    static const QEasingCurve easeInOut = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        return curve;
    }();
    const qint64 period = 2 * Style::pulseMs;
    // In C++ the remainder of a negative number is negative; adding the period brings it back into
    // range. For -700 and a period of 2800, at becomes 2100.
    const qint64 at = ((elapsedMs % period) + period) % period;
    const qreal t = at <= Style::pulseMs ? qreal(at) / Style::pulseMs : qreal(period - at) / Style::pulseMs;
    return Style::pulseLow + (Style::pulseHigh - Style::pulseLow) * easeInOut.valueForProgress(t);
}

void Step7IvraComposesContent::showEvent(QShowEvent *event)
{
    LabStepScreen::showEvent(event);
    start();
}

void Step7IvraComposesContent::hideEvent(QHideEvent *event)
{
    LabStepScreen::hideEvent(event);
    stop();
}

// Does nothing while ticking, so a repeated show event cannot double the ticks. The pulse counts
// from zero again, while m_frame goes on from where it stopped.
void Step7IvraComposesContent::start()
{
    if (isTicking())
        return;
    PollClock &c = clock();
    m_pulseStart = c.nowMs();
    m_frameTimer = c.every(Style::frameMs, this, [this] { nextFrame(); });
    m_pulseTimer = c.every(Style::pulseFrameMs, this, [this] { pulseTick(); });
}

// The handles own the ticks, and isTicking() reads them, so letting go of both allows the next
// start.
void Step7IvraComposesContent::stop()
{
    m_frameTimer.reset();
    m_pulseTimer.reset();
}

// Wraps from the last frame to 0. The frame also advances while a question is shown, so composing
// may resume on a later picture.
void Step7IvraComposesContent::nextFrame()
{
    if (!isVisible())
        return;
    m_frame = (m_frame + 1) % Style::frameCount;
    if (m_illustration)
        m_illustration->turnTo(illustrations().at(m_frame));
    if (m_dots)
        m_dots->setActive(m_frame);
}

// The pulse is worked out from the time elapsed, not added up per tick, so late or missed ticks
// cause no drift.
void Step7IvraComposesContent::pulseTick()
{
    if (!isVisible())
        return;
    m_pulse = pulseAt(clock().nowMs() - m_pulseStart);
    if (m_band)
        m_band->setPulse(m_pulse);
}

} // namespace solmek
