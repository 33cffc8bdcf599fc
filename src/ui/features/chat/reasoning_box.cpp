/*
 * Shows the assistant's reasoning beside a chat message: a plain status line, or a capsule with a
 * live trail or an openable body under it. Static functions derive the shape, the label and the
 * visible steps from the inputs alone; rebuild then replaces the whole content widget, on new
 * inputs and on each toggle. What must outlast a rebuild is kept in the box itself: the expanded
 * flag, the start of the breathing and the birth times of the trail rows. With these and the
 * shared ShimmerTicker clock, animations carry on in the new widgets instead of starting over.
 */
#include "features/chat/reasoning_box.h"

#include "config/brand_config.h"
#include "features/chat/reads_as_text.h"
#include "features/chat/reasoning_box_style.h"
#include "features/chat/shimmer_text.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/svg_asset.h"
#include "kit/wrap_row_layout.h"
#include "models/json_record_error.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

constexpr int kMonogram = 32;
constexpr int kMonogramGap = 10;
constexpr int kBoxBottom = 12;
constexpr int kCapsuleRadius = 8;
// A pen is centred on its outline, so the painted boxes are inset by half this width; otherwise
// the outer half of the line would be cut off at the widget's edge.
constexpr qreal kHairline = 0.5;
constexpr int kChevron = 14;
constexpr int kStepIconBox = 16;
constexpr int kStepIcon = 13;
constexpr int kConnector = 8;
constexpr int kIndent = 24;
constexpr int kChipMaxWidth = 120;
constexpr int kChipRadius = 6;
constexpr int kChipMark = 10;
constexpr int kChipDot = 5;
constexpr int kRowMark = 12;
constexpr int kRowDot = 6;
constexpr int kBulletDot = 4;
constexpr int kSpinner = 12;
constexpr qreal kSpinnerStroke = 1.2;
constexpr int kSpinnerCycleMs = 1200;
constexpr int kReasoningLines = 8;
constexpr int kSourceRowGap = 3;
// A share of the row's height: a row 20 pixels high starts 6 pixels too low.
constexpr qreal kEnterRise = 0.3;

// The match is exact, case included. Any word not listed here counts as settled.
bool inFlightText(const QString &state)
{
    return state == u"fetching" || state == u"querying" || state == u"planning" || state == u"sending" ||
           state == u"analyzing";
}

// A missing key, a number or any other non-string value gives an empty string, so callers need no
// type check of their own.
QString textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue v = object.value(key);
    return v.isString() ? v.toString() : QString();
}

qreal eased(QEasingCurve::Type type, qreal progress) { return QEasingCurve(type).valueForProgress(progress); }

// A repaint is enough for widgets that look their colours up while painting. The widget is the
// context object of the connection, so the connection ends with it; qOverload<> picks the update()
// without arguments.
void repaintOnThemeChange(QWidget *widget)
{
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, widget, qOverload<>(&QWidget::update));
}

