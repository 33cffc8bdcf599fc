/*
 * Shows one message as two stacked labels whose side and background depend on who wrote it.
 * setMessage stores the writer and the texts, and paintEvent reads just the stored flag, so a
 * change of writer has to ask for a repaint itself.
 */
#include "pages/chat/conversation_message_row.h"

#include "theme/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

ConversationMessageRow::ConversationMessageRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("conversationMessage"));
    auto *column = new QVBoxLayout(this);
    // These margins are also the padding inside the bubble, which is drawn over the full area of
    // the row.
    column->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    column->setSpacing(AppTheme::space4);

    m_speaker = new QLabel(this);
    m_speaker->setObjectName(QStringLiteral("messageSpeaker"));
    m_speaker->setTextFormat(Qt::PlainText);
    m_speaker->setFont(AppTheme::labelSmallStrong().applyTo(m_speaker->font()));
    m_speaker->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_speaker);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("messageText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setFont(AppTheme::bodyMedium().applyTo(m_text->font()));
    column->addWidget(m_text);

    // The bubble colour is read while painting, so a repaint is enough after a theme change. The
    // qOverload picks the update() that takes no arguments.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void ConversationMessageRow::setMessage(bool fromUser, const QString &speaker, const QString &text)
{
    // A new row starts as not from the user, so a first assistant message skips this block and
    // keeps the labels' default left alignment.
    if (fromUser != m_fromUser) {
        m_fromUser = fromUser;
        m_speaker->setAlignment(fromUser ? Qt::AlignRight : Qt::AlignLeft);
        m_text->setAlignment(fromUser ? Qt::AlignRight : Qt::AlignLeft);
        update();
    }
    if (m_speaker->text() != speaker)
        m_speaker->setText(speaker);
    if (m_text->text() != text)
        m_text->setText(text);
}

// Child widgets are painted after their parent, so the labels lie on top of the bubble.
void ConversationMessageRow::paintEvent(QPaintEvent *)
{
    if (!m_fromUser)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::chatBubbleUser(this));
    p.drawRoundedRect(QRectF(rect()), AppTheme::radiusCard, AppTheme::radiusCard);
}

} // namespace solmek
