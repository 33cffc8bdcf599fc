#include "features/messaging/messaging_conversation_tile.h"

#include "features/messaging/messaging_inbox_style.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "utils/string_extension.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace solmek {

namespace {
using Style = MessagingInboxStyle;

int lineHeight(const TextStyle &style) { return QFontMetrics(style.font()).height(); }
} // namespace

MessagingConversationTile::MessagingConversationTile(Inputs inputs, QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setInputs(std::move(inputs));
}

void MessagingConversationTile::setInputs(Inputs inputs)
{
    const bool taller = inputs.accountLabel.has_value() != m_inputs.accountLabel.has_value();
    m_inputs = std::move(inputs);
    m_initial = initialOf(m_inputs.name);
    setAccessibleName(accessibleNameFor(m_inputs));
    setAccessibleDescription(m_inputs.snippet);
    if (taller) {
        m_height = 0;
        updateGeometry();
    }
    update();
}

QString MessagingConversationTile::initialOf(const QString &name) { return StringExtension::initialOf(name); }

QString MessagingConversationTile::accessibleNameFor(const Inputs &inputs)
{
    QString name = inputs.name;
    if (inputs.accountLabel)
        name += QStringLiteral(", on ") + *inputs.accountLabel;
    if (inputs.unreadCount > 0)
        name += QStringLiteral(", ") + QString::number(inputs.unreadCount) + QStringLiteral(" unread");
    return name;
}

QSize MessagingConversationTile::sizeHint() const
{
    if (m_height == 0) {
        const Style s = Style::forWidget(this);
        int text = lineHeight(s.nameUnread) + Style::lineGap + std::max(lineHeight(s.snippet), Style::badgeHeight);
        if (m_inputs.accountLabel)
            text += Style::lineGap + lineHeight(s.account);
        m_height = std::max(Style::avatar, text) + 2 * Style::tilePaddingY;
    }
    return {Style::minTileWidth, m_height};
}

void MessagingConversationTile::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MessagingConversationTile::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void MessagingConversationTile::paintEvent(QPaintEvent *)
{
    const Style s = Style::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect();
    if (m_hover || hasFocus())
        p.fillRect(area, s.hover);
    p.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), s.divider);

    const bool unread = m_inputs.unreadCount > 0;
    const int left = Style::tilePaddingX;
    const QRectF avatar(left, (area.height() - Style::avatar) / 2.0, Style::avatar, Style::avatar);
    p.setPen(Qt::NoPen);
    p.setBrush(s.avatarFill);
    p.drawEllipse(avatar);
    p.setPen(s.accent);
    p.setFont(s.avatarLetter.font());
    p.drawText(avatar, Qt::AlignCenter, m_initial);

    const int x = int(avatar.right()) + Style::tileGap;
    const int right = area.width() - Style::tilePaddingX;
    const TextStyle &nameStyle = unread ? s.nameUnread : s.name;
    const int nameH = lineHeight(nameStyle);
    const int accountH = m_inputs.accountLabel ? lineHeight(s.account) + Style::lineGap : 0;
    const int snippetH = std::max(lineHeight(s.snippet), Style::badgeHeight);
    int y = (area.height() - (nameH + Style::lineGap + accountH + snippetH)) / 2;

    // First line: the time at the right, the icon after the name.
    int nameRight = right;
    if (!m_inputs.time.isEmpty()) {
        const QFontMetrics tm(s.time.font());
        const int w = tm.horizontalAdvance(m_inputs.time);
        p.setFont(s.time.font());
        p.setPen(s.secondary);
        p.drawText(QRect(right - w, y, w, nameH), Qt::AlignVCenter | Qt::AlignRight, m_inputs.time);
        nameRight = right - w - Style::tileGap;
    }
    const bool icon = m_inputs.showIcon && (!m_inputs.iconAsset.isEmpty() || m_inputs.iconGlyph != 0);
    const int iconRoom = icon ? Style::platformIcon + Style::tileGap / 2 : 0;
    const QFontMetrics nm(nameStyle.font());
    const QString name = nm.elidedText(m_inputs.name, Qt::ElideRight, std::max(0, nameRight - x - iconRoom));
    p.setFont(nameStyle.font());
    p.setPen(s.primary);
    p.drawText(QRect(x, y, nameRight - x, nameH), Qt::AlignVCenter | Qt::AlignLeft, name);
    if (icon) {
        const QRectF box(x + nm.horizontalAdvance(name) + Style::tileGap / 2, y + (nameH - Style::platformIcon) / 2.0,
                         Style::platformIcon, Style::platformIcon);
        if (!m_inputs.iconAsset.isEmpty())
            SvgAsset::paint(p, box, m_inputs.iconAsset, s.secondary);
        else
            LucideIcon::paint(p, box, m_inputs.iconGlyph, Style::platformIcon, s.secondary);
    }
    y += nameH + Style::lineGap;

    if (m_inputs.accountLabel) {
        const QFontMetrics am(s.account.font());
        p.setFont(s.account.font());
        p.setPen(s.faded);
        const QString line = am.elidedText(QStringLiteral("on ") + *m_inputs.accountLabel, Qt::ElideRight, right - x);
        p.drawText(QRect(x, y, right - x, lineHeight(s.account)), Qt::AlignVCenter | Qt::AlignLeft, line);
        y += lineHeight(s.account) + Style::lineGap;
    }

    int snippetRight = right;
    if (unread) {
        const QString count = QString::number(m_inputs.unreadCount);
        const QFontMetrics bm(s.badge.font());
        const int w = std::max(Style::badgeMinWidth, bm.horizontalAdvance(count) + 2 * Style::badgePaddingX);
        const QRectF badge(right - w, y + (snippetH - Style::badgeHeight) / 2.0, w, Style::badgeHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(s.accent);
        p.drawRoundedRect(badge, Style::badgeHeight / 2.0, Style::badgeHeight / 2.0);
        p.setPen(s.badgeText);
        p.setFont(s.badge.font());
        p.drawText(badge, Qt::AlignCenter, count);
        snippetRight = int(badge.left()) - Style::tileGap;
    }
    const TextStyle &snippetStyle = unread ? s.snippetUnread : s.snippet;
    const QFontMetrics sm(snippetStyle.font());
    p.setFont(snippetStyle.font());
    p.setPen(unread ? s.primary : s.secondary);
    p.drawText(QRect(x, y, snippetRight - x, snippetH), Qt::AlignVCenter | Qt::AlignLeft,
               sm.elidedText(QString(m_inputs.snippet).replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight,
                             std::max(0, snippetRight - x)));
}

} // namespace solmek
