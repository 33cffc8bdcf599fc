#pragma once

#include "services/artifact_panel/xlsx_buffer.h"
#include <QPointer>
#include <QTableView>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace solmek {

class PanelIconButton;

// A workbook read-only: the shown sheet's grid above a strip of sheet tabs. The sheet first
// shown is the buffer's active one, else the first; a tab makes its sheet the shown and active
// one, with a fresh grid.
class XlsxViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabStripHeight = 32;

    explicit XlsxViewer(XlsxBuffer *buffer, QWidget *parent = nullptr);

    QString shownSheet() const { return m_shown; }
    QTableView *grid() const { return m_grid; }
    QList<QAbstractButton *> tabs() const { return m_tabs; }
    QLabel *emptyLabel() const { return m_empty; }
    void showSheet(const QString &name);

private:
    void buildGrid();

    QPointer<XlsxBuffer> m_buffer;
    QString m_shown;
    QTableView *m_grid = nullptr;
    QWidget *m_strip = nullptr;
    QList<QAbstractButton *> m_tabs;
    QLabel *m_empty = nullptr;
};

} // namespace solmek
