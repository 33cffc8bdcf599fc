/*
 * Paints two small label widgets: a toned chip that draws its own text, and a tag capsule that
 * leaves its text to a child ElidedText. The toned chip's setters store a value and ask for a
 * repaint, and fillColor() and textColor() derive the colours from tone and solidity each time.
 * Its sizeHint() serves both the layout and the painting, which uses it to decide whether the
 * label must be cut.
 */
#include "kit/elegant_chip.h"

#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "kit/kit_style.h"
#include "theme/app_theme.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace solmek {
namespace {

constexpr int kPadH = AppTheme::space8;
constexpr int kPadV = 3;
constexpr qreal kRadius = AppTheme::radiusSmall;

TextStyle chipStyle() { return KitStyle::chip(); }

// A chip is a word the reader reads: static text, not a bare pane.
QAccessibleInterface *toneChipAccessible(const QString &, QObject *object)
{
    // The cast decides, not the class name, so subclasses match as well; null leaves any other
    // object to other factories.
    auto *chip = qobject_cast<ElegantToneChip *>(object);
    return chip ? new QAccessibleWidget(chip, QAccessible::StaticText) : nullptr;
}

} // namespace

ElegantToneChip::ElegantToneChip(const QString &label, ElegantTone tone, bool solid, QWidget *parent)
    : QWidget(parent), m_label(label), m_tone(tone), m_solid(solid)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&toneChipAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    // sizeHint() and paintEvent both read font(), so measuring and drawing use the same face.
    setFont(chipStyle().font());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void ElegantToneChip::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    // The size policy is fixed to the hint, so a new text needs a new layout pass. Tone and
    // solidity change colours only and do without it.
    updateGeometry();
    update();
}

void ElegantToneChip::setTone(ElegantTone tone)
{
    m_tone = tone;
    update();
}

void ElegantToneChip::setSolid(bool solid)
{
    m_solid = solid;
    update();
}

QColor ElegantToneChip::fillColor() const
{
    const QColor tone = elegantToneColor(m_tone);
    // A solid chip's white label reads at 4.5:1: a light tone is deepened just that far.
    return m_solid ? AppTheme::readableOn(tone, AppTheme::onAccent()) : withAlpha(tone, 0.12);
}

QColor ElegantToneChip::textColor() const
{
    return m_solid ? AppTheme::onAccent() : AppTheme::toneText(elegantToneColor(m_tone), this);
}

QSize ElegantToneChip::sizeHint() const
{
    // Measured with the letter spacing, which the advance alone may leave out.
    const QFontMetricsF fm(font());
    // Spacing is added once per character. An advance of 30.2 with four characters at 0.5 gives
    // 32.2, rounded up to 33, plus one spare pixel and the padding on both sides.
    const qreal text = fm.horizontalAdvance(m_label) + chipStyle().letterSpacing * qreal(m_label.size());
    return {int(std::ceil(text)) + 1 + 2 * kPadH, int(std::ceil(fm.height())) + 2 * kPadV};
}

QSize ElegantToneChip::minimumSizeHint() const { return sizeHint(); }

void ElegantToneChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), {.fill = fillColor(), .radius = kRadius});
    painter.setPen(textColor());
    painter.setFont(font());
    const QRect textRect = rect().adjusted(kPadH, kPadV, -kPadH, -kPadV);
    // The padding cancels out: the label is drawn whole when the chip is at least as wide as its
    // hint. Testing against the hint keeps rounding from cutting a label that was given its full
    // size.
    const bool fits = textRect.width() >= sizeHint().width() - 2 * kPadH;
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine,
                     fits ? m_label : QFontMetrics(font()).elidedText(m_label, Qt::ElideRight, textRect.width()));
}

ElegantTagChip::ElegantTagChip(const QString &tag, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space8, AppTheme::space2, AppTheme::space8, AppTheme::space2);
    m_text = new ElidedText(tag, KitStyle::tagChip(), nullptr, 1, this);
    m_text->setColor(KitStyle::tagChipInk(this));
    row->addWidget(m_text);
    // The hint is the upper limit across, so a tight row may shrink the tag and the text is then
    // elided.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void ElegantTagChip::paintEvent(QPaintEvent *)
{
    // The ink follows the mode in effect; the text paints after this.
    m_text->setColor(KitStyle::tagChipInk(this));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KitStyle::tagChipFill());
    // Half the height makes the ends full half circles: a chip 20 high gets a radius of 10.
    const qreal r = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), r, r);
}

} // namespace solmek
