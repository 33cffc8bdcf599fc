/*
 * Builds and paints the small pieces a dashboard tile is made of: labels, icon boxes, preview rows
 * with details that open, meters, audio strips, the stream poster, the refreshing veil, the
 * options menu and the drag handle. The pieces report input through signals or callbacks and leave
 * the decision to their owner; a preview row, for instance, listens to its own mark and chevron.
 * Audio flows down from WidgetTileAudioState through the setAudio() methods, which subscribe the
 * two strips to player ticks, and goes back up through its onToggle and onSeek handlers. Label
 * colours are stored in palettes at build time, so a new theme needs the pieces built again, while
 * the custom painting asks the theme on each paint.
 */
#include "features/dashboard/widget_tile_parts.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/widget_tile.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_popup_menu.h"
#include "kit/glyph_button.h"
#include "kit/measured_label.h"
#include "kit/progress_indicator.h"
#include "kit/svg_asset.h"
#include "platform/poll_clock.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <limits>
#include <variant>

namespace solmek {

namespace {

constexpr int kDot = 6;
constexpr int kAudio = 32;
constexpr int kSource = 28;
constexpr int kSourceAsset = 14;
constexpr int kDateChip = 36;
constexpr int kFileIcon = 32;
constexpr int kChipGlyph = 14;
constexpr int kDragImageWidth = 340;
constexpr int kTileIcon = 24;
constexpr int kFooterGlyph = 12;
constexpr int kChevron = 18;
constexpr int kSegmentHeight = 26;
constexpr int kSegmentRadius = 5;
constexpr int kMeterBar = 4;
constexpr int kDetailIcon = 16;
constexpr int kDetailGap = 12;
constexpr int kSeekThumb = 5;
constexpr int kLineChevron = 16;
constexpr qreal kSeekTrack = 2.5;
constexpr int kSeekStepMs = 5000;
// The shortest time between two seeks sent during a drag; see AudioProgressStrip::seekTo().
constexpr qint64 kSeekPacingMs = 100;
constexpr int kPlayButton = 36;
constexpr int kPlayGlyph = 18;
constexpr int kPlaybarBar = 3;
constexpr qreal kPlaybarTint = 0.05;
constexpr qreal kBarTrack = 0.15;

// Replaces the system clock while set. It is borrowed, not owned, so whoever sets it must reset it
// to null before destroying the clock.
PollClock *s_tileClock = nullptr;
constexpr int kSeekPageMs = 15000;

// The keys that press the footer, the chevron and the disclosure line, so that a focused control
// answers the keyboard just as it answers a click.
bool isPress(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The font and colour are fixed at this moment; a later theme change does not reach a label made
// here.
QLabel *styledLabel(const QString &text, const TextStyle &style, const QColor &colour, QWidget *parent)
{
    QLabel *label = dashboardLabel(text, parent);
    label->setFont(style.font());
    setTextColor(label, colour);
    return label;
}

// The mark in front of a detail row: the marker's dot, a bundled icon, else a card-coloured dot.
QWidget *detailRowLeading(const WidgetDetailRow &row, QColor cardColour, QWidget *parent)
{
    // A marker takes precedence over an icon. An icon name without a bundled asset falls through
    // to the dot below, so a row has a mark in front in either case.
    if (!row.marker && row.icon) {
        if (const std::optional<QString> asset = TileRules::bundledSvgAsset(*row.icon)) {
            auto *icon = new QLabel(parent);
            // Rendered with the parent's device pixel ratio, so the icon has enough pixels on a
            // high-density screen while its label stays 16 px wide.
            icon->setPixmap(SvgAsset::render(*asset, QSize(kDetailIcon, kDetailIcon), AppTheme::txtTertiary(parent),
                                             parent->devicePixelRatioF()));
            icon->setFixedSize(kDetailIcon, kDetailIcon);
            return icon;
        }
    }
    TileRules::Leading dot;
    dot.tone = row.marker ? row.marker->tone : PreviewTone::neutral;
    // Without a marker the tone is neutral and the dot takes the card's colour. A marker that is
    // itself neutral keeps the neutral tone's own colour, because this flag is then false.
    dot.accentForNeutral = !row.marker;
    auto *leading = new RowLeading(dot, cardColour, parent);
    return leading;
}

QString monthName(int month)
{
    static const char *names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Months count from 1. QDate gives month 0 for an invalid date, which ends up here as an empty
    // text instead of an index of -1.
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(names[month - 1]);
}

// Covers the ordinary menu entries. It has no parameter for the destructive look, so the entry
// that needs it is filled in by hand in TileMoreButton::open().
ElegantPopupItem menuItem(const QVariant &value, const QString &label, char32_t icon)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.icon = icon;
    return item;
}

} // namespace

QLabel *dashboardLabel(const QString &text, QWidget *parent)
{
    auto *label = new MeasuredLabel(text, parent);
    // Card text is shown as typed: markup such as "<b>" appears literally instead of being
    // interpreted by QLabel.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Changes the one palette role that label text is drawn with and leaves the rest of the palette as
// it was. OneLineLabel::paintEvent() reads the colour back through foregroundRole(), so both kinds
// of label can be coloured this way.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

// ---- TintedBox

void TintedBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The fill is a function called on each paint, not a stored colour, so the box follows the
    // theme without being rebuilt. With no function set it paints nothing visible.
    p.setBrush(m_fill ? m_fill(this) : QColor(Qt::transparent));
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

// ---- TileIconBox

TileIconBox::TileIconBox(const HomeWidget &card, QColor colour, int padding, QWidget *parent)
    : QWidget(parent),
      m_asset(card.iconAsset.value_or(QString())),
      m_glyph(glyphNamed(card.icon).value_or(Glyph::layoutDashboard)),
      m_colour(colour),
      m_padding(padding)
{
    // Depends on m_padding, which the initializer list has set by now.
    setFixedSize(sizeHint());
}

// The icon's 24 px plus the padding on both sides: a padding of 8 gives a box of 40 by 40.
QSize TileIconBox::sizeHint() const { return {kTileIcon + 2 * m_padding, kTileIcon + 2 * m_padding}; }

void TileIconBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::accentBgTint(m_colour, this));
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
    const QColor ink = AppTheme::accentText(m_colour, 1.0, this);
    const QRectF inner(m_padding, m_padding, kTileIcon, kTileIcon);
    // Two conditions send this to the glyph: the card names no asset, or it names one that cannot
    // be resolved. The glyph itself falls back to the dashboard icon when the card's icon name is
    // unknown, so the box is not left blank.
    if (!m_asset.isEmpty() && !SvgAsset::resolve(m_asset).isEmpty())
        SvgAsset::paint(p, inner, m_asset, ink);
    else
        LucideIcon::paint(p, inner, m_glyph, kTileIcon, ink);
}

// ---- TileFooter

