/*
 * Draws the moving parts of the composing screen: the phase pills, a pulsing band, a captioned
 * picture that cross-fades and a row of dots. State comes in through setters and the paint
 * handlers work from the stored fields alone. The band has no timer and shows the pulse it is
 * handed, while the picture and the dots each run an animation from 0 to 1 that writes m_progress
 * and asks for a repaint. Both skip that animation while hidden and go straight to the settled
 * state.
 */
#include "features/onboarding_lab/lab_strategize_views.h"

#include "features/onboarding_lab/lab_compose_parts.h"
#include "features/onboarding_lab/lab_compose_style.h"
#include "kit/box_painter.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/shadow_painter.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace solmek::lab_strategize {

namespace {

using Style = LabComposeStyle;
using lab_compose::LabPill;
using lab_compose::mix;

// Phase 0 is composing; a higher phase is its question's number, so 3 gives "Q3". The text also
// ends up in the pill's object name.
QString phaseLabel(int phase)
{
    return phase == 0 ? QStringLiteral("Composing") : QStringLiteral("Q") + QString::number(phase);
}

} // namespace

// onPick must hold a function, since an empty one would throw on the first click. A click only
// reports the phase: m_selected changes when the owner answers with setSelected.
PhasePicker::PhasePicker(int questionCount, std::function<void(int phase)> onPick, QWidget *parent)
    : QWidget(parent), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("phasePicker"));
    new WrapRowLayout(this, Style::pillGap, Style::pillGap);
    build(questionCount);
}

// Makes count + 1 pills, so a pill's index is its phase and questionCount() can subtract one from
// the list's size.
void PhasePicker::build(int count)
{
    // The pills go at once, not through deleteLater, so build must not be reached from a pill's
    // own click. The click path ends in setSelected, which keeps the pills.
    for (LabPill *pill : std::as_const(m_pills))
        delete pill;
    m_pills.clear();
    for (int phase = 0; phase <= count; ++phase) {
        auto *pill = new LabPill(LabPill::Kind::phaseChip, phase == 0 ? Glyph::sparkles : Glyph::messageCircleQuestion,
                                 phaseLabel(phase), this);
        pill->setObjectName(QStringLiteral("phaseChip:") + phaseLabel(phase));
        connect(pill, &QAbstractButton::clicked, this, [this, phase] { m_onPick(phase); });
        // New pills take over the stored selection. If it is -1 or past the new count, none is
        // marked.
        pill->setSelected(phase == m_selected);
        layout()->addWidget(pill);
        m_pills.append(pill);
    }
}

void PhasePicker::setQuestionCount(int count)
{
    if (count != questionCount())
        build(count);
}

// An index that matches no pill, such as -1, clears them all; it is stored even so, because build
// reads it again.
void PhasePicker::setSelected(int phase)
{
    m_selected = phase;
    for (int i = 0; i < m_pills.size(); ++i)
        m_pills.at(i)->setSelected(i == phase);
}

PulsingProgressBand::PulsingProgressBand(qreal fraction, qreal pulse, QWidget *parent)
    : QWidget(parent), m_fraction(fraction), m_pulse(pulse)
{
    setObjectName(QStringLiteral("pulsingProgressBand"));
    setAccessibleName(QStringLiteral("Composing progress"));
    // The shadow room is added above and below, as a widget's painting is clipped to its own
    // rectangle and the glow would be cut.
    setFixedHeight(Style::bandHeight + 2 * Style::bandShadowRoom);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PulsingProgressBand::sizeHint() const { return {200, Style::bandHeight + 2 * Style::bandShadowRoom}; }

void PulsingProgressBand::setPulse(qreal pulse)
{
    if (qFuzzyCompare(pulse, m_pulse))
        return;
    m_pulse = pulse;
    update();
}

void PulsingProgressBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Capped at half the height, where the ends become full half circles.
    const qreal radius = qMin<qreal>(Style::bandRadius, Style::bandHeight / 2.0);
    const QRectF track(0, Style::bandShadowRoom, width(), Style::bandHeight);
    paintRoundedBox(p, track, BoxStyle{.fill = Style::accentAt(0.10), .radius = radius});
    // A fraction of 1.4 fills the track; one of -0.2 gives a width of 0, and then only the track
    // is drawn.
    const QRectF bar(track.left(), track.top(), track.width() * std::clamp(m_fraction, 0.0, 1.0), track.height());
    if (bar.width() <= 0)
        return;
    BoxDecoration shape;
    shape.setRadius(radius);
    // One glow at its fullest, drawn fainter by the pulse: its blur is made once, not per tick.
    p.save();
    // The opacity is for the glow alone. The bar is painted after the restore at full opacity and
    // follows the pulse through its colour mix.
    p.setOpacity(m_pulse);
    ShadowPainter::paint(
        p, bar, shape, {BoxShadow{Style::accentAt(Style::pulseShadowAlpha), QPointF(0, 1), Style::pulseShadowBlur, 0}});
    p.restore();
    paintRoundedBox(p, bar, BoxStyle{.fill = mix(Style::accentDeep(), Style::accent(), m_pulse), .radius = radius});
}