// One glyph of the icon font in a fixed square.
class GlyphMark : public QWidget {
public:
    using ColorFn = QColor (*)(const QWidget *);
    // Keeps the function that finds the colour and not the colour itself, so a repaint after a
    // theme change picks up the new one.
    GlyphMark(char32_t glyph, int box, int size, ColorFn color, qreal alpha, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_color(color), m_alpha(alpha)
    {
        setFixedSize(box, box);
        // Clicks pass through to the widget below; in the capsule that is the button itself.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        repaintOnThemeChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, withAlpha(m_color(this), m_alpha));
    }

private:
    char32_t m_glyph;
    int m_size;
    ColorFn m_color;
    qreal m_alpha;
};

// The brand monogram; it breathes while the assistant thinks.
class Monogram : public TickedWidget {
public:
    // The start time comes from the box, not from this widget's creation. The box rebuilds as
    // inputs arrive, and a monogram that timed itself would jump back to the start of its breath
    // on each one.
    Monogram(bool live, qint64 breathStart, QWidget *parent) : TickedWidget(parent), m_start(breathStart)
    {
        setFixedSize(kMonogram, kMonogram);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAnimating(live);
        repaintOnThemeChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A settled monogram skips this and is painted at full opacity.
        if (isAnimating())
            p.setOpacity(ReasoningBox::breathingOpacity(ShimmerTicker::instance().nowMs() - m_start));
        SvgAsset::paint(p, QRectF(rect()), BrandConfig::asset(QStringLiteral("monogram.svg")),
                        isAnimating() ? style.monogramLive : style.monogramSettled);
    }

private:
    qint64 m_start;
};

// The small indeterminate ring under a live trail.
class TrailSpinner : public TickedWidget {
public:
    explicit TrailSpinner(QWidget *parent) : TickedWidget(parent)
    {
        setFixedSize(kSpinner, kSpinner);
        setAnimating(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The phase comes from the shared clock alone, so a spinner made by a rebuild goes on
        // where the old one was. At 300 ms into a cycle the phase is 0.25 and the arc starts at 90
        // - 90 = 0 degrees, three o'clock; the negative span below makes it run clockwise.
        const qreal phase = qreal(ShimmerTicker::instance().nowMs() % kSpinnerCycleMs) / kSpinnerCycleMs;
        const QRectF ring =
            QRectF(rect()).adjusted(kSpinnerStroke / 2, kSpinnerStroke / 2, -kSpinnerStroke / 2, -kSpinnerStroke / 2);
        QPen pen(withAlpha(AppTheme::warmTextMutedClr(this), 0.4), kSpinnerStroke, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        // A quarter-turn arc going round once a cycle; Qt counts counter-clockwise in 1/16 degree.
        p.drawArc(ring, int((90 - phase * 360) * 16), -90 * 16);
    }
};

// Serves both the small chips and the rows of the opened box. The painter's pen, brush and
// antialiasing are changed and not restored, so callers set their own pen before drawing text.
void paintStateMark(QPainter &p, const QRectF &box, ReasoningBox::SourceState state, bool chip, const QWidget *w)
{
    p.setRenderHint(QPainter::Antialiasing);
    const int glyphSize = chip ? kChipMark : kRowMark;
    switch (state) {
    case ReasoningBox::SourceState::inFlight: {
        QColor color = AppTheme::warmTextBodyClr(w);
        const qreal d = chip ? kChipDot : kRowDot;
        // Only the chip's dot pulses, because SourceChip is a ticked widget and repaints; a row's
        // dot keeps a fixed opacity. The raw clock is the input, so chips shown together pulse in
        // step.
        color = chip ? withAlpha(color, ReasoningBox::pulseOpacity(ShimmerTicker::instance().nowMs()))
                     : withAlpha(color, 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d));
        break;
    }
    case ReasoningBox::SourceState::failed:
        LucideIcon::paint(p, box, Glyph::x, glyphSize, withAlpha(AppTheme::warmTextMutedClr(w), chip ? 0.4 : 0.5));
        break;
    case ReasoningBox::SourceState::done:
        LucideIcon::paint(p, box, Glyph::check, glyphSize,
                          chip ? AppTheme::warmTextMutedClr(w) : AppTheme::warmTextBodyClr(w));
        break;
    }
}

// The rounded fill and hairline of a chip.
void paintChipBox(QPainter &p, const QRectF &rect, const ReasoningBoxStyle &style)
{
    p.setPen(QPen(style.chipBorder, kHairline));
    p.setBrush(style.chipFill);
    p.drawRoundedRect(rect.adjusted(kHairline / 2, kHairline / 2, -kHairline / 2, -kHairline / 2), kChipRadius,
                      kChipRadius);
}

// A source being read, as a chip of the live trail; an in-flight one pulses.
class SourceChip : public TickedWidget {
public:
    // A source without a label gives a chip with a mark and no text, while SourceRow puts a
    // fallback word there.
    SourceChip(const QJsonObject &source, QWidget *parent)
        : TickedWidget(parent),
          m_label(textOf(source, QStringLiteral("label"))),
          m_state(ReasoningBox::sourceState(source))
    {
        readsAsText(this, m_label);
        // Only a source in flight has something to animate; a settled chip is repainted when
        // something else calls for it.
        setAnimating(m_state == ReasoningBox::SourceState::inFlight);
        repaintOnThemeChange(this);
    }
    QSize sizeHint() const override
    {
        const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
        const QFontMetrics fm(style.chipText.font());
        // The added pixel leaves the text area in paintEvent one pixel wider than the measured
        // label, so a label that fits is not elided at the hinted width. Beyond the cap of 120
        // pixels the chip stops growing and the label is elided.
        const int w = 2 * AppTheme::space8 + kChipMark + AppTheme::space4 + fm.horizontalAdvance(m_label) + 1;
        return {std::min(w, kChipMaxWidth), std::max(kChipMark, fm.height()) + 2 * AppTheme::space4};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintChipBox(p, QRectF(rect()), style);
        const qreal markTop = (height() - kChipMark) / 2.0;
        paintStateMark(p, QRectF(AppTheme::space8, markTop, kChipMark, kChipMark), m_state, true, this);
        p.setFont(style.chipText.font());
        const bool failed = m_state == ReasoningBox::SourceState::failed;
        p.setPen(failed ? withAlpha(AppTheme::warmTextMutedClr(this), 0.5) : AppTheme::warmTextBodyClr(this));
        const int textLeft = AppTheme::space8 + kChipMark + AppTheme::space4;
        // Measured from the actual width, not from the hint, so the label also shortens when the
        // layout makes the chip narrower.
        const QRect textRect(textLeft, 0, width() - textLeft - AppTheme::space8, height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(m_label, Qt::ElideRight, textRect.width()));
    }

private:
    QString m_label;
    ReasoningBox::SourceState m_state;
};

// "+3": the sources left out of the chips; a tap opens the box.
class OverflowChip : public KitButton {
public:
    OverflowChip(int hidden, QWidget *parent) : KitButton(parent), m_text(QStringLiteral("+%1").arg(hidden))
    {
        setAccessibleName(m_text);
        repaintOnThemeChange(this);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(ReasoningBoxStyle::forWidget(this).chipText.font());
        return {fm.horizontalAdvance(m_text) + 2 * AppTheme::space8 + 1, fm.height() + 2 * AppTheme::space4};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintChipBox(p, QRectF(rect()), style);
        // Painted over the chip's fill but before the number, so hovering does not tint the text.
        paintHoverOverlay(p, kChipRadius);
        p.setFont(style.chipText.font());
        p.setPen(AppTheme::warmTextMutedClr(this));
        p.drawText(rect(), Qt::AlignCenter, m_text);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), kChipRadius, this);
    }

private:
    QString m_text;
};

