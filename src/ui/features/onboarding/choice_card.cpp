/*
 * Builds and paints one large clickable card that holds an icon bubble, two labels and, in the
 * horizontal layout, a chevron. Its motion rests on two numbers, m_hoverT and m_pressT, which run
 * between 0 and 1. stateChanged() starts the hover animation and the mouse handlers start the
 * press one; each tick stores its value and asks for a repaint. The card's paintEvent() reads both
 * numbers, and the chevron reads the hover one through hoverProgress(). The child widgets let
 * mouse events through, so the card alone handles hover, press and click.
 */
#include "features/onboarding/choice_card.h"

#include "features/onboarding/choice_card_style.h"
#include "features/onboarding/research_parts.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

namespace style = choice_card_style;
constexpr int kAnimMs = style::animMs;
constexpr int kPadding = style::padding;
constexpr int kRadius = style::radius;
constexpr int kBubble = style::bubble;
constexpr int kIcon = style::icon;
constexpr int kChevron = style::chevron;
constexpr int kChevronShift = style::chevronShift;
constexpr qreal kPressedScale = style::pressedScale;
constexpr qreal kIconContrast = 3.0; // a glyph's share of WCAG's contrast

TextStyle titleStyle() { return style::title(); }
TextStyle descriptionStyle() { return style::description(); }

// The round accent bubble with the icon; its halo grows with the card's hover.
class Bubble : public QWidget {
public:
    Bubble(ChoiceCard *card, char32_t icon) : QWidget(card), m_card(card), m_icon(icon)
    {
        setObjectName(QStringLiteral("choiceCardBubble"));
        setFixedSize(kBubble, kBubble);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = AppTheme::accentAdapted(m_card->accent(), this);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, accent);
        // The alpha falls to 55% at the far corner. The ink loop below computes the same fade as 1
        // - 0.45 * at, so the two figures have to change together.
        fill.setColorAt(1, withAlpha(accent, accent.alphaF() * 0.55));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()));
        // The icon sits on the bubble's own accent: in the accent's hue, moved just far enough in
        // lightness to read as a glyph where the gradient runs under it.
        const QColor card = AppTheme::bgCard(this);
        QColor ink = AppTheme::accentText(m_card->accent(), 1.0, this);
        // Checks the ink a quarter and three quarters of the way along the gradient, where the
        // accent keeps 0.8875 and 0.6625 of its alpha. The second pass starts from the ink the
        // first one returned.
        for (const qreal at : {0.25, 0.75}) {
            // The accent is translucent here, so contrast is measured against its blend with the
            // card colour, not against the accent alone.
            const QColor under = blendOver(withAlpha(accent, accent.alphaF() * (1 - 0.45 * at)), card);
            ink = AppTheme::readableOn(ink, under, kIconContrast);
        }
        LucideIcon::paint(p, QRectF(rect()), m_icon, kIcon, ink);
    }

private:
    ChoiceCard *m_card;
    char32_t m_icon;
};

// The arrow at the end of a horizontal card. It slides right and shifts from the muted colour to
// the accent text colour as the card's hover progress grows.
class Chevron : public QWidget {
public:
    explicit Chevron(ChoiceCard *card) : QWidget(card), m_card(card)
    {
        // The widget is wider than the glyph by the full shift, 18 + 4 = 22, so the arrow is not
        // cut off at the end of its slide. Halfway through the hover it is drawn at x = 2.
        setFixedSize(kChevron + kChevronShift, kChevron);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const qreal t = m_card->hoverProgress();
        const QColor rest = AppTheme::warmTextMutedClr(this);
        const QColor hover = AppTheme::accentText(m_card->accent(), 1.0, this);
        const QColor color = QColor::fromRgbF(rest.redF() + (hover.redF() - rest.redF()) * t,
                                              rest.greenF() + (hover.greenF() - rest.greenF()) * t,
                                              rest.blueF() + (hover.blueF() - rest.blueF()) * t);
        LucideIcon::paint(p, QRectF(kChevronShift * t, 0, kChevron, kChevron), Glyph::chevronRight, kChevron, color);
    }

private:
    ChoiceCard *m_card;
};

