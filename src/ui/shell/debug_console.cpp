/*
 * Builds the console panel and ties its controls to a ConsoleLogModel, which filters the lines of
 * the shared ConsoleLogService. The chips and the text field change the model, the model's signals
 * come back to choose between the list and the empty text, and the chips are redrawn from the
 * level the model holds. The toolbar is built before the model, so its code may touch the model in
 * handlers that run later, but not while building. Height changes made by dragging are reported
 * through a callback; closing is left to the owner in the same way.
 */
#include "shell/debug_console.h"

#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "shell/console_log_model.h"
#include "theme/app_fonts.h"
#include "theme/styles/console_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

// A level chip of the toolbar: its tag, drawn in its level's colour while it is the one picked.
class LevelChip : public KitButton {
public:
    // A level of nullopt marks the chip that stands for all levels. The font has to be set before
    // the width is measured, since the fixed size comes from the label's advance in that font.
    LevelChip(const QString &label, std::optional<LogLevel> level, QWidget *parent) : KitButton(parent), m_level(level)
    {
        setText(label);
        setCheckable(true);
        setObjectName(QStringLiteral("consoleChip") + label);
        const ConsoleStyle style = ConsoleStyle::get();
        setFont(ConsoleStyle::monospace(style.chipText));
        setFixedSize(fontMetrics().horizontalAdvance(label) + 2 * ConsoleStyle::chipPadX, ConsoleStyle::chipHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ConsoleStyle style = ConsoleStyle::get();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor on = m_level ? ConsoleStyle::tagColor(*m_level) : ConsoleStyle::allColor();
        // The half-pixel inset puts the centre of the 1 px outline on pixel centres, which keeps
        // it crisp and inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (isChecked()) {
            p.setPen(QPen(on, 1));
            p.setBrush(withAlpha(on, 0.16));
            p.drawRoundedRect(r, AppTheme::radiusSmall, AppTheme::radiusSmall);
        } else if (isHovered() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(style.chipFill);
            p.drawRoundedRect(r, AppTheme::radiusSmall, AppTheme::radiusSmall);
        }
        p.setPen(isChecked() ? on : style.dim);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, r, AppTheme::radiusSmall, this);
    }

private:
    std::optional<LogLevel> m_level;
};

// One row: the time, the tag in its fixed column, the message on one line cut with an ellipsis.
class ConsoleRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height is what counts here: the list stretches its rows to the viewport, so the width is
    // a mere placeholder. The same size for all rows is what lets the view use uniform item sizes.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {ConsoleStyle::padX, ConsoleStyle::rowHeight};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cast holds because the list is given the ConsoleLogModel directly. A proxy model in
        // between would make it invalid.
        const auto *model = static_cast<const ConsoleLogModel *>(index.model());
        const ConsoleLogEntry &entry = model->entryAt(index.row());
        if (option.state & QStyle::State_Selected)
            p->fillRect(option.rect, m_style.selection);
        p->setFont(m_font);
        const QFontMetrics &metrics = m_metrics;
        // The left edge of this rectangle moves right past the time and then the tag, so the
        // message gets whatever width remains.
        QRect r = option.rect.adjusted(ConsoleStyle::padX, 0, -ConsoleStyle::padX, 0);
        const QString time = entry.timeText();
        p->setPen(m_style.dim);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, time);
        r.setLeft(r.left() + metrics.horizontalAdvance(time) + AppTheme::space8);
        p->setPen(ConsoleStyle::tagColor(entry.level));
        p->drawText(QRect(r.left(), r.top(), ConsoleStyle::tagWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    logLevelTag(entry.level));
        r.setLeft(r.left() + ConsoleStyle::tagWidth + AppTheme::space4);
        p->setPen(ConsoleStyle::messageColor(entry.level));
        // Only the first line: a row is one line high.
        const qsizetype lineEnd = entry.message.indexOf(QLatin1Char('\n'));
        const QString message = lineEnd < 0 ? entry.message : entry.message.left(lineEnd);
        p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(message, Qt::ElideRight, r.width()));
    }

private:
    // Read once for the delegate, so painting a row does not build the font and metrics again. The
    // declaration order matters: the font is made from the style and the metrics from the font.
    ConsoleStyle m_style = ConsoleStyle::get();
    QFont m_font = ConsoleStyle::monospace(m_style.lineText);
    QFontMetrics m_metrics{m_font};
};

// Functions rather than plain colours, because the glyph buttons take their colour as a function
// pointer.
QColor dimIcon(const QWidget *) { return ConsoleStyle::get().dim; }
QColor brightIcon(const QWidget *) { return ConsoleStyle::get().bright; }

