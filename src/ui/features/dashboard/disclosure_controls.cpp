/*
 * Draws and drives two toggles that show whether the content they control is open. A press changes
 * no state here: it emits toggled(), and the owner answers with setOpen(), which goes through
 * storeOpen() so that the flag and the reported accessible state change together. The chevron
 * animates its turn, while the line shows its new angle at the next repaint. Both draw the same
 * downward glyph, rotated about its centre.
 */
#include "features/dashboard/disclosure_controls.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace solmek {

namespace {

constexpr int kChevron = 18;
constexpr int kLineChevron = 16;

} // namespace

DisclosureControl::DisclosureControl(const QString &name, QWidget *parent) : PressableWidget(parent)
{
    markDashboardAccessible(this, QAccessible::Button);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setDashboardExpanded(this, false);
}

void DisclosureControl::press() { Q_EMIT toggled(); }

void DisclosureControl::storeOpen(bool open)
{
    m_open = open;
    setDashboardExpanded(this, open);
}

// ---- DisclosureChevron

DisclosureChevron::DisclosureChevron(const QString &name, QWidget *parent) : DisclosureControl(name, parent)
{
    setToolTip(name);
    setFixedSize(sizeHint());
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(180);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_turn = v.toReal();
        update();
    });
}

QSize DisclosureChevron::sizeHint() const { return {kChevron + AppTheme::space8, kChevron + AppTheme::space8}; }

void DisclosureChevron::setOpen(bool open)
{
    // An equal state returns here, so repeated calls neither restart the animation nor report
    // again.
    if (open == isOpen())
        return;
    storeOpen(open);
    m_anim->stop();
    // Starts from the angle now shown: closed again at m_turn 0.3, it runs from 0.3 to 0.0 without
    // a jump.
    m_anim->setStartValue(m_turn);
    // In whole turns: 0.5 times 360 in paintEvent gives 180 degrees, the glyph pointing up.
    m_anim->setEndValue(open ? 0.5 : 0.0);
    m_anim->start();
}

void DisclosureChevron::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre so that the rotation leaves the glyph in place.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_turn * 360.0);
    LucideIcon::paint(p, QRectF(-kChevron / 2.0, -kChevron / 2.0, kChevron, kChevron), Glyph::chevronDown, kChevron,
                      AppTheme::txtTertiary(this));
    // Back to widget coordinates, or the focus ring would be drawn shifted and turned.
    p.resetTransform();
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

// ---- DisclosureLine

DisclosureLine::DisclosureLine(const QString &label, QColor colour, QWidget *parent)
    : DisclosureControl(label, parent), m_text(label), m_colour(colour)
{
    // Makes Qt repaint on enter and leave, which the underMouse() tint in paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DisclosureLine::setOpen(bool open)
{
    storeOpen(open);
    update();
}

QSize DisclosureLine::sizeHint() const
{
    // The same font as in paintEvent; measured with another, the text could be cut off at this
    // fixed size.
    const QFontMetrics fm(DashboardStyle::forWidget(this).footer.font());
    return {AppTheme::space4 + fm.horizontalAdvance(m_text) + AppTheme::space4 + kLineChevron + AppTheme::space4,
            std::max(fm.height(), kLineChevron) + 2 * AppTheme::space4};
}

void DisclosureLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_colour, 0.08));
        p.drawRoundedRect(QRectF(rect()), AppTheme::radiusControl, AppTheme::radiusControl);
    }
    const QFont font = DashboardStyle::forWidget(this).footer.font();
    const QFontMetrics fm(font);
    p.setFont(font);
    p.setPen(m_colour);
    const QRectF textRect(AppTheme::space4, 0, fm.horizontalAdvance(m_text), height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, m_text);
    // One gap after the text, then half a chevron, since the glyph is drawn around this point.
    const QPointF centre(textRect.right() + AppTheme::space4 + kLineChevron / 2.0, height() / 2.0);
    p.translate(centre);
    p.rotate(isOpen() ? 180.0 : 0.0);
    LucideIcon::paint(p, QRectF(-kLineChevron / 2.0, -kLineChevron / 2.0, kLineChevron, kLineChevron),
                      Glyph::chevronDown, kLineChevron, m_colour);
    p.resetTransform();
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

} // namespace solmek
