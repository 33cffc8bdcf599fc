#include "features/messaging/dm_message_bubble.h"

#include "kit/elided_text.h"
#include "utils/string_extension.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The rounded box behind the text, its sender-side bottom corner drawn tight.
class BubbleBox : public QWidget {
public:
    BubbleBox(bool outgoing, QWidget *parent) : QWidget(parent), m_outgoing(outgoing) {}
    QColor fill;
    QColor border;

protected:
    void paintEvent(QPaintEvent *) override
    {
        using S = ConversationMessagesStyle;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal big = S::bubbleRadius;
        const qreal tail = S::bubbleTailRadius;
        const qreal bl = m_outgoing ? big : tail;
        const qreal br = m_outgoing ? tail : big;
        QPainterPath path;
        path.moveTo(r.left() + big, r.top());
        path.lineTo(r.right() - big, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + big);
        path.lineTo(r.right(), r.bottom() - br);
        path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
        path.lineTo(r.left() + bl, r.bottom());
        path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
        path.lineTo(r.left(), r.top() + big);
        path.quadTo(r.left(), r.top(), r.left() + big, r.top());
        p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(path);
    }

private:
    bool m_outgoing;
};

// The sender's initial in a circle.
class InitialCircle : public QWidget {
public:
    InitialCircle(QString letter, QWidget *parent) : QWidget(parent), m_letter(std::move(letter))
    {
        setFixedSize(ConversationMessagesStyle::bubbleAvatar, ConversationMessagesStyle::bubbleAvatar);
    }
    QColor fill;
    QColor text;
    QFont letterFont;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()));
        p.setPen(text);
        p.setFont(letterFont);
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

class BubbleAccessible : public QAccessibleWidget {
public:
    explicit BubbleAccessible(DmMessageBubble *bubble) : QAccessibleWidget(bubble, QAccessible::Pane) {}
    QString text(QAccessible::Text t) const override
    {
        const auto *b = static_cast<const DmMessageBubble *>(widget());
        if (t == QAccessible::Name)
            return b->content().senderName.isEmpty() ? QStringLiteral("Unknown sender") : b->content().senderName;
        if (t == QAccessible::Description)
            return b->content().text + QStringLiteral(", ") + DmMessageBubble::timeText(b->content().createdAt);
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *bubbleFactory(const QString &, QObject *object)
{
    if (auto *bubble = qobject_cast<DmMessageBubble *>(object))
        return new BubbleAccessible(bubble);
    return nullptr;
}

} // namespace

DmMessageBubble::DmMessageBubble(Content content, QWidget *parent) : QWidget(parent), m_content(std::move(content))
{
    static const bool factoryInstalled = (QAccessible::installFactory(bubbleFactory), true);
    Q_UNUSED(factoryInstalled);
    using S = ConversationMessagesStyle;
    setObjectName(m_content.outgoing ? QStringLiteral("dmBubbleOutgoing") : QStringLiteral("dmBubbleIncoming"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space16, S::rowGapY, AppTheme::space16, S::rowGapY);
    row->setSpacing(AppTheme::space8);

    auto *box = new BubbleBox(m_content.outgoing, this);
    m_bubble = box;
    auto *inside = new QVBoxLayout(box);
    inside->setContentsMargins(S::bubblePaddingX, S::bubblePaddingY, S::bubblePaddingX, S::bubblePaddingY);
    inside->setSpacing(AppTheme::space4);
    m_text = new ElidedText(m_content.text, AppTheme::labelMedium(), nullptr, 0, box);
    m_text->setObjectName(QStringLiteral("dmBubbleText"));
    inside->addWidget(m_text);
    m_time = new ElidedText(timeText(m_content.createdAt), AppTheme::labelSmall(), nullptr, 1, box);
    m_time->setObjectName(QStringLiteral("dmBubbleTime"));
    inside->addWidget(m_time, 0, m_content.outgoing ? Qt::AlignRight : Qt::AlignLeft);
    box->setMaximumWidth(S::bubbleMaxWidth);

    if (m_content.outgoing) {
        row->addStretch(1);
        row->addWidget(box);
    } else {
        auto *avatar = new InitialCircle(initial(), this);
        m_avatar = avatar;
        row->addWidget(avatar, 0, Qt::AlignBottom);
        row->addWidget(box);
        row->addStretch(1);
    }
    applyStyle();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyStyle(); });
}

QString DmMessageBubble::initial() const
{
    const QString name = m_content.senderName.trimmed();
    return StringExtension::initialOf(name);
}

QString DmMessageBubble::timeText(const QDateTime &time)
{
    // Some locales' short format still carries the seconds; the thread shows hour and minute.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s+"));
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(seconds);
    return locale.toString(time.toLocalTime().time(), format.trimmed());
}

void DmMessageBubble::applyStyle()
{
    m_style = ConversationMessagesStyle::forWidget(this);
    auto *box = static_cast<BubbleBox *>(m_bubble);
    box->fill = m_content.outgoing ? m_style.outgoingFill : m_style.incomingFill;
    box->border = m_content.outgoing ? QColor() : m_style.border;
    m_text->setTextStyle(m_style.body);
    m_text->setColor(m_content.outgoing ? m_style.outgoingText : m_style.incomingText);
    m_time->setTextStyle(m_style.time);
    m_time->setColor(m_content.outgoing ? m_style.outgoingTime : m_style.incomingTime);
    if (auto *avatar = static_cast<InitialCircle *>(m_avatar)) {
        avatar->fill = m_style.bubbleAvatarFill;
        avatar->text = m_style.bubbleAvatarText;
        avatar->letterFont = m_style.bubbleLetter.font();
        avatar->update();
    }
    box->update();
}

} // namespace solmek
