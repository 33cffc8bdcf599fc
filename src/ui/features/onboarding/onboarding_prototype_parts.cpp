/*
 * Supplies the shared pieces of the prototype onboarding pages: a centred scrolling column, a
 * plainly filled page, text labels and a lookup of the onboarding model. Colours are passed as
 * functions of a widget, so a label can ask for its colour again instead of keeping a fixed one.
 */
#include "features/onboarding/onboarding_prototype_parts.h"

#include "app/root_scope.h"
#include "features/onboarding/onboarding_prototype_style.h"
#include "providers/vertical_onboarding_provider.h"
#include "utils/role_based_navigation.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

using Style = OnboardingPrototypeStyle;

PrototypeColumn::PrototypeColumn(QWidget *content, int maxWidth, QWidget *parent)
    : QScrollArea(parent), m_content(content), m_maxWidth(maxWidth)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(holder);
    rows->setContentsMargins(Style::framePadding, Style::framePadding, Style::framePadding, Style::framePadding);
    auto *row = new QHBoxLayout;
    // Equal stretches on both sides centre the content, and the one below the row keeps short
    // content at the top.
    row->addStretch(1);
    row->addWidget(content);
    row->addStretch(1);
    rows->addLayout(row);
    rows->addStretch(1);
    setWidget(holder);
    viewport()->setAutoFillBackground(false);
}

void PrototypeColumn::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // With a maximum of 720 and a padding of 24, a viewport of 800 gives 720 and one of 500 gives
    // 452. The outer qMax keeps a tiny viewport from yielding a negative width.
    m_content->setFixedWidth(qMax(0, qMin(m_maxWidth, viewport()->width() - 2 * Style::framePadding)));
}

void PrototypePlainPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

QLabel *prototypeLabel(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color, QWidget *parent,
                       Qt::Alignment align)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(align);
    return label;
}

ElegantSurfaceLabel::ColorFn prototypePrimary()
{
    return [](const QWidget *w) { return AppTheme::txtPrimary(w); };
}

ElegantSurfaceLabel::ColorFn prototypeSecondary()
{
    return [](const QWidget *w) { return AppTheme::txtSecondary(w); };
}

VerticalOnboardingProvider *verticalOnboardingOf(const QWidget *widget)
{
    // A widget outside any root scope gives null, so callers have to check the result.
    RootScope *scope = RoleBasedNavigation::rootScopeOf(widget);
    return scope ? &scope->verticalOnboarding() : nullptr;
}

} // namespace solmek
