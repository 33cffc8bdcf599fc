/*
 * Draws a copy button that puts a code block on the clipboard and confirms it with a check mark
 * for a while. A click runs handleCopy, which calls setCopied(true) and starts a one-shot timer
 * that calls setCopied(false). Each change of state starts a fade, whose steps repaint the button
 * while paintEvent blends the two glyphs.
 */
#include "features/chat/markdown/code_block_copy_button.h"

#include "kit/box_painter.h"
#include "theme/app_fonts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

namespace solmek {

namespace {
constexpr int kGlyph = 14;
constexpr int kSide = 28;
constexpr int kFadeMs = 180;
} // namespace

CodeBlockCopyButton::CodeBlockCopyButton(const MarkdownStyle &style, QWidget *parent)
    : KitButton(parent), m_style(style), m_reset(new QTimer(this))
{
    m_reset->setSingleShot(true);
    m_reset->setInterval(kResetMs);
    connect(m_reset, &QTimer::timeout, this, [this] { setCopied(false); });
    m_fade.setDuration(kFadeMs);
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, &CodeBlockCopyButton::handleCopy);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setCopied(false);
}

QSize CodeBlockCopyButton::sizeHint() const { return {kSide, kSide}; }

void CodeBlockCopyButton::handleCopy()
{
    // Trims a copy, so m_code stays whole; "a = 1" followed by two newlines is copied as "a = 1",
    // while leading indentation is kept.
    QString text = m_code;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->setText(text);
    if (clipboard->text() != text)
        return; // a failed write leaves the button as it was
    setCopied(true);
    // Starting a running timer begins its interval again, so a second click prolongs the
    // confirmation.
    m_reset->start();
}

void CodeBlockCopyButton::setCopied(bool copied)
{
    if (copied != m_copied) {
        m_copied = copied;
        // Starting a running animation does nothing in Qt, so it is stopped first to make the new
        // fade begin at 0.
        m_fade.stop();
        m_fade.start();
    }
    // Set even when the state is unchanged, because the constructor relies on this call for its
    // first tooltip and accessible name.
    const QString label = copied ? QStringLiteral("Copied") : QStringLiteral("Copy");
    setToolTip(label);
    setAccessibleName(label);
    update();
}

void CodeBlockCopyButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(p, QRectF(rect()), {.fill = m_style.copyChip, .radius = AppTheme::radiusControl});
    if (isHovered() || isDown())
        paintHoverOverlay(p, AppTheme::radiusControl);
    // A fade that is not running counts as finished, so the current glyph is drawn alone at full
    // strength.
    const qreal t = m_fade.state() == QAbstractAnimation::Running ? m_fade.currentValue().toReal() : 1.0;
    const QRectF glyphRect(QPointF(0, 0), QSizeF(size()));
    const char32_t now = m_copied ? Glyph::check : Glyph::copy;
    // With just two states, the outgoing glyph is the opposite of the current one and need not be
    // stored.
    const char32_t before = m_copied ? Glyph::copy : Glyph::check;
    const QColor nowColor = m_copied ? m_style.copyDone : m_style.copyIdle;
    const QColor beforeColor = m_copied ? m_style.copyIdle : m_style.copyDone;
    // At t = 0.25 the old glyph is drawn at 0.75 opacity and the new one over it at 0.25.
    if (t < 1.0) {
        p.setOpacity(1.0 - t);
        LucideIcon::paint(p, glyphRect, before, kGlyph, beforeColor);
    }
    p.setOpacity(t);
    LucideIcon::paint(p, glyphRect, now, kGlyph, nowColor);
    // Restored so that the focus ring does not fade with the glyphs.
    p.setOpacity(1.0);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusControl, this);
}

} // namespace solmek