TileFooter::TileFooter(const QString &text, QColor colour, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_text(text), m_colour(colour), m_onTap(std::move(onTap))
{
    markDashboardAccessible(this, QAccessible::Button);
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize TileFooter::sizeHint() const
{
    const QFontMetrics fm(DashboardStyle::forWidget(this).footer.font());
    // Has to count the same parts as paintEvent(): the text, a gap and the chevron, with room at
    // both sides. Changing one of the two without the other cuts the text or puts it off centre.
    return {fm.horizontalAdvance(m_text) + kFooterGlyph + AppTheme::space4 + 2 * AppTheme::space16,
            fm.height() + 2 * AppTheme::space12};
}

void TileFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = DashboardStyle::forWidget(this).footer.font();
    const QFontMetrics fm(font);
    const int textWidth = fm.horizontalAdvance(m_text);
    const int total = textWidth + AppTheme::space4 + kFooterGlyph;
    // The text and its chevron are centred together as one group, so x is where the text starts
    // and the chevron is placed from the end of the text.
    const qreal x = (width() - total) / 2.0;
    p.setFont(font);
    p.setPen(m_colour);
    // The spare pixel allows for the text width having been rounded to a whole number, which could
    // otherwise clip the last letter.
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    LucideIcon::paint(p, QRectF(x + textWidth + AppTheme::space4, 0, kFooterGlyph, height()), Glyph::chevronRight,
                      kFooterGlyph, m_colour);
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

void TileFooter::mouseReleaseEvent(QMouseEvent *event)
{
    // The press takes effect on release and inside the widget, so sliding off first cancels it.
    // Accepting the event keeps it from going on to the parent, where the tile would treat the
    // same release as a tap on the card; that holds even when there is no handler.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        if (m_onTap)
            m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TileFooter::keyPressEvent(QKeyEvent *event)
{
    if (isPress(event)) {
        event->accept();
        if (m_onTap)
            m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- DisclosureChevron

DisclosureChevron::DisclosureChevron(const QString &name, QWidget *parent) : QWidget(parent)
{
    markDashboardAccessible(this, QAccessible::Button);
    setAccessibleName(name);
    setToolTip(name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    m_anim = new QVariantAnimation(this);
    m_anim->setDuration(180);
    m_anim->setEasingCurve(QEasingCurve::OutCubic);
    // m_turn is a fraction of a full turn, from 0 when closed to 0.5 when open. Each step of the
    // animation stores it and repaints.
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_turn = v.toReal();
        update();
    });
    // setOpen() returns early when nothing changes, so the collapsed state has to be announced to
    // accessibility here.
    setDashboardExpanded(this, false);
}

QSize DisclosureChevron::sizeHint() const { return {kChevron + AppTheme::space8, kChevron + AppTheme::space8}; }

// Shows a state that the owner has decided on. A click does not flip the chevron by itself: it
// emits toggled(), and the owner calls back with the new state.
void DisclosureChevron::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    m_anim->stop();
    // Starts from wherever the arrow is now. Closing it when it is halfway open, at 0.25, turns it
    // back from 90 degrees instead of jumping to 180 first.
    m_anim->setStartValue(m_turn);
    m_anim->setEndValue(open ? 0.5 : 0.0);
    m_anim->start();
    setDashboardExpanded(this, open);
}

void DisclosureChevron::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre so that the rotation turns the arrow about its own middle;
    // the icon rectangle is therefore given around zero.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_turn * 360.0);
    LucideIcon::paint(p, QRectF(-kChevron / 2.0, -kChevron / 2.0, kChevron, kChevron), Glyph::chevronDown, kChevron,
                      AppTheme::txtTertiary(this));
    // Back to widget coordinates, otherwise the focus ring would be drawn shifted and rotated with
    // the arrow.
    p.resetTransform();
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

void DisclosureChevron::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepted here so that opening the details does not also count as a tap on the row or the
    // tile underneath.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT toggled();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void DisclosureChevron::keyPressEvent(QKeyEvent *event)
{
    if (isPress(event)) {
        event->accept();
        Q_EMIT toggled();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- SizeSegment

SizeSegment::SizeSegment(const QString &label, QWidget *parent) : KitButton(parent)
{
    setText(label);
    setCheckable(true);
    // Checking one segment unchecks its siblings under the same parent, and a click on the checked
    // one leaves it checked. The segments of one choice must therefore share a parent that holds
    // no other exclusive buttons.
    setAutoExclusive(true);
}

QSize SizeSegment::sizeHint() const
{
    // Measured in the selected font whatever the state, so a segment does not change its width
    // when it becomes selected.
    const QFontMetrics fm(DashboardStyle::forWidget(this).sizeSegmentSelectedText.font());
    return {fm.horizontalAdvance(text()) + 2 * AppTheme::space12, kSegmentHeight};
}

void SizeSegment::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const DashboardStyle style = DashboardStyle::forWidget(this);
    // The uneven inset leaves room at the bottom for the shadow, which is the same shape moved
    // down by 1. At a height of 26 the segment ends at 24.5 and its shadow at 25.5, still inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 0.5, -1, -1.5);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(DashboardStyle::sizeSegmentShadow());
        // The shadow goes first; the card-coloured shape painted after it leaves just the lower
        // edge showing.
        p.drawRoundedRect(r.translated(0, 1), kSegmentRadius, kSegmentRadius);
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(r, kSegmentRadius, kSegmentRadius);
        p.setFont(style.sizeSegmentSelectedText.font());
        p.setPen(DashboardStyle::sizeSegmentSelected());
    } else {
        if (isHovered())
            paintHoverOverlay(p, kSegmentRadius);
        p.setFont(style.sizeSegment.font());
        p.setPen(withAlpha(AppTheme::txtSecondary(this), 0.75));
    }
    p.drawText(r, Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kSegmentRadius, this);
}

// ---- DisclosureLine

DisclosureLine::DisclosureLine(const QString &label, QColor colour, QWidget *parent)
    : QWidget(parent), m_text(label), m_colour(colour)
{
    markDashboardAccessible(this, QAccessible::Button);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() test in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    // The line keeps to its hint in both directions, so the clickable area ends with the text and
    // chevron instead of spanning the tile.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setDashboardExpanded(this, false);
}

// Called by the owner after toggled(), which by itself changes nothing here. The arrow flips at
// once, without the animation that DisclosureChevron has.
void DisclosureLine::setOpen(bool open)
{
    m_open = open;
    setDashboardExpanded(this, open);
    update();
}

QSize DisclosureLine::sizeHint() const
{
    const QFontMetrics fm(DashboardStyle::forWidget(this).footer.font());
    // The widths add up in the order in which paintEvent() places them: margin, text, gap,
    // chevron, margin. The height follows the taller of the text and the chevron.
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
    // The chevron's centre, reckoned from the end of the text; the painter is moved there so that
    // the half turn for the open state keeps the arrow in place.
    const QPointF centre(textRect.right() + AppTheme::space4 + kLineChevron / 2.0, height() / 2.0);
    p.translate(centre);
    p.rotate(m_open ? 180.0 : 0.0);
    LucideIcon::paint(p, QRectF(-kLineChevron / 2.0, -kLineChevron / 2.0, kLineChevron, kLineChevron),
                      Glyph::chevronDown, kLineChevron, m_colour);
    p.resetTransform();
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

void DisclosureLine::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT toggled();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void DisclosureLine::keyPressEvent(QKeyEvent *event)
{
    if (isPress(event)) {
        event->accept();
        Q_EMIT toggled();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- SuggestedActionButton

SuggestedActionButton::SuggestedActionButton(const QString &label, QColor colour, QWidget *parent)
    : KitButton(parent), m_colour(colour)
{
    setText(label);
}

QSize SuggestedActionButton::sizeHint() const
{
    const QFontMetrics fm(DashboardStyle::forWidget(this).actionButton.font());
    return {fm.horizontalAdvance(text()) + 2 * AppTheme::space12 + 1, fm.height() + 2 * AppTheme::space6};
}

void SuggestedActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colour);
    const QRectF r = rect();
    p.drawRoundedRect(r, AppTheme::radiusMenu, AppTheme::radiusMenu);
    // A pressed button is usually hovered as well, so the pressed tint is tested first. The tint
    // is a second, translucent coat over the accent fill and not a replacement for it.
    if (isDown())
        p.setBrush(withAlpha(AppTheme::onAccent(), 0.10));
    else if (isHovered())
        p.setBrush(withAlpha(AppTheme::onAccent(), 0.06));
    if (isDown() || isHovered())
        p.drawRoundedRect(r, AppTheme::radiusMenu, AppTheme::radiusMenu);
    p.setFont(DashboardStyle::forWidget(this).actionButton.font());
    p.setPen(AppTheme::onAccent());
    p.drawText(r, Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, AppTheme::radiusMenu, this);
}

// ---- DetailMeter

DetailMeter::DetailMeter(const QString &label, double value, PreviewTone tone, QWidget *parent)
    : QWidget(parent), m_label(label), m_fraction(TileRules::meterFraction(value)), m_tone(tone)
{
    // The bar is painted by hand and exposes no text of its own, so the label and percentage are
    // given together as the name, for example "Budget: 40%".
    setAccessibleName(label + QStringLiteral(": ") + percentText());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString DetailMeter::percentText() const
{
    return QString::number(TileRules::meterPercent(m_fraction)) + QStringLiteral("%");
}

QSize DetailMeter::sizeHint() const
{
    const DashboardStyle style = DashboardStyle::forWidget(this);
    // One text line holds both the label and the percentage, so it takes the taller of their
    // fonts. paintEvent() recovers this height by subtracting the gap and the bar from the
    // widget's height.
    const int line =
        std::max(QFontMetrics(style.detailLabel.font()).height(), QFontMetrics(style.meterPercent.font()).height());
    return {AppTheme::space24 * 4, line + AppTheme::space4 + kMeterBar};
}

void DetailMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const DashboardStyle style = DashboardStyle::forWidget(this);
    const QColor tone = DashboardStyle::toneColor(m_tone, this);
    const int line = height() - AppTheme::space4 - kMeterBar;
    p.setFont(style.detailLabel.font());
    p.setPen(AppTheme::txtTertiary(this));
    // The label gets at most three quarters of the width and is cut with an ellipsis, which leaves
    // the rest to the percentage at the right. On a meter 200 px wide the label ends by 150.
    p.drawText(QRectF(0, 0, width(), line), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(p.font()).elidedText(m_label.toUpper(), Qt::ElideRight, width() * 3 / 4));
    p.setFont(style.meterPercent.font());
    p.setPen(tone);
    p.drawText(QRectF(0, 0, width(), line), Qt::AlignRight | Qt::AlignVCenter, percentText());
    const QRectF bar(0, height() - kMeterBar, width(), kMeterBar);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::subtleOverlay(0.10, this));
    p.drawRoundedRect(bar, kMeterBar / 2.0, kMeterBar / 2.0);
    // A fraction of zero leaves the bare track; otherwise the filled part is that share of the
    // track, 60 px of 200 for 0.3.
    if (m_fraction > 0) {
        p.setBrush(tone);
        p.drawRoundedRect(QRectF(bar.x(), bar.y(), bar.width() * m_fraction, bar.height()), kMeterBar / 2.0,
                          kMeterBar / 2.0);
    }
}

// Turns the detail blocks, in their order, into a column of widgets. The result belongs to
// `parent` through Qt's ownership, but the caller still has to add it to a layout. The label
// colours are taken from the theme now, so the body must be built again when the theme changes.
QWidget *buildExpansionBody(const QList<WidgetDetailBlock> &blocks, QColor cardColour, QWidget *parent)
{
    auto *body = new TintedBox([](const QWidget *w) { return AppTheme::subtleOverlay(0.03, w); }, parent);
    body->setObjectName(QStringLiteral("expansionBody"));
    const DashboardStyle style = DashboardStyle::forWidget(parent);
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(AppTheme::space24 + AppTheme::space8 + AppTheme::space2, AppTheme::space8, AppTheme::space16,
                          AppTheme::space12);
    v->setSpacing(kDetailGap);
    // The kinds are tried in turn. A block that is none of these three adds no widget and leaves
    // no gap.
    for (const WidgetDetailBlock &block : blocks) {
        if (const auto *text = std::get_if<TextDetailBlock>(&block)) {
            auto *box = new QWidget(body);
            auto *col = new QVBoxLayout(box);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(3);
            // An empty label is treated like a missing one; adding it would leave a blank line
            // above the value.
            if (text->label && !text->label->isEmpty())
                col->addWidget(
                    styledLabel(text->label->toUpper(), style.detailLabel, AppTheme::txtTertiary(body), box));
            QLabel *value = styledLabel(text->value, style.detailValue, AppTheme::txtSecondary(body), box);
            // Details wrap in full, unlike the preview row's own title and subtitle, which are cut
            // to one line.
            value->setWordWrap(true);
            col->addWidget(value);
            v->addWidget(box);
        } else if (const auto *meter = std::get_if<MeterDetailBlock>(&block)) {
            v->addWidget(new DetailMeter(meter->label, meter->value, meter->tone, body));
        } else if (const auto *rows = std::get_if<RowsDetailBlock>(&block)) {
            auto *box = new QWidget(body);
            auto *col = new QVBoxLayout(box);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(AppTheme::space8);
            for (const WidgetDetailRow &r : rows->items) {
                auto *line = new QWidget(box);
                line->setObjectName(QStringLiteral("detailRow"));
                auto *h = new QHBoxLayout(line);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(AppTheme::space8);
                QWidget *mark = detailRowLeading(r, cardColour, line);
                mark->setObjectName(QStringLiteral("detailRowLeading"));
                // Aligned to the top so that the mark stays beside the title's first line when the
                // texts wrap.
                h->addWidget(mark, 0, Qt::AlignTop);
                auto *texts = new QVBoxLayout;
                // This layout has no parent until h->addLayout() below adopts it.
                texts->setSpacing(2);
                QLabel *title = styledLabel(r.title, style.detailRowTitle, AppTheme::txtPrimary(body), line);
                title->setWordWrap(true);
                texts->addWidget(title);
                if (r.subtitle && !r.subtitle->isEmpty()) {
                    QLabel *sub = styledLabel(*r.subtitle, style.detailRowSubtitle, AppTheme::txtTertiary(body), line);
                    sub->setWordWrap(true);
                    texts->addWidget(sub);
                }
                h->addLayout(texts, 1);
                col->addWidget(line);
            }
            v->addWidget(box);
        }
    }
    return body;
}

// ---- RowLeading

RowLeading::RowLeading(TileRules::Leading leading, QColor accent, QWidget *parent)
    : QWidget(parent), m_leading(std::move(leading)), m_accent(accent)
{
    setAccessibleName(QString());
    // The argument is a copy of m_leading, so setLeading() can move it back into the member. Going
    // through it gives the constructor the same cursor, name and size as a later change.
    setLeading(m_leading, accent);
}

void RowLeading::setLeading(TileRules::Leading leading, QColor accent)
{
    m_leading = std::move(leading);
    m_accent = accent;
    // Audio is the one kind that reacts to clicks, so just that one gets the hand cursor and a
    // spoken name. The other kinds have their name cleared, which matters when an audio row turns
    // into another kind.
    const bool audio = m_leading.kind == TileRules::LeadingKind::audio;
    setCursor(audio ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(audio ? (m_playing ? QStringLiteral("Pause") : QStringLiteral("Play")) : QString());
    // The size depends on the kind, so it has to be set again after m_leading has been replaced.
    setFixedSize(sizeHint());
    update();
}

void RowLeading::setAudio(bool active, bool loading, bool playing)
{
    // The shared state describes the active item alone. A row that is not active drops both flags,
    // otherwise each row would show "Pause" while one of them plays.
    m_active = active;
    m_loading = active && loading;
    m_playing = active && playing;
    if (m_leading.kind == TileRules::LeadingKind::audio)
        setAccessibleName(m_loading ? QStringLiteral("Loading audio")
                                    : (m_playing ? QStringLiteral("Pause") : QStringLiteral("Play")));
    update();
}

QSize RowLeading::sizeHint() const
{
    switch (m_leading.kind) {
    case TileRules::LeadingKind::audio: return {kAudio, kAudio};
    case TileRules::LeadingKind::sourceIcon: return {kSource, kSource};
    case TileRules::LeadingKind::dateChip: return {kDateChip, kDateChip};
    case TileRules::LeadingKind::fileIcon: return {kFileIcon, kFileIcon};
    case TileRules::LeadingKind::dot: break;
    }
    // The dot gets a box of twice its diameter, 12 by 12 for a dot of 6, and is painted in its
    // middle.
    return {kDot * 2, kDot * 2};
}

void RowLeading::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    switch (m_leading.kind) {
    case TileRules::LeadingKind::dot: {
        // The accent replaces the tone colour when the tone is neutral and the flag asks for it. A
        // neutral dot without the flag, or a dot of another tone, uses the tone's colour.
        const QColor c = (m_leading.tone == PreviewTone::neutral && m_leading.accentForNeutral)
                             ? m_accent
                             : DashboardStyle::toneColor(m_leading.tone, this);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(r.center().x() - kDot / 2.0, r.center().y() - kDot / 2.0, kDot, kDot));
        break;
    }
    case TileRules::LeadingKind::audio: {
        p.setPen(Qt::NoPen);
        p.setBrush(m_accent);
        p.drawEllipse(r);
        // Playing is tested first, then loading; with neither, the button offers to play.
        // setAudio() has cleared both flags for rows that are not active.
        const char32_t glyph = m_playing ? Glyph::pause : (m_loading ? Glyph::loaderCircle : Glyph::play);
        LucideIcon::paint(p, r, glyph, kChipGlyph, AppTheme::onAccent());
        break;
    }
    case TileRules::LeadingKind::sourceIcon: {
        QColor tint = m_accent;
        tint.setAlphaF(0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(r, AppTheme::radiusControl, AppTheme::radiusControl);
        const QRectF inner(r.center().x() - kSourceAsset / 2.0, r.center().y() - kSourceAsset / 2.0, kSourceAsset,
                           kSourceAsset);
        SvgAsset::paint(p, inner, m_leading.asset, m_accent);
        break;
    }
    case TileRules::LeadingKind::dateChip: {
        const DashboardStyle style = DashboardStyle::forWidget(this);
        const QColor colour =
            m_leading.workingDate ? DashboardStyle::dateChipWorking() : DashboardStyle::dateChipOther();
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accentBgTint(colour, this));
        p.drawRoundedRect(r, AppTheme::radiusControl, AppTheme::radiusControl);
        p.setPen(AppTheme::accentText(colour, 1.0, this));
        // Month and day as the time was written: a UTC time stays UTC.
        const QFont month = style.dateMonth.font();
        const QFont day = style.dateDay.font();
        const qreal monthH = QFontMetricsF(month).height();
        const qreal dayH = QFontMetricsF(day).height();
        // Centres month and day as one block with 1 px between them. With heights of 12 and 18 in
        // a chip of 36, the block is 31 high: it starts at 2.5, the day starts at 15.5 and ends at
        // 33.5, which leaves 2.5 below as well.
        const qreal top = r.center().y() - (monthH + 1 + dayH) / 2.0;
        p.setFont(month);
        p.drawText(QRectF(r.x(), top, r.width(), monthH), Qt::AlignCenter, monthName(m_leading.date.date().month()));
        p.setFont(day);
        p.drawText(QRectF(r.x(), top + monthH + 1, r.width(), dayH), Qt::AlignCenter,
                   QString::number(m_leading.date.date().day()));
        break;
    }
    case TileRules::LeadingKind::fileIcon: {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::subtleOverlay(0.05, this));
        p.drawRoundedRect(r, AppTheme::radiusControl, AppTheme::radiusControl);
        p.setPen(AppTheme::txtSecondary(this));
        p.setFont(DashboardStyle::forWidget(this).fileBadge.font());
        p.drawText(r, Qt::AlignCenter, m_leading.extension.toUpper());
        break;
    }
    }
}

void RowLeading::mouseReleaseEvent(QMouseEvent *event)
{
    // A mark of another kind passes the release on, so a click on a dot or date chip still counts
    // as a tap on the row. For audio the event stops here, and playing does not open the item too.
    if (m_leading.kind == TileRules::LeadingKind::audio && rect().contains(event->position().toPoint())) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

OneLineLabel::OneLineLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The Ignored policy together with a minimum width of 0 lets the layout squeeze the label
    // below its text's width. Without both, one long title would push the row, and so the tile,
    // wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize OneLineLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void OneLineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect();
    // Cut while painting, so the ellipsis follows the current width and text() still returns the
    // whole text.
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
}

// ---- PreviewItemRow

PreviewItemRow::PreviewItemRow(HomeWidgetPreviewItem item, QColor accent,
                               std::function<void(const HomeWidgetPreviewItem &)> onTap,
                               const WidgetTileAudioState *audio, QWidget *parent)
    : QWidget(parent), m_item(std::move(item)), m_accent(accent), m_onTap(std::move(onTap))
{
    // The constructor creates the child widgets once and setItem() fills them, so an update of the
    // item goes through the same code as the first fill and keeps the widgets.
    const DashboardStyle style = DashboardStyle::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
    outer->setSpacing(AppTheme::space4);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    m_leading = new RowLeading(TileRules::resolveLeading(m_item, audio != nullptr), m_accent, this);
    // The handler is looked up at the moment of the click. setAudio() can therefore replace or
    // clear it without touching this connection, and a row without audio ignores the click.
    connect(m_leading, &RowLeading::clicked, this, [this] {
        if (m_toggleAudio)
            m_toggleAudio(m_item);
    });
    row->addWidget(m_leading, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    // One line each, cut with an ellipsis: a long title must not widen the tile.
    m_title = new OneLineLabel(this);
    m_title->setFont(style.rowTitle.font());
    m_subtitle = new OneLineLabel(this);
    m_subtitle->setFont(style.rowSubtitle.font());
    // The texts sit centred beside a taller leading glyph.
    texts->addStretch(1);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    m_trailingGlyph = new QLabel(this);
    m_trailingGlyph->setFont(LucideIcon::font(kChipGlyph));
    row->addWidget(m_trailingGlyph);
    m_trailing = dashboardLabel(QString(), this);
    m_trailing->setFont(style.trailingChip.font());
    row->addWidget(m_trailing);
    m_chevron = new DisclosureChevron(QStringLiteral("Show details"), this);
    // The chevron asks and the row decides: setExpanded() refuses when there are no details, and
    // refill() then sets the arrow to match.
    connect(m_chevron, &DisclosureChevron::toggled, this, [this] { setExpanded(!m_expanded); });
    row->addWidget(m_chevron);
    outer->addLayout(row);
    // Comes after the children exist, since it writes to them. It is passed a copy of m_item, so
    // the details compare as unchanged on this first call.
    setItem(m_item, accent, audio);
    setCursor(Qt::PointingHandCursor);
}

void PreviewItemRow::setItem(HomeWidgetPreviewItem item, QColor accent, const WidgetTileAudioState *audio)
{
    // Must be worked out before m_item is overwritten. Details count as the same when both items
    // have none, or when both have some and their JSON bytes are equal; an expansion body that was
    // already built is then kept.
    const bool sameExpansion =
        item.expansion.has_value() == m_item.expansion.has_value() &&
        (!item.expansion || item.expansion->toJson().toByteArray() == m_item.expansion->toJson().toByteArray());
    m_item = std::move(item);
    m_accent = accent;
    m_leading->setLeading(TileRules::resolveLeading(m_item, audio != nullptr), m_accent);
    m_title->setText(m_item.title);
    m_subtitle->setText(m_item.subtitle.value_or(QString()));
    m_subtitle->setVisible(m_item.subtitle && !m_item.subtitle->isEmpty());
    setTextColor(m_title, AppTheme::txtPrimary(this));
    setTextColor(m_subtitle, AppTheme::txtSecondary(this));
    // The icon is shown at the trailing end when the row has a marker as well; an icon without a
    // marker leaves this label hidden.
    const bool glyph = m_item.marker && m_item.icon;
    m_trailingGlyph->setVisible(glyph);
    if (glyph) {
        const TileRules::TrailingGlyph look = TileRules::trailingGlyphOf(*m_item.icon);
        const QColor ink = AppTheme::txtTertiary(this);
        if (look.asset) {
            // QLabel holds either a pixmap or a text, and setting one drops the other, so
            // switching between the two branches on an update needs no clearing.
            m_trailingGlyph->setPixmap(
                SvgAsset::render(*look.asset, QSize(look.size, look.size), ink, devicePixelRatioF()));
        } else {
            // The glyph is a character of the icon font. Its size is therefore a font size, and
            // the label is marked as decorative because the character would mean nothing when read
            // aloud.
            m_trailingGlyph->setFont(LucideIcon::font(look.size));
            m_trailingGlyph->setText(LucideIcon::text(look.glyph));
            DecorativeGlyph::mark(m_trailingGlyph);
            setTextColor(m_trailingGlyph, ink);
        }
    }
    const QString trailing = m_item.trailing ? TileRules::trailingText(*m_item.trailing) : QString();
    m_trailing->setText(trailing);
    // Hidden when there is nothing to show, so the empty label does not take up the row's spacing.
    m_trailing->setVisible(!trailing.isEmpty());
    if (m_item.trailing)
        setTextColor(m_trailing, DashboardStyle::toneColor(m_item.trailing->tone, this));
    const bool expandable = m_item.expansion && !m_item.expansion->isEmpty();
    m_chevron->setVisible(expandable);
    // Closes the row when its details are gone. If a later item brings details back, the row
    // starts closed.
    if (!expandable)
        m_expanded = false;
    // Drops a body that shows outdated details. If the row is still open, refill() at the end
    // builds the new one, so an open row stays open across the change.
    if (!sameExpansion && m_expansion) {
        delete m_expansion;
        m_expansion = nullptr;
    }
    // Follows setLeading(), which has just chosen the kind; the kind decides whether the button's
    // name is set from the audio state.
    setAudio(audio);
    setAccessibleName(m_item.title);
    refill();
}

void PreviewItemRow::setAudio(const WidgetTileAudioState *audio)
{
    // The handler is copied at each call, and a missing audio state clears it, which makes the
    // click connection above do nothing.
    m_toggleAudio = audio ? audio->onToggle : nullptr;
    if (audio)
        m_leading->setAudio(audio->isActive(m_item), audio->isLoading(), audio->isPlaying());
}

void PreviewItemRow::setExpanded(bool expanded)
{
    // Keeps the rule that an expanded row has details. refill() reads m_item.expansion without a
    // test of its own and depends on this.
    if (!m_item.expansion || m_item.expansion->isEmpty())
        expanded = false;
    m_expanded = expanded;
    refill();
}

void PreviewItemRow::refill()
{
    m_chevron->setOpen(m_expanded);
    m_chevron->setAccessibleName(m_expanded ? QStringLiteral("Hide details") : QStringLiteral("Show details"));
    m_chevron->setToolTip(m_chevron->accessibleName());
    // The body is built the first time the row opens, so rows that stay closed cost nothing.
    // Closing hides it, and reopening shows the same widget again.
    if (m_expanded && !m_expansion) {
        m_expansion = buildExpansionBody(m_item.expansion->blocks, m_accent, this);
        // The cast holds because the constructor installs a QVBoxLayout on the row; a different
        // outer layout there would break this.
        static_cast<QVBoxLayout *>(this->layout())->addWidget(m_expansion);
    }
    if (m_expansion)
        m_expansion->setVisible(m_expanded);
}

void PreviewItemRow::mouseReleaseEvent(QMouseEvent *event)
{
    // Without an item handler the release is passed on, so the tile can still take it as a tap on
    // the card.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        event->accept();
        m_onTap(m_item);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- SeekSlider

SeekSlider::SeekSlider(QColor accent, QWidget *parent) : QSlider(Qt::Horizontal, parent), m_accent(accent)
{
    setObjectName(QStringLiteral("audioSeek"));
    setAccessibleName(QStringLiteral("Playback position"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The slider's values are milliseconds: an arrow key moves by 5 seconds and a page key by 15.
    setSingleStep(kSeekStepMs);
    setPageStep(kSeekPageMs);
}

QSize SeekSlider::sizeHint() const { return {kSeekThumb * 16, kSeekThumb * 2 + AppTheme::space8}; }

QSize SeekSlider::minimumSizeHint() const { return {kSeekThumb * 4, sizeHint().height()}; }

int SeekSlider::valueAt(int x) const
{
    // The thumb's centre travels from one thumb radius inside the left edge to the same distance
    // from the right. On a slider 110 px wide the travel is 100, so a click at x = 55 is 50 along
    // it: 100000 in a range of 0 to 200000. The minimum of 1 covers a slider narrower than its
    // thumb, and Qt keeps positions outside the travel within the range.
    const int span = std::max(1, width() - 2 * kSeekThumb);
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - kSeekThumb, span);
}

// Takes over the left button so that a press jumps straight to the point clicked and starts a drag
// from there. Other buttons, and a disabled slider, keep QSlider's handling.
void SeekSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    // Must come before the position changes. The change makes AudioProgressStrip::seekTo() run,
    // and that asks isSliderDown() to decide whether its pacing applies.
    setSliderDown(true);
    setSliderPosition(valueAt(event->position().toPoint().x()));
    // Repaints even when the click leaves the value as it was, because the halo around a held
    // thumb has to appear.
    update();
}

void SeekSlider::mouseMoveEvent(QMouseEvent *event)
{
    // Moves belong to a drag just when mousePressEvent() started one; the release below makes the
    // same test.
    if (!isSliderDown()) {
        QSlider::mouseMoveEvent(event);
        return;
    }
    event->accept();
    setSliderPosition(valueAt(event->position().toPoint().x()));
}

void SeekSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isSliderDown()) {
        QSlider::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Emits sliderReleased(), on which the audio strip sends the last value that its pacing had
    // held back.
    setSliderDown(false);
    update();
}

void SeekSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const qreal left = kSeekThumb;
    const qreal right = std::max(left, qreal(width() - kSeekThumb));
    const qreal mid = height() / 2.0;
    // An empty range would divide by zero, so it counts as the start.
    const qreal span = maximum() > minimum() ? qreal(value() - minimum()) / (maximum() - minimum()) : 0.0;
    // The reverse of valueAt(): with a width of 110 the thumb runs from 5 to 105, so 50000 in a
    // range of 200000 lands at x = 30. Both must use the same margins, or the thumb would jump
    // away from the pointer.
    const qreal x = left + (right - left) * std::clamp(span, 0.0, 1.0);
    const QRectF track(left, mid - kSeekTrack / 2, right - left, kSeekTrack);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::subtleOverlay(0.10, this));
    p.drawRoundedRect(track, kSeekTrack / 2, kSeekTrack / 2);
    p.setBrush(m_accent);
    p.drawRoundedRect(QRectF(left, track.top(), x - left, kSeekTrack), kSeekTrack / 2, kSeekTrack / 2);
    // The halo, twice the thumb's radius, doubles as the focus mark; this widget draws no separate
    // ring.
    if (isSliderDown() || hasFocus()) {
        p.setBrush(withAlpha(m_accent, 0.12));
        p.drawEllipse(QPointF(x, mid), kSeekThumb * 2, kSeekThumb * 2);
    }
    p.setBrush(m_accent);
    p.drawEllipse(QPointF(x, mid), kSeekThumb, kSeekThumb);
}

