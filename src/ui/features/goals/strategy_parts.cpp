/*
 * Supplies the shared pieces of the strategies pages: functions that turn a strategy into a chip
 * tone, a counted phrase, a meta line and a display name, a painted glyph, and the tappable row
 * that puts them together. The row reads everything it shows in its constructor and keeps a copy
 * of the strategy, so nothing here refreshes it when the strategy changes later. The glyph asks
 * for its own repaint when its character or the theme changes.
 */
#include "features/goals/strategy_parts.h"

#include "features/goals/strategies_style.h"
#include "features/goals/strategy_proposal_card.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/shimmer_loader.h"
#include "theme/app_fonts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

ElegantTone strategyStatusTone(StrategyStatus status)
{
    switch (status) {
    case StrategyStatus::pending: return ElegantTone::info;
    case StrategyStatus::active: return ElegantTone::success;
    case StrategyStatus::paused: return ElegantTone::warning;
    case StrategyStatus::achieved: return ElegantTone::success;
    case StrategyStatus::abandoned: return ElegantTone::critical;
    case StrategyStatus::superseded: return ElegantTone::neutral;
    }
    // Reached only by a value outside the cases above. With no default label, a compiler that
    // checks switches can point out a status added later.
    return ElegantTone::neutral;
}

QString strategyCount(int count, const QString &one, const QString &several)
{
    // Shares the proposal card's wording, so both places agree on when the singular is used.
    return StrategyProposalCard::pluralise(count, one, several);
}

QString strategyMetaLine(const Strategy &strategy)
{
    // Counts the id lists, not the expanded references, so the line reads the same whether or not
    // names came along: two goal ids and one subject id give "2 goals · 1 subject".
    return strategyCount(int(strategy.goalIds.size()), QStringLiteral("goal"), QStringLiteral("goals")) +
           QStringLiteral(" · ") +
           strategyCount(int(strategy.subjectIds.size()), QStringLiteral("subject"), QStringLiteral("subjects"));
}

QString strategyDisplayName(const Strategy &strategy)
{
    return strategy.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : strategy.name;
}

QWidget *strategiesPlaceholderBar(int width, int height, QWidget *parent)
{
    // A negative width is treated like 0: the loader then gets no width at all.
    return new ShimmerLoader(width > 0 ? std::optional<qreal>(width) : std::nullopt, height, 4, ShimmerShape::rectangle,
                             {}, parent);
}

StrategyGlyph::StrategyGlyph(char32_t glyph, int size, ColorToken color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(color)
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
    // With this as the context object, the connection ends together with the glyph.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
}

void StrategyGlyph::setGlyph(char32_t glyph)
{
    if (glyph == m_glyph)
        return;
    m_glyph = glyph;
    update();
}

void StrategyGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The colour is a function called at each paint, which is why a theme change needs no more
    // than update().
    LucideIcon::paint(painter, rect(), m_glyph, m_size, m_color(this));
}

StrategyRow::StrategyRow(const Strategy &strategy, std::function<void()> open, QWidget *parent)
    : ElegantCard(parent), m_strategy(strategy)
{
    const StrategiesStyle style = StrategiesStyle::get();
    setObjectName(QStringLiteral("strategyRow"));
    const QString name = strategyDisplayName(strategy);
    const QString status = strategyStatusLabel(strategy.status);

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space6);

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    m_name = new ElidedText(name, style.rowName, AppTheme::txtPrimary, 2, content);
    m_name->setObjectName(QStringLiteral("strategyName"));
    top->addWidget(m_name, 1);
    // Collected in reading order while the chips are made, then joined into one accessible name
    // for the row.
    QStringList spoken{name};
    if (strategy.isProposal()) {
        auto *draft = new ElegantToneChip(QStringLiteral("Draft"), ElegantTone::info, false, content);
        draft->setObjectName(QStringLiteral("strategyProposalChip"));
        m_chips.append(draft);
        // Read once: a pending proposal's status says "Draft" as well.
        if (strategy.status != StrategyStatus::pending)
            spoken.append(QStringLiteral("Draft"));
    }
    auto *chip = new ElegantToneChip(status, strategyStatusTone(strategy.status), false, content);
    chip->setObjectName(QStringLiteral("strategyStatusChip"));
    m_chips.append(chip);
    spoken.append(status);
    for (ElegantToneChip *c : std::as_const(m_chips))
        top->addWidget(c, 0, Qt::AlignVCenter);
    column->addLayout(top);
    setAccessibleName(spoken.join(QStringLiteral(", ")));

    // A narrative of spaces only is trimmed to nothing, and m_narrative stays null.
    if (const QString narrative = strategy.narrative.trimmed(); !narrative.isEmpty()) {
        m_narrative = new ElidedText(narrative, style.rowNarrative, AppTheme::txtSecondary, 2, content);
        m_narrative->setObjectName(QStringLiteral("strategyNarrative"));
        column->addWidget(m_narrative);
    }
    m_meta = new ElidedText(strategyMetaLine(strategy), style.rowMeta, AppTheme::txtTertiary, 1, content);
    m_meta->setObjectName(QStringLiteral("strategyMeta"));
    column->addWidget(m_meta);

    setPadding(QMargins(style.rowPadding, style.rowPadding, style.rowPadding, style.rowPadding));
    setChild(content);
    setOnTap(std::move(open));
}

} // namespace solmek
