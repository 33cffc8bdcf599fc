/*
 * Builds the widgets of the notification settings page: painted switches, a score slider, time
 * boxes and channel pills, plus the rows and captions around them. Values enter through setters
 * that block the control's signals, while clicks, keys and drags leave through toggled, moved or
 * picked, so showing a stored value is not reported as a change by the person. Because blocked
 * signals also miss the widgets' own connections, the setters repeat by hand whatever those
 * connections would have done. Painting reads its colours and measures from the style struct and
 * the theme each time, and a time pick runs as a coroutine that may outlast its field.
 */
#include "features/settings/notification_settings_parts.h"

#include "features/settings/notification_settings_style.h"
#include "kit/elided_text.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "widgets/time_of_day_picker.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace solmek::notification_settings {

namespace {

using Style = NotificationSettingsStyle;

// Blends each channel, alpha included, in a straight line: t = 0 gives from, t = 1 gives to, and
// alpha 0 to 1 at t = 0.25 gives 0.25. Keep t within 0..1, since QColor::fromRgbF expects channels
// in that range.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    const auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

} // namespace

QTime minutesToTimeOfDay(int minutes)
{
    // Without the limit, 1440 would become QTime(24, 0), which is invalid. With it, 1500 is cut to
    // 1439 and gives 23:59, and -5 gives 00:00.
    const int limited = std::clamp(minutes, 0, 24 * 60 - 1);
    return QTime(limited / 60, limited % 60);
}

// ---- SettingSwitch

SettingSwitch::SettingSwitch(const QString &accessibleName, QWidget *parent) : KitButton(parent)
{
    setCheckable(true);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    // The size is fixed from this class's own sizeHint, so a layout cannot stretch the widget away
    // from the track, which is painted at constant measures.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
}

void SettingSwitch::setOn(bool on)
{
    // The blocker keeps toggled from reaching the listeners, and with them the repaint connected
    // in the constructor, so update is called directly below.
    const QSignalBlocker quiet(this);
    setChecked(on);
    update();
}

QSize SettingSwitch::sizeHint() const
{
    return {Style::switchWidth + 2 * AppTheme::space2, Style::switchHeight + 2 * AppTheme::space2};
}

void SettingSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by the same space2 that sizeHint adds on each side, so the two must change together.
    const QRectF track(AppTheme::space2, AppTheme::space2, Style::switchWidth, Style::switchHeight);
    const qreal radius = track.height() / 2.0;
    QColor fill = isChecked() ? Style::accent() : Style::switchOff(this);
    if (!isEnabled())
        fill = withAlpha(fill, Style::disabledAlpha);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, radius, radius);
    // The knob is the track height less the inset above and below: 22 - 2 * 3 = 16. Off, it starts
    // 3 from the left edge; on, it starts at 40 - 3 - 16 = 21, which leaves the same gap of 3 on
    // the right.
    const qreal knob = track.height() - 2 * Style::switchKnobInset;
    const qreal x = isChecked() ? track.right() - Style::switchKnobInset - knob : track.left() + Style::switchKnobInset;
    p.setBrush(AppTheme::bgCard(this));
    p.drawEllipse(QRectF(x, track.top() + Style::switchKnobInset, knob, knob));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, track, radius, this);
}

// ---- ChannelSwitchRow

