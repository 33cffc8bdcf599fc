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
    return value.isDouble() ? value.toInt() : 0;
}

BroadcastTone sagaStatusTone(const QString &status, const BroadcastsStyle &style)
{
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
    return platform.left(1).toUpper() + platform.mid(1);
}

QString broadcastInitial(const QString &name) { return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(); }

namespace {

// ISO 8601 with a blank allowed in place of the "T"; invalid when it does not parse.
QDateTime parseIso(const QString &text)
{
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
    return at.date().toString(QStringLiteral("d/M/yyyy")) + QLatin1Char(' ') +
           at.time().toString(QStringLiteral("HH:mm"));
}

// ---- badge ----

BroadcastBadge::BroadcastBadge(const QString &text, const BroadcastTone &tone, bool small, QWidget *parent)
    : QWidget(parent), m_text(text), m_tone(tone), m_small(small)
{
    const BroadcastsStyle style = BroadcastsStyle::forWidget(parent);
    m_font = (small ? style.postBadge : style.badge).font();
    TextWidths *widths = TextWidths::of(m_font);
    const int glyph = small ? BroadcastsStyle::postBadgeGlyph : BroadcastsStyle::badgeGlyph;
    const qreal width = BroadcastsStyle::badgePadH * 2 + glyph + AppTheme::space4 + widths->advance(m_text);
    const qreal height = qMax<qreal>(glyph, widths->metrics().height()) + BroadcastsStyle::badgePadV * 2;
    m_size = {int(std::ceil(width)), int(std::ceil(height))};
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BroadcastBadge::paintEvent(QPaintEvent *)
{
    const int glyph = m_small ? BroadcastsStyle::postBadgeGlyph : BroadcastsStyle::badgeGlyph;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_tone.color;
    fill.setAlphaF(BroadcastsStyle::tintAlpha);
    const QRectF box(rect());
    paintRoundedBox(p, box, {.fill = fill, .radius = box.height() / 2});
    const QRectF glyphRect(BroadcastsStyle::badgePadH, (box.height() - glyph) / 2, glyph, glyph);
    LucideIcon::paint(p, glyphRect, m_tone.glyph, glyph, m_tone.color);
    p.setFont(m_font);
    p.setPen(m_tone.color);
    const QRectF textRect(glyphRect.right() + AppTheme::space4, 0, box.width(), box.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

// ---- initial badge ----

BroadcastInitialBadge::BroadcastInitialBadge(const QString &name, int diameter, QWidget *parent)
    : QWidget(parent), m_initial(broadcastInitial(name))
{
    setFixedSize(diameter, diameter);
    DecorativeGlyph::mark(this);
}

void BroadcastInitialBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, BroadcastsStyle::gradientStart());
    gradient.setColorAt(1, BroadcastsStyle::gradientEnd());
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(box);
    const BroadcastsStyle style = BroadcastsStyle::forWidget(this);
    p.setFont((box.height() > BroadcastsStyle::starterBadge ? style.initialLarge : style.initialSmall).font());
    p.setPen(AppTheme::onAccent());
    p.drawText(box, Qt::AlignCenter, m_initial);
}

// ---- small pieces ----

QWidget *broadcastPlatformMark(const QString &platform, int size, QWidget *parent)
{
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
    column->addWidget(bar(BroadcastsStyle::skeletonTitleWidth, BroadcastsStyle::skeletonTitleHeight), 0, Qt::AlignLeft);
    column->addWidget(bar(BroadcastsStyle::skeletonLineWidth, BroadcastsStyle::skeletonLineHeight), 0, Qt::AlignLeft);
    const int pad = BroadcastsStyle::cardPadding;
    auto *card = new CleanContainer(content, QMargins(pad, pad, pad, pad), AppTheme::radiusCard, parent);
    return card;
}

QWidget *broadcastRowGlyph(char32_t glyph, const QColor &color, QWidget *parent)
{
    auto *mark = new PaintedGlyph(glyph, BroadcastsStyle::rowGlyph, color, parent);
    return mark;
}

} // namespace solmek
