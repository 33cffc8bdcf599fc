/*
 * Gives a table view its frame, scrolling, row height, font and colours in one call. The theme
 * colours are read at the time of the call and stored in a palette, so a table has to be passed
 * through applyGridLook again to follow a theme change.
 */
#include "features/artifact_panel/grid_look.h"

#include "features/artifact_panel/artifact_panel_style.h"
#include "theme/app_theme.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace solmek {

QColor gridAccent(qreal alpha)
{
    QColor c = AppTheme::accent();
    c.setAlphaF(alpha);
    return c;
}

QColor gridAlternateRow(const QWidget *context)
{
    return ArtifactPanelStyle::gridAlternateRow(AppTheme::isDark(context));
}

void applyGridLook(QTableView *table, bool editable)
{
    constexpr int kRow = 32;
    table->setFrameShape(QFrame::NoFrame);
    table->setShowGrid(true);
    table->setAlternatingRowColors(true);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fixed mode keeps rows at the default height set next, whatever their content, and stops the
    // user from dragging them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(kRow);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setFont(AppTheme::labelMedium().font());
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, AppTheme::documentCanvas(table));
    palette.setColor(QPalette::AlternateBase, gridAlternateRow(table));
    palette.setColor(QPalette::Text, AppTheme::txtPrimary(table));
    palette.setColor(QPalette::WindowText, AppTheme::txtSecondary(table));
    palette.setColor(QPalette::Button, AppTheme::documentCanvas(table));
    palette.setColor(QPalette::ButtonText, AppTheme::txtTertiary(table));
    palette.setColor(QPalette::Window, AppTheme::documentCanvas(table));
    palette.setColor(QPalette::Mid, AppTheme::documentGridLine(table));
    // An editable grid tints its selection with the accent at 5 percent; a read-only one makes it
    // transparent, so selecting there shows no fill.
    palette.setColor(QPalette::Highlight, editable ? gridAccent(0.05) : QColor(Qt::transparent));
    palette.setColor(QPalette::HighlightedText, AppTheme::txtPrimary(table));
    // Both headers are given the palette directly, so their colours do not depend on what they
    // would inherit from the table.
    table->setPalette(palette);
    table->horizontalHeader()->setPalette(palette);
    table->verticalHeader()->setPalette(palette);
}

} // namespace solmek