ChannelSwitchRow::ChannelSwitchRow(const QString &label, const QString &accessibleName, QWidget *parent)
    : QWidget(parent), m_label(label)
{
    const Style s = Style::forWidget(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    auto *text = new ElidedText(label, s.rowLabel, &AppTheme::txtPrimary, 1, this);
    // The text takes all the spare width, which pushes the switch to the right edge and lines up
    // the switches of stacked rows.
    row->addWidget(text, 1, Qt::AlignVCenter);
    m_switch = new SettingSwitch(accessibleName, this);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
}

// ---- BreachCaption

BreachCaption::BreachCaption(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notificationBreachCaption"));
    const Style s = Style::forWidget(this);
    auto *row = new QHBoxLayout(this);
    const int pad = Style::breachPadding;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(AppTheme::space8);
    // An empty widget that only reserves the glyph's place in the layout. It paints nothing
    // itself; paintEvent draws the glyph at its geometry.
    auto *glyph = new QWidget(this);
    glyph->setFixedSize(Style::breachGlyph, Style::breachGlyph);
    glyph->setObjectName(QStringLiteral("breachGlyph"));
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto *label = new ElidedText(text(), s.breach, &AppTheme::txtPrimary, 0, this);
    row->addWidget(label, 1);
}

QString BreachCaption::text()
{
    return QStringLiteral("These always reach you — even when quiet hours are on, even if you turn channels off.");
}

void BreachCaption::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Style::tint(this));
    p.drawRoundedRect(QRectF(rect()), Style::breachRadius, Style::breachRadius);
    // Finds the placeholder by the object name given in the constructor, so a rename must be made
    // in both places or the glyph is no longer drawn.
    if (auto *glyph = findChild<QWidget *>(QStringLiteral("breachGlyph"), Qt::FindDirectChildrenOnly))
        LucideIcon::paint(p, QRectF(glyph->geometry()), Glyph::zap, Style::breachGlyph,
                          AppTheme::toneText(Style::accent(), this));
}

// ---- ScoreSlider

ScoreSlider::ScoreSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(RelevanceSlider::minimum, RelevanceSlider::maximum);
    setSingleStep(1);
    // QSlider's default page step of 10 is wider than the whole range of 5 to 10 and would jump
    // from end to end.
    setPageStep(1);
    setTickInterval(1);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize ScoreSlider::sizeHint() const { return {Style::sliderMinWidth * 2, Style::sliderThumb + AppTheme::space12}; }

QSize ScoreSlider::minimumSizeHint() const { return {Style::sliderMinWidth, Style::sliderThumb + AppTheme::space12}; }

void ScoreSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal thumb = Style::sliderThumb;
    const qreal track = Style::sliderTrack;
    // The thumb's centre travels from half a thumb inside the left edge to half a thumb inside the
    // right, so the thumb is not cut off at either end. At width 198 the travel is 9 to 189, and
    // value 7 gives the fraction 2 / 5 and x = 9 + 180 * 0.4 = 81.
    const qreal left = thumb / 2.0;
    const qreal right = width() - thumb / 2.0;
    const qreal mid = height() / 2.0;
    // An empty range gives fraction 0 instead of a division by zero; the qMax in the loop below
    // guards the same case.
    const qreal fraction = maximum() > minimum() ? qreal(value() - minimum()) / (maximum() - minimum()) : 0;
    const qreal x = left + (right - left) * fraction;
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::bdrMedium(this));
    p.drawRoundedRect(QRectF(left, mid - track / 2.0, right - left, track), track / 2.0, track / 2.0);
    // The steps as small marks on the track.
    p.setBrush(AppTheme::txtTertiary(this));
    for (int step = minimum(); step <= maximum(); ++step) {
        const qreal at = left + (right - left) * (qreal(step - minimum()) / qMax(1, maximum() - minimum()));
        p.drawEllipse(QPointF(at, mid), track / 2.0, track / 2.0);
    }
    // Painted after the marks, so that the accent bar runs over the steps already passed and the
    // thumb lies on top of both.
    p.setBrush(Style::accent());
    p.drawRoundedRect(QRectF(left, mid - track / 2.0, x - left, track), track / 2.0, track / 2.0);
    p.drawEllipse(QPointF(x, mid), thumb / 2.0, thumb / 2.0);
    // This is a QSlider rather than a KitButton, so the ring follows plain focus instead of
    // showsFocusRing.
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(x - thumb / 2.0, mid - thumb / 2.0, thumb, thumb), thumb / 2.0, this);
}

// ---- RelevanceSlider

