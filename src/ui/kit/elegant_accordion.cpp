/*
 * Shows a card whose clickable header reveals or hides a body by animating the height limit of a
 * clipping widget. A click reaches toggle(), which flips the state itself or, when the options
 * hold an expanded value, just reports the wish and leaves the change to setExpanded(). Both lead
 * to runTo(), whose animation feeds applyValue() with a progress between 0 and 1. m_expanded is
 * the state being headed for and m_value the progress reached, so the two differ while the body
 * moves.
 */
#include "kit/elegant_accordion.h"

#include "kit/elegant_card.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

constexpr char32_t kGlyphChevronDown = Glyph::chevronDown;

class AccordionRule : public QWidget {
public:
    explicit AccordionRule(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::dividerClr(this));
    }
};

class GlyphLabel : public QWidget {
public:
    GlyphLabel(char32_t glyph, QWidget *parent = nullptr) : QWidget(parent), m_glyph(glyph) { setFixedSize(18, 18); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, 18, AppTheme::txtSecondary(this));
    }

private:
    char32_t m_glyph;
};

} // namespace

ElegantAccordionHeader::ElegantAccordionHeader(QWidget *parent) : KitButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setCheckable(true);
}

void ElegantAccordionHeader::setTurns(qreal turns)
{
    m_turns = turns;
    update();
}

void ElegantAccordionHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    paintHoverOverlay(p);
    // The chevron is painted, not laid out. A header 300 wide and 44 high with a right padding of
    // 16 puts its left edge at 300 - 16 - 18 = 266 and its top at 13.
    const QRectF chevron(width() - m_chevronRight - 18, (height() - 18) / 2.0, 18, 18);
    p.save();
    // Moving the origin to the chevron's centre makes it spin in place; the glyph is then drawn
    // from -9 to 9 around that point.
    p.translate(chevron.center());
    p.rotate(m_turns * 360.0);
    LucideIcon::paint(p, QRectF(-9, -9, 18, 18), kGlyphChevronDown, 18, AppTheme::txtSecondary(this));
    p.restore();
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, 6, this);
}

ElegantAccordion::ElegantAccordion(QWidget *header, QWidget *body, ElegantAccordionOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    m_expanded = m_options.expanded.value_or(false);

    auto *column = new QWidget();
    auto *cl = new QVBoxLayout(column);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);

    m_header = new ElegantAccordionHeader();
    auto *hl = new QHBoxLayout(m_header);
    hl->setContentsMargins(m_options.headerPadding);
    hl->setSpacing(0);
    if (m_options.leading) {
        hl->addWidget(new GlyphLabel(*m_options.leading));
        hl->addSpacing(12);
    }
    // The header content lies on top of the button, so it must let mouse events through or a click
    // on the title would not toggle.
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
    hl->addWidget(header, 1);
    if (m_options.trailing) {
        hl->addSpacing(12);
        m_options.trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        hl->addWidget(m_options.trailing);
    }
    // Keeps 8 px of air and 18 px for the painted chevron, so that the title or trailing widget
    // never runs under it.
    hl->addSpacing(8 + 18);
    m_header->setChevronRight(m_options.headerPadding.right());
    // The name is read once here; a later change of the label's text does not reach the button.
    if (auto *label = qobject_cast<QLabel *>(header))
        m_header->setAccessibleName(label->text());
    else if (!header->accessibleName().isEmpty())
        m_header->setAccessibleName(header->accessibleName());
    cl->addWidget(m_header);

    m_bodyClip = new QWidget();
    auto *bl = new QVBoxLayout(m_bodyClip);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    bl->setAlignment(Qt::AlignTop);
    m_bodyInner = new QWidget();
    auto *il = new QVBoxLayout(m_bodyInner);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(0);
    il->addWidget(new AccordionRule());
    auto *padded = new QWidget();
    auto *pl = new QVBoxLayout(padded);
    pl->setContentsMargins(m_options.bodyPadding);
    pl->addWidget(body);
    il->addWidget(padded);
    bl->addWidget(m_bodyInner);
    cl->addWidget(m_bodyClip);

    m_card = new ElegantCard(column, QMargins(), ElegantElevation::standard);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(220);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { applyValue(v.toReal()); });
    connect(m_header, &QAbstractButton::clicked, this, &ElegantAccordion::toggle);
    // Sets the first state without motion, including the chevron and the checked flag.
    applyValue(m_expanded ? 1.0 : 0.0);
}

void ElegantAccordion::applyValue(qreal value)
{
    m_value = value;
    // The animation runs linearly and the curves are applied here, one for each effect. At 0.5 a
    // body of 200 px is limited to 100 px, while the chevron has already made 0.4375 of a turn of
    // its final 0.5.
    const qreal size = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(value);
    const qreal turns = 0.5 * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(value);
    m_header->setTurns(turns);
    m_header->setChecked(m_expanded);
    const int full = m_bodyInner->sizeHint().height();
    m_bodyClip->setMaximumHeight(int(full * size));
    // A fully closed body is hidden, not just squeezed to zero height, which also keeps its
    // controls out of the tab order.
    m_bodyClip->setVisible(value > 0);
    updateGeometry();
}

void ElegantAccordion::runTo(bool expanded)
{
    m_anim->stop();
    // Starting from the progress reached lets a reversal halfway continue without a jump. The
    // duration shrinks with the distance: from 0.25 to 1 it takes 220 * 0.75 = 165 ms.
    m_anim->setStartValue(m_value);
    m_anim->setEndValue(expanded ? 1.0 : 0.0);
    m_anim->setDuration(int(220 * std::abs((expanded ? 1.0 : 0.0) - m_value)));
    if (m_anim->duration() <= 0 || !isVisible())
        applyValue(expanded ? 1.0 : 0.0);
    else
        m_anim->start();
}

void ElegantAccordion::toggle()
{
    if (m_options.expanded.has_value()) {
        // The click has already flipped the checkable button, so its flag is put back until the
        // parent accepts the change.
        m_header->setChecked(m_expanded);
        if (m_options.onExpansionChanged)
            m_options.onExpansionChanged(!m_expanded);
        return;
    }
    // The state must change before runTo(), because applyValue() copies it to the header's checked
    // flag.
    m_expanded = !m_expanded;
    runTo(m_expanded);
    if (m_options.onExpansionChanged)
        m_options.onExpansionChanged(m_expanded);
}

void ElegantAccordion::setExpanded(std::optional<bool> expanded)
{
    if (!expanded) {
        // Back to uncontrolled: the state stays as last set.
        m_options.expanded.reset();
        return;
    }
    // Storing the value also makes the accordion controlled from now on. onExpansionChanged is not
    // called on this path, so a parent may call this from that callback without a loop.
    m_options.expanded = expanded;
    if (*expanded == m_expanded)
        return;
    m_expanded = *expanded;
    runTo(m_expanded);
}

} // namespace solmek
