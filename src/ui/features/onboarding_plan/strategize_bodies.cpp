/*
 * Builds the bodies that stand for one goal in its different states: pulsing bars while it loads,
 * and centred columns for a ratified, skipped, drafted or failed goal. The free functions hold no
 * state. Each returns a new widget without a parent, which the caller has to place in a layout or
 * delete, and passes its callback, if it takes one, on to the button. PulsingBars is the one type
 * with state: its animation writes an opacity, the next repaint reads it, and showing or hiding
 * the widget starts or stops the animation.
 */
#include "features/onboarding_plan/strategize_bodies.h"

#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_strategize_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek::strategize_bodies {

namespace {

using Style = OnboardingStrategizeStyle;
using proposal_parts::plain;

// A centred column: an optional glyph, the text, an optional action.
QWidget *centred(const QString &name, PaintedGlyph *glyph, QLabel *text, TextActionButton *action)
{
    // The box starts without a parent. Adding the glyph, text and button to its layout makes them
    // its children, so deleting the box deletes them too.
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(Style::sidePad, AppTheme::space24, Style::sidePad, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    // This stretch of 1 and the closing stretch of 2 share the spare height: with 90 pixels left
    // over, 30 go above the content and 60 below, so it sits higher than the middle.
    column->addStretch(1);
    if (glyph)
        column->addWidget(glyph, 0, Qt::AlignHCenter);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    if (action)
        column->addWidget(action, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return box;
}

// The callback is moved into the button, so the caller's copy must not be used afterwards.
TextActionButton *action(const QString &label, const QString &name, std::function<void()> onPressed)
{
    auto *button = new TextActionButton(label, std::move(onPressed));
    button->setObjectName(name);
    return button;
}

} // namespace

// Prepares the pulse without starting it; showEvent() does that, so bars that are built but not
// yet shown cost no repaints.
PulsingBars::PulsingBars(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("goalLoadingBody"));
    setAccessibleName(QStringLiteral("Loading"));
    m_pulse = new QVariantAnimation(this);
    m_pulse->setDuration(Style::pulseMs);
    // The first and last key values are the same, so the loop joins without a jump. A quarter of
    // the way through pulseMs the opacity is halfway from pulseLow to pulseHigh.
    m_pulse->setKeyValueAt(0.0, Style::pulseLow);
    m_pulse->setKeyValueAt(0.5, Style::pulseHigh);
    m_pulse->setKeyValueAt(1.0, Style::pulseLow);
    // A count of -1 repeats until stop() is called, so hideEvent() has to end it.
    m_pulse->setLoopCount(-1);
    // The value is kept in a member because painting happens later: update() only schedules a
    // repaint, and paintEvent() then reads m_opacity.
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        update();
    });
    // This sum mirrors the geometry in paintEvent(): space16 above, the short bar, a gap of
    // space12, the tall bar and space16 below. Change both together, or the tall bar may be cut
    // off.
    setMinimumHeight(Style::barShortHeight + AppTheme::space12 + Style::barTallHeight + 2 * AppTheme::space16);
}

// Starting after a stop begins the loop again at pulseLow, so the bars come back faint each time
// they are shown.
void PulsingBars::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_pulse->start();
}

void PulsingBars::hideEvent(QHideEvent *event)
{
    m_pulse->stop();
    QWidget::hideEvent(event);
}

// The opacity is set once on the painter and so applies to both bars, which keeps them in step.
void PulsingBars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setOpacity(m_opacity);
    p.setBrush(AppTheme::bgTertiary(this));
    const int left = Style::sidePad;
    // A widget narrower than its two side pads would give a negative width, so it is held at 0.
    // The short bar is also capped at this width and cannot stick out past the tall one in a
    // narrow panel.
    const int width = qMax(0, this->width() - 2 * Style::sidePad);
    const int top = AppTheme::space16;
    p.drawRoundedRect(QRectF(left, top, qMin(Style::barShortWidth, width), Style::barShortHeight), Style::barRadius,
                      Style::barRadius);
    p.drawRoundedRect(QRectF(left, top + Style::barShortHeight + AppTheme::space12, width, Style::barTallHeight),
                      Style::barRadius, Style::barRadius);
}

// Lays out the same column as centred(), but by hand: that helper takes a single label, and this
// body needs two with a tighter spacing between them.
QWidget *ratifiedBody(const QString &goalName)
{
    auto *check = new PaintedGlyph(Glyph::circleCheckBig, Style::bigCheck, Style::green());
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("goalRatifiedBody"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(Style::sidePad, AppTheme::space24, Style::sidePad, AppTheme::space24);
    column->setSpacing(AppTheme::space8);
    column->addStretch(1);
    column->addWidget(check, 0, Qt::AlignHCenter);
    QLabel *locked = plain(QStringLiteral("Locked in"), Style::lockedIn(), AppTheme::txtPrimary);
    locked->setAlignment(Qt::AlignCenter);
    column->addWidget(locked);
    QLabel *name = plain(goalName, Style::body(), AppTheme::txtSecondary);
    name->setObjectName(QStringLiteral("ratifiedGoalName"));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    column->addStretch(2);
    return box;
}

// The null glyph makes centred() leave out that slot, so the text comes first in the column.
QWidget *skippedBody(std::function<void()> onPlan)
{
    return centred(
        QStringLiteral("goalSkippedBody"), nullptr,
        plain(QStringLiteral("Skipped. Tap the dot above to plan this goal."), Style::body(), AppTheme::txtSecondary),
        action(QStringLiteral("Plan this goal"), QStringLiteral("planGoalButton"), std::move(onPlan)));
}

QWidget *fallbackAvailableBody(std::function<void()> onUseDraft)
{
    return centred(
        QStringLiteral("goalFallbackBody"), nullptr,
        plain(QStringLiteral("The AI planning session isn't available right now. Try again in a moment or "
                             "use a quick draft."),
              Style::body(), AppTheme::txtSecondary),
        action(QStringLiteral("Use a quick draft instead"), QStringLiteral("quickDraftButton"), std::move(onUseDraft)));
}

QWidget *fallbackDoneBody(std::function<void()> onSkip)
{
    auto *check = new PaintedGlyph(Glyph::check, Style::bodyGlyph, Style::green());
    return centred(
        QStringLiteral("goalFallbackDoneBody"), check,
        plain(QStringLiteral("A starting draft has been created. Skip this goal for now and come back to "
                             "refine it later."),
              Style::body(), AppTheme::txtSecondary),
        action(QStringLiteral("Skip this goal for now"), QStringLiteral("skipAfterDraftButton"), std::move(onSkip)));
}

QWidget *errorBody(const std::optional<QString> &message, std::function<void()> onRetry)
{
    // The general text stands in only when no message is given at all; a message that is present
    // but empty is used as it is. The colour is passed as a function of the widget, and errorRed()
    // needs no widget, so the argument is ignored.
    QLabel *text = plain(message.value_or(QStringLiteral("Something went wrong. Please try again.")), Style::body(),
                         [](const QWidget *) { return Style::errorRed(); });
    text->setObjectName(QStringLiteral("goalErrorText"));
    // Held in a variable, unlike the buttons of the other bodies, because it gets a glyph before
    // it goes into the column.
    TextActionButton *retry = action(QStringLiteral("Retry"), QStringLiteral("goalRetryButton"), std::move(onRetry));
    retry->setGlyph(Glyph::refreshCw);
    return centred(QStringLiteral("goalErrorBody"), nullptr, text, retry);
}

} // namespace solmek::strategize_bodies
