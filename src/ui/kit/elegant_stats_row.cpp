/*
 * Lines widgets up in a horizontal layout that ignores their preferred widths and gives each the
 * same stretch.
 */
#include "kit/elegant_stats_row.h"

#include "theme/app_theme.h"

#include <QHBoxLayout>

namespace solmek {

ElegantStatsRow::ElegantStatsRow(const QList<QWidget *> &tiles, QWidget *parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(AppTheme::space8);
    for (QWidget *tile : tiles)
        addTile(tile);
}

// The tile must not be null, as its policy is read first. Its vertical policy is kept.
void ElegantStatsRow::addTile(QWidget *tile)
{
    // Equal shares regardless of what each tile would like to be.
    QSizePolicy policy = tile->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    tile->setSizePolicy(policy);
    m_layout->addWidget(tile, 1);
}

// Counts layout items, which equals the tiles because addTile inserts nothing else.
int ElegantStatsRow::tileCount() const { return m_layout->count(); }

} // namespace solmek
