/*
 * Copies the message text on a click and shows a check until a single-shot timer brings the copy
 * glyph back. Both directions go through setCopied, which changes the flag, the accessible name
 * and the tooltip together and asks for a repaint. Painting then picks glyph and colour from that
 * flag, and adds the hover, press and focus marks from the button's own state.
 */
#include "features/chat/copy_message_button.h"

#include "features/chat/chat_card_style.h"
#include "kit/box_painter.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace solmek {

namespace {
constexpr int kGlyph = 16;
constexpr int kPad = AppTheme::space6;
const QString kCopyLabel = QStringLiteral("Copy message");
const QString kCopiedLabel = QStringLiteral("Copied");
} // namespace

CopyMessageButton::CopyMessageButton(QString text, QWidget *parent)
    : KitButton(parent), m_text(std::move(text)), m_resetTimer(this)
{
    m_resetTimer.setSingleShot(true);
    m_resetTimer.setInterval(resetMs);
    connect(&m_resetTimer, &QTimer::timeout, this, [this] { setCopied(false); });
    connect(this, &QAbstractButton::clicked, this, &CopyMessageButton::handleCopy);
    setAccessibleName(kCopyLabel);
    setToolTip(kCopyLabel);
    // With -1 Qt works out how long the tooltip stays from the length of its text.
    setToolTipDuration(-1);
}

QSize CopyMessageButton::sizeHint() const { return {kGlyph + 2 * kPad, kGlyph + 2 * kPad}; }

void CopyMessageButton::handleCopy()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_text, QClipboard::Clipboard);
    setCopied(true);
    m_resetTimer.start(); // a second tap restarts the full interval
}

void CopyMessageButton::setCopied(bool copied)
{
    // A click while the check is showing returns here, so the name change is not announced twice.
    // The timer restart sits in handleCopy, outside this guard, and still happens.
    if (m_copied == copied)
        return;
    m_copied = copied;
    const QString label = copied ? kCopiedLabel : kCopyLabel;
    setAccessibleName(label);
    setToolTip(label);
    // Sent after the new name is set, so a screen reader that asks for the name in response gets
    // the new one.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    update();
}

void CopyMessageButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pressed takes precedence over hovered, giving 0.08 instead of 0.06; an idle button gets no
    // box.
    if (isHovered() || isDown())
        paintRoundedBox(
            p, QRectF(rect()),
            {.fill = AppTheme::subtleOverlay(isDown() ? 0.08 : 0.06, this), .radius = AppTheme::radiusControl});
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    // The fixed indigo, adapted so that it reads on the dark page too.
    const QColor color = m_copied ? AppTheme::toneText(style.copiedCheck, this) : AppTheme::txtSecondary(this);
    LucideIcon::paint(p, QRectF(rect()), m_copied ? Glyph::check : Glyph::copy, kGlyph, color);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusControl, this);
}

} // namespace solmek
