/*
 * Builds the "Filter & Sort" sheet and the chips it is made of. The sheet's fields hold the truth:
 * each press changes the working filters or sort fields and then calls refresh(), which pushes
 * that state back into every chip and member row. Chips never decide their own group's selection;
 * they report a press through activated and are told the result through setSelected. The
 * constructor builds the sections first and refreshes last, because refresh() reads the widgets
 * the builders create. show() wraps a sheet in a coroutine and passes the result to callbacks when
 * Apply fires.
 */
#include "features/tasks/task_filter_sheet.h"

#include "features/tasks/task_picker_sheets.h"
#include "features/tasks/tasks_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/page_search_field.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/string_extension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kChipPadding = 12;
constexpr int kGlyphPx = 14;
constexpr int kGap = 6;

// These raw values go into the filter set as they stand, and their order is the order of the
// chips; the wording on a status chip comes from formatLabel.
const QStringList kStatuses{QStringLiteral("PENDING"), QStringLiteral("IN_PROGRESS"), QStringLiteral("BLOCKED"),
                            QStringLiteral("COMPLETED"), QStringLiteral("CANCELLED")};
const QStringList kPriorities{QStringLiteral("HIGH"), QStringLiteral("MEDIUM"), QStringLiteral("LOW")};

// PENDING, CANCELLED and unknown values take the theme's secondary text colour, which is why a
// widget is needed.
QColor statusColor(const QString &value, const QWidget *context)
{
    if (value == u"COMPLETED" || value == u"DONE")
        return TasksStyle::statusGreen();
    if (value == u"IN_PROGRESS")
        return TasksStyle::statusBlue();
    if (value == u"BLOCKED")
        return TasksStyle::statusRed();
    return AppTheme::txtSecondary(context);
}

QColor priorityColor(const QString &value, const QWidget *context)
{
    if (value == u"HIGH" || value == u"URGENT")
        return TasksStyle::statusRed();
    if (value == u"MEDIUM" || value == u"NORMAL")
        return TasksStyle::priorityMedium();
    if (value == u"LOW")
        return TasksStyle::statusGreen();
    return AppTheme::txtSecondary(context);
}

// Works on its own copy and returns it. remove() tells whether the value was there, so one call
// both tests and deletes: {HIGH, LOW} with HIGH gives {LOW}, and with HIGH again gives both back.
QSet<QString> toggled(QSet<QString> set, const QString &value)
{
    if (!set.remove(value))
        set.insert(value);
    return set;
}

// "Apply": the sheet's one filled button.
class ApplyButton : public KitButton {
public:
    explicit ApplyButton(QWidget *parent) : KitButton(parent)
    {
        setText(QStringLiteral("Apply"));
        setFont(AppTheme::labelMediumStrong().font());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // The size policy is Fixed, so this hint is the button's actual size in a layout: the text
        // plus 16-step padding from the theme on both sides.
        return {fontMetrics().horizontalAdvance(text()) + 2 * AppTheme::space16, TasksStyle::sheetChipHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(TasksStyle::sheetAccent());
        p.drawRoundedRect(QRectF(rect()), AppTheme::radiusMenu, AppTheme::radiusMenu);
        // The hover overlay goes on after the fill and before the label, so it tints the
        // background and not the text.
        paintHoverOverlay(p, AppTheme::radiusMenu);
        p.setPen(TasksStyle::onSheetAccent());
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusMenu, this);
    }
};

} // namespace

