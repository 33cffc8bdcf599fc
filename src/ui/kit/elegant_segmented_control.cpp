/*
 * Draws a pill-shaped track with a sliding thumb and lays equal-width transparent buttons over it.
 * A click goes from a segment to the owner's callback and changes nothing here; the selection
 * moves only when the owner calls setValue. That runs syncSelection, which marks one segment and
 * moves the thumb offset, either at once or through the animation. The control paints track and
 * thumb, and the segments, being its children, paint their labels on top.
 */
#include "kit/elegant_segmented_control.h"

#include "kit/kit_style.h"
#include "kit/selectable_button_accessible.h"
#include "theme/app_theme.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace solmek {

namespace {

TextStyle segmentStyle(bool selected) { return KitStyle::segment(selected); }

} // namespace

ElegantSegment::ElegantSegment(const QString &label, QWidget *parent) : KitButton(parent)
{
    // Marked before anything makes assistive technology look at the button.
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// Painting and assistive technology read separate copies of this state, so both are set here
// together.
void ElegantSegment::setSelectedSegment(bool selected)
{
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    update();
}

// Draws no background, so the thumb painted by the parent shows through. The label is elided to
// the width less 4 px at each side: a 90 px segment leaves 82 px for text.
void ElegantSegment::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = segmentStyle(m_selected).font();
    p.setFont(font);
    // Unselected labels sit on the track's tint, where the hint colour falls short of 4.5:1.
    p.setPen(m_selected ? AppTheme::txtPrimary(this) : AppTheme::txtSecondary(this));
    const QRectF r = QRectF(rect()).adjusted(4, 0, -4, 0);
    p.drawText(r, Qt::AlignCenter, QFontMetricsF(font).elidedText(text(), Qt::ElideRight, r.width()));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), height() / 2.0, this);
}

ElegantSegmentedControl::ElegantSegmentedControl(QList<ElegantSegmentedOption> options, QVariant value,
                                                 std::function<void(const QVariant &)> onChanged, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)), m_value(std::move(value)), m_onChanged(std::move(onChanged))
{
    // Measured in the selected style so that a segment keeps its width when the selection moves.
    const QFontMetricsF fm(segmentStyle(true).font());
    qreal widest = 0;
    for (const ElegantSegmentedOption &option : std::as_const(m_options))
        widest = std::max(widest, fm.horizontalAdvance(option.label));
    // A widest label of 52.3 px rounds up to 53 and gives 93 px for every segment.
    m_segmentWidth = int(std::ceil(widest)) + 40;
    for (int i = 0; i < m_options.size(); ++i) {
        auto *segment = new ElegantSegment(m_options.at(i).label, this);
        // The index is captured rather than the value, and the option is looked up at click time.
        // m_value is left alone, so the thumb stays put until setValue is called.
        connect(segment, &QAbstractButton::clicked, this, [this, i] {
            if (m_onChanged)
                m_onChanged(m_options.at(i).value);
        });
        m_segments.append(segment);
    }
    // Must exist before syncSelection runs below, which stops it even when nothing is animated.
    m_thumbAnim = new QVariantAnimation(this);
    m_thumbAnim->setDuration(240);
    m_thumbAnim->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_thumbAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_thumbX = v.toReal();
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    syncSelection(false);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
}

// With equal values the first one wins. The fallback 0 is also returned for an empty option list,
// so the result is not proof that such an option exists.
int ElegantSegmentedControl::selectedIndex() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options.at(i).value == m_value)
            return i;
    }
    return 0;
}

// A hidden control jumps straight to the new position; a visible one slides there.
void ElegantSegmentedControl::setValue(const QVariant &value)
{
    m_value = value;
    syncSelection(isVisible());
}

void ElegantSegmentedControl::syncSelection(bool animate)
{
    const int index = selectedIndex();
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments.at(i)->setSelectedSegment(i == index);
    // The offset is counted from the inner edge of the padding: with 93 px segments, index 2 gives
    // 186. paintEvent adds kPadding.
    const qreal target = index * m_segmentWidth;
    if (animate && target != m_thumbX) {
        // Starts from the current offset, so a change in the middle of a slide carries on from
        // where the thumb is.
        m_thumbAnim->stop();
        m_thumbAnim->setStartValue(m_thumbX);
        m_thumbAnim->setEndValue(target);
        m_thumbAnim->start();
    } else {
        // Stopping first keeps a running slide from overwriting the offset set here.
        m_thumbAnim->stop();
        m_thumbX = target;
        update();
    }
}

QSize ElegantSegmentedControl::sizeHint() const
{
    // Three 93 px segments ask for 3 * 93 + 8 = 287 px in width; the height is 33 + 8 = 41 px.
    return {int(m_options.size()) * m_segmentWidth + 2 * kPadding, int(std::ceil(kInnerHeight)) + 2 * kPadding};
}

void ElegantSegmentedControl::layoutSegments()
{
    const int h = height() - 2 * kPadding;
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments.at(i)->setGeometry(kPadding + i * m_segmentWidth, kPadding, m_segmentWidth, h);
}

void ElegantSegmentedControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSegments();
}

void ElegantSegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect());
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, track.height() / 2, track.height() / 2);
    p.fillPath(trackPath, withAlpha(AppTheme::txtTertiary(this), 0.1));
    if (m_options.isEmpty())
        return;
    // Uses the same padding and width as layoutSegments, so a resting thumb lies exactly under its
    // segment.
    const QRectF thumb(kPadding + m_thumbX, kPadding, m_segmentWidth, track.height() - 2 * kPadding);
    // Soft shadow: black 0.08, offset (0, 2), blur 8.
    AppTheme::paintDecoration(p, thumb, [&] {
        BoxDecoration d;
        d.fill = AppTheme::bgCard(this);
        d.setRadius(thumb.height() / 2);
        d.shadows = {BoxShadow{AppTheme::blackAt(0.08), QPointF(0, 2), 8, 0}};
        return d;
    }());
}

} // namespace solmek
