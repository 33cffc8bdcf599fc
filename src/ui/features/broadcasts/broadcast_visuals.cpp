/*
 * Turns a broadcast's JSON values, statuses and ISO dates into display text and tones, and draws
 * the pills, initial discs and one-line rows that show them. Drawing comes in two layers: painters
 * that draw into a box the caller gives them, and thin widgets that wrap them and add size hints,
 * an accessible name and a repaint on a theme change. Measuring and painting are separate
 * functions that share the same spacing constants and font, so a change to one of such a pair must
 * be made in the other. The drawn lines read their theme colours while painting, whereas a status
 * badge stores its tone and takes it again when the theme changes.
 */
#include "features/broadcasts/broadcast_visuals.h"

#include "kit/asset_icon.h"
#include "kit/box_painter.h"
#include "kit/clean_container.h"
#include "kit/decorative_glyph.h"
#include "kit/painted_glyph.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "theme/text_widths.h"
#include "utils/format_utils.h"
#include "utils/string_extension.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace solmek {

QString broadcastText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    // QJsonValue::toString() gives an empty string for a number, so numbers go through QVariant to
    // become text.
    case QJsonValue::Double: return value.toVariant().toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: break;
    }
    return {};
}

QString broadcastNestedText(const QJsonObject &object, const char *outer, const char *inner)
{
    const QJsonValue holder = object.value(QLatin1String(outer));
    return holder.isObject() ? broadcastText(holder.toObject().value(QLatin1String(inner))) : QString();
}

int broadcastCount(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // toInt() falls back to 0 for a number that is not whole, so 2.5 counts as 0, as does the
    // string "3", which is not a JSON number.
    return value.isDouble() ? value.toInt() : 0;
}

BroadcastTone sagaStatusTone(const QString &status, const BroadcastsStyle &style)
{
    // Upper-casing makes the match ignore case, so "completed" and "COMPLETED" get the same tone.
    // Blanks are not trimmed, and an empty or unknown status falls through to neutral.
    const QString key = status.toUpper();
    if (key == QLatin1String("COMPLETED"))
        return {style.success, Glyph::circleCheck};
    if (key == QLatin1String("IN_PROGRESS"))
        return {style.indigo, Glyph::loaderCircle};
    if (key == QLatin1String("FAILED"))
        return {style.critical, Glyph::circleAlert};
    return {style.neutral, Glyph::circle};
}

BroadcastTone postStatusTone(const QString &status, const BroadcastsStyle &style)
{
    // Posts use other words than broadcasts: "SUCCESS" is the good end here, and a broadcast's
    // "COMPLETED" would come out neutral. The two functions are therefore not interchangeable.
    const QString key = status.toUpper();
    if (key == QLatin1String("SUCCESS"))
        return {style.success, Glyph::circleCheck};
    if (key == QLatin1String("EXECUTING"))
        return {style.indigo, Glyph::loaderCircle};
    if (key == QLatin1String("FAILED"))
        return {style.critical, Glyph::circleAlert};
    if (key == QLatin1String("PENDING_APPROVAL"))
        return {style.pendingApproval, Glyph::clock};
    return {style.neutral, Glyph::circle};
}

