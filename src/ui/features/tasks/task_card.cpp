/*
 * Builds one task's card and turns presses on it into requests. The constructor takes its inputs
 * once and derives the completed and overdue flags that layout, painting and presses then read.
 * The held task is never changed here: status, due date and assignee changes go to TaskService in
 * detached coroutines, and a confirmed one comes back as a rebuilt card. Those coroutines can
 * outlive the card, so they reach it through QPointer. While a status change is being sent, one
 * flag spins the done box and blocks further status changes.
 */
#include "features/tasks/task_card.h"

#include "features/tasks/task_haptics.h"
#include "features/tasks/task_pickers.h"
#include "features/tasks/task_status_pill.h"
#include "features/tasks/task_tag_chip.h"
#include "features/tasks/task_visuals.h"
#include "features/tasks/tasks_style.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/kit_accessible.h"
#include "kit/shown_loop.h"
#include "kit/wrap_row_layout.h"
#include "services/records/task_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/string_extension.h"
#include "utils/widget_context.h"

#include <QAccessibleWidget>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

// Statuses are upper-cased before they are compared with these, so "completed" matches too.
const QString kCompleted = QStringLiteral("COMPLETED");
const QString kBlocked = QStringLiteral("BLOCKED");
const QString kCancelled = QStringLiteral("CANCELLED");
// Dynamic property by which unfoldFactory recognises a TaskUnfoldButton among all the objects it
// is asked about.
const char *const kUnfoldMarker = "taskUnfold";
constexpr int kIconGap = 4;
// Each step turns the spinner by 30 degrees, so a full turn takes 12 steps, or 480 ms.
constexpr int kSpinStepMs = 40;

// The unfold control as assistive technology reads it: a button that is expanded or collapsed.
class UnfoldAccessible : public KitAccessibleWidget {
public:
    explicit UnfoldAccessible(QWidget *w) : KitAccessibleWidget(w, QAccessible::Button) {}
    QAccessible::State state() const override
    {
        // Starting from the widget's own state keeps flags such as focused and disabled; only the
        // unfolding flags are added.
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // The cast relies on unfoldFactory, which creates this interface only for objects that
        // carry the marker property.
        const bool expanded = static_cast<TaskUnfoldButton *>(widget())->isExpanded();
        s.expanded = expanded;
        s.collapsed = !expanded;
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Press goes first in the list, ahead of the actions the base class offers.
        names.prepend(pressAction());
        return names;
    }
    void runAction(const QString &name) override
    {
        // click() emits the same clicked signal as a mouse press, so both run the same handler; on
        // a disabled button it does nothing.
        if (name == pressAction())
            static_cast<QAbstractButton *>(widget())->click();
        else
            KitAccessibleWidget::runAction(name);
    }
};

// Qt asks each installed factory about an object in turn; nullptr means this one does not handle
// it and leaves it to the others.
QAccessibleInterface *unfoldFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || !object->property(kUnfoldMarker).toBool())
        return nullptr;
    return new UnfoldAccessible(static_cast<QWidget *>(object));
}

// Groups the priority words, in any case, into three colours. An empty or unknown priority gets
// the neutral secondary text colour, so the bar is still drawn.
QColor priorityColor(const QWidget *context, const QString &priority)
{
    const QString p = priority.toUpper();
    if (p == QLatin1String("HIGH") || p == QLatin1String("URGENT"))
        return TasksStyle::statusRed();
    if (p == QLatin1String("MEDIUM") || p == QLatin1String("NORMAL"))
        return TasksStyle::priorityMedium();
    if (p == QLatin1String("LOW"))
        return TasksStyle::priorityLow();
    return AppTheme::txtSecondary(context);
}

// The thin bar in the priority's colour at the card's left.
class PriorityBar : public QWidget {
public:
    PriorityBar(const QColor &color, QWidget *parent) : QWidget(parent), m_color(color)
    {
        setFixedWidth(TasksStyle::priorityBarWidth);
        // Presses on the bar fall through to the card, which opens the task.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // A radius of half the width rounds both ends of the bar fully.
        p.drawRoundedRect(QRectF(rect()), width() / 2.0, width() / 2.0);
    }

private:
    QColor m_color;
};

