/*
 * Draws a warning strip whose height, opacity and text all follow one number, the openness from 0
 * to 1. setShown picks the target and either jumps there or starts the animation, and both ways
 * lead through apply, which stores the openness and resizes the widget. fullHeight measures the
 * wrapped text at the current width, and the size hint, the layout and the painting all work from
 * it. The settled signal tells the owner that an end was reached, so that it can drop the margin
 * around the banner.
 */
#include "features/chat/chat_warning_banner.h"

#include "config/brand_config.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/chat_screen_style.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace solmek {

ChatWarningBanner::ChatWarningBanner(bool visible, QWidget *parent)
    : QWidget(parent), m_shown(visible), m_openness(visible ? 1.0 : 0.0)
{
    setObjectName(QStringLiteral("chatWarningBanner"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    m_text = new QLabel(bannerText(), this);
    m_text->setObjectName(QStringLiteral("chatWarningBannerText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFont(s.bannerType.applyTo(m_text->font()));
    setTextColor(m_text, [](const QWidget *w) { return ChatScreenStyle::forWidget(w).bannerText; });
    setAccessibleName(bannerText());

    m_opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_opacity);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(s.bannerAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { apply(v.toReal()); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { Q_EMIT settled(m_shown); });
    // Comes last because it uses the label and the opacity effect made above.
    apply(m_openness);
}

QString ChatWarningBanner::assistantNameFor(const QString &brand)
{
    return brand == QLatin1String("solmek") ? QStringLiteral("Solmek Ivra") : QStringLiteral("Velsaron");
}

QString ChatWarningBanner::assistantName() { return assistantNameFor(BrandConfig::effectiveBrand()); }

int ChatWarningBanner::fullHeight() const
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    // With a width of 300, paddings of 12, a glyph of 16 and a gap of 8, say, the text gets 300 -
    // 24 - 16 - 8 = 252. The floor of 1 covers a widget that has no real width yet.
    const int textWidth = std::max(1, width() - 2 * s.bannerPaddingH - s.bannerGlyph - s.labelGap);
    const int textHeight = m_text->heightForWidth(textWidth);
    return std::max(textHeight, s.bannerGlyph) + 2 * s.bannerPaddingV;
}

QSize ChatWarningBanner::sizeHint() const
{
    return {QWidget::sizeHint().width(), int(std::round(fullHeight() * m_openness))};
}

QSize ChatWarningBanner::minimumSizeHint() const { return {0, sizeHint().height()}; }

void ChatWarningBanner::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    // A state change must say which state moved (a bare StateChanged event asserts in Qt).
    QAccessible::State changed;
    // The bit names the state that changed, not its new value, so it is set for showing and hiding
    // alike.
    changed.invisible = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    if (!isVisible()) {
        m_animation->stop();
        apply(shown ? 1.0 : 0.0);
        Q_EMIT settled(shown);
        return;
    }
    m_animation->stop();
    // Starting from the current openness lets a switch in mid-slide turn back without a jump:
    // stopped at 0.4, it reopens from 0.4 to 1.
    m_animation->setStartValue(m_openness);
    m_animation->setEndValue(shown ? 1.0 : 0.0);
    m_animation->start();
}

void ChatWarningBanner::apply(qreal openness)
{
    m_openness = openness;
    m_opacity->setOpacity(openness);
    // Fully open, the effect is off and the banner paints without the extra offscreen pass.
    m_opacity->setEnabled(openness < 1.0);
    m_text->setVisible(openness > 0.0);
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    // The label keeps its full-height geometry during the slide, so the text is clipped, not
    // squeezed.
    m_text->setGeometry(s.bannerPaddingH + s.bannerGlyph + s.labelGap, s.bannerPaddingV,
                        std::max(1, width() - 2 * s.bannerPaddingH - s.bannerGlyph - s.labelGap),
                        std::max(0, fullHeight() - 2 * s.bannerPaddingV));
    // This resizes the widget from within apply. resizeEvent calls apply again only for a changed
    // width, which keeps the two from looping.
    setFixedHeight(int(std::round(fullHeight() * openness)));
    updateGeometry();
    update();
}

void ChatWarningBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The text wraps at the new width, so the full height moves with it.
    if (event->size().width() != event->oldSize().width())
        apply(m_openness);
}

void ChatWarningBanner::paintEvent(QPaintEvent *)
{
    if (m_openness <= 0.0)
        return;
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    // The frame is drawn at the full height and clipped while the banner slides.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.fill = s.bannerFill;
    box.borderColor = s.bannerBorder;
    box.borderWidth = s.lineWidth;
    box.setRadius(s.bannerRadius);
    box.shadows = s.bannerShadows;
    AppTheme::paintDecoration(p, QRectF(0.5, 0.5, width() - 1.0, fullHeight() - 1.0), box);
    LucideIcon::paint(p, QRectF(s.bannerPaddingH, s.bannerPaddingV, s.bannerGlyph, s.bannerGlyph), Glyph::triangleAlert,
                      s.bannerGlyph, s.bannerIcon);
}

} // namespace solmek