QPalette darkPalette(QPalette palette, const ConsoleStyle &style)
{
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        palette.setColor(role, style.background);
    palette.setColor(QPalette::Text, style.fieldText);
    palette.setColor(QPalette::WindowText, style.title);
    palette.setColor(QPalette::Highlight, style.selection);
    palette.setColor(QPalette::HighlightedText, style.bright);
    palette.setColor(QPalette::PlaceholderText, style.fieldHint);
    return palette;
}

// The order is shared with kChipLevels and with the panel's chip list; "ALL" comes first and has
// no entry among the levels.
const QStringList &chipLabels()
{
    static const QStringList labels{QStringLiteral("ALL"), QStringLiteral("INF"), QStringLiteral("WRN"),
                                    QStringLiteral("ERR")};
    return labels;
}

// Shifted by one against the labels: chip 2, "WRN", takes entry 1, the warning level. A new level
// needs its place in both lists.
constexpr LogLevel kChipLevels[] = {LogLevel::info, LogLevel::warning, LogLevel::error};

} // namespace

DebugConsole::DebugConsole(std::function<void()> onClose, double height, std::function<void(double)> onHeightChanged,
                           QWidget *parent)
    : QWidget(parent),
      m_onClose(std::move(onClose)),
      m_onHeightChanged(std::move(onHeightChanged)),
      m_height(clampHeight(height)),
      m_log(ConsoleLogService::instance())
{
    setObjectName(QStringLiteral("debugConsole"));
    setAccessibleName(QStringLiteral("Console"));
    // The widget gets whole pixels while m_height keeps the fraction: 240.7 gives a 240 px panel,
    // and a later drag starts from 240.7.
    setFixedHeight(int(m_height));
    const ConsoleStyle style = ConsoleStyle::get();
    setPalette(darkPalette(palette(), style));
    setAutoFillBackground(false);

    auto *column = new QVBoxLayout(this);
    // The top margin keeps the children off the drag handle, so that presses and moves there reach
    // the panel itself.
    column->setContentsMargins(0, handleHeight, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolbar());

    m_model = new ConsoleLogModel(m_log, this);
    auto *body = new QWidget(this);
    auto *stack = new QStackedLayout(body);
    m_list = new QListView(body);
    m_list->setObjectName(QStringLiteral("consoleLines"));
    m_list->setAccessibleName(QStringLiteral("Console lines"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new ConsoleRowDelegate(m_list));
    // The view may measure one row and use it for all, which keeps a long log cheap to lay out.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setPalette(darkPalette(m_list->palette(), style));
    // Selected rows copy as "Copy all" writes them (the view would copy its current row only).
    m_list->installEventFilter(this);
    m_empty = new QLabel(QStringLiteral("No logs yet"), body);
    m_empty->setObjectName(QStringLiteral("consoleEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(ConsoleStyle::monospace(style.lineText));
    QPalette emptyPalette = m_empty->palette();
    emptyPalette.setColor(QPalette::WindowText, style.emptyText);
    m_empty->setPalette(emptyPalette);
    stack->addWidget(m_list);
    stack->addWidget(m_empty);
    column->addWidget(body, 1);

    // A reset or a removal can empty the list or fill it again, so both may have to swap the page
    // shown. Neither scrolls; appended rows do, while auto-scroll is checked.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DebugConsole::followRows);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DebugConsole::followRows);
    connect(m_model, &ConsoleLogModel::rowsAppended, this, [this] {
        // The page is chosen first, so the list is the one on show when the first line arrives and
        // the scroll follows.
        followRows();
        if (m_autoScroll->isChecked())
            m_list->scrollToBottom();
    });

    m_copiedTimer.setSingleShot(true);
    m_copiedTimer.setInterval(copiedMs);
    // Puts the copy button back to its normal look when the time is up.
    connect(&m_copiedTimer, &QTimer::timeout, this, [this] { showCopied(false); });

    setCursor(Qt::ArrowCursor);
    // Without tracking, moves would arrive only with a button held, and the resize cursor could
    // not appear on hover.
    setMouseTracking(true);
    followRows();
    scrollToBottomSoon();
}

DebugConsole::~DebugConsole() = default;

QWidget *DebugConsole::buildToolbar()
{
    const ConsoleStyle style = ConsoleStyle::get();
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("consoleToolbar"));
    bar->setFixedHeight(ConsoleStyle::toolbarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(ConsoleStyle::padX, 0, AppTheme::space4, 0);
    row->setSpacing(AppTheme::space4);

    auto *title = new QLabel(QStringLiteral("Console"), bar);
    title->setFont(ConsoleStyle::monospace(style.titleText));
    row->addWidget(title);
    row->addSpacing(AppTheme::space8);

    for (qsizetype i = 0; i < chipLabels().size(); ++i) {
        const std::optional<LogLevel> level = i == 0 ? std::nullopt : std::optional<LogLevel>(kChipLevels[i - 1]);
        auto *chip = new LevelChip(chipLabels().at(i), level, bar);
        // toggled also fires when code changes the check state, not just on a click, which is why
        // syncChips blocks the chips' signals.
        connect(chip, &QAbstractButton::toggled, this, [this, level] { chipToggled(level); });
        m_chips.append(chip);
        row->addWidget(chip);
    }
    // The model does not exist yet at this point; syncChips then takes it as no level picked and
    // checks "ALL".
    syncChips();
    row->addSpacing(AppTheme::space8);

    m_filter = new QLineEdit(bar);
    m_filter->setObjectName(QStringLiteral("consoleFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter..."));
    m_filter->setAccessibleName(QStringLiteral("Filter"));
    m_filter->setFrame(false);
    m_filter->setFixedSize(ConsoleStyle::filterWidth, ConsoleStyle::chipHeight);
    m_filter->setFont(ConsoleStyle::monospace(style.lineText));
    QPalette field = darkPalette(m_filter->palette(), style);
    field.setColor(QPalette::Base, style.fieldFill);
    m_filter->setPalette(field);
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString &text) { m_model->setFilterText(text); });
    row->addWidget(m_filter);
    row->addStretch(1);

    const auto iconButton = [&](char32_t glyph, const QString &name, const char *objectName) {
        auto *button = new GlyphButton(glyph, name, bar);
        button->setObjectName(QLatin1String(objectName));
        button->setGlyphSize(ConsoleStyle::iconSize);
        button->setTapRadius(ConsoleStyle::iconTapRadius);
        button->setColorToken(&dimIcon);
        row->addWidget(button);
        return button;
    };
    m_autoScroll = iconButton(Glyph::arrowDownToLine, QStringLiteral("Auto-scroll"), "consoleAutoScroll");
    m_autoScroll->setCheckable(true);
    m_autoScroll->setChecked(true);
    // Set by hand because the button is checked before its toggled handler is connected.
    m_autoScroll->setColorToken(&brightIcon);
    connect(m_autoScroll, &QAbstractButton::toggled, this,
            [this](bool on) { m_autoScroll->setColorToken(on ? &brightIcon : &dimIcon); });
    m_copy = iconButton(Glyph::copy, QStringLiteral("Copy all"), "consoleCopyAll");
    connect(m_copy, &QAbstractButton::clicked, this, &DebugConsole::copyAll);
    m_clear = iconButton(Glyph::trash2, QStringLiteral("Clear"), "consoleClear");
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        // Acts on the log service shared through its instance, so it reaches beyond this panel.
        // The model is then told to filter again, to bring its rows in line with the log.
        m_log.clear();
        m_model->refilter();
    });
    m_close = iconButton(Glyph::x, QStringLiteral("Close"), "closeConsole");
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    return bar;
}

