#pragma once

#include "kit/kit_button.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace solmek {

class ElegantToneChip;
class GlyphButton;

// One proposal of a batch, as the table shows it. Rows are not editable.
struct BatchProposalRow {
    QString title;
    std::optional<QString> chip;
    std::optional<QString> subtitle;
    // Shown when the row is opened; none means the row does not open.
    QStringList detailLines;
    // Provider keys whose icons sit under the subtitle.
    QStringList platforms;
};

// The keep flags and open rows of one table. It lives in the approval card's controller, so a
// table built again (a rebuild, a row scrolled back into view) shows the user's choices.
class BatchProposalTableModel {
public:
    // Rows that arrive after the first build start kept; flags past the rows are never read.
    void followRows(qsizetype count);
    qsizetype rowCount() const { return m_rows; }

    bool isKept(qsizetype index) const;
    void toggleKeep(qsizetype index);
    bool isExpanded(qsizetype index) const;
    void setExpanded(qsizetype index, bool expanded);

    // Ascending positions whose flag is off.
    QList<int> droppedIndices() const;
    // No row is kept.
    bool allDropped() const;

private:
    QList<bool> m_keep;
    QList<bool> m_expanded;
    qsizetype m_rows = 0;
};

// "Keep" (success tone) or "Drop" (neutral): a check box named after its row, checked while kept.
class BatchKeepChip : public KitButton {
    Q_OBJECT
public:
    BatchKeepChip(const QString &rowTitle, bool kept, QWidget *parent = nullptr);
    void setKept(bool kept);
    QString label() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElegantToneChip *m_chip = nullptr;
};

// One row of the table: the title with its chip, the subtitle, the platform marks, the
// chevron (when it has details) and the keep control; the details open beneath it.
class BatchTableRow : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDroppedOpacity = 0.45;

    BatchTableRow(const BatchProposalRow &row, bool striped, bool kept, bool expanded, QWidget *parent = nullptr);

    void setKept(bool kept);
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    qreal paintedOpacity() const;

    BatchKeepChip *keepControl() const { return m_keep; }
    // Null when the row has no details.
    GlyphButton *chevron() const { return m_chevron; }
    QWidget *detailSection() const { return m_details; }
    // How many provider icons the row shows.
    int platformMarkCount() const { return m_marks; }

Q_SIGNALS:
    void keepToggled();
    void expandToggled(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_striped;
    bool m_kept = true;
    bool m_expanded = false;
    int m_marks = 0;
    BatchKeepChip *m_keep = nullptr;
    GlyphButton *m_chevron = nullptr;
    QWidget *m_details = nullptr;
    QGraphicsOpacityEffect *m_dim = nullptr;
};

// A titled keep-or-drop table of proposals of one kind. The kind's confirm composer reads the
// flags from the model the renderer keeps in its controller state.
class BatchProposalTable : public QWidget {
    Q_OBJECT
public:
    BatchProposalTable(const QString &title, QList<BatchProposalRow> rows,
                       std::shared_ptr<BatchProposalTableModel> model, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    const QList<BatchProposalRow> &rows() const { return m_rows; }
    BatchProposalTableModel *model() const { return m_model.get(); }
    BatchTableRow *rowAt(qsizetype index) const { return m_rowWidgets.value(index); }

    QList<int> droppedIndices() const { return m_model->droppedIndices(); }
    bool allDropped() const { return m_model->allDropped(); }

Q_SIGNALS:
    void keepFlagsChanged();

private:
    void toggleKeep(qsizetype index);

    QString m_title;
    QList<BatchProposalRow> m_rows;
    std::shared_ptr<BatchProposalTableModel> m_model;
    QList<BatchTableRow *> m_rowWidgets;
};

} // namespace solmek