// The two kinds listen to different signals. A choice chip is not checkable, so its press arrives
// as clicked and the sheet decides what becomes selected; a filter chip carries its own checked
// state.
TaskSheetChip::TaskSheetChip(const QString &label, Kind kind, QWidget *parent) : KitButton(parent), m_kind(kind)
{
    if (kind == Kind::choice) {
        SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
        connect(this, &QAbstractButton::clicked, this, &TaskSheetChip::activated);
    } else {
        // A check box's Toggle action flips the state without a click: follow the state.
        setCheckable(true);
        connect(this, &QAbstractButton::toggled, this, &TaskSheetChip::activated);
    }
    setText(label);
    setFont(TasksStyle::sheetChip().font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives assistive technology a defined state before the sheet's first refresh.
    if (kind == Kind::choice)
        SelectableButtonAccessible::setSelected(this, false);
}

// Shows a state decided elsewhere and never emits activated, so refresh() can call it for every
// chip.
void TaskSheetChip::setSelected(bool selected)
{
    m_selected = selected;
    if (m_kind == Kind::choice)
        SelectableButtonAccessible::setSelected(this, selected);
    else if (isChecked() != selected) {
        // Without the blocker setChecked would emit toggled, hence activated, and the sheet's
        // handler would flip the filter back and refresh again from inside this refresh.
        const QSignalBlocker quiet(this);
        setChecked(selected);
    }
    // The font of a selected choice chip differs, which can change the text width, so the layout
    // has to ask for the size again.
    setFont((selected && m_kind == Kind::choice ? TasksStyle::sheetChipSelected() : TasksStyle::sheetChip()).font());
    updateGeometry();
    update();
}

void TaskSheetChip::setTrailingGlyph(char32_t glyph)
{
    m_trailing = glyph;
    // Adding or removing the glyph changes sizeHint(), so a repaint alone would leave the chip at
    // its old width.
    updateGeometry();
    update();
}

// Must add up the same parts that paintEvent steps through, or content is cut off or leaves a gap.
// A selected filter chip without a dot is 24 of padding, the text, and 14 + 6 for the check mark:
// the text plus 44.
QSize TaskSheetChip::sizeHint() const
{
    int w = 2 * kChipPadding + fontMetrics().horizontalAdvance(text());
    if (m_dot.isValid())
        w += TasksStyle::priorityDot + kGap;
    if (m_trailing || (m_kind == Kind::filter && m_selected))
        w += kGlyphPx + kGap;
    return {w, TasksStyle::sheetChipHeight};
}

void TaskSheetChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = m_tone.isValid() ? m_tone : TasksStyle::sheetAccent();
    // Half a pixel in on each side, so the one-pixel border lies on pixel centres and isn't cut at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Three looks follow: a selected choice is filled with the tone, a selected filter gets a
    // light tint with a border, and an unselected chip is neutral.
    const bool filled = m_selected && m_kind == Kind::choice;
    QColor text = AppTheme::txtPrimary(this);
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(tone);
        text = TasksStyle::onSheetAccent();
    } else if (m_selected) {
        p.setPen(QPen(TasksStyle::tintBorder(tone), 1));
        p.setBrush(TasksStyle::tint(tone));
        text = AppTheme::toneText(tone, this);
    } else {
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgSecondary(this));
    }
    p.drawRoundedRect(box, TasksStyle::sheetChipRadius, TasksStyle::sheetChipRadius);
    paintHoverOverlay(p, TasksStyle::sheetChipRadius);
    // From here x runs left to right through dot, check mark, label and trailing glyph; each part
    // moves it on by its own width plus the gap.
    int x = kChipPadding;
    if (m_dot.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_dot);
        p.drawEllipse(
            QRectF(x, (height() - TasksStyle::priorityDot) / 2.0, TasksStyle::priorityDot, TasksStyle::priorityDot));
        x += TasksStyle::priorityDot + kGap;
    }
    if (m_kind == Kind::filter && m_selected) {
        LucideIcon::paint(p, QRectF(x, (height() - kGlyphPx) / 2.0, kGlyphPx, kGlyphPx), Glyph::check, kGlyphPx, text);
        x += kGlyphPx + kGap;
    }
    // The dot may have left the painter with no pen, so the text pen is set here and not earlier.
    p.setPen(text);
    p.setFont(font());
    const int textWidth = fontMetrics().horizontalAdvance(this->text());
    p.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, this->text());
    x += textWidth + kGap;
    if (m_trailing)
        LucideIcon::paint(p, QRectF(x, (height() - kGlyphPx) / 2.0, kGlyphPx, kGlyphPx), m_trailing, kGlyphPx, text);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), TasksStyle::sheetChipRadius, this);
}