// The label has to match exactly, case included; an unknown one gives null. The position found
// serves for m_chips too, since the chips are added in label order.
QAbstractButton *DebugConsole::chip(const QString &label) const
{
    const qsizetype at = chipLabels().indexOf(label);
    return at < 0 ? nullptr : m_chips.at(at);
}

void DebugConsole::chipToggled(std::optional<LogLevel> level)
{
    // Pressing the level already picked, or "ALL", shows every level.
    const bool again = level && m_model->minimumLevel() == level;
    // With "WRN" picked, a second press unchecks that chip and lands here with the warning level
    // the model already holds, so the level goes back to nullopt and syncChips checks "ALL".
    // Pressing "ALL" while it is checked passes nullopt, and syncChips checks it again, so one
    // chip stays lit.
    m_model->setMinimumLevel(again ? std::nullopt : level);
    syncChips();
}

// Makes the chips exclusive without a button group: all of them are set from the model's minimum
// level, whatever state the click left them in.
void DebugConsole::syncChips()
{
    const std::optional<LogLevel> picked = m_model ? m_model->minimumLevel() : std::nullopt;
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const bool on = i == 0 ? !picked : picked == kChipLevels[i - 1];
        // Without the blocker, setChecked would emit toggled and enter chipToggled again, changing
        // the level in the middle of the loop.
        const QSignalBlocker quiet(m_chips.at(i));
        m_chips.at(i)->setChecked(on);
        m_chips.at(i)->update();
    }
}

// The pointer is borrowed and not deleted here, so a clipboard passed in has to outlive its use by
// the panel, or be replaced by passing null first.
void DebugConsole::setClipboard(Clipboard *clipboard) { m_clipboard = clipboard ? clipboard : &m_systemClipboard; }

void DebugConsole::copyAll()
{
    m_clipboard->setText(m_model->copyText());
    showCopied(true);
}

