/*
 * Paints and lays out the pieces that surround a chat's message list: a width-limited column, a
 * fading round button, an empty-chat mark, loading placeholders and an error panel. None of them
 * holds chat state: the owner pushes a width, a shown flag or an error in through setters, and a
 * retry goes back out through the callback given at construction. The painted pieces look their
 * style up again on every paint, while the fade's duration and the error font are read once in the
 * constructors.
 */
#include "features/chat/chat_widget_parts.h"

#include "config/brand_config.h"
#include "kit/elegant_button_clean.h"
#include "kit/svg_asset.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/chat_screen_style.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

// ---- constrained box ----

ChatConstrainedBox::ChatConstrainedBox(QWidget *child, std::optional<int> maxWidth, QWidget *parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth)
{
    // The box becomes the child's Qt parent, so the child is deleted along with it.
    child->setParent(this);
    // Starting from the child's own policy keeps its vertical behaviour and height-for-width flag.
    // Only the horizontal part is widened, so the box takes the full column and the child is
    // centred in the slack.
    QSizePolicy policy = child->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    setSizePolicy(policy);
}

// A new limit need not resize the box, so no resizeEvent can be relied on to move the child; it is
// placed here. The parent layout is told as well, because a different child width can wrap to a
// different height.
void ChatConstrainedBox::setMaxWidth(std::optional<int> maxWidth)
{
    m_maxWidth = maxWidth;
    place();
    updateGeometry();
}

// Measuring and placing both go through here, so the height asked for fits the width given. With a
// limit of 700, 900 available gives 700 and 500 gives 500.
int ChatConstrainedBox::childWidth(int available) const
{
    return m_maxWidth ? std::min(available, *m_maxWidth) : available;
}

QSize ChatConstrainedBox::sizeHint() const
{
    // isHidden() is true only for a child hidden itself, not for one whose window is yet to be
    // shown, so the box can be measured before it appears.
    if (!m_child || m_child->isHidden())
        return {0, 0};
    const QSize hint = m_child->sizeHint();
    // A wrapping child is measured at the width it would get now; without a width its plain hint
    // stands in.
    const int h =
        m_child->hasHeightForWidth() && width() > 0 ? m_child->heightForWidth(childWidth(width())) : hint.height();
    return {hint.width(), h};
}

QSize ChatConstrainedBox::minimumSizeHint() const
{
    if (!m_child || m_child->isHidden())
        return {0, 0};
    // The zero width lets a layout squeeze the box below the child's preferred width, while the
    // height is still held.
    return {0, sizeHint().height()};
}

int ChatConstrainedBox::heightForWidth(int width) const
{
    return m_child && !m_child->isHidden() ? m_child->heightForWidth(childWidth(width)) : 0;
}

void ChatConstrainedBox::place()
{
    if (!m_child)
        return;
    // For a box 900 wide with a limit of 700, the child sits at x 100 and is 700 wide.
    const int w = childWidth(width());
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}

void ChatConstrainedBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// The child sits in no QLayout, so Qt posts its size hint changes to this widget as LayoutRequest
// events.
bool ChatConstrainedBox::event(QEvent *event)
{
    // The child's hint or visibility moved: the box follows and tells its own layout.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildAdded ||
        event->type() == QEvent::ChildRemoved)
        updateGeometry();
    return QWidget::event(event);
}

// ---- scroll-to-bottom ----

ScrollToBottomButton::ScrollToBottomButton(QWidget *parent) : KitButton(parent)
{
    setObjectName(QStringLiteral("scrollToBottomButton"));
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::StrongFocus);
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(s.scrollFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        update();
    });
    // The fade in finishes here too, so the flag decides whether the button leaves the screen.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (!m_shown)
            hide();
    });
    // Matches the initial m_shown of false and opacity of 0, so the first setShown(true) runs a
    // full fade.
    hide();
}

void ScrollToBottomButton::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    // Hidden it takes no taps and no focus.
    setEnabled(shown);
    // Fading from the current opacity avoids a jump when the direction changes midway: hidden at
    // 0.4, it runs from 0.4 to 0. Showing comes before the fade in, while hiding waits for the
    // fade out to finish.
    m_fade->stop();
    if (shown)
        show();
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(shown ? 1.0 : 0.0);
    m_fade->start();
}

QSize ScrollToBottomButton::sizeHint() const
{
    const int size = ChatScreenStyle::forWidget(this).scrollSize;
    return {size, size};
}