QString broadcastStatusText(const QString &status)
{
    // replace() edits in place, hence the copy. The letter case is kept: "IN_PROGRESS" becomes "IN
    // PROGRESS".
    QString text = status;
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString broadcastPlatformName(const QString &platform)
{
    const QString key = platform.toLower();
    if (key == QLatin1String("twitter"))
        return QStringLiteral("Twitter/X");
    if (key == QLatin1String("instagram"))
        return QStringLiteral("Instagram");
    if (key == QLatin1String("facebook"))
        return QStringLiteral("Facebook");
    if (key == QLatin1String("linkedin"))
        return QStringLiteral("LinkedIn");
    if (key == QLatin1String("youtube"))
        return QStringLiteral("YouTube");
    if (platform.isEmpty())
        return QStringLiteral("Unknown");
    // Built from the text as received, not from the lower-cased key, so capitals further in
    // survive: "mySite" becomes "MySite".
    return platform.left(1).toUpper() + platform.mid(1);
}

QString broadcastInitial(const QString &name) { return StringExtension::initialOf(name); }

namespace {

// ISO 8601 with a blank allowed in place of the "T"; invalid when it does not parse.
QDateTime parseIso(const QString &text)
{
    // Index 10 is the place right after "yyyy-MM-dd", so "2025-03-05 09:07:00" becomes
    // "2025-03-05T09:07:00". The size test comes first because a bare date has just 10 characters
    // and no index 10.
    QString iso = text.trimmed();
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T');
    return QDateTime::fromString(iso, Qt::ISODateWithMs);
}

} // namespace

QString broadcastListDate(const QString &createdAt, const QDateTime &now)
{
    if (createdAt.isEmpty())
        return {};
    const QDateTime at = parseIso(createdAt);
    if (!at.isValid())
        return createdAt;
    // An age is preferred; without one the line falls back to the calendar date. The date is read
    // from the parsed value without converting it to local time, so "2025-03-05T23:30:00Z" shows
    // 5/3/2025 in whatever zone the viewer is.
    if (std::optional<QString> age = recentAgeText(at, now))
        return *age;
    return at.date().toString(QStringLiteral("d/M/yyyy"));
}

QString broadcastDetailDate(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QDateTime at = parseIso(text);
    if (!at.isValid())
        return text;
    // No time zone conversion here either: the day and the clock time are those written in the
    // text. The hour is padded to two digits while day and month are not, as in "5/3/2025 09:07".
    return at.date().toString(QStringLiteral("d/M/yyyy")) + QLatin1Char(' ') +
           at.time().toString(QStringLiteral("HH:mm"));
}

// ---- badge ----

QSize broadcastPillSize(const QString &text, const QFont &font, bool small)
{
    TextWidths *widths = TextWidths::of(font);
    const int glyph = small ? BroadcastsStyle::postBadgeGlyph : BroadcastsStyle::badgeGlyph;
    // From left to right: padding, glyph, gap, text, padding. paintBroadcastPill() places its
    // parts by the same sum, and the final rounding up keeps a fractional text width from losing
    // its last pixel.
    const qreal width = BroadcastsStyle::badgePadH * 2 + glyph + AppTheme::space4 + widths->advance(text);
    const qreal height = qMax<qreal>(glyph, widths->metrics().height()) + BroadcastsStyle::badgePadV * 2;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void paintBroadcastPill(QPainter &p, const QRectF &box, const QString &text, const BroadcastTone &tone,
                        const QFont &font, bool small)
{
    const int glyph = small ? BroadcastsStyle::postBadgeGlyph : BroadcastsStyle::badgeGlyph;
    // The tint is made on a copy, so that the glyph and the text keep the tone at full strength
    // over the pale fill.
    QColor fill = tone.color;
    fill.setAlphaF(BroadcastsStyle::tintAlpha);
    // A radius of half the height makes both ends of the pill half circles.
    paintRoundedBox(p, box, {.fill = fill, .radius = box.height() / 2});
    const QRectF glyphRect(box.left() + BroadcastsStyle::badgePadH, box.top() + (box.height() - glyph) / 2, glyph,
                           glyph);
    LucideIcon::paint(p, glyphRect, tone.glyph, glyph, tone.color);
    p.setFont(font);
    p.setPen(tone.color);
    // This rectangle is as wide as the whole pill and so reaches past its right edge. With left
    // alignment only its left edge places the text; nothing is elided here, so the box should come
    // from broadcastPillSize().
    const QRectF textRect(glyphRect.right() + AppTheme::space4, box.top(), box.width(), box.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

BroadcastBadge::BroadcastBadge(const QString &text, BroadcastToneOf tone, bool small, QWidget *parent)
    : QWidget(parent), m_text(text), m_toneOf(std::move(tone)), m_small(small)
{
    const BroadcastsStyle style = BroadcastsStyle::forWidget(parent);
    // Calling an empty std::function throws, hence the test here and in the theme handler. Without
    // a function the tone keeps its defaults, an invalid colour and glyph 0.
    if (m_toneOf)
        m_tone = m_toneOf(style);
    // Passing this as the context object ends the connection when the badge is destroyed, so the
    // lambda cannot run on a dead badge. It renews the tone alone; font and size stay as first
    // measured.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        if (m_toneOf)
            m_tone = m_toneOf(BroadcastsStyle::forWidget(this));
        update();
    });
    m_font = (small ? style.postBadge : style.badge).font();
    m_size = broadcastPillSize(m_text, m_font, small);
    // The text is painted by hand, so assistive technology can learn it only through the
    // accessible name.
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BroadcastBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBroadcastPill(p, QRectF(rect()), m_text, m_tone, m_font, m_small);
}

// ---- initial badge ----

BroadcastInitialBadge::BroadcastInitialBadge(const QString &name, int diameter, QWidget *parent)
    : QWidget(parent), m_initial(broadcastInitial(name))
{
    setFixedSize(diameter, diameter);
    DecorativeGlyph::mark(this);
}

namespace {

// The gradient disc with a person's initial in white.
void paintInitialDisc(QPainter &p, const QRectF &box, const QString &initial, const QFont &font)
{
    // The gradient runs diagonally, from the top left corner of the box to the bottom right one.
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, BroadcastsStyle::gradientStart());
    gradient.setColorAt(1, BroadcastsStyle::gradientEnd());
    // Without this the ellipse would be outlined with the painter's current pen. The pen is set
    // again below because the initial is drawn with it.
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(box);
    p.setFont(font);
    p.setPen(AppTheme::onAccent());
    p.drawText(box, Qt::AlignCenter, initial);
}

QFont initialFont(int diameter, const BroadcastsStyle &style)
{
    // The comparison is strict: a disc of exactly the starterBadge diameter still takes the small
    // font.
    return (diameter > BroadcastsStyle::starterBadge ? style.initialLarge : style.initialSmall).font();
}

} // namespace

void BroadcastInitialBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    // The constructor fixed the widget to a square, so its height is the diameter that picks the
    // font.
    paintInitialDisc(p, box, m_initial, initialFont(int(box.height()), BroadcastsStyle::forWidget(this)));
}

