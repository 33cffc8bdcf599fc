/*
 * Builds the sheets that pick a task's assignee or a task it depends on, along with the rows they
 * list. Each row is a KitButton that keeps its label as the button text and paints it by hand. A
 * click hands the row's value to popElegantSheet(): a member id or the unassign value in one
 * sheet, an index into the given candidates in the other. The dependency sheet makes its rows once
 * and filters by hiding them as the search text changes.
 */
#include "features/tasks/task_picker_sheets.h"

#include "features/tasks/task_status_pill.h"
#include "features/tasks/task_visuals.h"
#include "features/tasks/tasks_style.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/page_search_field.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/string_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kGlyphPx = 16;
constexpr int kCheckPx = 16;
} // namespace

TaskSheetRow::TaskSheetRow(const QString &label, const QString &avatar, char32_t glyph, bool chosen, QColor checkColor,
                           QWidget *parent)
    : KitButton(parent), m_avatar(avatar), m_glyph(glyph), m_chosen(chosen), m_check(std::move(checkColor))
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(label);
    setFont(TasksStyle::rowLabel().font());
    // Set here directly, because setChosen() returns early when the value is already held.
    SelectableButtonAccessible::setSelected(this, chosen);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TaskSheetRow::sizeHint() const { return {280, TasksStyle::rowHeight}; }

void TaskSheetRow::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    SelectableButtonAccessible::setSelected(this, chosen);
    update();
}

void TaskSheetRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, AppTheme::radiusMenu);
    const int size = TasksStyle::avatarSize;
    const QRectF circle(AppTheme::space8, (height() - size) / 2.0, size, size);
    p.setPen(Qt::NoPen);
    // A glyph of 0 means none: the circle then holds the avatar text.
    p.setBrush(m_glyph ? AppTheme::bgSecondary(this) : AppTheme::avatarBg(this));
    p.drawEllipse(circle);
    if (m_glyph) {
        LucideIcon::paint(p, circle, m_glyph, kGlyphPx, AppTheme::txtSecondary(this));
    } else {
        p.setPen(AppTheme::avatarFg(this));
        p.setFont(TasksStyle::avatarInitial().font());
        p.drawText(circle, Qt::AlignCenter, m_avatar);
    }
    const int textLeft = AppTheme::space8 + size + AppTheme::space12;
    // A chosen row gives up kCheckPx + space8 more on the right, so a long label is elided before
    // it reaches the check mark.
    const int textRight = width() - AppTheme::space12 - (m_chosen ? kCheckPx + AppTheme::space8 : 0);
    p.setPen(m_chosen && m_chosenText.isValid() ? AppTheme::toneText(m_chosenText, this) : AppTheme::txtPrimary(this));
    p.setFont(font());
    // qMax keeps the width from going negative in a very narrow row.
    const QRect textRect(textLeft, 0, qMax(0, textRight - textLeft), height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    if (m_chosen)
        LucideIcon::paint(
            p, QRectF(width() - AppTheme::space12 - kCheckPx, (height() - kCheckPx) / 2.0, kCheckPx, kCheckPx),
            Glyph::check, kCheckPx, AppTheme::toneText(m_check, this));
    // Painted last so it lies over the rest, and 1 px in so the widget's edge doesn't cut it off.
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::radiusMenu, this);
}

AssigneePickerSheet::AssigneePickerSheet(const QList<User> &members, const std::optional<QString> &assignedTo,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("assigneePickerSheet"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space2);
    const auto add = [this, v](TaskSheetRow *row, const QString &value) {
        connect(row, &QAbstractButton::clicked, this, [row, value] { popElegantSheet(row, value); });
        m_rows.append(row);
        v->addWidget(row);
    };
    // This row starts unmarked even when nobody is assigned. Its value is the unassign marker in
    // place of a member id.
    add(new TaskSheetRow(QStringLiteral("Unassigned"), {}, Glyph::userX, false, TasksStyle::statusGreen(), this),
        unassign);
    v->addWidget(new ElegantDivider(QMargins(0, AppTheme::space4, 0, AppTheme::space4), this));
    for (const User &member : members) {
        // A member may have no name: the label then reads "Unknown", while the initial is still
        // taken from the name itself.
        const QString name = member.name.value_or(QString());
        const QString initial = StringExtension::initialOf(name);
        add(new TaskSheetRow(member.name ? *member.name : QStringLiteral("Unknown"), initial, 0,
                             assignedTo && *assignedTo == member.id, TasksStyle::statusGreen(), this),
            member.id);
    }
}