// ---- AudioProgressStrip

AudioProgressStrip::AudioProgressStrip(const HomeWidgetPreviewItem &row, QColor accent, QWidget *parent)
    : TintedBox([](const QWidget *w) { return AppTheme::subtleOverlay(0.04, w); }, parent), m_rowId(row.id)
{
    setObjectName(QStringLiteral("audioProgressStrip"));
    const DashboardStyle style = DashboardStyle::forWidget(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space12);
    v->setSpacing(AppTheme::space4);
    auto *line = new QHBoxLayout;
    line->setSpacing(AppTheme::space8);
    m_title = new OneLineLabel(this);
    m_title->setText(row.title);
    m_title->setObjectName(QStringLiteral("audioTitle"));
    m_title->setFont(style.audioTitle.font());
    setTextColor(m_title, AppTheme::txtSecondary(this));
    line->addWidget(m_title, 1);
    m_time = dashboardLabel(QString(), this);
    m_time->setObjectName(QStringLiteral("audioTime"));
    m_time->setFont(style.audioTime.font());
    setTextColor(m_time, AppTheme::txtTertiary(this));
    line->addWidget(m_time);
    v->addLayout(line);
    m_slider = new SeekSlider(accent, this);
    v->addWidget(m_slider);
    // Fires for changes made by a person. follow() blocks the slider's signals while it writes the
    // player's position, otherwise each tick would come back as a seek.
    connect(m_slider, &QSlider::valueChanged, this, &AudioProgressStrip::seekTo);
    // Sends the value that seekTo() held back, so playback ends where the thumb was let go. The
    // reset runs even without a handler, so that an old value cannot be sent after a later drag.
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        if (m_pendingSeek && m_seek)
            m_seek(*m_pendingSeek);
        m_pendingSeek.reset();
    });
}

