#pragma once

#include "features/tasks/task_sort_options.h"
#include "kit/kit_button.h"
#include "models/user.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class PageSearchField;
class TaskSheetRow;
class TextActionButton;
class WrapRowLayout;

// A chip of the filter sheet. A choice chip (sort, due date) is one of a group and reads as a
// radio button; a filter chip (status, priority, tag) toggles and reads as a check box.
class TaskSheetChip : public KitButton {
    Q_OBJECT
public:
    enum class Kind { choice, filter };
    TaskSheetChip(const QString &label, Kind kind, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The selected look's colour (accent when unset), a leading dot, a trailing glyph.
    void setTone(const QColor &tone) { m_tone = tone; }
    void setDot(const QColor &dot) { m_dot = dot; }
    void setTrailingGlyph(char32_t glyph);
    Kind kind() const { return m_kind; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // A tap, Space, or assistive technology's Press or Toggle.
    void activated();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    bool m_selected = false;
    QColor m_tone;
    QColor m_dot;
    char32_t m_trailing = 0;
};

// "Filter & Sort": edits a working copy of the page's filters, sort option and direction, and
// hands all three back only on "Apply"; any other way out drops the edits.
class TaskFilterSheet : public QWidget {
    Q_OBJECT
public:
    TaskFilterSheet(TaskFilters filters, TaskSortOption sortOption, bool sortAscending, QList<User> members,
                    QStringList tags, QWidget *parent = nullptr);

    // Opens the sheet over `context`; completes when it closes. On "Apply" the callbacks get the
    // working filters, sort option and direction, in that order.
    static QCoro::Task<void> show(QWidget *context, TaskFilters filters, TaskSortOption sortOption, bool sortAscending,
                                  QList<User> members, QStringList tags,
                                  std::function<void(const TaskFilters &)> onFilters,
                                  std::function<void(TaskSortOption)> onSortOption,
                                  std::function<void(bool)> onSortAscending);

    const TaskFilters &filters() const { return m_filters; }
    TaskSortOption sortOption() const { return m_sortOption; }
    bool sortAscending() const { return m_sortAscending; }

    TextActionButton *clearAllButton() const { return m_clearAll; }
    KitButton *applyButton() const { return m_apply; }
    PageSearchField *memberSearch() const { return m_search; }
    QList<TaskSheetChip *> chips() const { return m_chips; }
    TaskSheetChip *chip(const QString &label) const;
    // The member rows on show ("All Team Members" first) and the "N more members..." line.
    QList<TaskSheetRow *> shownMemberRows() const;
    QString moreMembersText() const;

    // "In Progress" for "IN_PROGRESS".
    static QString formatLabel(const QString &value);

Q_SIGNALS:
    void applied();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The sheet's parts, top to bottom; each adds its section to `v`.
    void buildHeader(QVBoxLayout *v);
    void buildSortSection(QVBoxLayout *v);
    void buildStatusSection(QVBoxLayout *v);
    void buildPrioritySection(QVBoxLayout *v);
    void buildDueDateSection(QVBoxLayout *v);
    void buildTagSection(QVBoxLayout *v, const QStringList &tags);
    void buildAssigneeSection(QVBoxLayout *v);
    WrapRowLayout *newChipRow(QWidget *&box);
    TaskSheetChip *addChip(const QString &label, TaskSheetChip::Kind kind, QWidget *box, WrapRowLayout *row);
    void addSection(QVBoxLayout *layout, const QString &heading, QWidget *content);
    void refresh();
    void clearAll();

    TaskFilters m_filters;
    TaskSortOption m_sortOption;
    bool m_sortAscending;
    QList<User> m_members;
    QString m_searchText;

    TextActionButton *m_clearAll = nullptr;
    KitButton *m_apply = nullptr;
    PageSearchField *m_search = nullptr;
    QList<TaskSheetChip *> m_chips;
    QList<std::pair<TaskSheetChip *, TaskSortOption>> m_sortChips;
    QList<std::pair<TaskSheetChip *, TaskDueDateFilter>> m_dueChips;
    QList<std::pair<TaskSheetChip *, QString>> m_statusChips;
    QList<std::pair<TaskSheetChip *, QString>> m_priorityChips;
    QList<std::pair<TaskSheetChip *, QString>> m_tagChips;
    TaskSheetRow *m_allMembers = nullptr;
    QList<TaskSheetRow *> m_memberRows;
    QLabel *m_moreMembers = nullptr;
};

} // namespace solmek