// ---- drawn lines ----

PaintedLineText::PaintedLineText(const QString &text, const TextStyle &style)
    : m_text(text), m_font(style.font()), m_lineHeight(style.lineHeightPx())
{
    // QStaticText guesses the format by default, so a name such as "<b>Ann</b>" would be drawn as
    // markup. Plain text shows it as written.
    m_shown.setTextFormat(Qt::PlainText);
    m_shown.setPerformanceHint(QStaticText::AggressiveCaching);
}

qreal PaintedLineText::naturalWidth() const { return TextWidths::of(m_font)->advance(m_text); }

void PaintedLineText::paint(QPainter &p, const QRectF &box, const QColor &color)
{
    if (m_text.isEmpty() || box.width() <= 0)
        return;
    const int width = int(box.width());
    TextWidths *widths = TextWidths::of(m_font);
    // Shaping is repeated only when the whole-pixel width changes; repaints at the same width
    // reuse the prepared text. The starting value of -1 matches no real width, so the first paint
    // prepares it.
    if (width != m_shownWidth) {
        m_shownWidth = width;
        const bool fits = widths->advance(m_text) <= box.width();
        // Outer blanks are trimmed before cutting so that they take no room from visible letters.
        // Text that fits is drawn untouched.
        m_shown.setText(fits ? m_text : widths->metrics().elidedText(m_text.trimmed(), Qt::ElideRight, box.width()));
        // Lays the text out now for the font set on the painter below. Drawing with another font
        // would make Qt lay it out again.
        m_shown.prepare(QTransform(), m_font);
    }
    const QFontMetricsF &fm = widths->metrics();
    // As a text widget of one line box centred in the row: even leading above and below.
    const int boxHeight = int(std::ceil(m_lineHeight));
    const qreal top = box.top() + int((box.height() - boxHeight) / 2);
    // drawStaticText() takes the top left corner of the text, not its baseline, so the ascent is
    // not added. For a line height of 19.5 in a box 28 high, the line box is 20 high and starts 4
    // down; with ascent 12 and descent 4 the text starts another 1.75 lower.
    const qreal y = top + (m_lineHeight - (fm.ascent() + fm.descent())) / 2;
    p.setFont(m_font);
    p.setPen(color);
    p.drawStaticText(QPointF(box.left(), y), m_shown);
}