void AudioProgressStrip::seekTo(int value)
{
    if (!m_seek)
        return;
    // A click or a key seeks at once; a drag at most every 100 ms, its last value on release.
    const qint64 now = tileClock().nowMs();
    // With a seek sent at 1000, drag values at 1040 and 1080 are just remembered and one at 1105
    // goes out. Letting go at 1080 sends the remembered value at once. Keys do not hold the slider
    // down and so are not paced.
    if (m_slider->isSliderDown() && now - m_lastSeekAt < kSeekPacingMs) {
        m_pendingSeek = value;
        return;
    }
    // This value is newer than the one held back, which must not follow it on release.
    m_pendingSeek.reset();
    m_lastSeekAt = now;
    m_seek(value);
}

QString AudioProgressStrip::timeText() const { return m_time->text(); }

void AudioProgressStrip::setAudio(const WidgetTileAudioState *audio)
{
    // The strip stands only for the active row: it follows every tick.
    if (audio != m_audio) {
        // The old subscription ends before a new one begins, otherwise two states would drive the
        // same slider. With no audio the strip simply stays unsubscribed.
        disconnect(m_ticks);
        m_audio = audio;
        if (audio)
            m_ticks = connect(audio, &WidgetTileAudioState::moved, this, [this] { follow(m_audio); });
    }
    // Runs even when the state object is the same, since its position, length or handler may have
    // changed since the last call.
    follow(audio);
}

