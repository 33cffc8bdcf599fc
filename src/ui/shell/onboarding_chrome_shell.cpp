/*
 * Frames an onboarding page with a top bar, optional progress strips and a tinted background. The
 * constructor stacks the fixed parts in a column, and arrange() then decides whether the ingestion
 * strip is a row of that column or floats above the page. That choice is made again on show, on
 * resize and when the strip's wish to be shown changes.
 */
#include "shell/onboarding_chrome_shell.h"

#include "features/onboarding/api.h"
#include "shell/help_action.h"
#include "shell/onboarding_skip_action.h"
#include "shell/page_top_bar.h"
#include "shell/theme_toggle_action.h"
#include "theme/app_theme.h"
#include "theme/styles/scaffold_style.h"
#include "utils/widget_context.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr qreal kClearStop = 0.55;
} // namespace

OnboardingChromeShell::OnboardingChromeShell(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    // The argument has been moved from, so the code below reads m_inputs only.
    setObjectName(QStringLiteral("onboardingChromeShell"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    QList<QWidget *> actions;
    if (m_inputs.showSkip)
        actions << new OnboardingSkipAction;
    actions << new ThemeToggleAction << new HelpAction;
    PageTopBar::Options options;
    options.showBack = m_inputs.showBack;
    options.onBack = m_inputs.onBack;
    options.fallbackRoute = QStringLiteral("/dashboard");
    m_topBar = new PageTopBar(options, actions, nullptr, this);
    m_column->addWidget(m_topBar);
    if (m_inputs.progressStrip)
        m_column->addWidget(m_inputs.progressStrip);
    // Given a parent but no layout place yet; arrange() decides where it goes.
    if (m_inputs.ingestionStrip)
        m_inputs.ingestionStrip->setParent(this);
    if (m_inputs.ingestionStrip)
        connect(m_inputs.ingestionStrip, &IngestionProgressStrip::wantsShownChanged, this, [this] { arrange(); });
    if (m_inputs.child)
        m_column->addWidget(m_inputs.child, 1);
    else
        m_column->addStretch(1);
    m_floating = true; // so the first arrange places the strip either way
    arrange();
}

// Moves the strip between column and corner only when the mode changes, but refreshes its
// visibility and floating position on each call.
void OnboardingChromeShell::arrange()
{
    IngestionProgressStrip *strip = m_inputs.ingestionStrip;
    if (!strip)
        return;
    const bool floating = WidgetContext::isWindowExpanded(this);
    if (floating != m_floating) {
        m_floating = floating;
        // Does nothing when the strip isn't in the column, as on the first call from the
        // constructor.
        m_column->removeWidget(strip);
        if (!floating) {
            // Under the progress strip (or the bar), above the page.
            const int at = m_column->indexOf(m_inputs.progressStrip ? static_cast<QWidget *>(m_inputs.progressStrip)
                                                                    : static_cast<QWidget *>(m_topBar));
            // With a progress strip at index 1 the ingestion strip goes to index 2; with the bar
            // alone, at 0, it goes to 1.
            m_column->insertWidget(at + 1, strip);
        }
    }
    strip->setVisible(strip->wantsShown());
    if (m_floating) {
        const QSize size = strip->sizeHint();
        // No layout manages a floating strip, so it must be placed by hand after each resize. With
        // a height of 900 and a strip 80 high, y is 900 - 16 - 80 = 804.
        strip->setGeometry(floatingInset, height() - floatingInset - size.height(), size.width(), size.height());
        strip->raise();
    }
}

void OnboardingChromeShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// The window seen in the constructor may not be the one the shell is finally shown in, so the mode
// is checked again.
void OnboardingChromeShell::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrange();
}

void OnboardingChromeShell::paintEvent(QPaintEvent *)
{
    const ScaffoldStyle style = ScaffoldStyle::forWidget(this);
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
    QLinearGradient tint(0, 0, 0, height());
    QColor clear = style.onboardingTop;
    // The top tint fades out at 55% of the height, 550 px down for a height of 1000, and the
    // bottom tint grows from there to the lower edge.
    clear.setAlpha(0);
    tint.setColorAt(0, style.onboardingTop);
    tint.setColorAt(kClearStop, clear);
    tint.setColorAt(1, style.onboardingBottom);
    p.fillRect(rect(), tint);
}

} // namespace solmek