// The assignee fact: a round avatar with the name's first letter, then the name.
class AssigneeFact : public QLabel {
public:
    AssigneeFact(const QString &letter, const QString &name, bool assigned, QWidget *parent = nullptr)
        : QLabel(name, parent), m_letter(letter), m_assigned(assigned)
    {
        setFont(TasksStyle::metaLabel().font());
    }
    // The width is avatar, gap and full name, and the minimum is the same, so a layout that
    // respects it does not cut the name. paintEvent uses the same measures; change them together.
    QSize sizeHint() const override
    {
        return {TasksStyle::metaAvatar + kIconGap + fontMetrics().horizontalAdvance(text()), TasksStyle::metaAvatar};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF avatar(0, (height() - TasksStyle::metaAvatar) / 2.0, TasksStyle::metaAvatar,
                            TasksStyle::metaAvatar);
        // Without an assignee, the avatar and the name both fall back to grey theme colours
        // instead of the accent.
        const QColor tone = m_assigned ? TasksStyle::assigneeAccent() : AppTheme::txtTertiary(this);
        p.setPen(Qt::NoPen);
        p.setBrush(m_assigned ? TasksStyle::tint(tone) : AppTheme::bgTertiary(this));
        p.drawEllipse(avatar);
        p.setFont(TasksStyle::avatarInitial().font());
        p.setPen(m_assigned ? AppTheme::toneText(tone, this) : AppTheme::txtTertiary(this));
        p.drawText(avatar, Qt::AlignCenter, m_letter);
        p.setFont(font());
        p.setPen(m_assigned ? AppTheme::txtSecondary(this) : AppTheme::txtTertiary(this));
        p.drawText(rect().adjusted(TasksStyle::metaAvatar + kIconGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
    }

private:
    QString m_letter;
    bool m_assigned;
};

} // namespace

// ---- small pieces ----

TaskMetaIconLabel::TaskMetaIconLabel(char32_t icon, const QString &label, const QColor &color, bool emphasised,
                                     QWidget *parent)
    : QLabel(label, parent), m_icon(icon), m_color(color), m_emphasised(emphasised)
{
    setFont((emphasised ? TasksStyle::metaLabelStrong() : TasksStyle::metaLabel()).font());
    // A fixed policy keeps the fact at its hint; the latest-note label on the card overrides this
    // for its width.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TaskMetaIconLabel::sizeHint() const
{
    // An icon of 0 means no icon: neither its width nor the gap is reserved, and paintEvent starts
    // the text at x = 0 to match.
    const int icon = m_icon ? TasksStyle::metaIcon + kIconGap : 0;
    // The height is at least that of the avatar, so facts with and without one are equally tall in
    // the line unless the font is taller.
    return {icon + m_textWidth.of(this, text()), qMax(TasksStyle::metaAvatar, fontMetrics().height())};
}

void TaskMetaIconLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    int x = 0;
    if (m_icon) {
        LucideIcon::paint(
            p, QRectF(0, (height() - TasksStyle::metaIcon) / 2.0, TasksStyle::metaIcon, TasksStyle::metaIcon), m_icon,
            TasksStyle::metaIcon, m_color);
        x = TasksStyle::metaIcon + kIconGap;
    }
    p.setPen(m_color);
    p.setFont(font());
    p.drawText(rect().adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

TaskMetaSeparator::TaskMetaSeparator(QWidget *parent) : QLabel(QStringLiteral("·"), parent)
{
    setFont(TasksStyle::metaLabel().font());
    // The palette holds a fixed colour, not a reference to the theme, so it has to be set again
    // whenever the theme changes. With the separator as context, the connection ends when it is
    // destroyed.
    const auto ink = [this] {
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, AppTheme::txtTertiary(this));
        setPalette(pal);
    };
    ink();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, ink);
}

std::pair<QSize, QSize> TaskMetaSeparator::measured() const
{
    // The table is shared by all separators and lives as long as the program. The resolution is
    // part of the key because the same font measures differently on screens of different density.
    static QHash<QString, std::pair<QSize, QSize>> sizes;
    const QString key = font().key() + QLatin1Char('@') + QString::number(logicalDpiY());
    auto it = sizes.find(key);
    // The QLabel versions are named explicitly: the overridden sizeHint() calls measured() and
    // would recurse without end.
    if (it == sizes.end())
        it = sizes.insert(key, {QLabel::sizeHint(), QLabel::minimumSizeHint()});
    return it.value();
}

QSize TaskMetaSeparator::sizeHint() const { return measured().first; }

QSize TaskMetaSeparator::minimumSizeHint() const { return measured().second; }

TaskMetaButton::TaskMetaButton(QWidget *content, const QString &accessibleName, QWidget *parent)
    : KitButton(parent), m_content(content)
{
    setAccessibleName(accessibleName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding the content to the layout makes the button its parent, so callers may pass a widget
    // created without one.
    row->addWidget(content);
    // Without this the content would be the mouse target in place of the button that surrounds it.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TaskMetaButton::sizeHint() const { return m_content->sizeHint(); }

void TaskMetaButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintHoverOverlay(p);
}

TaskUnfoldButton::TaskUnfoldButton(bool expanded, QWidget *parent) : KitButton(parent), m_expanded(expanded)
{
    // The static initialiser runs once, so the factory is installed with the first unfold button
    // and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(&unfoldFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The marker must be set for the factory to pick the expanded or collapsed reading; without it
    // the button gets the default interface.
    setProperty(kUnfoldMarker, true);
    setAccessibleName(QStringLiteral("Steps"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TaskUnfoldButton::sizeHint() const { return {TasksStyle::doneBox, TasksStyle::doneBox}; }

void TaskUnfoldButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p);
    // The icon follows m_expanded, which is fixed at construction; a changed state is shown by a
    // newly built button.
    LucideIcon::paint(p, rect(), m_expanded ? Glyph::chevronDown : Glyph::chevronRight, TasksStyle::metaIcon + 4,
                      AppTheme::txtSecondary(this));
}

TaskDoneBox::TaskDoneBox(bool done, QWidget *parent) : KitButton(parent)
{
    // A checkable button flips its own state before it emits clicked. The box does not guard
    // against that; TaskCard puts the state back in its handler.
    setCheckable(true);
    setChecked(done);
    setAccessibleName(QStringLiteral("Done"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner = new QTimer(this);
    m_spinner->setInterval(kSpinStepMs);
    connect(m_spinner, &QTimer::timeout, this, [this] {
        // The angle wraps at 360: after 330 comes 0.
        m_spin = (m_spin + 30) % 360;
        update();
    });
    // The timer is not started here but handed to the loop, which setBusy() switches on and off.
    m_spinLoop = new ShownLoop(this, m_spinner, false);
}

void TaskDoneBox::setBusy(bool busy)
{
    m_busy = busy;
    m_spinLoop->setBusy(busy);
    update();
}

QSize TaskDoneBox::sizeHint() const { return {TasksStyle::doneBox, TasksStyle::doneBox}; }

void TaskDoneBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of one pixel leaves room for the 1.5 wide outline, which would otherwise be cut at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool done = isChecked();
    p.setPen(done ? Qt::NoPen : QPen(AppTheme::bdrMedium(this), 1.5));
    // While busy the box is green whichever way the change goes, and the arc takes the place of
    // the check.
    p.setBrush(done || m_busy ? TasksStyle::statusGreen() : Qt::transparent);
    p.drawRoundedRect(box, TasksStyle::doneBoxRadius, TasksStyle::doneBoxRadius);
    if (m_busy) {
        p.setPen(QPen(TasksStyle::doneCheck(), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The minus sign makes
        // the arc turn clockwise, and 270 * 16 leaves a quarter of the circle open.
        p.drawArc(box.adjusted(4, 4, -4, -4), -m_spin * 16, 270 * 16);
    } else if (done) {
        LucideIcon::paint(p, box, Glyph::check, TasksStyle::metaIcon + 2, TasksStyle::doneCheck());
    }
}

// ---- the card ----

TaskCard::TaskCard(Inputs inputs, QWidget *parent) : KitButton(parent), m_in(std::move(inputs))
{
    // Reads the member, not the parameter: inputs has been moved from by now.
    const Task &task = m_in.task;
    const QString status = task.status.toUpper();
    m_completed = status == kCompleted;
    // Worked out once, so the card does not turn red by itself when the due time passes while it
    // is shown.
    m_overdue = isTaskOverdue(task);
    setAccessibleName(task.title);
    setAccessibleDescription(formatTaskStatus(task.status));
    // A button's fixed height would cut the wrapped title and facts: the card takes its height
    // for the width it gets.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The effect applies to the whole card with its children, so a finished task fades as one. The
    // card owns the effect.
    if (m_completed) {
        auto *fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.7);
        setGraphicsEffect(fade);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_in.onOpen)
            m_in.onOpen(m_in.task);
    });

    auto *row = new QHBoxLayout(this);
    // The depth indents the content through the left margin while the widget keeps its full width.
    // paintEvent shifts the frame by the same indent, so the two must agree: at depth 2 both move
    // in by two indents.
    row->setContentsMargins(TasksStyle::depthIndent * m_in.depth + TasksStyle::cardPadding, TasksStyle::cardPadding,
                            TasksStyle::cardPadding, TasksStyle::cardPadding);
    row->setSpacing(TasksStyle::cardGap);
    // The control needs both steps to show and a callback; otherwise m_unfold stays null, and
    // callers of unfoldButton() must expect that.
    if (task.childCount > 0 && m_in.onToggleExpanded) {
        m_unfold = new TaskUnfoldButton(m_in.expanded, this);
        connect(m_unfold, &QAbstractButton::clicked, this, [this] {
            TaskHaptics::current().selectionClick();
            // The card does not flip its own expanded flag; showing the new state is left to the
            // callback's owner.
            m_in.onToggleExpanded();
        });
        row->addWidget(m_unfold, 0, Qt::AlignTop);
    }
    auto *bar = new PriorityBar(priorityColor(this, task.priority), this);
    row->addWidget(bar);
    m_done = new TaskDoneBox(m_completed, this);
    connect(m_done, &QAbstractButton::clicked, this, [this] {
        // The box shows the task's state, never a click of its own.
        m_done->setChecked(m_completed);
        toggleCompletion();
    });
    row->addWidget(m_done, 0, Qt::AlignTop);

    auto *content = new QVBoxLayout;
    content->setSpacing(TasksStyle::cardGap / 2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(TasksStyle::cardGap);
    TextStyle titleStyle = TasksStyle::cardTitle();
    auto *title = new ElidedText(task.title, titleStyle, &AppTheme::txtPrimary, 2, this);
    // The font is copied, changed and set back, since font() gives no way to change it in place.
    if (m_completed) {
        QFont f = title->font();
        f.setStrikeOut(true);
        title->setFont(f);
    }
    // Lets a press on the title reach the card and open the task.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(title, 1);
    if (task.childCount > 0) {
        m_percentText = QString::number(task.completionPercent) + QStringLiteral("%");
        titleRow->addWidget(
            new ElegantToneChip(m_percentText, m_completed ? ElegantTone::success : ElegantTone::info, false, this), 0,
            Qt::AlignTop);
    }
    content->addLayout(titleRow);
    if (task.description && !task.description->isEmpty()) {
        auto *description = new ElidedText(*task.description, TasksStyle::cardBody(), &AppTheme::txtSecondary, 2, this);
        description->setAttribute(Qt::WA_TransparentForMouseEvents);
        content->addWidget(description);
    }
    // The latest note is left out once the task is completed.
    if (!m_completed && task.lastProgressNote) {
        auto *note = new TaskMetaIconLabel(Glyph::messageSquare, task.lastProgressNote->comment,
                                           AppTheme::txtSecondary(this), false, this);
        QFont f = note->font();
        f.setItalic(true);
        note->setFont(f);
        // The Ignored policy drops the label's text width from the layout, so a long note cannot
        // force the card wider.
        note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        content->addWidget(note);
    }

    QWidget *facts = buildFacts();
    auto *tags = task.effectiveTags.isEmpty()
                     ? nullptr
                     : new TaskTagChipRow(task.effectiveTags, TasksStyle::tagChipsOnCard, this);
    // A wide card puts the tags to the right of the facts; a narrow one stacks them above, so the
    // facts get the full width to wrap in.
    if (m_in.wide) {
        auto *actions = new QHBoxLayout;
        actions->addWidget(facts, 1);
        if (tags)
            actions->addWidget(tags, 0, Qt::AlignRight | Qt::AlignVCenter);
        content->addLayout(actions);
    } else {
        if (tags)
            content->addWidget(tags);
        content->addWidget(facts);
    }
    row->addLayout(content, 1);
}

QWidget *TaskCard::buildFacts()
{
    const Task &task = m_in.task;
    auto *line = new QWidget(this);
    auto *wrap = new WrapRowLayout(line, TasksStyle::cardGap, TasksStyle::cardGap / 2);
    wrap->setContentsMargins(0, 0, 0, 0);

    // The pill has no parent yet; the button built around it on the next line takes it over.
    m_pill = new TaskStatusPill(task.status, Glyph::chevronDown);
    m_statusButton = new TaskMetaButton(m_pill, formatTaskStatus(task.status), line);
    m_statusButton->setAccessibleDescription(QStringLiteral("Change status"));
    connect(m_statusButton, &QAbstractButton::clicked, this, &TaskCard::showStatusMenu);
    wrap->addWidget(m_statusButton);
    wrap->addWidget(new TaskMetaSeparator(line));

    const QString status = task.status.toUpper();
    // The date fact has three cases: completed shows when, no due date shows a button to set one,
    // and otherwise the due date is shown as plain text. A cancelled task without a due date gets
    // none, which leaves m_dateItem null.
    if (m_completed) {
        m_dateItem =
            new TaskMetaIconLabel(Glyph::circleCheck, QStringLiteral("Completed ") + formatCompletedAt(task.updatedAt),
                                  TasksStyle::statusGreen(), false, line);
    } else if (!task.dueDate) {
        if (status != kCancelled) {
            auto *label = new TaskMetaIconLabel(Glyph::calendar, QStringLiteral("No deadline"),
                                                AppTheme::txtTertiary(this), false);
            auto *button = new TaskMetaButton(label, label->text(), line);
            // The picker runs detached and may outlast the card, so the card is passed as a widget
            // to watch and the task as a copy.
            QPointer<TaskCard> self(this);
            connect(button, &QAbstractButton::clicked, this, [self] {
                if (!self)
                    return;
                if (self->m_in.tasks)
                    runDetached(pickTaskDueDate(*self->m_in.tasks, self, self->m_in.task), nullptr,
                                QStringLiteral("TaskCard"));
            });
            m_dateItem = button;
        }
    } else {
        // A date that cannot be formatted gives an empty label, not a crash on an empty optional.
        const QString due = formatTaskDueDate(task.dueDate).value_or(QString());
        m_dateItem = new TaskMetaIconLabel(
            Glyph::calendar, due, m_overdue ? TasksStyle::statusRed() : AppTheme::txtSecondary(this), m_overdue, line);
    }
    if (m_dateItem)
        wrap->addWidget(m_dateItem);
    wrap->addWidget(new TaskMetaSeparator(line));

    // The name from the team list wins over the one stored with the task. For a task with an id
    // that is not in the list, assignedToName is the fallback.
    std::optional<QString> name;
    bool assigned = false;
    if (task.assignedTo) {
        for (const User &user : m_in.teamUsers) {
            if (user.id == *task.assignedTo) {
                name = user.name;
                assigned = true;
                break;
            }
        }
    }
    if (!name && task.assignedToName)
        name = task.assignedToName;
    assigned = assigned || task.assignedToName.has_value();
    // The letter falls back to "U" when there is no name to take an initial from.
    m_avatarLetter = StringExtension::initialOf(name.value_or(QString()), QStringLiteral("U"));
    m_assigneeText = name.value_or(QStringLiteral("Unassigned"));
    auto *fact = new AssigneeFact(m_avatarLetter, m_assigneeText, assigned);
    // A member with an empty name would leave the button without anything to read out, so it is
    // announced as "Assignee".
    m_assignee = new TaskMetaButton(fact, m_assigneeText.isEmpty() ? QStringLiteral("Assignee") : m_assigneeText, line);
    m_assignee->setAccessibleDescription(QStringLiteral("Assign"));
    QPointer<TaskCard> self(this);
    connect(m_assignee, &QAbstractButton::clicked, this, [self] {
        if (!self)
            return;
        // Without a service the press does nothing. Unlike a status change, this one does not set
        // the busy flag.
        if (self->m_in.tasks)
            runDetached(pickTaskAssignee(*self->m_in.tasks, self, self->m_in.task, self->m_in.teamUsers), nullptr,
                        QStringLiteral("TaskCard"));
    });
    wrap->addWidget(m_assignee);
    return line;
}

QString TaskCard::formatCompletedAt(const QDateTime &updatedAt, const QDateTime &now)
{
    // A time slightly ahead of now, as with clocks that differ, gives a negative number and so
    // falls under "Just now".
    const qint64 seconds = updatedAt.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("Just now");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    // The divisions round down: 7199 seconds give "1h ago" and 7200 give "2h ago".
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    const qint64 days = seconds / 86400;
    // 604799 seconds are still 6 whole days and read "6d ago"; one second more makes 7 and
    // switches to the date.
    if (days > 6)
        return formatTaskDueDate(updatedAt, now).value_or(QString());
    return QString::number(days) + QStringLiteral("d ago");
}

void TaskCard::showStatusMenu()
{
    // A second menu is refused while a status change is under way, so two requests cannot cross.
    if (m_updating || !m_in.tasks)
        return;
    TaskStatusMenuOptions options;
    options.align = PopupAlign::end;
    options.failure = QStringLiteral("Failed to update status");
    QPointer<TaskCard> self(this);
    // The busy state is set by this callback and not when the menu opens, so opening the menu
    // alone does not mark the card as updating.
    options.onSending = [self] {
        if (self)
            self->setUpdating(true);
    };
    // The lambda captures nothing on purpose: a coroutine keeps copies of its parameters, but
    // captures live in the lambda object, which is gone once this function returns.
    auto body = [](QPointer<TaskCard> self, QCoro::Task<std::optional<Task>> picking) -> QCoro::Task<void> {
        co_await std::move(picking);
        // A confirmed change rebuilds the card from the feed; a refused one leaves it as it was.
        if (self)
            self->setUpdating(false);
    };
    runDetached(body(self, pickTaskStatus(*m_in.tasks, m_statusButton, this, m_in.task, options)), nullptr,
                QStringLiteral("TaskCard"));
}

void TaskCard::toggleCompletion()
{
    if (m_updating)
        return;
    // The haptic answers every accepted press, including one on a blocked task that changes
    // nothing.
    TaskHaptics::current().lightImpact();
    // A blocked task cannot be completed from the box; the message sends the user to the status
    // menu instead.
    if (m_in.task.status.toUpper() == kBlocked) {
        showInfo(this, QStringLiteral("Change status from the badge to keep the blocker context"));
        return;
    }
    // Unticking a completed task sets it to PENDING, whatever its status was before completion.
    updateStatus(m_completed ? QStringLiteral("PENDING") : kCompleted);
}

// The flag and the spinner change together here and nowhere else, so the box spins exactly while
// status changes are refused.
void TaskCard::setUpdating(bool updating)
{
    m_updating = updating;
    m_done->setBusy(updating);
}

void TaskCard::updateStatus(const QString &status)
{
    // This has to come before setUpdating(true): without a service no coroutine would run to clear
    // the busy state again.
    if (!m_in.tasks)
        return;
    setUpdating(true);
    // As in showStatusMenu, the values travel as parameters so that they outlive this call.
    auto body = [](QPointer<TaskCard> self, TaskService *tasks, QString status, QString id) -> QCoro::Task<void> {
        // Status comes first, then the id. Both are strings, so swapping them would still compile.
        auto request = tasks->updateTaskStatus(status, id);
        const std::optional<Task> updated = co_await std::move(request);
        // Only what the backend confirmed is shown (through the feed): an empty answer leaves
        // the old status. The toast shows on the main window when the card has gone.
        if (!updated)
            showError(self.data(), QStringLiteral("Failed to update status"));
        if (self)
            self->setUpdating(false);
    };
    runDetached(body(QPointer<TaskCard>(this), m_in.tasks, status, m_in.task.id), nullptr, QStringLiteral("TaskCard"));
}

void TaskCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the one pixel border in the middle of a pixel row, which keeps it sharp
    // with antialiasing on.
    const QRectF box = QRectF(rect()).adjusted(TasksStyle::depthIndent * m_in.depth + 0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_overdue ? TasksStyle::statusRed() : AppTheme::bdrNeutral(this), 1));
    p.setBrush(m_overdue ? TasksStyle::overdueFill() : AppTheme::bgCard(this));
    p.drawRoundedRect(box, TasksStyle::cardRadius, TasksStyle::cardRadius);
    // The overlay is clipped to the rounded box, so the empty indent to the left of a nested card
    // does not light up.
    if (isHovered() || isDown()) {
        QPainterPath clip;
        clip.addRoundedRect(box, TasksStyle::cardRadius, TasksStyle::cardRadius);
        p.setClipPath(clip);
        paintHoverOverlay(p, TasksStyle::cardRadius);
    }
}

} // namespace solmek
