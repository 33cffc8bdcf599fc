/*
 * Paints one conversation as a sidebar row: title, age and, if there is a message, a line of its
 * text. The constructor sets the accessible texts and connects the tap, while painting computes
 * the age again each time. sizeHint() and paintEvent() share the paddings and the preview() test,
 * so a row's height matches what is drawn in it. Right clicks are handled apart from the button's
 * normal click.
 */
#include "shell/conversation_item.h"

#include "kit/box_painter.h"
#include "kit/selectable_button_accessible.h"
#include "theme/styles/sidebar_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace solmek {

namespace {

constexpr int kPadX = 14;
constexpr int kPadY = 12;
constexpr int kRadius = 8;
constexpr int kOuter = AppTheme::space4; // space above and below the box

int lineHeight(const TextStyle &style) { return QFontMetrics(style.font()).height(); }

} // namespace

ConversationItem::ConversationItem(const Conversation &conversation, bool isCurrent, std::function<void()> onTap,
                                   std::function<void(QPoint)> onSecondaryTap, QWidget *parent)
    : KitButton(parent), m_conversation(conversation), m_current(isCurrent), m_onSecondaryTap(std::move(onSecondaryTap))
{
    SelectableButtonAccessible::mark(this);
    setObjectName(QStringLiteral("conversationItem"));
    // The open conversation reads as the selected row.
    SelectableButtonAccessible::setSelected(this, isCurrent);
    const QString when = relativeTime(conversation.updatedAt);
    // An untitled conversation is announced by its age alone, without a leading comma.
    setAccessibleName(conversation.title.isEmpty() ? when : conversation.title + QStringLiteral(", ") + when);
    const QString text = preview();
    if (!text.isEmpty())
        setAccessibleDescription(text);
    setText(conversation.title);
    connect(this, &KitButton::clicked, this, [onTap = std::move(onTap)] {
        // The callback may be empty, and calling an empty std::function throws.
        if (onTap)
            onTap();
    });
}

// Gives the text of the last message. Callers take an empty result as no preview, so a last
// message without text also makes a one-line row.
QString ConversationItem::preview() const
{
    if (!m_conversation.messages || m_conversation.messages->isEmpty())
        return {};
    return m_conversation.messages->last().content;
}

// Each division drops the remainder: 3599 seconds give 59m, 25 hours 1d, 6 days 6d, 7 days 1w and
// 20 days 2w. Weeks are the largest unit. A time in the future gives a negative difference and
// reads as now.
QString ConversationItem::relativeTime(const QDateTime &updatedAt, const QDateTime &now)
{
    const qint64 seconds = updatedAt.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QLatin1Char('m');
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QLatin1Char('h');
    const qint64 days = hours / 24;
    if (days > 6)
        return QString::number(days / 7) + QLatin1Char('w');
    return QString::number(days) + QLatin1Char('d');
}

QSize ConversationItem::sizeHint() const
{
    const SidebarStyle style = SidebarStyle::forWidget(this);
    // Uses the same outer space and padding that paintEvent() takes off again; the preview adds
    // its line and gap only when there is text.
    int height = 2 * kOuter + 2 * kPadY + lineHeight(style.rowTitle);
    if (!preview().isEmpty())
        height += AppTheme::space2 + lineHeight(style.rowPreview);
    return {SidebarStyle::columnWidth, height};
}

void ConversationItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SidebarStyle style = SidebarStyle::forWidget(this);
    const QRect box = rect().adjusted(0, kOuter, 0, -kOuter);
    if (m_current)
        paintRoundedBox(p, QRectF(box), {.fill = style.currentFill, .radius = kRadius});
    // Laid over the current row's fill, not in place of it, so the open conversation still reacts
    // to the pointer. Pressing doubles the overlay's strength.
    if (isHovered() || isDown())
        paintRoundedBox(p, QRectF(box),
                        {.fill = AppTheme::subtleOverlay(isDown() ? 0.08 : 0.04, this), .radius = kRadius});
    const QRect inner = box.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const TextStyle &titleStyle = m_current ? style.rowTitleCurrent : style.rowTitle;
    const QFont timeFont = style.rowTime.font();
    const QString when = relativeTime(m_conversation.updatedAt);
    const int timeWidth = QFontMetrics(timeFont).horizontalAdvance(when);
    const int titleHeight = lineHeight(titleStyle);
    // The age gets its room first and the title what is left: with 200 inside and an age 20 wide,
    // the title has 180 less the gap. In a very narrow row this stops at 0.
    const QRect titleRect(inner.left(), inner.top(), std::max(0, inner.width() - timeWidth - AppTheme::space6),
                          titleHeight);
    const QFont titleFont = titleStyle.font();
    p.setFont(titleFont);
    p.setPen(AppTheme::txtPrimary(this));
    const QString title = QFontMetrics(titleFont).elidedText(m_conversation.title, Qt::ElideRight, titleRect.width());
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    // Measured after shortening, so the age follows directly behind the visible title and not at
    // the right edge.
    const int titleUsed = QFontMetrics(titleFont).horizontalAdvance(title);
    p.setFont(timeFont);
    p.setPen(AppTheme::txtTertiary(this));
    p.drawText(QRect(inner.left() + titleUsed + AppTheme::space6, inner.top(), timeWidth + 1, titleHeight),
               Qt::AlignLeft | Qt::AlignVCenter, when);
    const QString text = preview();
    if (!text.isEmpty()) {
        const QFont previewFont = style.rowPreview.font();
        const QRect line(inner.left(), inner.top() + titleHeight + AppTheme::space2, inner.width(),
                         lineHeight(style.rowPreview));
        p.setFont(previewFont);
        p.setPen(AppTheme::txtSecondary(this));
        // Line breaks become spaces in a copy, so that the preview is measured and drawn as a
        // single line.
        const QString oneLine = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(previewFont).elidedText(oneLine, Qt::ElideRight, line.width()));
    }
}

void ConversationItem::mouseReleaseEvent(QMouseEvent *event)
{
    // A right release goes to the secondary callback in global coordinates and never reaches the
    // base class, so it cannot count as a click. It is accepted even without a callback, which
    // keeps it from passing to the parent.
    if (event->button() == Qt::RightButton) {
        if (m_onSecondaryTap)
            m_onSecondaryTap(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    KitButton::mouseReleaseEvent(event);
}

} // namespace solmek
