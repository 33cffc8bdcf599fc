/*
 * Draws the small parts of a mentions report: counter pills, platform chips, sentiment dots, icons
 * and the striped list row. Sizes come from the shared style or the caller, and theme colours are
 * looked up again at each paint, so no widget stores a resolved colour. The pill and chip carry an
 * accessible name and make sure the accessibility factory is installed when they are constructed,
 * while the dot and icon are marked as decoration. The list row keeps ElegantCard's interaction
 * state but does its own painting.
 */
#include "features/reports/mentions_report_parts.h"

#include "features/reports/mentions_report_style.h"
#include "kit/box_painter.h"
#include "kit/decorative_glyph.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

using S = MentionsReportStyle;

// Pills and chips are words the reader reads: static text with their names.
QAccessibleInterface *mentionPartAccessible(const QString &, QObject *object)
{
    // The class name argument is ignored and the object's real type decides. Null for anything
    // else leaves Qt free to ask its other factories.
    if (qobject_cast<MentionCounterPill *>(object) || qobject_cast<MentionPlatformChip *>(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
    return nullptr;
}

void installAccessible()
{
    // The initialiser of a function-local static runs once, on the first call, so building many
    // pills and chips does not repeat the installation.
    static const bool installed = [] {
        QAccessible::installFactory(&mentionPartAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

MentionCounterPill::MentionCounterPill(const QString &label, int count, ColorToken color, bool highlighted,
                                       QWidget *parent)
    : QWidget(parent), m_label(label), m_count(count), m_color(color), m_highlighted(highlighted)
{
    installAccessible();
    setObjectName(QStringLiteral("mentionsCounterPill"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label + QStringLiteral(", ") + QString::number(count));
}

QSize MentionCounterPill::sizeHint() const
{
    // Must add up the same fonts, gap and horizontal padding that paintEvent uses, or the label is
    // cut off, since the size policy is fixed. Text measuring 40.2 by 15.3 is rounded up to 41 by
    // 16, then padded to 61 by 26.
    const MentionsReportStyle style = S::get();
    const QFontMetricsF count(style.pillCount.font());
    const QFontMetricsF label(style.pillLabel.font());
    const qreal w = count.horizontalAdvance(QString::number(m_count)) + S::smallGap + label.horizontalAdvance(m_label);
    const qreal h = std::max(count.height(), label.height());
    return QSize(int(std::ceil(w)) + 2 * S::pillPadH, int(std::ceil(h)) + 2 * S::pillPadV);
}

void MentionCounterPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The colour is kept as a function and called with this widget, so a repaint after a theme
    // change picks up the new tone.
    const QColor tone = m_color(this);
    const QRectF box = QRectF(rect());
    if (m_highlighted)
        paintRoundedBox(p, box,
                        {.fill = withAlpha(tone, S::highlightFill),
                         .borderColor = withAlpha(tone, S::highlightBorder),
                         .borderWidth = 1,
                         .radius = S::pillRadius});
    else
        paintRoundedBox(p, box, {.fill = AppTheme::bgSecondary(this), .radius = S::pillRadius});
    const MentionsReportStyle style = S::get();
    const QString number = QString::number(m_count);
    const QFont countFont = style.pillCount.font();
    const QFont labelFont = style.pillLabel.font();
    const qreal countWidth = QFontMetricsF(countFont).horizontalAdvance(number);
    // Only the sides are inset: vertical centring in the full height already leaves the padding
    // that sizeHint added above and below.
    QRectF text = box.adjusted(S::pillPadH, 0, -S::pillPadH, 0);
    p.setFont(countFont);
    p.setPen(tone);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, number);
    // The label starts after the measured width of the number, so a count of 120 pushes it further
    // right than a count of 3.
    text.setLeft(text.left() + countWidth + S::smallGap);
    p.setFont(labelFont);
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

MentionPlatformChip::MentionPlatformChip(const QString &platform, int count, QWidget *parent)
    : QWidget(parent), m_text(platform + QStringLiteral(" · ") + QString::number(count))
{
    installAccessible();
    setObjectName(QStringLiteral("mentionsPlatformChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_text);
}

QSize MentionPlatformChip::sizeHint() const
{
    const QFontMetricsF fm(S::get().chip.font());
    return QSize(int(std::ceil(fm.horizontalAdvance(m_text))) + 2 * S::chipPadH,
                 int(std::ceil(fm.height())) + 2 * S::chipPadV);
}

void MentionPlatformChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRoundedBox(p, QRectF(rect()), {.fill = AppTheme::bgSecondary(this), .radius = S::chipRadius});
    p.setFont(S::get().chip.font());
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRectF(rect()).adjusted(S::chipPadH, 0, -S::chipPadH, 0), Qt::AlignCenter, m_text);
}

MentionSentimentDot::MentionSentimentDot(const std::optional<QString> &sentiment, int height, QWidget *parent)
    : QWidget(parent), m_sentiment(sentiment)
{
    // A height below the dot's 8 pixels is raised to 8, so the circle is never clipped. In a box
    // 20 high, paintEvent puts its top at (20 - 8) / 2 = 6.
    setFixedSize(S::dot, std::max(height, int(S::dot)));
    DecorativeGlyph::mark(this);
}

QColor MentionSentimentDot::color() const
{
    // The match is exact and case-sensitive. A missing sentiment matches none of the three words
    // and ends in the same faded colour as an unknown one.
    const QString s = m_sentiment.value_or(QString());
    if (s == QLatin1String("positive"))
        return S::positive(this);
    if (s == QLatin1String("negative"))
        return S::negative();
    if (s == QLatin1String("neutral"))
        return AppTheme::txtTertiary(this);
    return withAlpha(AppTheme::txtTertiary(this), S::otherSentiment);
}

void MentionSentimentDot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color());
    p.drawEllipse(QRectF(0, (height() - S::dot) / 2.0, S::dot, S::dot));
}

MentionIcon::MentionIcon(char32_t glyph, int size, QWidget *parent) : QWidget(parent), m_glyph(glyph), m_size(size)
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

MentionIcon::MentionIcon(const QString &asset, int size, QWidget *parent)
    : QWidget(parent), m_asset(asset), m_size(size)
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

MentionIcon *MentionIcon::forPlatform(const QString &platform, int size, QWidget *parent)
{
    // Knowing an asset name is not enough: it must also resolve to something, otherwise the globe
    // is shown instead of a blank square.
    if (const std::optional<QString> asset = providerIconAsset(platform); asset && !SvgAsset::resolve(*asset).isEmpty())
        return new MentionIcon(*asset, size, parent);
    return new MentionIcon(Glyph::globe, size, parent);
}

void MentionIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor tint = AppTheme::txtSecondary(this);
    // The two constructors each set one source, and a non-empty asset wins over the glyph.
    if (!m_asset.isEmpty())
        SvgAsset::paint(p, QRectF(rect()), m_asset, tint);
    else
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, tint);
}

MentionSimpleRow::MentionSimpleRow(QWidget *child, bool striped, QWidget *parent)
    : ElegantCard(child, QMargins(S::rowPadH, S::rowPadV, S::rowPadH, S::rowPadV), ElegantElevation::flat, parent),
      m_striped(striped)
{
    setObjectName(QStringLiteral("mentionSimpleRow"));
}

void MentionSimpleRow::paintEvent(QPaintEvent *)
{
    // The base paintEvent is not called, so the layers here are all that is painted for the row
    // itself: stripe, then hover or press, then focus ring on top. Pressed takes precedence over
    // hovered, and a striped row under the pointer gets both overlays.
    QPainter p(this);
    const QRectF box = QRectF(rect());
    if (m_striped)
        p.fillRect(box, AppTheme::subtleOverlay(S::stripe, this));
    if (isInteractive() && (isHovered() || isPressed()))
        p.fillRect(box, AppTheme::subtleOverlay(isPressed() ? 0.08 : 0.04, this));
    // The ring needs focus that came from the keyboard, and is inset by one pixel to stay inside
    // the row.
    if (isInteractive() && hasFocus() && m_keyboardFocus)
        AppTheme::paintFocusRing(p, box.adjusted(1, 1, -1, -1), S::tileRadius, this);
}

void MentionSimpleRow::focusInEvent(QFocusEvent *event)
{
    // The reason is known only during this event, so it is remembered here for later paints.
    m_keyboardFocus = TapInteraction::isKeyboardReason(event->reason());
    ElegantCard::focusInEvent(event);
}

void MentionSimpleRow::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    ElegantCard::focusOutEvent(event);
}

} // namespace solmek