RotatingIllustration::RotatingIllustration(const Illustration &illustration, QWidget *parent)
    : QWidget(parent), m_current(illustration)
{
    setObjectName(QStringLiteral("rotatingIllustration"));
    setAccessibleName(illustration.caption);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_switch = new QVariantAnimation(this);
    m_switch->setDuration(Style::switchMs);
    m_switch->setStartValue(0.0);
    m_switch->setEndValue(1.0);
    // The value runs linearly, because paintEvent bends it with a different curve for each of the
    // two pictures.
    connect(m_switch, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        update();
    });
    // Once the fade is over the old picture is dropped, and paintEvent draws a single frame again.
    connect(m_switch, &QVariantAnimation::finished, this, [this] {
        m_previous.reset();
        update();
    });
}

bool RotatingIllustration::isSwitching() const { return m_switch->state() == QAbstractAnimation::Running; }

// The caption serves as the picture's identity: the same caption with another icon changes
// nothing.
void RotatingIllustration::turnTo(const Illustration &illustration)
{
    if (illustration.caption == m_current.caption)
        return;
    m_previous = m_current;
    m_current = illustration;
    setAccessibleName(illustration.caption);
    // The height depends on the caption's wrapping, so the layout has to ask heightForWidth again.
    updateGeometry();
    // Stopping midway emits no finished(), so the m_previous set just above is not cleared by the
    // interrupted turn.
    m_switch->stop();
    // Nobody would see a fade here, so the new picture is put in its final state, with no old one
    // left to draw.
    if (!isVisible()) {
        m_previous.reset();
        m_progress = 1;
        update();
        return;
    }
    m_progress = 0;
    m_switch->start();
}

// Measures the caption with the same font and text width as paintFrame; change both together, or
// the text no longer fits the box. The 10000 leaves the height open, and the outer qMax keeps a
// short caption at the minimum height.
int RotatingIllustration::heightForWidth(int width) const
{
    const QFontMetrics metrics(Style::caption().font());
    const int textWidth = qMax(1, width - 2 * Style::illustrationPadH - Style::tile - AppTheme::space16);
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, m_current.caption).height();
    return qMax(Style::illustrationMinHeight, 2 * Style::illustrationPadV + qMax(Style::tile, textHeight));
}

QSize RotatingIllustration::sizeHint() const { return {400, heightForWidth(400)}; }