void AudioProgressStrip::follow(const WidgetTileAudioState *audio)
{
    // Taken afresh on each tick, so a handler the host sets later is picked up. Without audio it
    // becomes empty and seekTo() does nothing.
    m_seek = audio ? audio->onSeek : nullptr;
    const qint64 duration = audio ? std::max<qint64>(0, audio->durationMs()) : 0;
    const qint64 position = audio ? std::max<qint64>(0, audio->positionMs()) : 0;
    // The texts tell the real position; the slider stops at the end.
    m_time->setText(TileRules::durationText(position) + QStringLiteral(" / ") + TileRules::durationText(duration));
    m_slider->setAccessibleDescription(m_time->text());
    // A person dragging the thumb is not pulled back by the player's ticks.
    if (m_slider->isSliderDown())
        return;
    // Keeps the range and value changes below from emitting valueChanged() and being sent back to
    // the player as seeks.
    const QSignalBlocker quiet(m_slider);
    if (duration > 0) {
        // QSlider works with int while the player counts in 64 bits; a longer length is capped at
        // the largest int instead of wrapping to a negative end.
        const int end = int(std::min<qint64>(duration, std::numeric_limits<int>::max()));
        m_slider->setEnabled(true);
        // The range comes before the value, because QSlider limits a value to the range it has at
        // that moment. A position beyond the end puts the thumb at the end.
        m_slider->setRange(0, end);
        m_slider->setValue(int(std::min<qint64>(position, end)));
    } else {
        // With the length unknown there is nothing to seek in: the thumb rests at the start of a
        // token range and the slider is disabled until a length arrives.
        m_slider->setRange(0, 1);
        m_slider->setValue(0);
        m_slider->setEnabled(false);
    }
    m_slider->update();
}

// The time source for the seek pacing: the clock given to setTileClock(), or the system's when
// there is none. Setting null brings the system clock back.
PollClock &tileClock() { return s_tileClock ? *s_tileClock : PollClock::system(); }

void setTileClock(PollClock *clock) { s_tileClock = clock; }

// ---- PlaybarButton

