/*
 * Lays out one interview card for a given step and substep in a scrolling, centred column below a
 * fixed top bar. The constructor builds everything once; the ids are stored first, because the
 * caption and the card are both made from them. `arguments` hands the same ids back as a map, and
 * `paintEvent` fills the page's ground.
 */
#include "features/onboarding/onboarding_qa_test_page.h"

#include "features/onboarding/onboarding_qa_card.h"
#include "features/onboarding/onboarding_qa_style.h"
#include "features/onboarding/research_parts.h"
#include "shell/page_top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

OnboardingQATestPage::OnboardingQATestPage(const QString &stepId, const QString &substepId, QWidget *parent)
    : QWidget(parent), m_stepId(stepId), m_substepId(substepId)
{
    setObjectName(QStringLiteral("onboardingQATestPage"));
    PageTopBar::Options bar;
    bar.title = QStringLiteral("Onboarding Q&A — Dev Preview");
    m_topBar = new PageTopBar(bar, {}, nullptr, this);

    auto *scroll = new QScrollArea;
    // Lets the holder follow the viewport's width; otherwise it would stay at its own size and the
    // column could not centre or reflow.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    const int pad = AppTheme::space24;
    centre->setContentsMargins(pad, pad, pad, pad);
    auto *content = new QWidget(holder);
    // The layout centres a widget that may not fill its cell: in a cell 952 wide the column stops
    // at 640, with 156 left on either side.
    content->setMaximumWidth(OnboardingQAStyle::summaryMaxWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space16);
    QLabel *ids = research_ui::plain(QStringLiteral("Testing stepId=\"") + m_stepId +
                                         QStringLiteral("\" / substepId=\"") + m_substepId + QLatin1Char('"'),
                                     OnboardingQAStyle::label(), content);
    ids->setObjectName(QStringLiteral("qaTestIds"));
    column->addWidget(ids);
    // The empty callback means that nothing on this page reacts when the interview is done; the
    // card just stays in place.
    m_card = new OnboardingQACard(m_stepId, m_substepId, {}, content);
    column->addWidget(m_card);
    QLabel *note = research_ui::plain(QStringLiteral("Cold-start: 10-30s while preflight research runs (orchestrate + "
                                                     "extraction). Later turns: ~2s."),
                                      OnboardingQAStyle::small(), content);
    research_ui::setMuted(note, &AppTheme::txtTertiary);
    column->addWidget(note);
    // Takes up the spare height, so the three widgets stay together at the top.
    column->addStretch(1);
    centre->addWidget(content);
    scroll->setWidget(holder);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topBar);
    // Only the scroll area has a stretch factor, so extra height goes to it and the bar does not
    // scroll away.
    layout->addWidget(scroll, 1);
}

QVariantMap OnboardingQATestPage::arguments() const
{
    // The keys match the constructor's parameter names; code that reads this map depends on their
    // spelling.
    return {{QStringLiteral("stepId"), m_stepId}, {QStringLiteral("substepId"), m_substepId}};
}

void OnboardingQATestPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
