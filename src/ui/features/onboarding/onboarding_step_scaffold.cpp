/*
 * Frames a form-like step: it stacks a loading skeleton and a scrolling column in one place and
 * hands both to the chrome shell. The setters store a flag or text and refresh only what depends
 * on it, with the Continue button derived from two flags in one method. Width changes, of the page
 * or of the scroll viewport, lead to one arranging method that sizes the column and tells the body
 * when its column count changes.
 */
#include "features/onboarding/onboarding_step_scaffold.h"

#include "features/onboarding/onboarding_entry_style.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_surface_label.h"
#include "shell/onboarding_chrome_shell.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingEntryStyle;

// Titles and subtitles are the page's own words, shown as plain text.
QLabel *plainLabel(const TextStyle &style, ElegantSurfaceLabel::ColorFn color, QWidget *parent)
{
    // Made without text; the constructor sets the title and the subtitle right after.
    auto *label = new ElegantSurfaceLabel({}, style, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

// Pure arithmetic on the width, with a negative width taken as 0. The column takes a share of the
// width between a minimum and a maximum. Below the minimum the lower bound becomes the width
// itself, so the column does not ask for more room than there is.
OnboardingStepScaffold::Layout OnboardingStepScaffold::layoutFor(int available)
{
    const int w = qMax(0, available);
    Layout layout;
    layout.contentWidth =
        qBound(qMin(w, Style::welcomeMinWidth), int(w * Style::welcomeWidthShare), Style::welcomeMaxWidth);
    const bool wide = w >= Style::twoColumnsFrom;
    layout.columns = wide ? 2 : 1;
    // The margin counts as part of contentWidth, so in one-column mode the text and body get that
    // width less twice the margin.
    layout.sideMargin = wide ? 0 : AppTheme::space16;
    return layout;
}

OnboardingStepScaffold::OnboardingStepScaffold(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("onboardingStepScaffold"));
    auto *host = new QWidget;
    m_stack = new QStackedLayout(host);
    m_skeleton = new OnboardingSkeleton(host);
    m_stack->addWidget(m_skeleton);

    m_column = new QWidget;
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(0);
    m_title = plainLabel(
        AppTheme::displayMedium(), [](const QWidget *w) { return AppTheme::txtPrimary(w); }, m_column);
    m_title->setText(m_inputs.title);
    m_columnLayout->addWidget(m_title);
    m_columnLayout->addSpacing(AppTheme::space12);
    m_subtitle = plainLabel(
        AppTheme::bodyMedium(), [](const QWidget *w) { return AppTheme::txtSecondary(w); }, m_column);
    m_subtitle->setText(m_inputs.subtitle);
    m_columnLayout->addWidget(m_subtitle);
    m_columnLayout->addSpacing(Style::gap32);
    // The column becomes the body's parent and so its owner. A null body is allowed and leaves the
    // two gaps next to each other.
    if (m_inputs.body) {
        m_inputs.body->setParent(m_column);
        m_columnLayout->addWidget(m_inputs.body);
    }
    m_columnLayout->addSpacing(Style::gap32);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    m_continue = new PrimaryButton(
        QStringLiteral("Continue"),
        [this] {
            // The same condition that enables the button in syncButton, checked again at the press
            // against the flags of that moment. An empty onContinue is skipped.
            if (m_canContinue && !m_saving && m_inputs.onContinue)
                m_inputs.onContinue();
        },
        m_column);
    buttonRow->addWidget(m_continue);
    m_columnLayout->addLayout(buttonRow);

    // Short content sits in the middle of the visible height; long content scrolls.
    m_holder = new QWidget;
    auto *rows = new QVBoxLayout(m_holder);
    rows->setContentsMargins(0, AppTheme::space24, 0, AppTheme::space24);
    rows->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_column);
    row->addStretch(1);
    rows->addLayout(row);
    rows->addStretch(1);
    m_scroll = new QScrollArea(host);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_holder);
    m_scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which turns the widget's background filling on; set earlier,
    // it would be undone.
    m_holder->setAutoFillBackground(false);
    // The viewport can change width while the page does not, for instance when the vertical scroll
    // bar appears, so its resizes are watched as well.
    m_scroll->viewport()->installEventFilter(this);
    m_stack->addWidget(m_scroll);
    m_stack->setCurrentWidget(m_scroll);

    OnboardingChromeShell::Inputs chrome;
    chrome.child = host;
    chrome.showBack = false;
    chrome.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(chrome), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    // Both flags start false, so the button starts disabled until setCanContinue(true).
    syncButton();
}

void OnboardingStepScaffold::setTitle(const QString &title) { m_title->setText(title); }

void OnboardingStepScaffold::setSubtitle(const QString &subtitle) { m_subtitle->setText(subtitle); }

void OnboardingStepScaffold::setCanContinue(bool can)
{
    m_canContinue = can;
    syncButton();
}

void OnboardingStepScaffold::setSaving(bool saving)
{
    m_saving = saving;
    syncButton();
}

void OnboardingStepScaffold::setLoading(bool loading)
{
    m_loading = loading;
    m_stack->setCurrentWidget(loading ? m_skeleton : static_cast<QWidget *>(m_scroll));
    // A stacked layout gives geometry to its current page, so the scroll area may hold an old
    // width after a time behind the skeleton; the column is measured again once it is back.
    if (!loading)
        arrange();
}

// The single place that turns the two flags into the button's look. While saving it stays disabled
// even if continuing is allowed, which keeps a second press from starting another save.
void OnboardingStepScaffold::syncButton()
{
    m_continue->setText(m_saving ? QStringLiteral("Saving…") : QStringLiteral("Continue"));
    m_continue->setEnabled(m_canContinue && !m_saving);
}

void OnboardingStepScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool OnboardingStepScaffold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        arrange();
    // The event is observed and passed on, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void OnboardingStepScaffold::arrange()
{
    // Before the first layout pass the viewport may have no width yet; the page's own width serves
    // until then.
    const int available = m_scroll->viewport()->width() > 0 ? m_scroll->viewport()->width() : width();
    const Layout next = layoutFor(available);
    m_column->setFixedWidth(next.contentWidth);
    m_columnLayout->setContentsMargins(next.sideMargin, 0, next.sideMargin, 0);
    // m_layout starts with 0 columns, which layoutFor does not return, so the first call counts as
    // a change and the body learns its count even when that is 1.
    const bool columnsMoved = next.columns != m_layout.columns;
    // Stored before the callback runs, so a body that asks columns() from inside it gets the new
    // count.
    m_layout = next;
    if (columnsMoved && m_inputs.onColumns)
        m_inputs.onColumns(next.columns);
}

} // namespace solmek