PlaybarButton::PlaybarButton(QColor accent, QWidget *parent) : KitButton(parent), m_accent(accent)
{
    setObjectName(QStringLiteral("playbarButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_spinner = new CircularLoader(this);
    m_spinner->setStrokeWidth(2);
    m_spinner->setColor(AppTheme::onAccent());
    m_spinner->hide();
    // Gives the button its first accessible name. The spinner has to exist by now, because
    // setState() shows or hides it.
    setState(false, false);
}

void PlaybarButton::setState(bool loading, bool playing)
{
    m_loading = loading;
    // Loading wins over playing, so the two flags are not both true and the spinner does not share
    // the disc with a pause sign.
    m_playing = playing && !loading;
    setAccessibleName(m_loading ? QStringLiteral("Loading audio")
                                : (m_playing ? QStringLiteral("Pause") : QStringLiteral("Play")));
    m_spinner->setVisible(m_loading);
    update();
}

QSize PlaybarButton::sizeHint() const { return {kPlayButton, kPlayButton}; }

void PlaybarButton::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    // The spinner is placed by hand, as the button has no layout. The inset matches that of the
    // SVG icon in paintEvent(), so the two occupy the same area.
    m_spinner->setGeometry(
        rect().adjusted(AppTheme::space8 + 1, AppTheme::space8 + 1, -AppTheme::space8 - 1, -AppTheme::space8 - 1));
}

void PlaybarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_accent);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawEllipse(r);
    // While loading, the child spinner draws over the disc and no icon is painted beneath it.
    if (!m_loading) {
        const QRectF inner =
            r.adjusted(AppTheme::space8 + 1, AppTheme::space8 + 1, -AppTheme::space8 - 1, -AppTheme::space8 - 1);
        const QString asset =
            m_playing ? QStringLiteral("assets/icons/pause.svg") : QStringLiteral("assets/icons/play.svg");
        // Uses the bundled icon when it can be resolved and the icon font's glyph otherwise. The
        // test is made on each paint for the icon that the current state needs.
        if (SvgAsset::resolve(asset).isEmpty())
            LucideIcon::paint(p, r, m_playing ? Glyph::pause : Glyph::play, kPlayGlyph, AppTheme::onAccent());
        else
            SvgAsset::paint(p, inner, asset, AppTheme::onAccent());
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, r.height() / 2, this);
}

// ---- PlaybarStrip

QString PlaybarStrip::promptText(const QString &title, bool audioReady)
{
    // With the title "Morning" this reads "Play or Read the Morning Digest", with the note in
    // brackets added while the audio is not ready.
    return QStringLiteral("Play or Read the ") + title + QStringLiteral(" Digest") +
           (audioReady ? QString() : QStringLiteral("  (audio generating)"));
}

PlaybarStrip::PlaybarStrip(HomeWidgetPlaybar playbar, QColor accent, std::function<void(const QString &)> openRoute,
                           QWidget *parent)
    : TintedBox([accent](const QWidget *) { return withAlpha(accent, kPlaybarTint); }, parent),
      m_playbar(std::move(playbar)),
      m_accent(accent)
{
    setObjectName(QStringLiteral("playbarStrip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space8 + 2, AppTheme::space12, AppTheme::space8 + 2);
    row->setSpacing(AppTheme::space12);
    m_button = new PlaybarButton(accent, this);
    m_button->setFixedSize(kPlayButton, kPlayButton);
    // The host's toggle expects a preview row, so the playbar makes one up from the digest. Its id
    // is the digest's, the same id that follow() compares with the active one; that is how the
    // button learns that its own audio is playing. Without a handler the click does nothing.
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (!m_toggle)
            return;
        HomeWidgetPreviewItem item;
        item.id = m_playbar.digestId;
        item.title = m_playbar.title;
        item.meta = QJsonObject{{QStringLiteral("audioPlayable"), true}};
        m_toggle(item);
    });
    row->addWidget(m_button, 0, Qt::AlignVCenter);

    const QString text = promptText(m_playbar.title, m_playbar.audioReady);
    auto *prompt = new QWidget(this);
    prompt->setObjectName(QStringLiteral("playbarPrompt"));
    auto *p = new QHBoxLayout(prompt);
    p->setContentsMargins(AppTheme::space4, AppTheme::space4, AppTheme::space4, AppTheme::space4);
    p->setSpacing(AppTheme::space6);
    auto *label = new OneLineLabel(prompt);
    label->setText(text);
    label->setObjectName(QStringLiteral("playbarPromptText"));
    label->setFont(DashboardStyle::playbarPrompt().font());
    setTextColor(label, AppTheme::txtPrimary(this));
    p->addWidget(label, 1);
    auto *arrow = new QLabel(LucideIcon::text(Glyph::chevronRight), prompt);
    arrow->setFont(LucideIcon::font(AppTheme::space12 + 2));
    DecorativeGlyph::mark(arrow);
    setTextColor(arrow, AppTheme::txtTertiary(this));
    p->addWidget(arrow);
    // The digest's own page, only when the host can open routes; the id stays one segment.
    if (openRoute) {
        markDashboardAccessible(prompt, QAccessible::Link);
        prompt->setAccessibleName(text);
        prompt->setCursor(Qt::PointingHandCursor);
        prompt->setFocusPolicy(Qt::StrongFocus);
        // Encoding turns a slash inside the id into "%2F", so an id such as "a/b" cannot add a
        // segment to the route.
        const QString route =
            QStringLiteral("/digest/") + QString::fromUtf8(QUrl::toPercentEncoding(m_playbar.digestId));
        // The prompt is a plain widget without click handling, so this strip watches its events
        // and opens the route from eventFilter(). When routes cannot be opened, neither the filter
        // nor the focus policy is set and the prompt is just text.
        prompt->installEventFilter(this);
        prompt->setProperty("route", route);
        m_openRoute = std::move(openRoute);
    }
    m_prompt = prompt;
    row->addWidget(prompt, 1);

    auto *progress = new QWidget(this);
    progress->setObjectName(QStringLiteral("playbarProgress"));
    auto *g = new QHBoxLayout(progress);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(AppTheme::space8);
    m_position = dashboardLabel(QString(), progress);
    m_duration = dashboardLabel(QString(), progress);
    for (QLabel *l : {m_position, m_duration}) {
        l->setFont(AppTheme::labelSmall().font());
        setTextColor(l, AppTheme::txtTertiary(this));
    }
    // The box itself is transparent and serves as a surface: eventFilter() catches its paint event
    // and draws the track and the played part, for which it needs m_fraction from this strip.
    m_bar = new TintedBox([](const QWidget *) { return QColor(Qt::transparent); }, progress);
    m_bar->setObjectName(QStringLiteral("playbarBar"));
    m_bar->setFixedHeight(kPlaybarBar);
    m_bar->installEventFilter(this);
    g->addWidget(m_position);
    g->addWidget(m_bar, 1, Qt::AlignVCenter);
    g->addWidget(m_duration);
    // The prompt and the progress share one place in the row with the same stretch. follow() shows
    // one and hides the other, starting with the prompt.
    progress->hide();
    m_progress = progress;
    row->addWidget(progress, 1);
}

bool PlaybarStrip::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the box's own paintEvent() from running after this one. The played part
    // is the share m_fraction of the track's width.
    if (watched == m_bar && event->type() == QEvent::Paint) {
        QPainter p(m_bar);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r = m_bar->rect();
        p.setBrush(withAlpha(m_accent, kBarTrack));
        p.drawRoundedRect(r, 2, 2);
        p.setBrush(m_accent);
        p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * m_fraction, r.height()), 2, 2);
        return true;
    }
    if (watched == m_prompt && m_openRoute) {
        const bool press =
            (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) ||
            (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                                   static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space));
        if (press) {
            // The route was stored on the prompt when the strip was built, so the widget carries
            // its own target.
            m_openRoute(m_prompt->property("route").toString());
            return true;
        }
    }
    return TintedBox::eventFilter(watched, event);
}

// Asks for the explicit hidden flag and not isVisible(), which would be false while the strip or
// its window is not on screen. follow() relies on this to tell whether the two parts have to be
// swapped.
bool PlaybarStrip::showsProgress() const { return !m_progress->isHidden(); }

QString PlaybarStrip::positionText() const { return m_position->text(); }

QString PlaybarStrip::durationText() const { return m_duration->text(); }

void PlaybarStrip::setAudio(const WidgetTileAudioState *audio)
{
    // Only the playbar of the active digest hears the ticks.
    const bool listen = audio && audio->isActive(m_playbar.digestId);
    // Subscribes again when the state object is another one, or when this digest has become active
    // or stopped being so. In the remaining case the connection is already right and is left
    // alone.
    if (audio != m_audio || listen != bool(m_ticks)) {
        disconnect(m_ticks);
        // The empty handle records that nothing is being listened to; the bool(m_ticks) test of
        // the next call reads it.
        m_ticks = {};
        m_audio = audio;
        if (listen)
            m_ticks = connect(audio, &WidgetTileAudioState::moved, this, [this] { follow(m_audio); });
    }
    // Runs for an inactive digest too: that is what resets its button and brings the prompt back
    // after another item has taken over.
    follow(audio);
}