// Draws one whole picture, box included, at the given opacity and moved down by rise pixels.
// paintEvent calls it twice during a turn.
void RotatingIllustration::paintFrame(QPainter &p, const Illustration &illustration, qreal opacity, qreal rise)
{
    p.save();
    p.setOpacity(opacity);
    p.translate(0, rise);
    const QRectF box = QRectF(rect());
    paintRoundedBox(p, box,
                    BoxStyle{.fill = Style::accentAt(0.05),
                             .borderColor = Style::accentAt(0.14),
                             .borderWidth = Style::hairline,
                             .radius = Style::illustrationRadius});
    const QFontMetrics metrics(Style::caption().font());
    const int textWidth = qMax(1, width() - 2 * Style::illustrationPadH - Style::tile - AppTheme::space16);
    const QRect textBounds =
        metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, illustration.caption);
    // The tile and the caption as one centred row.
    const int rowWidth = Style::tile + AppTheme::space16 + qMin(textWidth, textBounds.width());
    const qreal left = (box.width() - rowWidth) / 2;
    const QRectF tile(left, (box.height() - Style::tile) / 2, Style::tile, Style::tile);
    paintRoundedBox(p, tile, BoxStyle{.fill = Style::accentAt(0.12), .radius = Style::tileRadius});
    LucideIcon::paint(p, tile, illustration.icon, Style::tileGlyph, Style::accentAt(0.90));
    p.setFont(Style::caption().font());
    p.setPen(AppTheme::txtPrimary(this));
    // One pixel more than measured, so that rounding does not wrap the last word onto a line that
    // has no height.
    const QRectF text(tile.right() + AppTheme::space16, (box.height() - textBounds.height()) / 2,
                      qMin(textWidth, textBounds.width()) + 1, textBounds.height());
    p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, illustration.caption);
    p.restore();
}

void RotatingIllustration::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Halfway, at m_progress 0.5, in is 0.875 and out is 0.125: both pictures stand at opacity
    // 0.875, and the new one has an eighth of its rise left. The new one is painted last and lies
    // on top.
    const qreal in = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_progress);
    if (m_previous) {
        const qreal out = QEasingCurve(QEasingCurve::InCubic).valueForProgress(m_progress);
        paintFrame(p, *m_previous, 1 - out, 0);
    }
    paintFrame(p, m_current, in, (1 - in) * Style::switchRise * height());
}

// m_previous starts equal to active, which marks that no move has happened yet.
IllustrationDots::IllustrationDots(int count, int active, QWidget *parent)
    : QWidget(parent), m_count(count), m_active(active), m_previous(active)
{
    setObjectName(QStringLiteral("illustrationDots"));
    setFixedHeight(Style::dotHeight);
    m_move = new QVariantAnimation(this);
    m_move->setDuration(Style::dotsMs);
    m_move->setEasingCurve(QEasingCurve::OutCubic);
    m_move->setStartValue(0.0);
    m_move->setEndValue(1.0);
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        update();
    });
}

QSize IllustrationDots::sizeHint() const
{
    return {Style::dotActiveWidth + (m_count - 1) * Style::dotHeight + (m_count - 1) * Style::dotGap, Style::dotHeight};
}

// Only the old and the new dot take part in a move. If another move is still running, its
// shrinking dot turns short at once.
void IllustrationDots::setActive(int active)
{
    if (active == m_active)
        return;
    m_previous = m_active;
    m_active = active;
    m_move->stop();
    if (!isVisible()) {
        m_progress = 1;
        update();
        return;
    }
    m_progress = 0;
    m_move->start();
}

void IllustrationDots::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Each dot's share of "active": the new one grows as the old one shrinks.
    const auto share = [this](int i) {
        // Before the first move both indexes are equal, and the dot has its full length whatever
        // m_progress says.
        if (i == m_active)
            return m_active == m_previous ? 1.0 : m_progress;
        if (i == m_previous)
            return 1.0 - m_progress;
        return 0.0;
    };
    // The two shares add up to 1 during a move, so the total stays the same and the centred row
    // does not shift while lengths change.
    qreal total = 0;
    for (int i = 0; i < m_count; ++i)
        total += Style::dotHeight + share(i) * (Style::dotActiveWidth - Style::dotHeight);
    total += (m_count - 1) * Style::dotGap;
    qreal x = (width() - total) / 2;
    for (int i = 0; i < m_count; ++i) {
        const qreal s = share(i);
        const qreal w = Style::dotHeight + s * (Style::dotActiveWidth - Style::dotHeight);
        p.setBrush(mix(Style::accentAt(0.22), Style::accentAt(0.85), s));
        p.drawRoundedRect(QRectF(x, 0, w, Style::dotHeight), Style::dotHeight / 2.0, Style::dotHeight / 2.0);
        x += w + Style::dotGap;
    }
}

} // namespace solmek::lab_strategize