QString TaskFilterSheet::formatLabel(const QString &value)
{
    // A double underscore produces an empty word; the loop skips it and the join turns it into a
    // second space.
    QStringList words = QString(value).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
    for (QString &word : words)
        if (!word.isEmpty())
            word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

TaskFilterSheet::TaskFilterSheet(TaskFilters filters, TaskSortOption sortOption, bool sortAscending,
                                 QList<User> members, QStringList tags, QWidget *parent)
    : QWidget(parent),
      m_filters(std::move(filters)),
      m_sortOption(sortOption),
      m_sortAscending(sortAscending),
      m_members(std::move(members))
{
    // The member list is already stored at this point, as the assignee section below builds its
    // rows from it.
    setObjectName(QStringLiteral("taskFilterSheet"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space12);

    buildHeader(v);
    buildSortSection(v);
    buildStatusSection(v);
    buildPrioritySection(v);
    buildDueDateSection(v);
    // Tags and members are optional sections. Without members the search field, the rows and the
    // "more" label stay null, and the code that reads them checks for that.
    if (!tags.isEmpty())
        buildTagSection(v, tags);
    if (!m_members.isEmpty())
        buildAssigneeSection(v);
    v->addStretch(1);
    // Last, since it touches widgets from every section; it also gives the chips their first
    // selection.
    refresh();
}

void TaskFilterSheet::buildHeader(QVBoxLayout *v)
{
    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space8);
    auto *title = new QLabel(QStringLiteral("Filter & Sort"), this);
    title->setFont(TasksStyle::sheetTitle().font());
    // The title takes the stretch, which pushes both buttons to the right edge.
    header->addWidget(title, 1);
    m_clearAll = new TextActionButton(
        QStringLiteral("Clear All"), [this] { clearAll(); }, this);
    m_clearAll->setContentColor(TasksStyle::clearAll());
    header->addWidget(m_clearAll);
    m_apply = new ApplyButton(this);
    // The button just relays its click as the sheet's applied signal; show() does the handing over
    // and closing.
    connect(m_apply, &QAbstractButton::clicked, this, &TaskFilterSheet::applied);
    header->addWidget(m_apply);
    v->addLayout(header);
}

// Gives back two things: the layout as the result and its new container through box. The container
// goes to addSection, the layout to addChip.
WrapRowLayout *TaskFilterSheet::newChipRow(QWidget *&box)
{
    box = new QWidget(this);
    auto *row = new WrapRowLayout(box, AppTheme::space8, AppTheme::space8);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

TaskSheetChip *TaskFilterSheet::addChip(const QString &label, TaskSheetChip::Kind kind, QWidget *box,
                                        WrapRowLayout *row)
{
    auto *chip = new TaskSheetChip(label, kind, box);
    // This flat list covers all sections in build order and serves chip(); the typed pair lists
    // that refresh() walks are filled by each section's builder.
    m_chips.append(chip);
    row->addWidget(chip);
    return chip;
}

void TaskFilterSheet::buildSortSection(QVBoxLayout *v)
{
    QWidget *box = nullptr;
    WrapRowLayout *row = newChipRow(box);
    for (TaskSortOption option : kTaskSortOptions) {
        TaskSheetChip *chip = addChip(taskSortOptionLabel(option), TaskSheetChip::Kind::choice, box, row);
        m_sortChips.append({chip, option});
        // A second press on the chosen option flips the direction.
        connect(chip, &TaskSheetChip::activated, this, [this, option] {
            if (m_sortOption == option) {
                m_sortAscending = !m_sortAscending;
            } else {
                m_sortOption = option;
                m_sortAscending = true;
            }
            refresh();
        });
    }
    addSection(v, QStringLiteral("SORT BY"), box);
}

void TaskFilterSheet::buildStatusSection(QVBoxLayout *v)
{
    QWidget *box = nullptr;
    WrapRowLayout *row = newChipRow(box);
    for (const QString &status : kStatuses) {
        TaskSheetChip *chip = addChip(formatLabel(status), TaskSheetChip::Kind::filter, box, row);
        chip->setTone(statusColor(status, this));
        m_statusChips.append({chip, status});
        // The chip has already flipped its checked state when this runs. Toggling the set brings
        // the model level with it, so the refresh finds both equal and leaves the check state
        // alone.
        connect(chip, &TaskSheetChip::activated, this, [this, status] {
            m_filters.statuses = toggled(m_filters.statuses, status);
            refresh();
        });
    }
    addSection(v, QStringLiteral("STATUS"), box);
}

void TaskFilterSheet::buildPrioritySection(QVBoxLayout *v)
{
    QWidget *box = nullptr;
    WrapRowLayout *row = newChipRow(box);
    for (const QString &priority : kPriorities) {
        // Unlike the status chips, these show the raw value, so chip() finds them under "HIGH" and
        // not "High".
        TaskSheetChip *chip = addChip(priority, TaskSheetChip::Kind::filter, box, row);
        chip->setTone(priorityColor(priority, this));
        chip->setDot(priorityColor(priority, this));
        m_priorityChips.append({chip, priority});
        connect(chip, &TaskSheetChip::activated, this, [this, priority] {
            m_filters.priorities = toggled(m_filters.priorities, priority);
            refresh();
        });
    }
    addSection(v, QStringLiteral("PRIORITY"), box);
}

void TaskFilterSheet::buildDueDateSection(QVBoxLayout *v)
{
    QWidget *box = nullptr;
    WrapRowLayout *row = newChipRow(box);
    for (TaskDueDateFilter filter : kTaskDueDateFilters) {
        TaskSheetChip *chip = addChip(taskDueDateFilterLabel(filter), TaskSheetChip::Kind::choice, box, row);
        m_dueChips.append({chip, filter});
        // Assigns instead of toggling: pressing the chosen chip again keeps it chosen, so one due
        // date filter is set at any time.
        connect(chip, &TaskSheetChip::activated, this, [this, filter] {
            m_filters.dueDateFilter = filter;
            refresh();
        });
    }
    addSection(v, QStringLiteral("DUE DATE"), box);
}

// Tag chips get no tone, so when selected they fall back to the sheet's accent.
void TaskFilterSheet::buildTagSection(QVBoxLayout *v, const QStringList &tags)
{
    QWidget *box = nullptr;
    WrapRowLayout *row = newChipRow(box);
    for (const QString &tag : tags) {
        TaskSheetChip *chip = addChip(tag, TaskSheetChip::Kind::filter, box, row);
        m_tagChips.append({chip, tag});
        connect(chip, &TaskSheetChip::activated, this, [this, tag] {
            m_filters.tags = toggled(m_filters.tags, tag);
            refresh();
        });
    }
    addSection(v, QStringLiteral("TAGS"), box);
}

void TaskFilterSheet::buildAssigneeSection(QVBoxLayout *v)
{
    auto *column = new QWidget(this);
    auto *list = new QVBoxLayout(column);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(AppTheme::space2);
    m_search = new PageSearchField(QStringLiteral("Search team members..."), {}, AppTheme::bgSecondary(this), column);
    // The colour passed to the constructor is a plain value; this callback fetches it anew from
    // the theme.
    followTheme(m_search, [search = m_search] { search->setFillColor(AppTheme::bgSecondary(search)); });
    connect(m_search, &PageSearchField::textChanged, this, [this](const QString &text) {
        m_searchText = text;
        refresh();
    });
    list->addWidget(m_search);
    list->addSpacing(AppTheme::space4);
    m_allMembers = new TaskSheetRow(QStringLiteral("All Team Members"), {}, Glyph::users, false,
                                    TasksStyle::sheetAccent(), column);
    m_allMembers->setChosenTextColor(TasksStyle::sheetAccent());
    connect(m_allMembers, &QAbstractButton::clicked, this, [this] {
        // An empty assignee id means no restriction, which is what "All Team Members" stands for.
        m_filters.assigneeId.reset();
        refresh();
    });
    list->addWidget(m_allMembers);
    // One row per member, appended in list order. refresh() pairs m_members and m_memberRows by
    // index, so neither list may be reordered or filtered alone.
    for (const User &member : std::as_const(m_members)) {
        const QString name = member.name.value_or(QString());
        // A member without a name is listed by email.
        auto *memberRow = new TaskSheetRow(member.name ? *member.name : member.email, StringExtension::initialOf(name),
                                           0, false, TasksStyle::sheetAccent(), column);
        memberRow->setChosenTextColor(TasksStyle::sheetAccent());
        // Captures a copy of the id, not the member, so the handler doesn't depend on the list's
        // storage.
        connect(memberRow, &QAbstractButton::clicked, this, [this, id = member.id] {
            m_filters.assigneeId = id;
            refresh();
        });
        m_memberRows.append(memberRow);
        list->addWidget(memberRow);
    }
    m_moreMembers = new QLabel(column);
    m_moreMembers->setFont(AppTheme::labelSmall().font());
    m_moreMembers->setContentsMargins(AppTheme::space8, AppTheme::space4, 0, 0);
    list->addWidget(m_moreMembers);
    addSection(v, QStringLiteral("ASSIGNEE"), column);
}

void TaskFilterSheet::addSection(QVBoxLayout *layout, const QString &heading, QWidget *content)
{
    auto *label = new QLabel(heading, this);
    label->setFont(TasksStyle::sectionHeading().font());
    setPaletteColor(label, QPalette::WindowText, &AppTheme::txtSecondary);
    layout->addSpacing(AppTheme::space4);
    layout->addWidget(label);
    layout->addWidget(content);
}

// Brings every widget in line with the working state. It reads the state without changing it, so
// calling it more often than needed does no harm.
void TaskFilterSheet::refresh()
{
    m_clearAll->setVisible(m_filters.hasActiveFilters() || m_sortOption != TaskSortOption::dueDate);
    for (const auto &[chip, option] : std::as_const(m_sortChips)) {
        const bool selected = option == m_sortOption;
        chip->setSelected(selected);
        // Zero takes the arrow away, so just the chosen option shows a direction; the description
        // tells screen readers the same thing in words.
        chip->setTrailingGlyph(selected ? (m_sortAscending ? Glyph::arrowUp : Glyph::arrowDown) : 0);
        chip->setAccessibleDescription(
            selected ? (m_sortAscending ? QStringLiteral("Ascending") : QStringLiteral("Descending")) : QString());
    }
    for (const auto &[chip, value] : std::as_const(m_statusChips))
        chip->setSelected(m_filters.statuses.contains(value));
    for (const auto &[chip, value] : std::as_const(m_priorityChips))
        chip->setSelected(m_filters.priorities.contains(value));
    for (const auto &[chip, value] : std::as_const(m_dueChips))
        chip->setSelected(value == m_filters.dueDateFilter);
    for (const auto &[chip, value] : std::as_const(m_tagChips))
        chip->setSelected(m_filters.tags.contains(value));
    if (m_allMembers) {
        m_allMembers->setChosen(!m_filters.assigneeId);
        const QString query = m_searchText.toLower();
        int matching = 0;
        for (qsizetype i = 0; i < m_members.size(); ++i) {
            const User &member = m_members.at(i);
            const bool match = query.isEmpty() || (member.name && member.name->toLower().contains(query));
            TaskSheetRow *memberRow = m_memberRows.at(i);
            // The count is tested before this row is added to it, so exactly the first
            // memberRowLimit matches are shown. Counting goes on past the limit to feed the line
            // below: were the limit 5, 8 matches would show 5 rows and "3 more members...".
            memberRow->setVisible(match && matching < TasksStyle::memberRowLimit);
            // Set on hidden rows too: a search narrows the list on show but leaves the chosen
            // assignee in force.
            memberRow->setChosen(m_filters.assigneeId == member.id);
            matching += match ? 1 : 0;
        }
        const int rest = matching - TasksStyle::memberRowLimit;
        m_moreMembers->setText(rest > 0 ? QString::number(rest) + QStringLiteral(" more members...") : QString());
        m_moreMembers->setVisible(rest > 0);
    }
}

// Resets the working copy alone, so the page sees nothing until Apply. The search text isn't a
// filter and stays.
void TaskFilterSheet::clearAll()
{
    m_filters = TaskFilters::defaults();
    m_sortOption = TaskSortOption::dueDate;
    m_sortAscending = true;
    refresh();
}

void TaskFilterSheet::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the fields puts the keyboard away.
    if (QWidget *focused = focusWidget(); focused && qobject_cast<QLineEdit *>(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// Compares the text as displayed and returns the first match in build order, or null. A tag that
// reads like a status chip is therefore shadowed by the status.
TaskSheetChip *TaskFilterSheet::chip(const QString &label) const
{
    for (TaskSheetChip *c : m_chips)
        if (c->text() == label)
            return c;
    return nullptr;
}

QList<TaskSheetRow *> TaskFilterSheet::shownMemberRows() const
{
    QList<TaskSheetRow *> out;
    if (m_allMembers)
        out.append(m_allMembers);
    for (TaskSheetRow *r : m_memberRows)
        if (!r->isHidden())
            out.append(r);
    return out;
}

QString TaskFilterSheet::moreMembersText() const
{
    // Covers both cases without text: no assignee section, or no members beyond the limit.
    return m_moreMembers && !m_moreMembers->isHidden() ? m_moreMembers->text() : QString();
}

QCoro::Task<void> TaskFilterSheet::show(QWidget *context, TaskFilters filters, TaskSortOption sortOption,
                                        bool sortAscending, QList<User> members, QStringList tags,
                                        std::function<void(const TaskFilters &)> onFilters,
                                        std::function<void(TaskSortOption)> onSortOption,
                                        std::function<void(bool)> onSortAscending)
{
    if (!context)
        co_return;
    auto *sheet =
        new TaskFilterSheet(std::move(filters), sortOption, sortAscending, std::move(members), std::move(tags));
    // The callbacks are copied into the handler, and the sheet is its context object, so the
    // connection ends with the sheet. Each callback may be empty and is tested before use.
    connect(sheet, &TaskFilterSheet::applied, sheet, [sheet, onFilters, onSortOption, onSortAscending] {
        if (onFilters)
            onFilters(sheet->filters());
        if (onSortOption)
            onSortOption(sheet->sortOption());
        if (onSortAscending)
            onSortAscending(sheet->sortAscending());
        // Comes last, because the callbacks above still read the sheet's state.
        popElegantSheet(sheet, true);
    });
    ElegantSheetOptions options;
    options.scrollable = true;
    auto shown = showElegantSheetValue(context, sheet, options);
    // Waiting here keeps the caller suspended until the sheet has closed, whether or not Apply was
    // pressed.
    co_await std::move(shown);
}

} // namespace solmek