void PlaybarStrip::follow(const WidgetTileAudioState *audio)
{
    m_toggle = audio ? audio->onToggle : nullptr;
    const bool active = audio && audio->isActive(m_playbar.digestId);
    // Loading and playing belong to the active item, so they count here just when that is this
    // digest.
    m_button->setState(active && audio->isLoading(), active && audio->isPlaying());
    const qint64 duration = active ? std::max<qint64>(0, audio->durationMs()) : 0;
    const qint64 position = active ? std::max<qint64>(0, audio->positionMs()) : 0;
    // Being active is not enough: until the length is known the prompt stays, since a bar without
    // a length has nothing to show.
    const bool progress = active && duration > 0;
    // Swapped on a real change alone, so an ordinary tick does not disturb the row's layout.
    if (progress != showsProgress()) {
        m_prompt->setVisible(!progress);
        m_progress->setVisible(progress);
    }
    if (!progress)
        return;
    // The length is above zero here because of the return before. A position of 45000 in 90000
    // gives 0.5, and one past the end, such as 95000, gives 1, so the bar does not run over its
    // track while the text still tells the position as reported.
    m_fraction = std::clamp(double(std::min(position, duration)) / double(duration), 0.0, 1.0);
    m_position->setText(TileRules::durationText(position));
    m_duration->setText(TileRules::durationText(duration));
    m_bar->update();
}

// ---- StreamPoster

namespace {

// A metric over the poster: white text on dark glass, edged in its tone.
class StreamChip : public QLabel {
public:
    StreamChip(const QString &text, QColor tone, QWidget *parent) : QLabel(parent), m_tone(tone)
    {
        setText(text);
        setTextFormat(Qt::PlainText);
        setObjectName(QStringLiteral("streamChip"));
        setFont(DashboardStyle::streamChip().font());
        // The margins are part of the size hint, which StreamPoster::resizeEvent() uses to place
        // the chips.
        setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
        setTextColor(this, AppTheme::onAccent());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner scope ends this painter before QLabel opens its own; two painters must not
            // be active on one widget at the same time.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(withAlpha(m_tone, DashboardStyle::streamChipBorderAlpha), 0.5));
            p.setBrush(AppTheme::blackAt(0.55));
            p.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 4, 4);
        }
        QLabel::paintEvent(event);
    }

private:
    QColor m_tone;
};

} // namespace

std::optional<QUrl> StreamPoster::embedTarget(const std::optional<QString> &embedUrl)
{
    // Gives a target just for an absolute http or https address with a host, after trimming. Blank
    // text, a malformed address or another scheme gives none, and the poster then has nothing to
    // open.
    if (!embedUrl || embedUrl->trimmed().isEmpty())
        return std::nullopt;
    // Strict parsing refuses a malformed address, where the tolerant mode would try to repair it.
    const QUrl url(embedUrl->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

StreamPoster::StreamPoster(const HomeWidgetPreviewVisual &visual, QColor accent,
                           std::function<void(const QString &)> open, QWidget *parent)
    : QWidget(parent), m_accent(accent), m_target(embedTarget(visual.embedUrl)), m_open(std::move(open))
{
    setObjectName(QStringLiteral("streamPoster"));
    markDashboardAccessible(this, QAccessible::Button);
    QStringList metrics;
    for (const HomeWidgetStreamOverlayMetric &metric : visual.overlayMetrics) {
        // The same text goes on the chip and into the accessible description, so a screen reader
        // gets the metrics that are painted over the picture.
        const QString text = metric.label + QStringLiteral(": ") + metric.value;
        metrics.append(text);
        auto *chip = new StreamChip(text, DashboardStyle::streamChipBorder(metric.tone), this);
        m_chips.append(chip);
    }
    setAccessibleName(QStringLiteral("Play stream"));
    setAccessibleDescription(metrics.join(QStringLiteral(", ")));
    setEnabled(true);
    // Without a usable target the poster is still shown, but it takes no focus and offers no hand
    // cursor, and press() does nothing.
    if (m_target) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (visual.posterUrl && !visual.posterUrl->isEmpty()) {
        // Through the shared loader: http(s) only, no token of ours, a byte cap and a time limit.
        PictureLoad *load = PictureLoader::shared()->load(QUrl(*visual.posterUrl), this);
        // With `this` as context the connection ends with the poster, so a picture that arrives
        // late does not reach a destroyed widget. The load is released with deleteLater() because
        // it is still emitting the signal at this point.
        connect(load, &PictureLoad::loaded, this, [this, load](const QImage &image) {
            m_image = image;
            load->deleteLater();
            update();
        });
        // A failed load leaves m_image null, and paintEvent() goes on drawing the accent wash with
        // the video glyph.
        connect(load, &PictureLoad::failed, this, [load] { load->deleteLater(); });
    }
}

// A 16:9 frame in whole pixels: a width of 320 gives 180.
int StreamPoster::heightForWidth(int width) const { return width * 9 / 16; }

QSize StreamPoster::sizeHint() const { return {AppTheme::space24 * 12, heightForWidth(AppTheme::space24 * 12)}; }

void StreamPoster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The chips wrap upwards from 12 px over the bottom edge.
    const int inset = AppTheme::space12;
    // First pass: the chips are dealt into lines from left to right. It starts with one empty
    // line, so lines.last() is valid from the beginning.
    QList<QList<QLabel *>> lines(1);
    int x = 0;
    for (QLabel *chip : std::as_const(m_chips)) {
        const int w = chip->sizeHint().width();
        // With a poster 300 wide, 276 px are usable. Three chips of 100 are tried at 0, 112 and
        // 224; the third would end at 324 and opens a new line. The x > 0 test keeps a chip wider
        // than the whole line from leaving an empty line before it.
        if (x > 0 && x + w > width() - 2 * inset) {
            lines.append(QList<QLabel *>());
            x = 0;
        }
        lines.last().append(chip);
        x += w + AppTheme::space12;
    }
    int bottom = height() - inset;
    // Second pass, from the last line to the first: the last line sits at the bottom and the
    // earlier ones stack above it, so the reading order is kept from top to bottom.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        int lx = inset;
        int lineHeight = 0;
        for (QLabel *chip : *line)
            lineHeight = std::max(lineHeight, chip->sizeHint().height());
        for (QLabel *chip : *line) {
            const QSize size = chip->sizeHint();
            // The width is cut at the right inset, so a chip too wide for the poster stays inside
            // it.
            chip->setGeometry(lx, bottom - lineHeight, std::min(size.width(), width() - inset - lx), size.height());
            lx += size.width() + AppTheme::space12;
        }
        bottom -= lineHeight + AppTheme::space4;
    }
}

void StreamPoster::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath clip;
    clip.addRoundedRect(r, 6, 6);
    // Applies to all the painting that follows, which is what rounds the corners of the picture
    // and cuts off the part that overhangs.
    p.setClipPath(clip);
    if (!m_image.isNull()) {
        // The picture covers the frame without distortion. A 400 by 400 image in a frame of 320 by
        // 180 is scaled to 320 by 320 and centred, so 70 px are lost at the top and at the bottom.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(r.center().x() - scaled.width() / 2, r.center().y() - scaled.height() / 2, scaled.width(),
                           scaled.height()),
                    m_image);
    } else {
        QLinearGradient wash(r.topLeft(), r.bottomRight());
        wash.setColorAt(0, withAlpha(m_accent, 0.25));
        wash.setColorAt(1, withAlpha(m_accent, 0.10));
        p.fillRect(r, wash);
        LucideIcon::paint(p, r, Glyph::video, DashboardStyle::streamPlaceholderGlyph,
                          withAlpha(AppTheme::onAccent(), 0.6));
    }
    // Darkens the picture towards the bottom, where the chips lie. It has to come after the
    // picture and before the play badge, which would otherwise be dimmed.
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, AppTheme::blackAt(0));
    shade.setColorAt(1, AppTheme::blackAt(0.55));
    p.fillRect(r, shade);
    const qreal badge = DashboardStyle::streamBadge;
    const QRectF disc(r.center().x() - badge / 2, r.center().y() - badge / 2, badge, badge);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(AppTheme::onAccent(), 0.85));
    p.drawEllipse(disc);
    LucideIcon::paint(p, disc, Glyph::play, DashboardStyle::streamBadgeGlyph, m_accent);
    if (hasFocus())
        AppTheme::paintFocusRing(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 6, this);
}

void StreamPoster::press()
{
    // Shared by mouse and keyboard. Both callers accept the event first, so a poster without a
    // target still keeps the click from the tile beneath.
    if (m_target && m_open)
        m_open(m_target->toString());
}

void StreamPoster::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        press();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void StreamPoster::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        event->accept();
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- RefreshingOverlay