// One step of the trail: its icon, a connector down to the next row, the step's message. A new
// row fades in and rises into place.
class TrailRow : public TickedWidget {
public:
    // The birth time is handed in, so a row remade by a rebuild can be partly or wholly through
    // its entry already.
    TrailRow(QString message, char32_t glyph, bool connector, qint64 born, bool animate, QWidget *parent)
        : TickedWidget(parent), m_message(std::move(message)), m_glyph(glyph), m_connector(connector), m_born(born)
    {
        readsAsText(this, m_message);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A row whose entry time has passed does not animate: it appears in place at full opacity
        // instead of fading in again.
        setAnimating(animate && progress() < 1);
        repaintOnThemeChange(this);
    }
    // The width is only what the icon and its gap need; the Expanding policy takes the rest and
    // the message is elided to it. The height adds 1 because the text starts one pixel down. With
    // a line of 18 pixels and a connector it is max(16, 19) + 8 = 27.
    QSize sizeHint() const override
    {
        const int line = int(std::ceil(ReasoningBoxStyle::forWidget(this).stepText.lineHeightPx()));
        return {kStepIconBox + AppTheme::space8, std::max(kStepIconBox, line + 1) + (m_connector ? kConnector : 0)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isAnimating()) {
            // One eased value drives both effects. At 0 the row is invisible and shifted down by
            // 0.3 of its height; at 1 it is opaque and in place.
            const qreal t = eased(QEasingCurve::OutCubic, progress());
            p.setOpacity(t);
            p.translate(0, (1 - t) * kEnterRise * height());
            // The row ends its own animation from the paint that finds the time used up. Later
            // paints skip this block and draw without opacity or shift.
            if (progress() >= 1)
                setAnimating(false);
        }
        LucideIcon::paint(p, QRectF(0, 0, kStepIconBox, kStepIconBox), m_glyph, kStepIcon,
                          withAlpha(AppTheme::warmTextMutedClr(this), 0.45));
        // The line is one pixel wide and centred under the icon box: 16 / 2 - 0.5 = 7.5 from the
        // left. It starts where the icon box ends, in the height that sizeHint adds for it.
        if (m_connector)
            p.fillRect(QRectF(kStepIconBox / 2.0 - 0.5, kStepIconBox, 1, kConnector),
                       withAlpha(AppTheme::warmBorderSubtleClr(this), 0.5));
        p.setFont(style.stepText.font());
        p.setPen(style.stepInk);
        const int left = kStepIconBox + AppTheme::space8;
        const QRect textRect(left, 1, width() - left, int(std::ceil(style.stepText.lineHeightPx())));
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(m_message, Qt::ElideRight, textRect.width()));
    }

private:
    qreal progress() const
    {
        // The cast to qreal keeps this from being an integer division, which would give 0 until
        // the very end. The clamp holds the value at 1 for old rows and at 0 should the clock read
        // earlier than the birth time.
        return std::clamp(qreal(ShimmerTicker::instance().nowMs() - m_born) / ReasoningBox::enterMs, 0.0, 1.0);
    }

    QString m_message;
    char32_t m_glyph;
    bool m_connector;
    qint64 m_born;
};

