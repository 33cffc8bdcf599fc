/*
 * Lays out a growing text field with a round send button beside it, and tells its owner two things
 * by signal: that the button was clicked, and that the field gained or lost focus. The bar neither
 * reads nor clears the field on a click; the owner takes the text through text() and reports
 * progress with setBusy, which is passed on to the button. Each text change runs fitHeight, which
 * resizes the field between one line and a cap. Both paint methods look their colours up again on
 * each paint, so only the field needs a theme hook.
 */
#include "features/pending_actions/pending_action_prompt_bar.h"

#include "features/pending_actions/pending_action_style.h"
#include "kit/text_color.h"
#include "theme/glyphs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace solmek {

PromptSendButton::PromptSendButton(QWidget *parent) : KitButton(parent)
{
    setAccessibleName(QStringLiteral("Send"));
    setToolTip(QStringLiteral("Send"));
    // The fixed size keeps the circle round whatever space the layout offers.
    setFixedSize(sizeHint());
}

void PromptSendButton::setBusy(bool busy)
{
    // A repeated state ends here and causes no repaint.
    if (m_busy == busy)
        return;
    m_busy = busy;
    // The busy state otherwise shows only as another glyph, which a screen reader can't tell. The
    // button stays enabled while busy.
    setAccessibleDescription(busy ? QStringLiteral("Working") : QString());
    update();
}

QSize PromptSendButton::sizeHint() const { return {PendingActionStyle::sendButton, PendingActionStyle::sendButton}; }

void PromptSendButton::paintEvent(QPaintEvent *)
{
    const PendingActionStyle style = PendingActionStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free on each side so the antialiased edge isn't cut off.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient gradient(r.topLeft(), r.bottomRight());
    gradient.setColorAt(0, style.sendGradientStart);
    gradient.setColorAt(1, style.sendGradientEnd);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(r);
    // Pressed wins over hovered: a press darkens the gradient by 0.18, a mere hover by 0.08.
    if (isDown() || isHovered()) {
        p.setBrush(AppTheme::blackAt(isDown() ? 0.18 : 0.08));
        p.drawEllipse(r);
    }
    QFont font(AppTheme::iconFamily());
    font.setPixelSize(PendingActionStyle::sendGlyph);
    p.setFont(font);
    p.setPen(style.sendInk);
    // A single char32_t has no terminator, so the length of 1 must be passed to fromUcs4.
    const char32_t glyph = m_busy ? Glyph::loaderCircle : Glyph::send;
    p.drawText(r, Qt::AlignCenter, QString::fromUcs4(&glyph, 1));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, r.height() / 2, this);
}

PendingActionPromptBar::PendingActionPromptBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pendingActionPromptBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(AppTheme::space16, AppTheme::space12 + AppTheme::space4, AppTheme::space12,
                               AppTheme::space12);
    layout->setSpacing(AppTheme::space8);
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("pendingActionPromptField"));
    m_field->setPlaceholderText(QStringLiteral("Ask for a better version…"));
    m_field->setAccessibleName(QStringLiteral("Ask for a better version"));
    m_field->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the send button instead of typing a tab character.
    m_field->setTabChangesFocus(true);
    m_field->setFont(AppTheme::labelMedium().font());
    m_field->viewport()->setAutoFillBackground(false);
    m_field->setAutoFillBackground(false);
    // A style-sheeted field keeps the palette it was polished with: polish it again in a new mode.
    followTheme(m_field, [field = m_field] {
        field->setStyleSheet(QString());
        field->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    });
    m_field->document()->setDocumentMargin(AppTheme::space4);
    // The filter lets the bar see the field's focus events without subclassing the field.
    m_field->installEventFilter(this);
    connect(m_field, &QPlainTextEdit::textChanged, this, &PendingActionPromptBar::fitHeight);
    layout->addWidget(m_field, 1, Qt::AlignBottom);
    m_send = new PromptSendButton(this);
    m_send->setObjectName(QStringLiteral("pendingActionPromptSend"));
    connect(m_send, &QAbstractButton::clicked, this, &PendingActionPromptBar::sendRequested);
    layout->addWidget(m_send, 0, Qt::AlignBottom);
    // An empty field has sent no textChanged yet, so the first height is set by hand.
    fitHeight();
}

QString PendingActionPromptBar::text() const { return m_field->toPlainText(); }

bool PendingActionPromptBar::fieldHasFocus() const { return m_field->hasFocus(); }

void PendingActionPromptBar::setBusy(bool busy) { m_send->setBusy(busy); }

void PendingActionPromptBar::fitHeight()
{
    // One line at first, then the text's height, up to the cap; past it the field scrolls.
    const QFontMetrics metrics(m_field->font());
    // The document layout of a QPlainTextEdit gives its height in lines, not pixels, hence the
    // multiplication by the line spacing below.
    const int lines = std::max(1, int(m_field->document()->size().height()));
    const int margins = int(2 * m_field->document()->documentMargin()) + 2;
    // With a line spacing of 18, margins of 10 and a cap of 120, three lines give 64, while seven
    // give 136 and are cut to 120.
    const int height = std::clamp(lines * metrics.lineSpacing() + margins, metrics.lineSpacing() + margins,
                                  PendingActionStyle::promptMaxHeight);
    m_field->setFixedHeight(height);
    m_field->setVerticalScrollBarPolicy(height >= PendingActionStyle::promptMaxHeight ? Qt::ScrollBarAsNeeded
                                                                                      : Qt::ScrollBarAlwaysOff);
}

bool PendingActionPromptBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Q_EMIT focusChanged(event->type() == QEvent::FocusIn);
    // The event is only observed: the base class result is returned, so the field still handles
    // its focus change.
    return QWidget::eventFilter(watched, event);
}

void PendingActionPromptBar::paintEvent(QPaintEvent *)
{
    const PendingActionStyle style = PendingActionStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = PendingActionStyle::barRadius;
    // The top 4 pixels stay free for the shadow, which rises by as many steps in the loop below.
    const QRectF box = QRectF(rect()).adjusted(0, 4, 0, 0);
    // A soft upward shadow in the light theme only.
    if (style.barShadow.alpha() > 0) {
        // Each pass is one pixel higher and fainter: an alpha of 0.12 is drawn as 0.12, 0.06, 0.04
        // and 0.03. The layers overlap, so the shadow is darkest next to the bar, whose fill must
        // be painted last to cover them.
        for (int i = 1; i <= 4; ++i) {
            QColor c = style.barShadow;
            c.setAlphaF(c.alphaF() / float(i));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(box.adjusted(0, -i, 0, r), r, r);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(style.barFill);
    // Rounded top corners only: the bottom edge runs past the widget.
    p.drawRoundedRect(box.adjusted(0, 0, 0, r), r, r);
}

} // namespace solmek
