/*
 * Paints a tag as a coloured pill and lays a limited number of them out in a wrapping row. The
 * chip keeps its text in the QLabel for reading out but draws everything itself, so the size hint
 * and the paint code must use the same paddings. The row is built once in its constructor and has
 * no way to change its tags later.
 */
#include "features/tasks/task_tag_chip.h"

#include "features/tasks/task_visuals.h"
#include "features/tasks/tasks_style.h"
#include "kit/text_color.h"
#include "kit/wrap_row_layout.h"

#include <QPainter>

namespace solmek {

namespace {
constexpr int kPadding = 8;
constexpr int kDotGap = 5;
} // namespace

TaskTagChip::TaskTagChip(const QString &tag, QWidget *parent) : QLabel(tag, parent), m_tag(tag)
{
    setFont(TasksStyle::chipLabel().font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The colours are read while painting, so a repaint is enough to follow a theme change.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QColor TaskTagChip::color() const { return taskTagColor(m_tag); }

QSize TaskTagChip::sizeHint() const
{
    // Without the dot and the text this is 8 + 8 + 5 = 21 pixels; the text drawn below thus keeps
    // 8 pixels free on its right.
    return {kPadding * 2 + TasksStyle::chipDot + kDotGap + m_tagWidth.of(this, m_tag), TasksStyle::chipHeight};
}

void TaskTagChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = color();
    const qreal radius = height() / 2.0;
    p.setPen(QPen(TasksStyle::tintBorder(colour), 0.75));
    p.setBrush(TasksStyle::tint(colour));
    // The half-pixel inset keeps the outline inside the widget, where it isn't clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(kPadding, (height() - TasksStyle::chipDot) / 2.0, TasksStyle::chipDot, TasksStyle::chipDot));
    p.setPen(AppTheme::txtPrimary(this));
    p.setFont(font());
    p.drawText(rect().adjusted(kPadding + TasksStyle::chipDot + kDotGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               m_tag);
}

TaskTagChipRow::TaskTagChipRow(const QStringList &tags, int maxChips, QWidget *parent) : QWidget(parent)
{
    auto *row = new WrapRowLayout(this, AppTheme::space4, AppTheme::space4);
    row->setContentsMargins(0, 0, 0, 0);
    // A negative limit counts as 0. Five tags with a limit of 3 give three chips and "+2".
    const qsizetype shown = qMin<qsizetype>(tags.size(), qMax(0, maxChips));
    for (qsizetype i = 0; i < shown; ++i) {
        auto *chip = new TaskTagChip(tags.at(i), this);
        m_chips.append(chip);
        row->addWidget(chip);
    }
    if (tags.size() > shown) {
        m_more = new QLabel(QStringLiteral("+") + QString::number(tags.size() - shown), this);
        m_more->setFont(TasksStyle::chipLabel().font());
        setPaletteColor(m_more, QPalette::WindowText, &AppTheme::txtTertiary);
        m_more->setFixedHeight(TasksStyle::chipHeight);
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, m_more,
                [this] { setPaletteColor(m_more, QPalette::WindowText, &AppTheme::txtTertiary); });
        row->addWidget(m_more);
    }
    if (tags.isEmpty())
        hide();
}

QString TaskTagChipRow::moreText() const { return m_more ? m_more->text() : QString(); }

} // namespace solmek