// A source in the opened box: its state, its label and, lighter, its title.
class SourceRow : public QWidget {
public:
    // The fallback word replaces a label that is missing or not a string; an empty string is kept
    // as it is.
    SourceRow(const QJsonObject &source, QWidget *parent)
        : QWidget(parent),
          m_label(source.value(QStringLiteral("label")).isString() ? source.value(QStringLiteral("label")).toString()
                                                                   : QStringLiteral("progress")),
          m_title(textOf(source, QStringLiteral("title"))),
          m_state(ReasoningBox::sourceState(source))
    {
        // The spoken name carries the full label and title, also when the painted line has to
        // shorten or drop them.
        readsAsText(this, m_title.isEmpty() ? m_label : m_label + QLatin1Char(' ') + m_title);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        repaintOnThemeChange(this);
    }
    QSize sizeHint() const override
    {
        const int line = int(std::ceil(ReasoningBoxStyle::forWidget(this).sourceLabel.lineHeightPx()));
        return {kRowMark + AppTheme::space8, std::max(line, kRowMark + AppTheme::space4)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
        QPainter p(this);
        paintStateMark(p, QRectF(0, AppTheme::space4, kRowMark, kRowMark), m_state, false, this);
        const bool failed = m_state == ReasoningBox::SourceState::failed;
        const QColor lineColor =
            failed ? withAlpha(AppTheme::warmTextMutedClr(this), 0.6) : AppTheme::warmTextBodyClr(this);
        const int left = kRowMark + AppTheme::space8;
        const int avail = width() - left;
        const QFont labelFont = style.sourceLabel.font();
        const QFontMetrics lfm(labelFont);
        const QString label = lfm.elidedText(m_label, Qt::ElideRight, avail);
        p.setFont(labelFont);
        p.setPen(lineColor);
        const QRect line(left, 0, avail, height());
        p.drawText(line, Qt::AlignVCenter | Qt::AlignLeft, label);
        const int used = lfm.horizontalAdvance(label);
        // The title is drawn only when the label came through uncut. An elided label has used up
        // the line, so there would be no room behind it.
        if (!m_title.isEmpty() && label == m_label) {
            const QFont titleFont = style.sourceTitle.font();
            const QFontMetrics tfm(titleFont);
            // The title gets what the label left over: with 200 pixels available and a label of 80
            // it is elided to 120. The leading space separates the two and is measured with the
            // title's font.
            const QString title = tfm.elidedText(QLatin1Char(' ') + m_title, Qt::ElideRight, avail - used);
            p.setFont(titleFont);
            p.setPen(failed ? lineColor : AppTheme::warmTextMutedClr(this));
            p.drawText(line.adjusted(used, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
        }
    }

private:
    QString m_label;
    QString m_title;
    ReasoningBox::SourceState m_state;
};

// The dot of a reasoning line shown as a bullet.
class BulletDot : public QWidget {
public:
    explicit BulletDot(QWidget *parent) : QWidget(parent)
    {
        // The dot is as tall as one line of the text beside it. With the row aligned to the top,
        // it therefore sits at the middle of the first line even if the text wraps: in a line of
        // 20 pixels it starts at (20 - 4) / 2 = 8.
        const int line = int(std::ceil(ReasoningBoxStyle::forWidget(this).bulletText.lineHeightPx()));
        setFixedSize(kBulletDot, line);
        repaintOnThemeChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(AppTheme::warmTextMutedClr(this), 0.5));
        p.drawEllipse(QRectF(0, (height() - kBulletDot) / 2.0, kBulletDot, kBulletDot));
    }
};

// The strip that names what the assistant is doing or how long it thought; it opens the box.
class Capsule : public KitButton {
public:
    // The look is fixed at construction: live, expandable and expanded are not changed later. The
    // box makes a new capsule instead whenever one of them may differ.
    Capsule(const QString &label, bool live, bool expandable, bool expanded, QWidget *parent) : KitButton(parent)
    {
        // First, before anything makes assistive technology build the button's interface: one
        // with nothing to open reads as text.
        if (expandable)
            setAccessibleName(label);
        else
            readsAsText(this, label);
        const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
        row->setSpacing(AppTheme::space6);
        QWidget *text = nullptr;
        // A live label shimmers; a settled one is plain text in a quieter colour.
        if (live) {
            text = new ShimmerText(label, style.capsuleLabel, std::nullopt, 1, Qt::ElideRight, this);
        } else {
            auto *plain = new ElidedText(label, style.capsuleLabel, &AppTheme::txtTertiary, 1, this);
            text = plain;
        }
        // The label covers part of the button, so it has to let clicks through or a tap on the
        // words would not open the box.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 0);
        if (expandable) {
            // Being checkable stands for having something to open: paintEvent tests it again for
            // the hover overlay, and the checked state reports whether the box is open.
            setCheckable(true);
            setChecked(expanded);
            row->addWidget(new GlyphMark(expanded ? Glyph::chevronUp : Glyph::chevronDown, kChevron, kChevron,
                                         &AppTheme::warmTextMutedClr, 1.0, this),
                           0, Qt::AlignVCenter);
        } else {
            // Nothing to open: it only reads.
            setFocusPolicy(Qt::NoFocus);
            setCursor(Qt::ArrowCursor);
        }
        // The trailing stretch takes the spare width, so the chevron stays next to the label and
        // does not move to the far edge.
        row->addStretch(1);
        repaintOnThemeChange(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(kHairline / 2, kHairline / 2, -kHairline / 2, -kHairline / 2);
        p.setPen(QPen(style.capsuleBorder, kHairline));
        p.setBrush(style.capsuleFill);
        p.drawRoundedRect(box, kCapsuleRadius, kCapsuleRadius);
        // A capsule that only reads gives no hover feedback, as it does not react to a tap.
        if (isCheckable())
            paintHoverOverlay(p, kCapsuleRadius);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), kCapsuleRadius, this);
    }
};

// The child moves from its earlier parent into the new holder, which owns it from then on. Callers
// add the returned holder to their layout, not the child.
QWidget *indented(QWidget *child, int indent, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(indent, 0, 0, 0);
    row->setSpacing(0);
    child->setParent(holder);
    row->addWidget(child);
    return holder;
}

} // namespace