void ScrollToBottomButton::paintEvent(QPaintEvent *)
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    // A widget cannot paint outside its rectangle, so the circle shrinks to leave room for its
    // shadow. A size of 60 with a reach of 10 leaves a circle of 40 with radius 20.
    const int reach = AppTheme::shadowReach(s.scrollShadows);
    const QRectF circle = QRectF(rect()).adjusted(reach, reach, -reach, -reach);
    BoxDecoration box;
    box.fill = s.scrollFill;
    box.borderColor = s.scrollBorder;
    box.borderWidth = s.lineWidth;
    box.setRadius(circle.height() / 2);
    box.shadows = s.scrollShadows;
    AppTheme::paintDecoration(p, circle, box);
    paintHoverOverlay(p, circle.height() / 2);
    LucideIcon::paint(p, circle, Glyph::chevronDown, s.scrollGlyphSize, s.scrollGlyph);
}

// ---- empty ----

ChatEmptyState::ChatEmptyState(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chatEmptyState"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChatEmptyState::paintEvent(QPaintEvent *)
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF mark((width() - s.emptyMonogramSize) / 2.0, (height() - s.emptyMonogramSize) / 2.0,
                      s.emptyMonogramSize, s.emptyMonogramSize);
    SvgAsset::paint(p, mark, BrandConfig::asset(QStringLiteral("monogram.svg")), s.emptyMonogram);
}

// ---- skeleton ----

ChatSkeletonView::ChatSkeletonView(std::optional<int> maxWidth, QWidget *parent) : QWidget(parent), m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("chatSkeleton"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Loading conversation"));
}

// The width affects only the painting, so a repaint is enough and no layout is told.
void ChatSkeletonView::setMaxWidth(std::optional<int> maxWidth)
{
    m_maxWidth = maxWidth;
    update();
}

void ChatSkeletonView::paintEvent(QPaintEvent *)
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(s.skeletonFill);
    // The limit applies after the side margins are taken off, and the column is then centred in
    // the full width.
    const int w = m_maxWidth ? std::min(width() - 2 * AppTheme::space16, *m_maxWidth) : width() - 2 * AppTheme::space16;
    const int left = (width() - w) / 2;
    int top = AppTheme::space16;
    for (int i = 0; i < 3; ++i) {
        // Bubbles share one width, and the inset shifts the first and third to the right edge.
        // With w at 700 and an inset of 100, each is 600 wide, starting at left + 100, left, then
        // left + 100.
        const bool right = i != 1;
        const QRectF bubble(left + (right ? s.skeletonInset : 0), top, w - s.skeletonInset, s.skeletonHeight);
        p.drawRoundedRect(bubble, s.skeletonRadius, s.skeletonRadius);
        top += s.skeletonHeight + s.skeletonGap;
    }
}

// ---- error ----

ChatErrorView::ChatErrorView(std::function<void()> onRetry, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chatErrorView"));
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space16);
    // This stretch and the equal one after the button keep the pair vertically centred.
    column->addStretch(1);
    m_message = new QLabel(fallbackText, this);
    m_message->setObjectName(QStringLiteral("chatErrorText"));
    // Error text can hold any characters, so markup in it is shown literally.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setFont(s.errorType.applyTo(m_message->font()));
    setPaletteColor(m_message, QPalette::WindowText,
                    [](const QWidget *w) { return ChatScreenStyle::forWidget(w).errorText; });
    column->addWidget(m_message);
    m_retry = new CleanButton(retryLabel, std::move(onRetry), CleanButtonVariant::primary, this);
    m_retry->setObjectName(QStringLiteral("retryButton"));
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// A missing, empty or blank error reads as the fallback. The code is matched exactly, and other
// text passes through unchanged.
QString ChatErrorView::textFor(const std::optional<QString> &error)
{
    if (!error || error->trimmed().isEmpty())
        return fallbackText;
    if (*error == QLatin1String("session_not_found"))
        return notFoundText;
    return *error;
}

// Goes through textFor first, so a known code gets the same words here as in the error view.
QString ChatErrorView::inlineTextFor(const std::optional<QString> &error, bool fromLoad)
{
    const QString text = textFor(error);
    return fromLoad ? QStringLiteral("Could not refresh: ") + text + QStringLiteral(" Showing what was loaded.") : text;
}

void ChatErrorView::setError(const std::optional<QString> &error) { m_message->setText(textFor(error)); }

} // namespace solmek
