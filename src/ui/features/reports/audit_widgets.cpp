/*
 * Draws and measures the controls of the audit screens: chips, a toggle row, date boxes, a
 * gradient button, a split bar, glyphs, labels, dots and pills. Sizes and text styles come from
 * AuditStyle, so sizeHint and paintEvent have to use the same constants for the text to fit. The
 * setters store a state, pass it on to the accessible side and ask for a repaint; paintEvent then
 * reads that state afresh. A press does not change a chip or a toggle row by itself: the owner
 * handles the click and calls the setter.
 */
#include "features/reports/audit_widgets.h"

#include "features/reports/audit_style.h"
#include "kit/decorative_glyph.h"
#include "kit/selectable_button_accessible.h"
#include "kit/shown_loop.h"
#include "theme/app_fonts.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace solmek {

namespace {

QFont fontOf(const QWidget *w, const TextStyle &style) { return style.applyTo(w->font()); }

// Works on its own copy, so the caller's colour stays as it was. The alpha is replaced, not
// multiplied: a colour that is already half transparent comes back at exactly the alpha given.
QColor tinted(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

// ---- AuditChoiceChip

AuditChoiceChip::AuditChoiceChip(Kind kind, const QString &label, QWidget *parent)
    : KitButton(parent), m_kind(kind), m_label(label)
{
    // A period is not checkable; its selected state goes through SelectableButtonAccessible
    // instead of the button's check state. setSelected splits on the kind in the same way, so the
    // two must change together.
    if (kind == Kind::period)
        SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    else
        setCheckable(true);
    // A competitor's name may hold "&": as a button's text it would become a shortcut.
    setText(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Taken from the raw label, because the button's text now has its ampersands doubled: "A&B" is
    // stored as "A&&B" but must be read out as "A&B".
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes after the role or the check box is set up, so that m_selected and the accessible state
    // start out agreeing.
    setSelected(false);
}

// The one place that writes m_selected, which painting reads for both kinds. For a competitor the
// check state is kept in step too, and setChecked emits toggled when the value changes.
void AuditChoiceChip::setSelected(bool selected)
{
    m_selected = selected;
    if (m_kind == Kind::period)
        SelectableButtonAccessible::setSelected(this, selected);
    else
        setChecked(selected);
    update();
}

// Qt calls this on a click to flip a checkable button. With nothing done here clicked is still
// emitted, but the chip keeps its state until setSelected is called.
void AuditChoiceChip::nextCheckState()
{
    // The page decides what a press selects.
}

QSize AuditChoiceChip::sizeHint() const
{
    // Measured in the strong font even while unselected. Selecting a chip switches its text from
    // body to strong, and a hint that followed the switch would resize the chip and push its
    // neighbours about.
    const QFontMetrics fm(fontOf(this, AuditStyle::strong()));
    return {2 * AuditStyle::chipPadding + fm.horizontalAdvance(m_label), AuditStyle::chipHeight};
}

void AuditChoiceChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the box is drawn half a pixel in: a 1 px outline then
    // covers whole pixels instead of being cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor indigo = AppTheme::accentAdapted(AuditStyle::indigo(), this);
    if (m_selected) {
        p.setPen(QPen(indigo, 1.2));
        p.setBrush(tinted(indigo, AuditStyle::tintAlpha));
    } else {
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgSecondary(this));
    }
    p.drawRoundedRect(box, AuditStyle::chipRadius, AuditStyle::chipRadius);
    // Drawn over the fill and before the text, so the overlay does not cover the label.
    paintHoverOverlay(p, AuditStyle::chipRadius);
    p.setPen(m_selected ? AppTheme::toneText(AuditStyle::indigo(), this) : AppTheme::txtPrimary(this));
    p.setFont(fontOf(this, m_selected ? AuditStyle::strong() : AuditStyle::body()));
    // Without Qt::TextShowMnemonic drawText shows "&" as it stands, so this takes m_label; text()
    // would show the doubled ones.
    p.drawText(rect(), Qt::AlignCenter, m_label);
}

// ---- AuditToggleRow

AuditToggleRow::AuditToggleRow(const QString &label, QWidget *parent) : KitButton(parent)
{
    setCheckable(true);
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The row's nextCheckState is empty, so a press leaves the mark alone and this call moves it.
// There is no separate field: isOn and paintEvent both read the button's checked flag.
void AuditToggleRow::setOn(bool on)
{
    setChecked(on);
    update();
}

QSize AuditToggleRow::sizeHint() const
{
    const QFontMetrics fm(fontOf(this, AuditStyle::medium()));
    // Room for the label, the mark and three gaps. Painting sets one gap aside between label and
    // mark; the other two are slack after the text.
    return {fm.horizontalAdvance(text()) + AuditStyle::markSize + 3 * AuditStyle::gap, AuditStyle::chipHeight + 8};
}

void AuditToggleRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, 8);
    p.setPen(AppTheme::txtPrimary(this));
    p.setFont(fontOf(this, AuditStyle::medium()));
    const QRect textBox = rect().adjusted(0, 0, -(AuditStyle::markSize + AuditStyle::gap), 0);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
    const qreal m = AuditStyle::markSize;
    // Centred vertically and kept 1 px off the right edge, so the smoothed rim of the circle is
    // not cut.
    const QRectF mark(width() - m - 1, (height() - m) / 2.0, m, m);
    const QColor accent = AppTheme::accentAdapted(AuditStyle::indigo(), this);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(mark);
        QPainterPath tick;
        // The three points are fractions of the mark, so the tick scales with it. In a 20 px mark
        // they lie at (5.6, 10.4), (8.8, 13.6) and (14.8, 7.2) from its corner.
        tick.moveTo(mark.left() + m * 0.28, mark.top() + m * 0.52);
        tick.lineTo(mark.left() + m * 0.44, mark.top() + m * 0.68);
        tick.lineTo(mark.left() + m * 0.74, mark.top() + m * 0.36);
        p.setPen(QPen(AppTheme::onAccent(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath fills an open path with the current brush as well as stroking it; the tick is
        // meant to be a stroke only.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.setPen(QPen(AppTheme::bdrMedium(this), 1.5));
        p.setBrush(Qt::NoBrush);
        // Drawn in by half of the 1.5 px pen, so the empty ring has the same outer size as the
        // filled disc and the mark does not grow or shrink when toggled.
        p.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
    }
}

// ---- AuditDateBox

AuditDateBox::AuditDateBox(const QString &which, const QString &date, QWidget *parent) : KitButton(parent)
{
    setText(date);
    // `which` is not painted; it only leads the accessible name, so two boxes with the same date
    // can still be told apart when read out.
    setAccessibleName(which + QStringLiteral(", ") + date);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AuditDateBox::sizeHint() const
{
    const QFontMetrics fm(fontOf(this, AuditStyle::body()));
    return {fm.horizontalAdvance(text()) + 2 * AuditStyle::gap, AuditStyle::dateBoxHeight};
}

void AuditDateBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgSecondary(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    paintHoverOverlay(p, 8);
    p.setPen(AppTheme::txtPrimary(this));
    p.setFont(fontOf(this, AuditStyle::body()));
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- AuditGenerateButton

AuditGenerateButton::AuditGenerateButton(const QString &label, QWidget *parent) : KitButton(parent)
{
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The button is not disabled while busy, so clicked is still emitted and the owner has to check
// isBusy before acting on it.
void AuditGenerateButton::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    setAccessibleDescription(busy ? QStringLiteral("Starting the audit") : QString());
    if (busy) {
        // Built at the first busy spell and kept for later ones, so a button that never gets busy
        // carries no animation. One turn takes 900 ms and the loop count of -1 repeats it without
        // end.
        if (!m_spin) {
            m_spin = new QVariantAnimation(this);
            m_spin->setStartValue(0.0);
            m_spin->setEndValue(360.0);
            m_spin->setDuration(900);
            m_spin->setLoopCount(-1);
            connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_angle = v.toReal();
                update();
            });
            // m_spin is not started directly here; the ShownLoop holds it and is told through
            // setBusy when the ring is wanted.
            m_spinLoop = new ShownLoop(this, m_spin, false);
        }
        m_spinLoop->setBusy(true);
    } else if (m_spinLoop) {
        m_spinLoop->setBusy(false);
    }
    update();
}

QSize AuditGenerateButton::sizeHint() const
{
    const QFontMetrics fm(fontOf(this, AuditStyle::strong()));
    return {fm.horizontalAdvance(text()) + 4 * AuditStyle::gap, AuditStyle::buttonHeight};
}

void AuditGenerateButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect().topLeft(), rect().topRight());
    fill.setColorAt(0, AuditStyle::indigo());
    fill.setColorAt(1, AuditStyle::violet());
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const QRectF box(rect());
    p.drawRoundedRect(box, AuditStyle::buttonRadius, AuditStyle::buttonRadius);
    paintHoverOverlay(p, AuditStyle::buttonRadius);
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::onAccent(), 2));
        p.setBrush(Qt::NoBrush);
        // The ring lies inside the gradient, 2 px in from the edge. The radius shrinks by the same
        // 2 px to keep the corners parallel to the button's.
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), AuditStyle::buttonRadius - 2, AuditStyle::buttonRadius - 2);
    }
    if (m_busy) {
        const qreal s = AuditStyle::spinner;
        const QRectF ring(box.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
        p.setPen(QPen(AppTheme::onAccent(), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // minus sign therefore makes the ring turn clockwise: at an angle of 90 the arc starts at
        // -1440, which is six o'clock. The span stays at 270 degrees, leaving a quarter open.
        p.drawArc(ring, int(-m_angle * 16), 270 * 16);
        return;
    }
    p.setPen(AppTheme::onAccent());
    p.setFont(fontOf(this, AuditStyle::strong()));
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- AuditSentimentBar

AuditSentimentBar::AuditSentimentBar(QList<int> weights, QWidget *parent)
    : QWidget(parent), m_weights(std::move(weights))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(AuditStyle::sentimentBar);
}

QSize AuditSentimentBar::sizeHint() const { return {200, AuditStyle::sentimentBar}; }

void AuditSentimentBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colors[] = {AuditStyle::completed(), AuditStyle::running(), AuditStyle::failed()};
    // Negative weights count as zero here and in the loop below, so the shares stay consistent.
    // Weights of 6, 3 and 1 in a bar 200 px wide give spans of 120, 60 and 20 px.
    int total = 0;
    for (int w : m_weights)
        total += qMax(0, w);
    // An empty list or one without a positive weight paints nothing; this also keeps the division
    // below from having a zero divisor.
    if (total <= 0)
        return;
    // The clip rounds the bar's outer corners while the segments, plain rectangles, still meet in
    // straight edges.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), AuditStyle::sentimentRadius, AuditStyle::sentimentRadius);
    p.setClipPath(clip);
    qreal x = 0;
    // Stops after the third weight, as there are three colours to index.
    for (int i = 0; i < m_weights.size() && i < 3; ++i) {
        const int w = qMax(0, m_weights.at(i));
        if (w == 0)
            continue;
        const qreal span = width() * qreal(w) / total;
        p.fillRect(QRectF(x, 0, span, height()), colors[i]);
        x += span;
    }
}

// ---- AuditGlyph

AuditGlyph::AuditGlyph(char32_t glyph, int size, ColorToken token, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_token(token)
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

AuditGlyph::AuditGlyph(char32_t glyph, int size, QColor color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(color)
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

void AuditGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A null m_token marks a glyph made with a fixed colour. Otherwise the token is called at each
    // paint, which is how a change of theme reaches the glyph.
    LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_token ? m_token(this) : m_color);
}

// ---- AuditParts

namespace AuditParts {

// The label comes back without a parent; whoever adds it to a layout or a widget takes it over.
ElegantSurfaceLabel *text(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                          const QString &objectName)
{
    auto *l = new ElegantSurfaceLabel(text, style, std::move(color));
    // With the format fixed to plain, tags in the text show as characters; automatic detection
    // could render them as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setOpenExternalLinks(false);
    l->setWordWrap(true);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

ElegantSurfaceLabel::ColorFn fixed(const QColor &color)
{
    // Captures a copy, so the function stays valid after the caller's colour is gone. The widget
    // is ignored, so this colour does not follow the theme.
    return [color](const QWidget *) { return color; };
}

ElegantSurfaceLabel::ColorFn primaryInk()
{
    // Looks the colour up when called, not when the function is made, so a label keeps up with the
    // theme.
    return [](const QWidget *w) { return AppTheme::txtPrimary(w); };
}

ElegantSurfaceLabel::ColorFn secondaryInk()
{
    return [](const QWidget *w) { return AppTheme::txtSecondary(w); };
}

namespace {

class Dot : public QWidget {
public:
    Dot(QColor color, int size) : m_color(color)
    {
        setFixedSize(size, size);
        // Lets a press on the dot go through to what lies beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

// A pill reads as static text.
QAccessibleInterface *pillAccessible(const QString &, QObject *object);

class Pill : public QWidget {
public:
    // The name keeps the text as written; `upper` only paints it in capitals (a reader would spell
    // an upper-cased name out letter by letter).
    Pill(const QString &text, ElegantSurfaceLabel::ColorFn color, bool upper)
        : m_text(upper ? text.toUpper() : text), m_color(std::move(color))
    {
        // A function-local static runs its initialiser once, so the factory is installed with the
        // first pill and not again for later ones.
        static const bool installed = (QAccessible::installFactory(pillAccessible), true);
        Q_UNUSED(installed);
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(AuditStyle::smallStrong().applyTo(font()));
        // Measures m_text, which is already in capitals when `upper` is set; the text as given
        // would come out too narrow.
        return {fm.horizontalAdvance(m_text) + 2 * AuditStyle::smallGap + 2, AuditStyle::smallChipHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor color = m_color(this);
        p.setBrush(tinted(color, AuditStyle::tintAlpha));
        // A radius of half the height gives fully round ends at whatever height the pill gets.
        const qreal r = height() / 2.0;
        p.drawRoundedRect(QRectF(rect()), r, r);
        p.setPen(color);
        p.setFont(AuditStyle::smallStrong().applyTo(font()));
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    ElegantSurfaceLabel::ColorFn m_color;
};

QAccessibleInterface *pillAccessible(const QString &, QObject *object)
{
    // Pill has no Q_OBJECT, so Qt reports it under the class name QWidget and qobject_cast could
    // not tell it apart; dynamic_cast can. Null for other objects leaves them to the remaining
    // factories.
    auto *pill = dynamic_cast<Pill *>(object);
    return pill ? new QAccessibleWidget(pill, QAccessible::StaticText) : nullptr;
}

} // namespace

QWidget *dot(const QColor &color, int size) { return new Dot(color, size); }

QWidget *pill(const QString &text, ElegantSurfaceLabel::ColorFn color, const QString &objectName, bool upper)
{
    auto *p = new Pill(text, std::move(color), upper);
    p->setObjectName(objectName);
    return p;
}

} // namespace AuditParts

} // namespace solmek