bool ReasoningBox::Inputs::hasDetails() const
{
    // The status and the thinking time do not count: they fit in the capsule and leave nothing to
    // open.
    return !reasoning.isEmpty() || !reasoningSteps.isEmpty() || !toolProgressSources.isEmpty();
}

ReasoningBox::Inputs ReasoningBox::Inputs::fromMessage(const Message &message, std::optional<QString> statusMessage)
{
    Inputs in;
    in.reasoning = message.reasoning.value_or(QString());
    // Each list is read in its own try block, so a malformed step record costs only the steps and
    // the sources still show, and the other way round. The reasoning text and the status are kept
    // in either case.
    try {
        in.reasoningSteps = message.reasoningSteps();
    } catch (const JsonRecordError &) {
        in.reasoningSteps.clear();
    }
    try {
        in.toolProgressSources = message.toolProgressSources();
    } catch (const JsonRecordError &) {
        in.toolProgressSources.clear();
    }
    in.statusMessage = std::move(statusMessage);
    in.thinkingDurationLabel = message.thinkingDurationLabel();
    in.isStreaming = message.status == Status::pending;
    in.hasContent = !message.content.isEmpty();
    return in;
}

// The order of the tests matters. Details win over a status line, and the status then becomes the
// capsule's label. A live message with nothing to show yet still gets the full shape, with
// "Thinking" in its capsule; a settled one with only a thinking time gets a capsule that does not
// open.
ReasoningBox::Shape ReasoningBox::shapeFor(const Inputs &in)
{
    if (!in.isLive() && !in.hasDetails() && !in.hasStatus() && !in.thinkingDurationLabel)
        return Shape::none;
    if (!in.hasDetails() && in.hasStatus())
        return Shape::statusLine;
    return Shape::full;
}

// The first match wins: the status, then while live the newest step's message, then "Thinking". If
// the newest message is blank, earlier steps are not searched. A settled box names its thinking
// time, or uses the general phrase if there is none.
QString ReasoningBox::capsuleLabelFor(const Inputs &in)
{
    if (in.hasStatus())
        return *in.statusMessage;
    if (in.isLive()) {
        if (!in.reasoningSteps.isEmpty()) {
            const QString last = textOf(in.reasoningSteps.constLast(), QStringLiteral("message")).trimmed();
            if (!last.isEmpty())
                return last;
        }
        return QStringLiteral("Thinking");
    }
    return in.thinkingDurationLabel.value_or(QStringLiteral("Thought for a moment"));
}

bool ReasoningBox::expandableFor(const Inputs &in)
{
    // While live, opening only lengthens the trail, so it is offered just when trailStepsFor hides
    // something. The two conditions must change together: more than trailedSteps + 1 steps here is
    // the same as at least trailedSteps + 1 completed ones there.
    return in.isLive() ? in.reasoningSteps.size() > trailedSteps + 1 : in.hasDetails();
}

// Returns positions in the list of steps, oldest first. The last step is left out because it is
// the running one, named in the capsule. With trailedSteps at 2, say, three steps give 0 and 1;
// four steps give 1 and 2 while closed, and 0, 1 and 2 once expanded.
QList<int> ReasoningBox::trailStepsFor(const Inputs &in, bool expanded)
{
    const int completed = int(in.reasoningSteps.size()) - 1;
    QList<int> out;
    if (completed < 1)
        return out;
    const int first = expanded || completed < trailedSteps + 1 ? 0 : completed - trailedSteps;
    for (int i = first; i < completed; ++i)
        out.append(i);
    return out;
}

