/*
 * Shows one sheet of a workbook at a time in a sortable, read-only table, with a strip of sheet
 * tabs below it. A click on a tab goes to showSheet(), which notes the choice both here and in the
 * buffer and then calls buildGrid(). That replaces the table's model and makes all tabs anew, so
 * nothing of the previous sheet's sorting carries over. The model keeps its own rows, so a later
 * change in the buffer shows only when the grid is built again.
 */
#include "features/artifact_panel/xlsx_viewer.h"

#include "features/artifact_panel/artifact_panel_style.h"
#include "features/artifact_panel/grid_look.h"
#include "kit/text_color.h"
#include "services/artifact_panel/xlsx_buffer.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

namespace solmek {

namespace {

// One sheet's cells, converted once when the grid is made: columns by the header row, values
// past the last header left out, short rows filled with empty text.
class SheetModel : public QAbstractTableModel {
public:
    SheetModel(const QStringList &headers, QList<QStringList> body, QObject *parent)
        : QAbstractTableModel(parent), m_body(std::move(body))
    {
        // A blank header is named by its place, counted from 1: an empty third header becomes
        // "Column 3".
        for (int i = 0; i < headers.size(); ++i)
            m_titles << (headers.at(i).isEmpty() ? QStringLiteral("Column ") + QString::number(i + 1) : headers.at(i));
    }
    // A table has no child rows, so a valid parent, which would be a cell, has none; columnCount()
    // keeps the same rule.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_body.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_titles.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        // value() gives empty text past the end of a short row: with four headers and two cells,
        // columns 2 and 3 come out empty, where at() would be out of range.
        const QString value = m_body.at(index.row()).value(index.column());
        // Without text there is nothing to explain, so no empty tooltip is offered.
        if (role == Qt::ToolTipRole && value.isEmpty())
            return {};
        return value;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_titles.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList m_titles;
    QList<QStringList> m_body;
};

// A tab does not change its look: buildGrid() makes new tabs whenever the sheet changes. Painting
// goes by m_active and not by the checked state, which a click on the active tab would toggle.
class SheetTab : public QAbstractButton {
public:
    SheetTab(const QString &name, bool active, QWidget *parent) : QAbstractButton(parent), m_active(active)
    {
        setText(name);
        setAccessibleName(name);
        setCheckable(true);
        setChecked(active);
        setCursor(Qt::PointingHandCursor);
        QFont f = ArtifactPanelStyle::sheetTab(active).font();
        setFont(f);
        // One pixel less than the strip, whose layout keeps a top margin of 1.
        setFixedHeight(XlsxViewer::kTabStripHeight - 1);
        // The text is centred, so the 28 px leave 14 on each side of it.
        setMinimumWidth(QFontMetrics(f).horizontalAdvance(name) + 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_active) {
            p.fillRect(rect(), AppTheme::documentCanvas(this));
            p.fillRect(QRectF(0, 0, width(), 1.5), AppTheme::accent());
        }
        // Drawn after the active tab's fill, which would otherwise cover this line at the right
        // edge.
        p.fillRect(QRectF(width() - 0.5, 0, 0.5, height()), AppTheme::documentGridLine(this));
        p.setPen(m_active ? AppTheme::txtPrimary(this) : AppTheme::txtSecondary(this));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_active;
};

} // namespace

// The sheet the buffer remembers comes first, then the first sheet of the workbook. Without sheets
// only a message is built and m_grid stays null, which buildGrid() tests for.
XlsxViewer::XlsxViewer(XlsxBuffer *buffer, QWidget *parent) : QWidget(parent), m_buffer(buffer)
{
    setObjectName(QStringLiteral("xlsxViewer"));
    setAccessibleName(QStringLiteral("Workbook"));
    const QStringList sheets = buffer ? buffer->sheetNames() : QStringList();
    if (buffer && buffer->activeSheetName())
        m_shown = *buffer->activeSheetName();
    else if (!sheets.isEmpty())
        m_shown = sheets.first();
    // Written back so that the buffer and the view agree even when the first sheet was taken by
    // default.
    if (buffer)
        buffer->setActiveSheetName(m_shown);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (sheets.isEmpty()) {
        m_empty = new QLabel(QStringLiteral("Workbook contains no sheets."), this);
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setFont(AppTheme::bodyMedium().font());
        setPaletteColor(m_empty, QPalette::WindowText, &AppTheme::txtSecondary);
        column->addWidget(m_empty);
        return;
    }
    m_grid = new QTableView(this);
    m_grid->setAccessibleName(QStringLiteral("Sheet"));
    applyGridLook(m_grid, false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Unsorted first: turning sorting on sorts by the indicator's column at once.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->setSortingEnabled(true);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setDefaultSectionSize(160);
    m_grid->horizontalHeader()->setMinimumSectionSize(80);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setFont(AppTheme::labelMediumStrong().font());
    m_grid->horizontalHeader()->setFixedHeight(36);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    column->addWidget(m_grid, 1);

    auto *scroll = new QScrollArea(this);
    scroll->setFixedHeight(kTabStripHeight);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    m_strip = new QWidget;
    m_strip->setAutoFillBackground(true);
    setPaletteColor(m_strip, QPalette::Window, &AppTheme::panelSurface);
    auto *row = new QHBoxLayout(m_strip);
    row->setContentsMargins(AppTheme::space4, 1, AppTheme::space4, 0);
    row->setSpacing(0);
    // The stretch stays last; buildGrid() inserts the tabs ahead of it, which packs them to the
    // left.
    row->addStretch(1);
    scroll->setWidget(m_strip);
    column->addWidget(scroll);
    buildGrid();
}

// A name the workbook does not have is ignored, and the current sheet stays.
void XlsxViewer::showSheet(const QString &name)
{
    if (!m_buffer || !m_buffer->sheetNames().contains(name))
        return;
    m_shown = name;
    m_buffer->setActiveSheetName(name);
    buildGrid();
}

void XlsxViewer::buildGrid()
{
    if (!m_buffer || !m_grid)
        return;
    // A fresh grid for each sheet: its sorting and column order are its own.
    QAbstractItemModel *old = m_grid->model();
    // Both models are children of the grid and would live as long as it does, so the old pair has
    // to be removed below. The view does not delete a model it is made to give up.
    auto *model = new SheetModel(m_buffer->headersFor(m_shown), m_buffer->bodyFor(m_shown), m_grid);
    auto *proxy = new QSortFilterProxyModel(m_grid);
    proxy->setSourceModel(model);
    m_grid->setModel(proxy);
    // The header outlives the model and may still point at a column sorted in the last sheet; -1
    // means no column, so the rows come in the workbook's order.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // On the first build there is no old model, the cast gives null and nothing is removed. The
    // source is reached through its proxy, so it is asked for while the proxy still exists.
    if (auto *oldProxy = qobject_cast<QSortFilterProxyModel *>(old)) {
        oldProxy->sourceModel()->deleteLater();
        oldProxy->deleteLater();
    }
    auto *row = static_cast<QHBoxLayout *>(m_strip->layout());
    // This may run inside the clicked signal of one of these tabs. Deleting it at once would
    // destroy the sender, and with it the captured name that showSheet() is still using.
    for (QAbstractButton *tab : std::as_const(m_tabs))
        tab->deleteLater();
    m_tabs.clear();
    // The old tabs may still be in the layout until they are deleted, so the new ones go in front
    // by index: three sheets take places 0, 1 and 2 and push the old tabs and the stretch behind
    // them.
    int at = 0;
    for (const QString &name : m_buffer->sheetNames()) {
        auto *tab = new SheetTab(name, name == m_shown, m_strip);
        // The name is captured by value, as the loop's reference is gone by the time of a click.
        connect(tab, &QAbstractButton::clicked, this, [this, name] { showSheet(name); });
        row->insertWidget(at++, tab);
        m_tabs << tab;
    }
}

} // namespace solmek
