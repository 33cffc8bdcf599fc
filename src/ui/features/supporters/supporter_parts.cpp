/*
 * Holds the text helpers and small custom-painted widgets from which the supporter card and sheet
 * are put together. Each widget measures itself in sizeHint() with the font its paintEvent() uses,
 * and a fixed size policy or fixed size makes layouts keep to that. Colours are looked up at paint
 * time from the tone or the theme. The interactive pieces only report: a tag chip emits its tag
 * when its mark is pressed and leaves the removal to the receiver.
 */
#include "features/supporters/supporter_parts.h"

#include "features/supporters/supporters_style.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/string_extension.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace solmek {

using supporter::SupporterStatus;
using supporter::SupportLevel;

namespace SupporterParts {

QString initialOf(const QString &name) { return StringExtension::initialOf(name); }

QString levelLabel(SupportLevel level)
{
    // There is no default case, so compilers can warn when a level is added without a label. The
    // return after the switch covers a value outside the enumeration.
    switch (level) {
    case SupportLevel::sensitive: return QStringLiteral("Sensitive");
    case SupportLevel::regular: return QStringLiteral("Regular");
    case SupportLevel::full: return QStringLiteral("Full");
    }
    return QStringLiteral("Regular");
}

QString statusLabel(SupporterStatus status) { return toWire(status).toUpper(); }

// The month names are a fixed table rather than the system locale's, so the text is the same on
// every machine. No time zone conversion takes place.
QString shortDate(const QDateTime &time)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = time.date();
    // month() of an invalid date is 0, which would index the table at -1; such a time gives an
    // empty string.
    if (!date.isValid())
        return {};
    // month() counts from 1: March is 3 and takes months[2]. The day has no leading zero.
    return QString::fromLatin1(months[date.month() - 1]) + u' ' + QString::number(date.day()) + QStringLiteral(", ") +
           QString::number(date.year());
}

} // namespace SupporterParts

// ---- SupporterAvatar ----

SupporterAvatar::SupporterAvatar(const QString &name, const QColor &ring, int diameter, QWidget *parent)
    : QWidget(parent), m_initial(SupporterParts::initialOf(name)), m_ring(ring), m_diameter(diameter)
{
    // A fixed size keeps the widget square, so the ellipse drawn in its rectangle is a circle.
    setFixedSize(diameter, diameter);
    setAccessibleName(m_initial);
}

void SupporterAvatar::paintEvent(QPaintEvent *)
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = SupportersStyle::ring / 2.0;
    // Half the ring's width is taken off each side, because the pen is centred on the outline and
    // would otherwise be clipped at the widget's edge.
    const QRectF circle = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setPen(QPen(m_ring, SupportersStyle::ring));
    p.setBrush(SupportersStyle::tint(SupportersStyle::accent(), this));
    p.drawEllipse(circle);
    // From the sheet's diameter upwards the larger initial is used; smaller avatars share the list
    // card's style.
    const TextStyle text = m_diameter >= SupportersStyle::sheetAvatar ? style.sheetInitial : style.initial;
    p.setFont(text.font());
    p.setPen(AppTheme::toneText(SupportersStyle::accent(), this));
    p.drawText(circle, Qt::AlignCenter, m_initial);
}

// ---- SupporterChip ----

SupporterChip::SupporterChip(const QString &label, const QColor &tone, QWidget *parent)
    : QWidget(parent), m_label(label), m_tone(tone)
{
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SupporterChip::sizeHint() const
{
    const QFontMetrics metrics(SupportersStyle::forWidget(this).chip.font());
    // One chipPadX on each side of the text; paintEvent() centres the label, so the padding comes
    // out even.
    return {metrics.horizontalAdvance(m_label) + 2 * SupportersStyle::chipPadX, SupportersStyle::chipHeight};
}

void SupporterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(SupportersStyle::tint(m_tone, this));
    // A radius of half the height gives the fully round ends at any height.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.setFont(SupportersStyle::forWidget(this).chip.font());
    p.setPen(AppTheme::toneText(m_tone, this));
    p.drawText(rect(), Qt::AlignCenter, m_label);
}