RelevanceSlider::RelevanceSlider(const QString &category, QWidget *parent) : QWidget(parent)
{
    const Style s = Style::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    m_caption = new ElidedText(QString(), s.cardText, &AppTheme::txtSecondary, 0, this);
    column->addWidget(m_caption);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    m_slider = new ScoreSlider(this);
    m_slider->setAccessibleName(category + QStringLiteral(": minimum relevance score"));
    row->addWidget(m_slider, 1);
    m_value = new ElidedText(QString(), s.cardTitle, &AppTheme::txtPrimary, 1, this);
    // Room for the widest value, so the slider beside it keeps its length when the number goes
    // from 9 to 10.
    m_value->setMinimumWidth(QFontMetrics(s.cardTitle.font()).horizontalAdvance(QStringLiteral("10")) + 2);
    m_value->setAlignment(Qt::AlignRight);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    column->addLayout(row);
    // Runs for moves by the person, as setValue blocks the slider's signals. Only the number is
    // updated here; the caption is rewritten when setValue is called.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        m_value->setText(QString::number(value));
        Q_EMIT moved(value);
    });
}

QString RelevanceSlider::captionFor(int value)
{
    return QStringLiteral("Only tell me about ones scoring ") + QString::number(value) + QStringLiteral(" or higher");
}

void RelevanceSlider::setValue(int value)
{
    m_caption->setText(captionFor(value));
    // A stored 3 is captioned as "scoring 3 or higher" while the slider and its number stand at 5.
    const int position = std::clamp(value, minimum, maximum);
    {
        // Unblocked, the limited position would go out through moved as if the person had chosen
        // it. The block also skips the handler that writes the number, hence the setText below.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(position);
    }
    m_slider->update();
    m_value->setText(QString::number(position));
}

// ---- TimeField