// Without a selection the clipboard keeps its content. Unlike "Copy all", this does not switch the
// button to "Copied!".
void DebugConsole::copySelection()
{
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection comes in the order it was made: rows picked as 7, 2, 5 are copied as 2, 5, 7,
    // the order on screen.
    std::sort(rows.begin(), rows.end());
    if (!rows.isEmpty())
        m_clipboard->setText(m_model->copyText(rows));
}

// copiedShown reads the timer, so the look of the button and the timer have to change together
// here. The timer's own timeout comes back with false, where the stop has nothing left to do.
void DebugConsole::showCopied(bool on)
{
    const QString name = on ? QStringLiteral("Copied!") : QStringLiteral("Copy all");
    m_copy->setToolTip(name);
    m_copy->setAccessibleName(name);
    m_copy->setGlyph(on ? Glyph::check : Glyph::copy);
    m_copy->setColorToken(on ? &brightIcon : &dimIcon);
    if (on)
        m_copiedTimer.start(); // a second copy keeps it on for the whole time again
    else
        m_copiedTimer.stop();
}

void DebugConsole::followRows()
{
    // The cast relies on the constructor's setup: the list's parent is the body widget, whose
    // layout is the stacked one.
    auto *stack = static_cast<QStackedLayout *>(m_list->parentWidget()->layout());
    stack->setCurrentWidget(m_model->rowCount() == 0 ? static_cast<QWidget *>(m_empty) : m_list);
}

// The call is queued, so it runs from the event loop, after the constructor that asks for it has
// returned.
void DebugConsole::scrollToBottomSoon()
{
    // The view lays out rows it has not placed yet before it scrolls.
    QMetaObject::invokeMethod(m_list, &QAbstractItemView::scrollToBottom, Qt::QueuedConnection);
}

bool DebugConsole::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        copySelection();
        // Ends the key press here; otherwise the view would handle it as well and overwrite the
        // clipboard with its current row.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

double DebugConsole::clampHeight(double height) { return std::clamp(height, minHeight, maxHeight); }

// Does not call the height callback, so an owner can apply a stored height without being told of
// it in return. Dragging reports its changes itself.
void DebugConsole::setPanelHeight(double height)
{
    m_height = clampHeight(height);
    setFixedHeight(int(m_height));
}

void DebugConsole::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < handleHeight) {
        // Global coordinates, because the panel's own ones shift as its top edge moves. A value in
        // m_dragStartY also marks that a drag is going on.
        m_dragStartY = event->globalPosition().y();
        m_dragStartHeight = m_height;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void DebugConsole::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragStartY) {
        // No drag is running, so a move just picks the cursor: resize over the handle strip, the
        // arrow elsewhere.
        setCursor(event->position().y() < handleHeight ? Qt::SizeVerCursor : Qt::ArrowCursor);
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Dragging the top edge up makes the panel taller.
    const double next = clampHeight(m_dragStartHeight - (event->globalPosition().y() - *m_dragStartY));
    // From a height of 300 pressed at y 700, a move to y 650 gives 350, while y 100 would give 900
    // and is held at 600. Moves beyond the limit yield the same height again and are not reported.
    // Measuring from the start of the drag, not from the last move, keeps the edge with the
    // pointer when it returns within the limits.
    if (next != m_height) {
        setPanelHeight(next);
        if (m_onHeightChanged)
            m_onHeightChanged(next);
    }
    event->accept();
}

void DebugConsole::mouseReleaseEvent(QMouseEvent *event)
{
    // Ends the drag, whichever button was released; without a drag the reset changes nothing.
    m_dragStartY.reset();
    QWidget::mouseReleaseEvent(event);
}

void DebugConsole::paintEvent(QPaintEvent *)
{
    const ConsoleStyle style = ConsoleStyle::get();
    QPainter p(this);
    p.fillRect(rect(), style.background);
    // The toolbar widget paints no background of its own, so its colour is laid here beneath it,
    // together with the handle strip.
    p.fillRect(QRect(0, 0, width(), handleHeight + ConsoleStyle::toolbarHeight), style.toolbar);
    p.fillRect(QRect(0, 0, width(), 1), style.divider);
    // Drawn on the last pixel row of the toolbar area, hence the minus one, so it stays clear of
    // the list below.
    p.fillRect(QRect(0, handleHeight + ConsoleStyle::toolbarHeight - 1, width(), 1), style.divider);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(style.handleBar);
    const QRectF bar((width() - ConsoleStyle::handleBarWidth) / 2.0,
                     (handleHeight - ConsoleStyle::handleBarHeight) / 2.0, ConsoleStyle::handleBarWidth,
                     ConsoleStyle::handleBarHeight);
    // A radius of half the height gives the handle bar fully round ends.
    p.drawRoundedRect(bar, ConsoleStyle::handleBarHeight / 2.0, ConsoleStyle::handleBarHeight / 2.0);
}

} // namespace solmek