ReasoningBox::SourceState ReasoningBox::sourceState(const QJsonObject &source)
{
    // A source with no readable state is taken as still in flight, while an unknown word such as
    // "queued" counts as done. Only the exact word "failed" gives the failed mark.
    const QJsonValue state = source.value(QStringLiteral("state"));
    if (!state.isString() || inFlightText(state.toString()))
        return SourceState::inFlight;
    return state.toString() == u"failed" ? SourceState::failed : SourceState::done;
}

// A failed source counts as settled, since nothing more is expected from it. Three sources with
// one at "fetching" and two at "done" give "Working on 3 sources (2/3)"; once that one settles it
// reads "Read 3 sources".
QString ReasoningBox::sourcesHeader(const QList<QJsonObject> &sources)
{
    const qsizetype n = sources.size();
    const qsizetype settled = std::count_if(sources.cbegin(), sources.cend(), [](const QJsonObject &s) {
        return !inFlightText(textOf(s, QStringLiteral("state")));
    });
    const QString noun = n == 1 ? QStringLiteral("source") : QStringLiteral("sources");
    if (settled == n)
        return QStringLiteral("Read %1 %2").arg(n).arg(noun);
    return QStringLiteral("Working on %1 %2 (%3/%4)").arg(n).arg(noun).arg(settled).arg(n);
}

char32_t ReasoningBox::stepGlyph(const QString &key)
{
    static const QHash<QString, char32_t> glyphs = {
        {QStringLiteral("thinking"), Glyph::sparkles},  {QStringLiteral("calendar"), Glyph::calendar},
        {QStringLiteral("search"), Glyph::search},      {QStringLiteral("analytics"), Glyph::chartColumn},
        {QStringLiteral("social"), Glyph::hash},        {QStringLiteral("task"), Glyph::listTodo},
        {QStringLiteral("profile"), Glyph::circleUser}, {QStringLiteral("contact"), Glyph::messageCircle},
        {QStringLiteral("team"), Glyph::users},         {QStringLiteral("news"), Glyph::newspaper},
        {QStringLiteral("post"), Glyph::send},          {QStringLiteral("settings"), Glyph::settings},
    };
    // An unknown key gets the settings glyph, and so does a step without an icon, whose key
    // arrives empty.
    return glyphs.value(key, Glyph::settings);
}

qreal ReasoningBox::breathingOpacity(qint64 elapsedMs)
{
    // Forwards and back, one second each way.
    const qint64 phase = ((elapsedMs % (2 * breathMs)) + 2 * breathMs) % (2 * breathMs);
    // The phase always lies within one full period: % keeps the sign of a negative time in C++,
    // and adding a period and taking the rest again corrects that. With one second each way, 1500
    // ms gives x = 2 - 1.5 = 0.5, eased to 0.5, so the opacity is 0.65. The range runs from 0.3 to
    // 1.
    const qreal x = phase < breathMs ? qreal(phase) / breathMs : 2.0 - qreal(phase) / breathMs;
    return 0.3 + 0.7 * eased(QEasingCurve::InOutCubic, x);
}

// The same forward and backward run as the breathing, with its own period and a higher floor: the
// opacity moves between 0.4 and 1.
qreal ReasoningBox::pulseOpacity(qint64 elapsedMs)
{
    const qint64 phase = ((elapsedMs % (2 * pulseMs)) + 2 * pulseMs) % (2 * pulseMs);
    const qreal x = phase < pulseMs ? qreal(phase) / pulseMs : 2.0 - qreal(phase) / pulseMs;
    return 0.4 + 0.6 * eased(QEasingCurve::InOutCubic, x);
}