RefreshingOverlay::RefreshingOverlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("refreshingOverlay"));
    setAccessibleName(QStringLiteral("Refreshing"));
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(0.04);
    m_pulse->setEndValue(0.12);
    m_pulse->setDuration(900);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        update();
    });
    // One run goes from 0.04 to 0.12 in 900 ms; at its end the direction is reversed and the
    // animation starts again, so the veil brightens and fades until the overlay is deleted.
    connect(m_pulse, &QVariantAnimation::finished, this, [this] {
        m_pulse->setDirection(m_pulse->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                  : QAbstractAnimation::Forward);
        m_pulse->start();
    });
    m_pulse->start();
}

void RefreshingOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The body under it is drawn at 45 %: the page's background over it at 55 %.
    QColor veil = AppTheme::bgCard(this);
    veil.setAlphaF(0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(veil);
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
    // The second coat carries the animation: its opacity is the latest m_opacity, while the veil
    // beneath it stays constant.
    QColor pulse = AppTheme::txtSecondary(this);
    pulse.setAlphaF(m_opacity);
    p.setBrush(pulse);
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

// ---- SizeSegmentedHeader

SizeSegmentedHeader::SizeSegmentedHeader(WidgetTileSize size, std::function<void(WidgetTileSize)> onChanged,
                                         QWidget *parent)
    : QWidget(parent), m_selected(size), m_onChanged(std::move(onChanged))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    layout->setSpacing(AppTheme::space6);
    auto *label = new QLabel(QStringLiteral("Size"), this);
    label->setFont(DashboardStyle::forWidget(this).sizeLabel.font());
    setTextColor(label, AppTheme::txtSecondary(this));
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space4);
    // The order matters: tapSegment() uses the numeric value of the size as an index into
    // m_segments, so this list must follow the order of the enum.
    const std::pair<WidgetTileSize, QString> sizes[] = {{WidgetTileSize::small, QStringLiteral("Small")},
                                                        {WidgetTileSize::medium, QStringLiteral("Medium")},
                                                        {WidgetTileSize::large, QStringLiteral("Large")}};
    for (const auto &[value, text] : sizes) {
        auto *segment = new SizeSegment(text, this);
        segment->setChecked(value == size);
        const WidgetTileSize chosen = value;
        // Listens to clicked(), which setChecked() does not emit, so marking a segment from code
        // does not report a choice.
        connect(segment, &QAbstractButton::clicked, this, [this, chosen] { tapSegment(chosen); });
        m_segments.append(segment);
        row->addWidget(segment, 1);
    }
    layout->addLayout(row);
}

void SizeSegmentedHeader::tapSegment(WidgetTileSize size)
{
    const int index = int(size);
    // A real click has already checked its segment; this makes a direct call to tapSegment() show
    // the same result. The bounds test guards against a size that has no segment.
    if (index >= 0 && index < m_segments.size())
        m_segments.at(index)->setChecked(true);
    // Tapping the current size reports nothing, so the host is not asked to apply a size that the
    // tile already has.
    if (size == m_selected)
        return;
    m_selected = size;
    if (m_onChanged)
        m_onChanged(size);
}

// ---- TileMoreButton

TileMoreButton::TileMoreButton(WidgetTileSize size, Actions actions, QWidget *parent)
    : QWidget(parent), m_size(size), m_actions(std::move(actions))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("More options"), this);
    m_button->setToolTip(QStringLiteral("More options"));
    m_button->setGlyphSize(18);
    m_button->setTapRadius(AppTheme::space16);
    m_button->setColorToken([](const QWidget *w) { return withAlpha(AppTheme::txtTertiary(w), 0.55); });
    connect(m_button, &GlyphButton::clicked, this, [this] { open(); });
    layout->addWidget(m_button);
}

QSize TileMoreButton::sizeHint() const { return m_button->sizeHint(); }

QList<TileActionKind> TileMoreButton::menuKinds() const
{
    // The menu offers what the host provided handlers for. The single dismiss handler yields two
    // entries, which dispatch() tells apart by the flag it passes.
    QList<TileActionKind> kinds;
    if (m_actions.refresh)
        kinds.append(TileActionKind::refresh);
    if (m_actions.reorder)
        kinds.append(TileActionKind::reorderDashboard);
    if (m_actions.dismiss)
        kinds.append({TileActionKind::dismissTemporary, TileActionKind::dismissPersistent});
    return kinds;
}

void TileMoreButton::open()
{
    QList<ElegantPopupItem> items;
    for (const TileActionKind kind : menuKinds()) {
        switch (kind) {
        case TileActionKind::refresh:
            // The kind travels through the menu as an int, and the callback below casts it back
            // before dispatching.
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Refresh widget"), Glyph::refreshCw));
            break;
        case TileActionKind::reorderDashboard:
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Reorder dashboard"), Glyph::arrowUpDown));
            break;
        case TileActionKind::dismissTemporary:
            items.append(menuItem(QVariant(int(kind)), QStringLiteral("Dismiss for now"), Glyph::eyeOff));
            break;
        case TileActionKind::dismissPersistent: {
            // Filled in by hand because menuItem() cannot set the destructive look that this entry
            // needs.
            ElegantPopupItem item;
            item.value = QVariant(int(kind));
            item.label = QStringLiteral("Remove from dashboard");
            item.icon = Glyph::trash2;
            item.destructive = true;
            items.append(item);
            break;
        }
        }
    }
    ElegantPopupOptions options;
    options.menuWidth = 240;
    // The size choice is a header widget above the entries, present just when the host can change
    // the size. It calls setSize directly and does not pass through dispatch().
    if (m_actions.setSize)
        options.header = new SizeSegmentedHeader(m_size, m_actions.setSize);
    // The tile, and this button with it, may be destroyed while the menu is open. The guarded
    // pointer then turns null and the choice is dropped.
    QPointer<TileMoreButton> self(this);
    showElegantPopup(
        m_button, items,
        [self](const QVariant &value) {
            if (self)
                self->dispatch(static_cast<TileActionKind>(value.toInt()));
        },
        options);
}

void TileMoreButton::dispatch(TileActionKind kind)
{
    switch (kind) {
    case TileActionKind::refresh:
        // The handlers are tested again here, so a kind that the menu did not offer has no effect.
        if (m_actions.refresh)
            m_actions.refresh();
        break;
    case TileActionKind::reorderDashboard:
        if (m_actions.reorder)
            m_actions.reorder();
        break;
    case TileActionKind::dismissTemporary:
        if (m_actions.dismiss)
            m_actions.dismiss(false);
        break;
    case TileActionKind::dismissPersistent:
        if (m_actions.dismiss)
            m_actions.dismiss(true);
        break;
    }
}

// ---- TileDragHandle

TileDragHandle::TileDragHandle(std::function<int()> index, QWidget *tile, QWidget *parent)
    : QWidget(parent), m_index(std::move(index)), m_tile(tile)
{
    setToolTip(QStringLiteral("Drag to reorder"));
    setAccessibleName(QStringLiteral("Drag to reorder"));
    setCursor(Qt::OpenHandCursor);
    setFixedSize(sizeHint());
}

QMimeData *TileDragHandle::dragData() const
{
    auto *mime = new QMimeData;
    // The payload is the tile's index as decimal text, "3" for index 3, under the type that
    // WidgetTile declares. The drop side has to read the same format. The data is made when a drag
    // starts, so the index is asked for at that time.
    mime->setData(QString::fromLatin1(WidgetTile::mimeType), QByteArray::number(index()));
    return mime;
}

QSize TileDragHandle::sizeHint() const { return {AppTheme::space24, AppTheme::space24 + AppTheme::space8}; }

void TileDragHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    LucideIcon::paint(p, rect(), Glyph::gripVertical, 16, withAlpha(AppTheme::txtTertiary(this), 0.55));
}

void TileDragHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressAt = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TileDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    // A drag begins once the pointer has moved far enough from the press, counted as horizontal
    // plus vertical distance. With a platform threshold of 10, a move of 6 and 5 makes 11 and
    // starts it; smaller movements remain an unsteady click.
    if (!m_pressed || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before the drag runs, because exec() below handles events until the drop and the
    // button's release goes to the drag. Left set, it would let a later move start a second drag.
    m_pressed = false;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData());
    if (m_tile) {
        QPixmap image = m_tile->grab();
        // Wide tiles are scaled down to 340 px in proportion; narrower ones keep their size.
        if (image.width() > kDragImageWidth)
            image = image.scaledToWidth(kDragImageWidth, Qt::SmoothTransformation);
        QPixmap faded(image.size());
        // A new pixmap has undefined content, so it must be cleared before the picture is laid
        // over it at 70 % opacity.
        faded.fill(Qt::transparent);
        QPainter p(&faded);
        p.setOpacity(0.7);
        p.drawPixmap(0, 0, image);
        // Painting has to be finished before the pixmap is handed to the drag.
        p.end();
        drag->setPixmap(faded);
    }
    drag->exec(Qt::MoveAction);
}

} // namespace solmek