BroadcastPersonPainter::BroadcastPersonPainter(const QString &name, int diameter, const BroadcastsStyle &style)
    : m_name(name, style.cardText),
      m_initial(broadcastInitial(name)),
      m_diameter(diameter),
      m_initialFont(initialFont(diameter, style))
{
}

int BroadcastPersonPainter::height() const { return std::max(m_diameter, int(std::ceil(m_name.lineHeight()))); }

int BroadcastPersonPainter::naturalWidth() const
{
    // Rounding up plus one spare pixel keeps a name from being elided at its own natural width: an
    // advance of 40.2 reserves 42 pixels.
    return m_diameter + AppTheme::space8 + int(std::ceil(m_name.naturalWidth())) + 1;
}

void BroadcastPersonPainter::paint(QPainter &p, const QRect &box, const QWidget *context)
{
    const qreal top = box.top() + int((box.height() - m_diameter) / 2);
    paintInitialDisc(p, QRectF(box.left(), top, m_diameter, m_diameter), m_initial, m_initialFont);
    const int x = m_diameter + AppTheme::space8;
    // The name gets what is left beside the disc and the gap. If nothing is left,
    // PaintedLineText::paint() returns early and the disc stands alone.
    m_name.paint(p, QRectF(box.left() + x, box.top(), box.width() - x, box.height()), AppTheme::txtSecondary(context));
}

BroadcastFootPainter::BroadcastFootPainter(const QString &date, const BroadcastsStyle &style)
    : m_date(date, style.cardMeta)
{
}

int BroadcastFootPainter::height() const
{
    return std::max(BroadcastsStyle::rowGlyph, int(std::ceil(m_date.lineHeight())));
}

int BroadcastFootPainter::naturalWidth() const
{
    // A glyph and a gap are reserved on both sides of the date, matching the 2 * x that paint()
    // takes off the width.
    return 2 * (BroadcastsStyle::rowGlyph + AppTheme::space6) + int(std::ceil(m_date.naturalWidth())) + 1;
}

void BroadcastFootPainter::paint(QPainter &p, const QRect &box, const QWidget *context)
{
    constexpr int g = BroadcastsStyle::rowGlyph;
    const QColor color = AppTheme::txtTertiary(context);
    const qreal top = box.top() + int((box.height() - g) / 2);
    LucideIcon::paint(p, QRectF(box.left(), top, g, g), Glyph::clock, g, color);
    // QRect::right() is left + width - 1, so the 1 is added back to reach the true edge. In a box
    // from 0 of width 200, a 14 pixel glyph starts at 186.
    LucideIcon::paint(p, QRectF(box.right() + 1 - g, top, g, g), Glyph::chevronRight, g, color);
    const int x = g + AppTheme::space6;
    m_date.paint(p, QRectF(box.left() + x, box.top(), box.width() - 2 * x, box.height()), color);
}

QList<QRect> placeBroadcastPills(const QList<QSize> &sizes, int width)
{
    // Left to right; a pill that does not fit after others starts the next line.
    constexpr int gap = BroadcastsStyle::chipGap;
    QList<QRect> out;
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (const QSize &size : sizes) {
        // x already includes the gap before this pill. With a gap of 8 and a width of 100, pills
        // 60, 30 and 50 wide and 20 high land at x 0, x 68 (ending at 98), and, since 106 + 50 is
        // too much, at x 0 on the next line, y 28. The x > 0 test keeps a pill wider than the row
        // from leaving an empty line above it.
        if (x > 0 && x + size.width() > width) {
            y += lineHeight + gap;
            x = 0;
            lineHeight = 0;
        }
        // A pill wider than the row is cut to the row's width. Rectangles come out in the order of
        // the sizes, one for each, so callers can match them by index.
        out << QRect(x, y, std::min(size.width(), width), size.height());
        x += size.width() + gap;
        // The tallest pill so far sets how far down the next line starts.
        lineHeight = std::max(lineHeight, size.height());
    }
    return out;
}