// Blends channel by channel, alpha included, which the border needs because its hover colour is
// translucent. Nothing is clamped, so t has to stay within 0 and 1.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace

ChoiceCard::ChoiceCard(const QString &title, const QString &description, char32_t icon, QColor accent,
                       ChoiceCardLayout layout, std::function<void()> onTap, QWidget *parent)
    : KitButton(parent), m_layout(layout), m_accent(accent)
{
    setObjectName(QStringLiteral("choiceCard"));
    // paintEvent() never draws this text; m_title shows it. It still matters because Qt's
    // accessibility falls back to a button's text for its name.
    setText(title);
    setAccessibleDescription(description);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // An empty function is not connected, since calling an empty std::function throws.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });

    // Makes an animation that writes into the given field of this card. The animation is a child
    // of the card, so the pointer stays valid for as long as it can tick. Start and end values are
    // left to the code that runs it.
    const auto animation = [this](qreal *value) {
        auto *anim = new QVariantAnimation(this);
        anim->setDuration(kAnimMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        connect(anim, &QVariantAnimation::valueChanged, this, [this, value](const QVariant &v) {
            *value = v.toReal();
            update();
            // The vertical layout has no chevron, so the pointer can be null here.
            if (m_chevron)
                m_chevron->update();
        });
        return anim;
    };
    m_hoverAnim = animation(&m_hoverT);
    m_pressAnim = animation(&m_pressT);

    m_bubble = new Bubble(this, icon);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("choiceCardTitle"));
    // Plain text keeps characters such as "<" in a title from being read as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_description = new QLabel(description, this);
    m_description->setObjectName(QStringLiteral("choiceCardDescription"));
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    for (QLabel *label : {m_title, m_description})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(AppTheme::space6);
    text->addWidget(m_title);
    text->addWidget(m_description);

    if (layout == ChoiceCardLayout::horizontal) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        row->setSpacing(0);
        row->addWidget(m_bubble, 0, Qt::AlignVCenter);
        row->addSpacing(AppTheme::space20);
        // The stretch gives the text all the spare width, while the bubble and the chevron keep
        // their fixed sizes.
        row->addLayout(text, 1);
        row->addSpacing(AppTheme::space16);
        m_chevron = new Chevron(this);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    } else {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
        column->setSpacing(0);
        column->addWidget(m_bubble, 0, Qt::AlignLeft);
        column->addSpacing(AppTheme::space20);
        column->addLayout(text);
    }
    restyle();
    research_ui::setMuted(m_title, &AppTheme::warmTextNearBlackClr);
    research_ui::setMuted(m_description, &AppTheme::warmTextBodyClr);
}

// Derives both label fonts from the card's own font, so it has to run again when that font
// changes. It sets fonts on the labels only, so calling it from changeEvent() does not raise
// another change on the card.
void ChoiceCard::restyle()
{
    m_title->setFont(titleStyle().applyTo(font()));
    m_description->setFont(descriptionStyle().applyTo(font()));
}

void ChoiceCard::changeEvent(QEvent *event)
{
    KitButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        restyle();
}

// The labels wrap, so a narrower card needs more height. The layout works this out with its
// margins included; -1 is Qt's answer for no preference.
int ChoiceCard::heightForWidth(int width) const { return layout() ? layout()->totalHeightForWidth(width) : -1; }

QSize ChoiceCard::sizeHint() const { return layout() ? layout()->totalSizeHint() : QSize(); }

QSize ChoiceCard::minimumSizeHint() const { return layout() ? layout()->totalMinimumSize() : QSize(); }

// Starts from the current m_pressT, so a release in the middle of a press reverses without a jump:
// let go at 0.4 and it eases from 0.4 to 0. A repeated call with the same state returns early and
// does not restart the animation.
void ChoiceCard::setPressedState(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    m_pressAnim->stop();
    m_pressAnim->setStartValue(m_pressT);
    m_pressAnim->setEndValue(pressed ? 1.0 : 0.0);
    m_pressAnim->start();
}

void ChoiceCard::mousePressEvent(QMouseEvent *event)
{
    KitButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        setPressedState(true);
}

void ChoiceCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The press ends with its release, wherever the pointer has gone meanwhile.
    if (event->button() == Qt::LeftButton)
        setPressedState(false);
    // Comes last because the base handler can emit clicked and so run onTap. The card touches none
    // of its own state after that.
    KitButton::mouseReleaseEvent(event);
}

void ChoiceCard::stateChanged()
{
    const qreal target = isHovered() ? 1.0 : 0.0;
    // An animation already running towards the target is left alone, so further state changes do
    // not restart it.
    if (m_hoverAnim->endValue().toReal() != target || m_hoverAnim->state() != QAbstractAnimation::Running) {
        // qFuzzyCompare does not work against 0, so both sides are raised by one. A resting card
        // that is not hovered compares 1 with 1 and starts nothing.
        if (!qFuzzyCompare(m_hoverT + 1, target + 1)) {
            m_hoverAnim->stop();
            m_hoverAnim->setStartValue(m_hoverT);
            m_hoverAnim->setEndValue(target);
            m_hoverAnim->start();
        }
    }
    // Repaints even when no animation starts, for state that is drawn at once, such as the focus
    // ring.
    update();
}

void ChoiceCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTheme::isDark(this);
    // A full press gives 0.99. A card 402 wide has 400 inside its inset, and its box shrinks to
    // 396 about the same centre; the child widgets are not scaled.
    const qreal scale = 1.0 - (1.0 - kPressedScale) * m_pressT;
    const QRectF full = QRectF(rect()).adjusted(1, 1, -1, -1);
    QRectF box(0, 0, full.width() * scale, full.height() * scale);
    box.moveCenter(full.center());

    if (!dark) {
        // Three soft layers, deeper while hovered.
        const qreal depth = 1.0 + m_hoverT;
        p.setPen(Qt::NoPen);
        for (int layer = 1; layer <= 3; ++layer) {
            // At rest the layers have alpha 0.054, 0.036 and 0.018 from the innermost out; a full
            // hover doubles them.
            p.setBrush(AppTheme::blackAt(0.018 * depth * (4 - layer)));
            const qreal grow = layer * 1.0;
            // Growth and downward shift are equal, so the top edge stays level with the box while
            // the bottom drops by twice the layer number: layer 2 reaches 2 out at the sides and 4
            // below.
            p.drawRoundedRect(box.adjusted(-grow, -grow + layer, grow, grow + layer), kRadius + grow, kRadius + grow);
        }
    }
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, dark ? AppTheme::bgCard(this) : AppTheme::warmSurfaceClr(this));
    fill.setColorAt(1, dark ? AppTheme::bgSecondary(this) : AppTheme::warmSurfaceMutedClr(this));
    const QColor rest = AppTheme::warmBorderSubtleClr(this);
    const QColor hover = withAlpha(AppTheme::accentAdapted(m_accent, this), 0.30);
    p.setPen(QPen(mix(rest, hover, m_hoverT), 0.5 + 0.5 * m_hoverT));
    p.setBrush(fill);
    p.drawRoundedRect(box, kRadius, kRadius);

    if (m_hoverT > 0) {
        // The bubble's halo: a soft ring of the accent text colour around it.
        const QRectF bubble = QRectF(m_bubble->geometry());
        const QColor halo = AppTheme::accentText(m_accent, 1.0, this);
        // The card paints the halo because the bubble cannot draw outside its own rectangle; the
        // bubble is then painted over the middle. Seven ellipses overlap from the widest inwards,
        // reaching 7 pixels out at most. At full hover their alpha rises from 0.004 for the outer
        // one to 0.052 for the inner one, so the glow builds up towards the bubble.
        for (int ring = 14; ring > 0; ring -= 2) {
            QColor c = halo;
            c.setAlphaF(0.18 * m_hoverT * (1.0 - ring / 15.0) / 3.0);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(bubble.adjusted(-ring / 2.0, -ring / 2.0 + 2, ring / 2.0, ring / 2.0 + 2));
        }
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box.adjusted(-2, -2, 2, 2), kRadius + 2, this);
}

} // namespace solmek