DependencyRow::DependencyRow(const Task &task, QWidget *parent) : KitButton(parent), m_task(task)
{
    setText(task.title);
    setFont(TasksStyle::rowLabel().font());
    QStringList about{formatTaskStatus(task.status)};
    if (const std::optional<QString> due = formatTaskDueDate(task.dueDate))
        about << *due;
    setAccessibleDescription(about.join(QStringLiteral(", ")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space8, 0, AppTheme::space12, 0);
    auto *pill = new TaskStatusPill(task.status, 0, this);
    // A press on the pill goes through to the row, so the pill leaves no dead spot in the button.
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

QSize DependencyRow::sizeHint() const { return {320, TasksStyle::rowHeight}; }

void DependencyRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, AppTheme::radiusMenu);
    const auto *pill = findChild<TaskStatusPill *>();
    // The title is painted, not laid out, so it starts from where the layout put the pill. For a
    // pill at x 8 and 90 px wide, right() is 97, and space12 is added to that.
    const int left = (pill ? pill->geometry().right() : 0) + AppTheme::space12;
    int right = width() - AppTheme::space12;
    p.setFont(font());
    if (const std::optional<QString> due = formatTaskDueDate(m_task.dueDate)) {
        const int w = fontMetrics().horizontalAdvance(*due);
        p.setPen(AppTheme::txtTertiary(this));
        p.drawText(QRect(right - w, 0, w, height()), Qt::AlignRight | Qt::AlignVCenter, *due);
        // The due date takes its width first; the title is elided in what is left between it and
        // the pill.
        right -= w + AppTheme::space12;
    }
    p.setPen(AppTheme::txtPrimary(this));
    const QRect titleRect(left, 0, qMax(0, right - left), height());
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, titleRect.width()));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::radiusMenu, this);
}

DependencyPickerSheet::DependencyPickerSheet(QList<Task> candidates, QWidget *parent)
    : QWidget(parent), m_candidates(std::move(candidates))
{
    setObjectName(QStringLiteral("dependencyPickerSheet"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space2);
    m_search =
        new PageSearchField(QStringLiteral("Search by title or description"), {}, AppTheme::bgSecondary(this), this);
    // The fill colour was passed as a value, so it has to be set again when the theme changes.
    followTheme(m_search, [search = m_search] { search->setFillColor(AppTheme::bgSecondary(search)); });
    v->addWidget(m_search);
    v->addSpacing(AppTheme::space8);
    for (qsizetype i = 0; i < m_candidates.size(); ++i) {
        auto *row = new DependencyRow(m_candidates.at(i), this);
        // The index counts all candidates, not the visible rows. If a search leaves rows 1 and 3,
        // a click on the second one shown gives 3.
        connect(row, &QAbstractButton::clicked, this, [row, i] { popElegantSheet(row, int(i)); });
        m_rows.append(row);
        v->addWidget(row);
    }
    m_noMatches = new QLabel(QStringLiteral("No matches."), this);
    m_noMatches->setFont(AppTheme::bodySmall().font());
    m_noMatches->setAlignment(Qt::AlignCenter);
    m_noMatches->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space16);
    // Stays hidden until applyQuery() finds no match, which first runs when the search text
    // changes.
    m_noMatches->hide();
    v->addWidget(m_noMatches);
    v->addStretch(1);
    connect(m_search, &PageSearchField::textChanged, this, &DependencyPickerSheet::applyQuery);
}

bool DependencyPickerSheet::matches(const Task &task, const QString &query)
{
    // The query is one piece of text, trimmed and compared without regard to case: " Fix " finds
    // "Prefix", while "fix login" needs both words side by side. A blank query matches every task,
    // and a missing description just doesn't match.
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    return task.title.toLower().contains(q) || (task.description && task.description->toLower().contains(q));
}

void DependencyPickerSheet::applyQuery(const QString &text)
{
    bool any = false;
    for (DependencyRow *row : std::as_const(m_rows)) {
        const bool shown = matches(row->task(), text);
        row->setVisible(shown);
        any = any || shown;
    }
    m_noMatches->setVisible(!any);
}

// Uses isHidden(), which tells the row's own state; isVisible() would also be false while the
// sheet itself is not on screen.
QList<DependencyRow *> DependencyPickerSheet::visibleRows() const
{
    QList<DependencyRow *> out;
    for (DependencyRow *row : m_rows)
        if (!row->isHidden())
            out.append(row);
    return out;
}

bool DependencyPickerSheet::showsNoMatches() const { return !m_noMatches->isHidden(); }

void DependencyPickerSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The field has the focus once the sheet is up.
    QTimer::singleShot(0, m_search->lineEdit(),
                       [edit = m_search->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
}

} // namespace solmek