// ---- SupporterTagChip ----

namespace {

// The cross inside a tag chip. It draws no fill of its own, so the chip's background shows through
// until the hover overlay appears; the half-height radius makes that a circle, as
// SupporterTagChip::resizeEvent() keeps the mark square.
class RemoveMark : public KitButton {
public:
    explicit RemoveMark(QWidget *parent) : KitButton(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p, height() / 2.0);
        LucideIcon::paint(p, QRectF(rect()), Glyph::x, SupportersStyle::removeGlyph, AppTheme::txtSecondary(this));
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0, this);
    }
};

} // namespace

SupporterTagChip::SupporterTagChip(const QString &tag, QWidget *parent) : QWidget(parent), m_tag(tag)
{
    setAccessibleName(tag);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_remove = new RemoveMark(this);
    m_remove->setObjectName(QStringLiteral("supporterTagRemove"));
    m_remove->setAccessibleName(QStringLiteral("Remove tag ") + tag);
    // The signal carries the chip's own tag, so a receiver with many chips needs no lookup. The
    // chip stays in place after the press.
    connect(m_remove, &QAbstractButton::clicked, this, [this] { Q_EMIT removeRequested(m_tag); });
}

QSize SupporterTagChip::sizeHint() const
{
    const QFontMetrics metrics(SupportersStyle::forWidget(this).tag.font());
    // From left to right: padding, text, gap, and a square mark of chipHeight. The 4 extra pixels
    // of height are the mark's 2 px margin above and below, which resizeEvent() takes off again.
    return {SupportersStyle::chipPadX + metrics.horizontalAdvance(m_tag) + SupportersStyle::chipGap +
                SupportersStyle::chipHeight,
            SupportersStyle::chipHeight + 4};
}

void SupporterTagChip::resizeEvent(QResizeEvent *)
{
    // The mark sits 2 px from the top, bottom and right edges: in a chip of 100 by 28 it is 24
    // square at x 74. At the hinted width that leaves chipGap less 2 px after the text.
    const int side = height() - 4;
    m_remove->setGeometry(width() - side - 2, 2, side, side);
}

void SupporterTagChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgSecondary(this));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(SupportersStyle::forWidget(this).tag.font());
    p.setPen(AppTheme::txtPrimary(this));
    // The text ends where the mark begins, so this relies on the geometry from resizeEvent(),
    // which Qt delivers before a widget is first painted.
    p.drawText(QRectF(SupportersStyle::chipPadX, 0, m_remove->x() - SupportersStyle::chipPadX, height()),
               Qt::AlignVCenter | Qt::AlignLeft, m_tag);
}

// ---- SupporterPillButton ----

SupporterPillButton::SupporterPillButton(const QString &label, char32_t glyph, QWidget *parent)
    : KitButton(parent), m_glyph(glyph)
{
    // Kept as the button's text, which sizeHint() and paintEvent() read back, so a later setText()
    // changes the drawn label too.
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SupporterPillButton::sizeHint() const
{
    const QFontMetrics metrics(SupportersStyle::forWidget(this).chip.font());
    // The 4 is the space between glyph and label, and paintEvent() uses the same number; change
    // both together.
    return {2 * SupportersStyle::chipPadX + SupportersStyle::removeGlyph + 4 + metrics.horizontalAdvance(text()),
            SupportersStyle::pillHeight};
}

void SupporterPillButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fill = SupportersStyle::accent();
    // Pressed is tested before hovered, since a button under the mouse is usually both and should
    // look pressed.
    if (isDown())
        fill = fill.darker(115);
    else if (isHovered())
        fill = fill.lighter(115);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const QColor ink = AppTheme::onAccent();
    const QRectF glyph(SupportersStyle::chipPadX, 0, SupportersStyle::removeGlyph, height());
    LucideIcon::paint(p, glyph, m_glyph, SupportersStyle::removeGlyph, ink);
    p.setFont(SupportersStyle::forWidget(this).chip.font());
    p.setPen(ink);
    p.drawText(QRectF(glyph.right() + 4, 0, width() - glyph.right() - 4, height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0, this);
}

} // namespace solmek