ReasoningBox::ReasoningBox(Inputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setAccessibleName(QStringLiteral("Reasoning"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Has to be set before rebuild, which hands it to the monogram.
    m_breathStart = ShimmerTicker::instance().nowMs();
    rebuild();
}

void ReasoningBox::setInputs(Inputs inputs)
{
    // Read before the inputs are replaced. The breathing restarts only when a settled box goes
    // live; updates during one stream keep its phase. The expanded flag is not touched, so an open
    // box stays open as text arrives.
    const bool wasLive = m_inputs.isLive();
    m_inputs = std::move(inputs);
    if (m_inputs.isLive() && !wasLive)
        m_breathStart = ShimmerTicker::instance().nowMs();
    rebuild();
}

void ReasoningBox::toggleExpanded()
{
    m_expanded = !m_expanded;
    // Asked before rebuild, which drops the capsule. Without passing the focus on to the new one,
    // a keyboard user would lose their place after each toggle.
    const bool hadFocus = m_capsule && m_capsule->hasFocus();
    rebuild();
    if (hadFocus && m_capsule)
        m_capsule->setFocus(Qt::OtherFocusReason);
    // Sent last, so a receiver finds the box already rebuilt in its new state.
    Q_EMIT expandedChanged(m_expanded);
}

void ReasoningBox::rebuild()
{
    // The old parts may be the sender of the tap that got here: let them go after it returns.
    if (m_content) {
        m_content->hide();
        // Losing its parent takes the old content out of the layout at once, so the old and new
        // parts do not share the space while deletion waits for the event loop.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // The old capsule goes with the old content, and only buildFull makes a new one. For the other
    // shapes the pointer has to stay null, which toggleExpanded checks.
    m_capsule = nullptr;
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    switch (shape()) {
    case Shape::none: break;
    case Shape::statusLine: buildStatusLine(column); break;
    case Shape::full: buildFull(column); break;
    }
    // The gap below belongs to the box's content, so an empty box takes up no height for it.
    if (shape() != Shape::none)
        column->addSpacing(kBoxBottom);
    // A widget created under a parent that is already visible starts out hidden, so it has to be
    // shown.
    m_content->show();
}

// shapeFor chooses this only when there is a status, which is why the optional can be read
// directly. Once settled, the line shows the thinking time instead of the status.
void ReasoningBox::buildStatusLine(QVBoxLayout *column)
{
    const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
    const bool live = m_inputs.isLive();
    auto *row = new QHBoxLayout;
    row->setSpacing(kMonogramGap);
    row->addWidget(new Monogram(live, m_breathStart, m_content), 0, Qt::AlignVCenter);
    if (live) {
        row->addWidget(
            new ShimmerText(*m_inputs.statusMessage, style.statusLabel, std::nullopt, 1, Qt::ElideRight, m_content), 1,
            Qt::AlignVCenter);
    } else {
        row->addWidget(new ElidedText(m_inputs.thinkingDurationLabel.value_or(QStringLiteral("Thought for a moment")),
                                      style.statusLabel, &AppTheme::warmTextMutedClr, 1, m_content),
                       1, Qt::AlignVCenter);
    }
    column->addLayout(row);
}

void ReasoningBox::buildFull(QVBoxLayout *column)
{
    const bool live = m_inputs.isLive();
    auto *row = new QHBoxLayout;
    row->setSpacing(kMonogramGap);
    row->addWidget(new Monogram(live, m_breathStart, m_content), 0, Qt::AlignTop);
    auto *inner = new QVBoxLayout;
    inner->setSpacing(0);
    const bool expandable = isExpandable();
    auto *capsule = new Capsule(capsuleLabelFor(m_inputs), live, expandable, m_expanded, m_content);
    // Kept so that toggleExpanded can find the focus and pass it on.
    m_capsule = capsule;
    if (expandable)
        connect(capsule, &QAbstractButton::clicked, this, &ReasoningBox::toggleExpanded);
    inner->addWidget(capsule);
    // A live box shows its trail and a spinner whether it is open or not; the expanded flag only
    // changes how many steps the trail lists. The body from buildExpanded is for a settled box
    // that has been opened.
    if (live) {
        // With no trail yet its spacing is left out too, and the spinner follows the capsule
        // directly.
        if (QWidget *timeline = buildTimeline(m_content)) {
            inner->addSpacing(AppTheme::space8);
            inner->addWidget(timeline);
        }
        inner->addSpacing(AppTheme::space6);
        inner->addWidget(new TrailSpinner(m_content), 0, Qt::AlignLeft);
    } else if (m_inputs.hasDetails() && m_expanded) {
        inner->addSpacing(AppTheme::space8);
        inner->addWidget(buildExpanded(m_content));
    }
    row->addLayout(inner, 1);
    column->addLayout(row);
}

// The first call with a key records when the row appeared, and later calls reuse that time. A row
// first made at 5000 ms and remade at 5100 ms continues 100 ms into its entry. This needs keys
// that stay the same for a step from one rebuild to the next.
QWidget *ReasoningBox::trailRow(const QJsonObject &step, const QString &key, bool animate, bool connector,
                                QWidget *parent)
{
    const qint64 now = ShimmerTicker::instance().nowMs();
    const qint64 born = m_rowBorn.value(key, now);
    m_rowBorn.insert(key, born);
    const QString icon = textOf(step, QStringLiteral("icon"));
    return new TrailRow(textOf(step, QStringLiteral("message")), stepGlyph(icon), connector, born, animate, parent);
}

QWidget *ReasoningBox::buildTimeline(QWidget *parent)
{
    const QList<QJsonObject> &steps = m_inputs.reasoningSteps;
    const QList<QJsonObject> &sources = m_inputs.toolProgressSources;
    // A single step is already named in the capsule, so without sources there is nothing to list.
    // Null tells the caller to leave the trail out.
    if (steps.size() < 2 && sources.isEmpty())
        return nullptr;
    const QList<int> visible = trailStepsFor(m_inputs, m_expanded);
    if (visible.isEmpty() && sources.isEmpty())
        return nullptr;
    auto *timeline = new QWidget(parent);
    auto *column = new QVBoxLayout(timeline);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < visible.size(); ++i) {
        // The last row draws its connector only when the source chips follow, so the line does not
        // end in nothing.
        const bool last = i == visible.size() - 1;
        // The key is the step's place in the full list, not its row on screen. When the trail
        // moves on from steps 0 and 1 to steps 1 and 2, step 1 keeps its birth time and only step
        // 2 fades in.
        const int position = visible.at(i);
        column->addWidget(
            trailRow(steps.at(position), QString::number(position), true, !last || !sources.isEmpty(), timeline));
    }
    if (!sources.isEmpty())
        column->addWidget(indented(buildChips(timeline), kIndent, timeline));
    return timeline;
}

QWidget *ReasoningBox::buildChips(QWidget *parent)
{
    const QList<QJsonObject> &sources = m_inputs.toolProgressSources;
    auto *chips = new QWidget(parent);
    auto *flow = new WrapRowLayout(chips, AppTheme::space6, AppTheme::space4);
    flow->setContentsMargins(0, 0, 0, 0);
    // With maxChips at 5, say, eight sources give five chips and a "+3"; exactly five give five
    // chips and no extra one.
    const qsizetype shown = sources.size() > maxChips ? maxChips : sources.size();
    for (qsizetype i = 0; i < shown; ++i)
        flow->addWidget(new SourceChip(sources.at(i), chips));
    if (sources.size() > shown) {
        auto *overflow = new OverflowChip(int(sources.size() - shown), chips);
        connect(overflow, &QAbstractButton::clicked, this, &ReasoningBox::toggleExpanded);
        flow->addWidget(overflow);
    }
    return chips;
}

// The body of a settled box, from top to bottom: the steps, or the lines of the reasoning if there
// are no steps, then the reasoning text, then the sources. Unlike the live trail it lists the last
// step as well, since no step is running any more.
QWidget *ReasoningBox::buildExpanded(QWidget *parent)
{
    const ReasoningBoxStyle style = ReasoningBoxStyle::forWidget(this);
    const QList<QJsonObject> &steps = m_inputs.reasoningSteps;
    const QList<QJsonObject> &sources = m_inputs.toolProgressSources;
    const QString &reasoning = m_inputs.reasoning;
    auto *body = new QWidget(parent);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!steps.isEmpty()) {
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const bool last = i == steps.size() - 1;
            // The connector leads on to whatever comes next, so the last step has one only if
            // reasoning or sources follow.
            const bool connector = !last || !reasoning.isEmpty() || !sources.isEmpty();
            // The prefix keeps these keys apart from the live trail's: step 1 is "1" there and
            // "expanded_1" here. The rows do not animate, so opening the box shows them at once.
            column->addWidget(
                trailRow(steps.at(i), QStringLiteral("expanded_") + QString::number(i), false, connector, body));
        }
    } else {
        for (const QString &line : reasoning.split(QLatin1Char('\n'))) {
            // Blank lines between paragraphs would otherwise become bullets without text.
            if (line.trimmed().isEmpty())
                continue;
            auto *row = new QHBoxLayout;
            row->setSpacing(kMonogramGap);
            row->addWidget(new BulletDot(body), 0, Qt::AlignTop);
            row->addWidget(new ElidedText(line, style.bulletText, &AppTheme::warmTextMutedClr, 0, body), 1);
            column->addLayout(row);
        }
    }
    if (!reasoning.isEmpty()) {
        column->addSpacing(AppTheme::space8);
        // The text is limited to kReasoningLines, so long reasoning does not make the opened box
        // grow without end.
        column->addWidget(
            indented(new ElidedText(reasoning, style.bulletText, &AppTheme::warmTextMutedClr, kReasoningLines, body),
                     kIndent, body));
    }
    if (!sources.isEmpty()) {
        column->addSpacing(AppTheme::space8);
        column->addWidget(
            new ElidedText(sourcesHeader(sources), style.sourcesHeader, &AppTheme::warmTextMutedClr, 1, body));
        column->addSpacing(AppTheme::space6);
        for (qsizetype i = 0; i < sources.size(); ++i) {
            // The gap goes between rows only; the first follows the spacing set below the header.
            if (i > 0)
                column->addSpacing(kSourceRowGap);
            column->addWidget(new SourceRow(sources.at(i), body));
        }
    }
    return body;
}

} // namespace solmek
