#pragma once

#include "kit/elegant_popup_menu_handle.h"
#include "kit/elegant_popup_menu_item.h"
#include "services/artifact_panel/csv_buffer.h"

#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QTimer;

namespace solmek {

class CsvGridModel;
class CsvGridProxy;
class CsvGridTable;
class PanelIconButton;

// The editing view of a CSV buffer: a virtualised grid (rows numbered by shown position, columns
// lettered above their names) under a toolbar with a name box and the row and column actions.
// Every change goes through the buffer's operations; row actions change the grid's rows in
// place, column actions rebuild it. The grid does not listen to the buffer.
class CsvGrid : public QWidget {
    Q_OBJECT
public:
    enum class ColAction {
        insertLeft,
        insertRight,
        moveLeft,
        moveRight,
        rename,
        copy,
        pasteBefore,
        pasteAfter,
        delete_
    };
    Q_ENUM(ColAction)
    enum class RowAction { insertAbove, insertBelow, duplicate, copy, pasteAbove, pasteBelow, delete_ };
    Q_ENUM(RowAction)
    // The menu on a column's title: its filter and which columns show.
    enum class TitleAction { setFilter, resetFilter, hideColumn, setColumns };
    Q_ENUM(TitleAction)

    static constexpr int kToolbarHeight = 40;
    static constexpr int kRowHeight = 32;
    static constexpr int kTitleHeight = 36;
    static constexpr int kColumnWidth = 160;
    static constexpr int kColumnMinWidth = 80;
    static constexpr int kRowNumberWidth = 76;
    static constexpr int kMenuWidth = 220;
    static constexpr int kFilterDelayMs = 300;

    explicit CsvGrid(CsvBuffer *buffer, QWidget *parent = nullptr);
    ~CsvGrid() override;

    CsvBuffer *buffer() const { return m_buffer; }
    QTableView *table() const;
    CsvGridProxy *proxy() const { return m_proxy; }
    // The name box's text ("" when no data cell is current).
    QString cellReference() const { return m_nameBoxText; }
    QLabel *nameBox() const { return m_nameBox; }
    int generation() const { return m_generation; }
    QList<PanelIconButton *> toolbarButtons() const { return m_toolButtons; }

    // The menus' rows for a column and a row id (what they offer and what is enabled).
    QList<ElegantPopupItem> columnMenuItems(int column) const;
    QList<ElegantPopupItem> rowMenuItems(int rowId) const;
    void runColumnAction(ColAction action, int column);
    void runRowAction(RowAction action, int rowId);
    void showColumnMenu(int column, const QPoint &globalPos);
    void showRowMenu(int rowId, const QPoint &globalPos);
    QList<ElegantPopupItem> titleMenuItems(int column) const;
    void runTitleAction(TitleAction action, int column);
    void showTitleMenu(int column, const QPoint &globalPos);
    bool menuOpen() const { return !m_menu.isDismissed(); }
    void dismissMenu();

    // The ids of the selected shown rows in shown order, from the current cell's row to the
    // selection's far end; empty without a current cell.
    QList<int> selectedRowIds() const;
    // The id of the current row, the buffer column of the current cell.
    std::optional<int> currentRowId() const;
    std::optional<int> currentColumn() const;
    // Makes a shown cell current (tests, keyboard).
    void setCurrentCell(int shownRow, int column);

    // The rename question; answers the trimmed name, none when cancelled. Tests replace it.
    using RenamePrompt = std::function<std::optional<QString>(QWidget *parent, const QString &current)>;
    void setRenamePrompt(RenamePrompt prompt) { m_renamePrompt = std::move(prompt); }

    // Toolbar actions.
    void insertRow();
    void duplicateCurrentRow();
    void deleteSelectedRows();
    void insertColumnFromToolbar();
    void renameColumnFromToolbar();
    void moveColumnFromToolbar(int delta);
    void deleteColumnFromToolbar();

    // Per-column "Contains" filter, applied kFilterDelayMs after the last change.
    void setColumnFilter(int column, const QString &text);

    // The grid's row-reorder hook: the ids of all shown rows in their new order.
    void handleRowsMoved(const QList<int> &shownIds);

private:
    void buildToolbar(QWidget *bar);
    void rebuildGrid();
    void updateNameBox();
    void insertRowRelative(int rowId, bool below, const std::optional<QStringList> &values = std::nullopt);
    void duplicateRow(int rowId);
    void copyRow(int rowId);
    void deleteRows(const QList<int> &ids);
    void copyColumn(int column);
    void pasteColumn(int at);
    void moveColumnAt(int column, int delta);
    void renameColumnAt(int column);
    void insertNamedColumn(int at);
    void showMenuAt(const QList<ElegantPopupItem> &items, const QPoint &globalPos,
                    std::function<void(const QVariant &)> onChoice);
    int shownPositionOf(int rowId) const;

    QPointer<CsvBuffer> m_buffer;
    CsvGridModel *m_model = nullptr;
    CsvGridProxy *m_proxy = nullptr;
    CsvGridTable *m_table = nullptr;
    QLabel *m_nameBox = nullptr;
    QString m_nameBoxText;
    QList<PanelIconButton *> m_toolButtons;
    int m_generation = 0;
    std::optional<QStringList> m_copiedRow;
    std::optional<std::pair<QStringList, QString>> m_copiedColumn;
    ElegantPopupHandle m_menu;
    QPointer<QWidget> m_menuAnchor;
    RenamePrompt m_renamePrompt;
    QHash<int, QString> m_pendingFilters;
    QTimer *m_filterTimer = nullptr;
};

} // namespace solmek