namespace {

// The box of a time field: the clock glyph and the time.
class TimeBox : public KitButton {
public:
    // A button that paints its own border, clock glyph and text. It has a fixed height and a
    // minimum width, so it may grow sideways with its column.
    explicit TimeBox(QWidget *parent) : KitButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumWidth(Style::fieldMinWidth);
        setFixedHeight(Style::fieldHeight);
    }
    QSize sizeHint() const override { return {Style::fieldMinWidth, Style::fieldHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel so that the one-pixel border falls on whole pixels and stays
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(AppTheme::bdrMedium(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(box, Style::fieldRadius, Style::fieldRadius);
        paintHoverOverlay(p, Style::fieldRadius);
        const int pad = AppTheme::space12;
        const QRectF glyph(pad, (height() - Style::fieldGlyph) / 2.0, Style::fieldGlyph, Style::fieldGlyph);
        LucideIcon::paint(p, glyph, Glyph::clock, Style::fieldGlyph, AppTheme::txtSecondary(this));
        const Style s = Style::forWidget(this);
        p.setFont(s.fieldValue.font());
        p.setPen(AppTheme::txtPrimary(this));
        // The text starts one gap after the glyph and ends at the same padding as on the left,
        // which is why both the gap and the pad are taken off the width.
        const QRectF textRect(glyph.right() + AppTheme::space8, 0, width() - glyph.right() - AppTheme::space8 - pad,
                              height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box, Style::fieldRadius, this);
    }
};

} // namespace

// The picker is kept by reference, so it must outlive the field.
TimeField::TimeField(const QString &caption, TimeOfDayPicker &picker, QWidget *parent)
    : QWidget(parent), m_caption(caption), m_picker(picker)
{
    const Style s = Style::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    column->addWidget(new ElidedText(caption, s.fieldCaption, &AppTheme::txtSecondary, 1, this));
    m_box = new TimeBox(this);
    m_box->setAccessibleName(caption);
    column->addWidget(m_box);
    connect(m_box, &QAbstractButton::clicked, this,
            [this] { runDetached(pick(), this, QStringLiteral("NotificationsSettingsPage")); });
}

void TimeField::setTime(QTime time)
{
    m_time = time;
    const QString shown = shownText();
    m_box->setText(shown);
    // The accessible name stays the caption, for example "From", so the time is given to assistive
    // tools as the description.
    m_box->setAccessibleDescription(shown);
    m_box->update();
}

QString TimeField::shownText() const { return QLocale().toString(m_time, QLocale::ShortFormat); }

// Asks the picker and reports the answer without storing it: m_time and the box change only when
// setTime is called.
QCoro::Task<void> TimeField::pick()
{
    QPointer<TimeField> guard(this);
    auto picking = m_picker.pickTime(this, m_time, m_caption);
    const std::optional<QTime> chosen = co_await std::move(picking);
    // The field may be destroyed while the picker is open, so guard is tested before any member is
    // used. An empty result ends the pick without a signal.
    if (!guard || !chosen || !chosen->isValid())
        co_return;
    Q_EMIT picked(*chosen);
}

// ---- SuppressedChannelChip

SuppressedChannelChip::SuppressedChannelChip(const QString &label, const QString &channel, QWidget *parent)
    : KitButton(parent), m_channel(channel)
{
    setCheckable(true);
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    m_ease = new QVariantAnimation(this);
    m_ease->setDuration(Style::chipAnimationMs);
    // Each animation step stores its value in m_look, from which paintEvent mixes the border, the
    // fill and, while unselected, the content colour.
    connect(m_ease, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_look = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        ease(on);
        updateGeometry();
    });
}

void SuppressedChannelChip::setSelected(bool selected)
{
    // Showing the same state again leaves a running animation alone and starts no new one.
    if (selected == isChecked())
        return;
    {
        const QSignalBlocker quiet(this);
        setChecked(selected);
    }
    // The blocked toggled would have done these two steps through the constructor's connection, so
    // they are repeated here.
    ease(selected);
    updateGeometry();
}

void SuppressedChannelChip::ease(bool selected)
{
    m_ease->stop();
    // Starts from the look on screen, so a flip halfway does not jump: a chip at 0.4 that is
    // deselected runs from 0.4 to 0, again over the full duration.
    m_ease->setStartValue(m_look);
    m_ease->setEndValue(selected ? 1.0 : 0.0);
    m_ease->start();
}

QSize SuppressedChannelChip::sizeHint() const
{
    const Style s = Style::forWidget(this);
    // Wide enough for the bold label, so the pill keeps its size when it changes.
    const int label = QFontMetrics(s.chipLabelSelected.font()).horizontalAdvance(text());
    return {2 * Style::chipPadding + Style::chipGlyph + AppTheme::space6 + label, Style::chipHeight};
}

void SuppressedChannelChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2.0;
    const QColor card = AppTheme::bgCard(this);
    p.setPen(QPen(mix(AppTheme::bdrMedium(this), Style::accent(), m_look), 1));
    p.setBrush(mix(card, Style::tint(this), m_look));
    p.drawRoundedRect(pill, radius, radius);
    paintHoverOverlay(p, radius);
    const Style s = Style::forWidget(this);
    const bool selected = isChecked();
    // On selection the content takes its final colour at once while border and fill ease in; on
    // deselection it fades back together with them.
    const QColor content =
        mix(AppTheme::txtSecondary(this), AppTheme::toneText(Style::accent(), this), selected ? 1.0 : m_look);
    const QRectF glyph(Style::chipPadding, (height() - Style::chipGlyph) / 2.0, Style::chipGlyph, Style::chipGlyph);
    LucideIcon::paint(p, glyph, selected ? Glyph::check : Glyph::plus, Style::chipGlyph, content);
    p.setFont((selected ? s.chipLabelSelected : s.chipLabel).font());
    p.setPen(selected ? AppTheme::txtPrimary(this) : AppTheme::txtSecondary(this));
    p.drawText(QRectF(glyph.right() + AppTheme::space6, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, pill, radius, this);
}

} // namespace solmek::notification_settings
