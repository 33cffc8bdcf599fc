#pragma once

#include "kit/kit_button.h"
#include "models/task.h"
#include "models/user.h"

#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class PageSearchField;
class TaskStatusPill;

// A row of the task sheets: an optional round avatar (or glyph), the label and, when chosen, a
// trailing check. Read out as a radio button named by the label.
class TaskSheetRow : public KitButton {
    Q_OBJECT
public:
    TaskSheetRow(const QString &label, const QString &avatar, char32_t glyph, bool chosen, QColor checkColor,
                 QWidget *parent = nullptr);

    QString label() const { return text(); }
    QString avatar() const { return m_avatar; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);
    // The label's colour while chosen (the normal text colour when unset).
    void setChosenTextColor(const QColor &color) { m_chosenText = color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_avatar;
    char32_t m_glyph;
    bool m_chosen;
    QColor m_check;
    QColor m_chosenText;
};

// The assignee sheet's body: "Unassigned", a rule, then one row per member; a row pops the
// sheet with the member's id ("__unassign__" for the first row).
class AssigneePickerSheet : public QWidget {
    Q_OBJECT
public:
    static inline const QString unassign = QStringLiteral("__unassign__");

    AssigneePickerSheet(const QList<User> &members, const std::optional<QString> &assignedTo,
                        QWidget *parent = nullptr);
    QList<TaskSheetRow *> rows() const { return m_rows; }

private:
    QList<TaskSheetRow *> m_rows;
};

// One candidate of the dependency sheet: its status pill, its title cut to one line and its
// due label. Read out as a button named by the title.
class DependencyRow : public KitButton {
    Q_OBJECT
public:
    DependencyRow(const Task &task, QWidget *parent = nullptr);
    const Task &task() const { return m_task; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Task m_task;
};

// "Wait on which task?": a focused search over titles and descriptions and the rows that
// match; a row pops the sheet with its index among the candidates.
class DependencyPickerSheet : public QWidget {
    Q_OBJECT
public:
    explicit DependencyPickerSheet(QList<Task> candidates, QWidget *parent = nullptr);

    PageSearchField *searchField() const { return m_search; }
    QList<DependencyRow *> visibleRows() const;
    bool showsNoMatches() const;
    // Whether `task` matches the query (surrounding blanks dropped; empty matches all).
    static bool matches(const Task &task, const QString &query);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyQuery(const QString &text);

    QList<Task> m_candidates;
    PageSearchField *m_search = nullptr;
    QList<DependencyRow *> m_rows;
    QLabel *m_noMatches = nullptr;
};

} // namespace solmek
