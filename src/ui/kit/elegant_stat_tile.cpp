/*
 * Stacks a large value over a small caption inside a card. Both texts are surface labels that
 * fetch their colour through a function, and the value's function reads m_tone each time it runs.
 * A change of tone therefore only has to store the tone and make the label ask again.
 */
#include "kit/elegant_stat_tile.h"

#include "kit/elegant_surface_label.h"
#include "kit/kit_style.h"

#include <QVBoxLayout>

namespace solmek {

namespace {

// The value is large text: its tone, moved only as far as 3:1 on the tile needs.
QColor valueInk(ElegantTone tone, const QWidget *context)
{
    // Neutral takes the primary text colour as it is, without the contrast adjustment.
    if (tone == ElegantTone::neutral)
        return AppTheme::txtPrimary(context);
    return AppTheme::readableOn(elegantToneColor(tone), AppTheme::bgCard(context), 3.0);
}

} // namespace

ElegantStatTile::ElegantStatTile(const QString &value, const QString &label, ElegantTone tone, QWidget *parent)
    : ElegantCard(parent), m_tone(tone)
{
    setElevation(ElegantElevation::standard);
    setPadding(QMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12));
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space6);
    // The label calls this function while it is being constructed, so m_tone has to be set by
    // then; the initializer list sees to that.
    m_value = new ElegantSurfaceLabel(value, KitStyle::statValue(),
                                      [this](const QWidget *ctx) { return valueInk(m_tone, ctx); });
    m_label = new ElegantSurfaceLabel(label, KitStyle::statLabel(),
                                      [](const QWidget *ctx) { return AppTheme::txtSecondary(ctx); });
    // A long caption wraps onto more lines.
    m_label->setWordWrap(true);
    layout->addWidget(m_value, 0, Qt::AlignLeft);
    layout->addWidget(m_label);
    // Takes up spare height, so value and caption stay at the top of a tall tile.
    layout->addStretch(1);
    setChild(column);
}

void ElegantStatTile::setValue(const QString &value) { m_value->setText(value); }

void ElegantStatTile::setLabel(const QString &label) { m_label->setText(label); }

void ElegantStatTile::setTone(ElegantTone tone)
{
    // Stored first, because setColorFn runs the new function immediately.
    m_tone = tone;
    // Re-read the colour through the same token function.
    m_value->setColorFn([this](const QWidget *ctx) { return valueInk(m_tone, ctx); });
}

QColor ElegantStatTile::valueColor() const { return m_value->textColor(); }

} // namespace solmek