namespace {

// Returning null for other objects lets Qt go on to its other accessibility factories. The cast
// also matches subclasses, so the class name argument is not needed.
QAccessibleInterface *paintedLineAccessible(const QString &, QObject *object)
{
    if (auto *line = qobject_cast<BroadcastPaintedLine *>(object))
        return new QAccessibleWidget(line, QAccessible::StaticText);
    return nullptr;
}

} // namespace

BroadcastPaintedLine::BroadcastPaintedLine(const QString &text, QWidget *parent) : QWidget(parent)
{
    // A static local is initialised once, so the factory is installed when the first line is built
    // and not for later ones. The variable exists just to trigger that.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&paintedLineAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setAccessibleName(text);
    // Lines of one text stretch across their row and never wrap.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The glyphs and the text read the theme's colours when they paint.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

// The name goes to the base class as well as to the painter, so assistive technology still gets it
// in full when the drawn text is elided.
BroadcastPersonLine::BroadcastPersonLine(const QString &name, int diameter, const BroadcastsStyle &style,
                                         QWidget *parent)
    : BroadcastPaintedLine(name, parent), m_painter(name, diameter, style)
{
}

void BroadcastPersonLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_painter.paint(p, rect(), this);
}

BroadcastFootLine::BroadcastFootLine(const QString &date, const BroadcastsStyle &style, QWidget *parent)
    : BroadcastPaintedLine(date, parent), m_painter(date, style)
{
}

void BroadcastFootLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    m_painter.paint(p, rect(), this);
}

// ---- small pieces ----

QWidget *broadcastPlatformMark(const QString &platform, int size, QWidget *parent)
{
    // The colour is taken once, at creation, and applied to either kind of mark. A platform
    // without a provider icon gets the globe.
    const QColor color = BroadcastsStyle::platformColor(platform);
    if (const std::optional<QString> asset = providerIconAsset(platform)) {
        auto *icon = new AssetIcon(*asset, size, nullptr, parent);
        icon->setColor(color);
        return icon;
    }
    auto *glyph = new PaintedGlyph(Glyph::globe, size, color, parent);
    return glyph;
}

QWidget *broadcastSkeletonCard(QWidget *parent)
{
    const BroadcastsStyle style = BroadcastsStyle::forWidget(parent);
    // The content is built without a parent and handed to the card at the end, which puts its
    // padding around it.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    const auto bar = [&](int width, int height) {
        auto *box = new CleanContainer(nullptr, {}, AppTheme::radiusSmall, content);
        box->setBackgroundColor(style.skeletonBar);
        box->setBorderColor(Qt::transparent);
        box->setFixedSize(width, height);
        DecorativeGlyph::mark(box);
        return box;
    };
    // The bars have a fixed size, and a layout would centre them in the wider column without the
    // left alignment.
    column->addWidget(bar(BroadcastsStyle::skeletonTitleWidth, BroadcastsStyle::skeletonTitleHeight), 0, Qt::AlignLeft);
    column->addWidget(bar(BroadcastsStyle::skeletonLineWidth, BroadcastsStyle::skeletonLineHeight), 0, Qt::AlignLeft);
    const int pad = BroadcastsStyle::cardPadding;
    auto *card = new CleanContainer(content, QMargins(pad, pad, pad, pad), AppTheme::radiusCard, parent);
    return card;
}

QWidget *broadcastRowGlyph(char32_t glyph, const QColor &color, QWidget *parent)
{
    // Uses the same glyph size as the foot line, so marks made here match its clock and chevron.
    auto *mark = new PaintedGlyph(glyph, BroadcastsStyle::rowGlyph, color, parent);
    return mark;
}

} // namespace solmek
