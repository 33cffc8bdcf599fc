#pragma once

#include "features/tasks/tasks_style.h"
#include "kit/kit_button.h"
#include "models/task.h"
#include "models/user.h"

#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QPointer>

#include <functional>
#include <utility>

class QHBoxLayout;

namespace solmek {

class GlyphButton;
class TaskService;
class TaskStatusPill;

// A small icon and a label in one colour, semibold when emphasised: one fact of a card.
class TaskMetaIconLabel : public QLabel {
    Q_OBJECT
public:
    TaskMetaIconLabel(char32_t icon, const QString &label, const QColor &color, bool emphasised,
                      QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    bool isEmphasised() const { return m_emphasised; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_icon;
    QColor m_color;
    bool m_emphasised;
    TaskTextWidth m_textWidth;
};

// The "·" between two facts.
class TaskMetaSeparator : public QLabel {
    Q_OBJECT
public:
    explicit TaskMetaSeparator(QWidget *parent = nullptr);
    // Every separator in a font has the same size: a label lays its text out for each size
    // asked, a card has several separators and a board many cards.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // The label's own size hint and minimum, measured once per font and screen resolution.
    std::pair<QSize, QSize> measured() const;
};

// A tappable fact (the status pill, "No deadline", the assignee), read out by its text.
class TaskMetaButton : public KitButton {
    Q_OBJECT
public:
    TaskMetaButton(QWidget *content, const QString &accessibleName, QWidget *parent = nullptr);
    QWidget *content() const { return m_content; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
};

// The chevron that shows or hides a task's steps; read out as expanded or collapsed.
class TaskUnfoldButton : public KitButton {
    Q_OBJECT
public:
    explicit TaskUnfoldButton(bool expanded, QWidget *parent = nullptr);
    bool isExpanded() const { return m_expanded; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_expanded;
};

// The done box: green with a check when the task is done, a spinner while a change is sent.
class TaskDoneBox : public KitButton {
    Q_OBJECT
public:
    explicit TaskDoneBox(bool done, QWidget *parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_busy = false;
    int m_spin = 0;
    class QTimer *m_spinner = nullptr;
    class ShownLoop *m_spinLoop = nullptr;
};

// One task of the tasks list: title, progress, description, latest note, tags and its line
// of facts, with the status, the done box, the assignee and a missing due date changeable in
// place. Pressing the card elsewhere opens the task. Read out as the task's title.
class TaskCard : public KitButton {
    Q_OBJECT
public:
    struct Inputs {
        Task task;
        QList<User> teamUsers;
        std::function<void(const Task &)> onOpen;
        int depth = 0;
        bool expanded = false;
        std::function<void()> onToggleExpanded; // empty: no unfold control
        bool wide = true;
        // Where the card's changes go; what they answer reaches the card's list through the
        // tasks feed. None: the card changes nothing.
        TaskService *tasks = nullptr;
    };

    explicit TaskCard(Inputs inputs, QWidget *parent = nullptr);

    const Task &task() const { return m_in.task; }
    bool isUpdating() const { return m_updating; }
    TaskUnfoldButton *unfoldButton() const { return m_unfold; }
    TaskDoneBox *doneBox() const { return m_done; }
    TaskMetaButton *statusButton() const { return m_statusButton; }
    TaskStatusPill *statusPill() const { return m_pill; }
    // The date fact (a button for "No deadline"), none for a cancelled task without a due date.
    QWidget *dateItem() const { return m_dateItem; }
    TaskMetaButton *assigneeButton() const { return m_assignee; }
    QString assigneeText() const { return m_assigneeText; }
    QString avatarLetter() const { return m_avatarLetter; }
    // "42%" with steps, else empty.
    QString percentText() const { return m_percentText; }

    // "Just now", "5m ago", "3h ago", "2d ago", or the date after six days.
    static QString formatCompletedAt(const QDateTime &updatedAt, const QDateTime &now = QDateTime::currentDateTime());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildFacts();
    void showStatusMenu();
    void toggleCompletion();
    void updateStatus(const QString &status);
    void setUpdating(bool updating);

    Inputs m_in;
    bool m_updating = false;
    bool m_completed = false;
    bool m_overdue = false;
    TaskUnfoldButton *m_unfold = nullptr;
    TaskDoneBox *m_done = nullptr;
    TaskMetaButton *m_statusButton = nullptr;
    TaskStatusPill *m_pill = nullptr;
    QWidget *m_dateItem = nullptr;
    TaskMetaButton *m_assignee = nullptr;
    QString m_assigneeText;
    QString m_avatarLetter;
    QString m_percentText;
};

} // namespace solmek
