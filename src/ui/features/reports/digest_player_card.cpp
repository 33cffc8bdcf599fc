/*
 * Draws and places the parts of the audio card by hand: a round button, two text lines and a
 * position bar over a gradient. State comes in through the card's setView, which hands each part
 * its share; the parts compare it with what they hold, so an unchanged value repaints none of
 * them. User actions leave as the signals playPressed and seekRequested. The card changes no
 * playback state itself: a press shows on the button only when a later setView brings the new
 * state.
 */
#include "features/reports/digest_player_card.h"

#include "features/reports/digest_style.h"
#include "kit/shown_loop.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

#include <algorithm>

namespace solmek {

namespace {

using S = DigestStyle;

constexpr int kSpinTurnMs = 1000;
constexpr int kFullTurn = 360;
constexpr int kArcSpan = 100;
constexpr int kArcUnits = 16; // QPainter's arcs count in sixteenths of a degree
constexpr qreal kSpinnerStroke = 2;
constexpr qreal kShadowAlpha = 0.18;

// Qt passes the class name from the meta-object, namespace included, so the string must follow the
// class if it is renamed or moved. A null result lets Qt go on to its other factories.
QAccessibleInterface *lineAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("solmek::DigestPlayerLine") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
    return nullptr;
}

} // namespace

// ---- DigestPlayerLine

DigestPlayerLine::DigestPlayerLine(const TextStyle &style, const QColor &color, QWidget *parent)
    : QWidget(parent), m_style(style), m_color(color)
{
    // A local static is initialized once, so the first line made installs the factory for the
    // whole process; the comma operator only supplies a value to store.
    static const bool installed = (QAccessible::installFactory(lineAccessible), true);
    Q_UNUSED(installed);
    setFont(style.applyTo(font()));
}

// Rounded up, so a line height of 19.2 takes 20 pixels and no fraction is cut off.
int DigestPlayerLine::lineHeight() const { return qCeil(m_style.lineHeightPx()); }

void DigestPlayerLine::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The accessible name keeps the whole text, even when the painted one is cut.
    setAccessibleName(text);
    update();
}

void DigestPlayerLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(m_color);
    const QFontMetricsF metrics(font());
    // The text is cut at each paint for the current width, so a resize needs no stored short form.
    p.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_text, Qt::ElideRight, width()));
}

// ---- DigestAudioButton

DigestAudioButton::DigestAudioButton(QWidget *parent) : KitButton(parent)
{
    setObjectName(QStringLiteral("digestPlayButton"));
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(S::playButton, S::playButton);
    // Gives the button its name before the card receives its first view.
    setView(false, false, QString());
}

// Busy wins over playing: with both true the name is "Preparing digest audio" and the arc is
// painted, not the pause glyph.
void DigestAudioButton::setView(bool busy, bool playing, const QString &position)
{
    const bool moved = busy != m_busy || playing != m_playing;
    m_busy = busy;
    m_playing = playing;
    const QString name = busy ? QStringLiteral("Preparing digest audio")
                              : (playing ? QStringLiteral("Pause digest") : QStringLiteral("Play digest"));
    // The name is not painted; it tells assistive technology what the drawn glyph or arc means.
    if (text() != name) {
        setText(name);
        setAccessibleName(name);
    }
    if (accessibleDescription() != position)
        setAccessibleDescription(position);
    // The arc turns only while busy, so an idle card schedules no frames.
    if (busy && !m_turn) {
        // Made once per wait: further busy calls keep the same animation, so the arc does not jump
        // back to its start on each update.
        m_turn = new QVariantAnimation(this);
        m_turn->setStartValue(0.0);
        m_turn->setEndValue(qreal(kFullTurn));
        m_turn->setDuration(kSpinTurnMs);
        // Loops until stopped. The end value of 360 degrees is the same direction as 0, so the
        // wrap does not show.
        m_turn->setLoopCount(-1);
        connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_angle = v.toReal();
            update();
        });
        // Dies with the arc, which goes when the wait ends.
        (new ShownLoop(this, m_turn))->setParent(m_turn);
    } else if (!busy && m_turn) {
        m_turn->stop();
        m_turn->deleteLater();
        // Cleared at once because deleteLater only deletes later: a busy call before then must
        // make a new animation, not reuse the dying one.
        m_turn = nullptr;
    }
    if (moved)
        update();
}

QSize DigestAudioButton::sizeHint() const { return {S::playButton, S::playButton}; }

void DigestAudioButton::paintEvent(QPaintEvent *)
{
    const DigestStyle style = DigestStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(style.playerDisc);
    p.drawEllipse(QRectF(rect()));
    if (m_busy) {
        QPen pen(style.onPlayer, kSpinnerStroke);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const qreal inset = (S::playButton - S::playSpinner) / 2.0;
        // Qt counts angles counter-clockwise from three o'clock, so the minus sign turns the arc
        // clockwise. At an angle of 90 the start is -1440 sixteenths, which is six o'clock.
        p.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), int(-m_angle * kArcUnits),
                  kArcSpan * kArcUnits);
    } else {
        LucideIcon::paint(p, QRectF(rect()), m_playing ? Glyph::pause : Glyph::play, S::playGlyph, style.onPlayer);
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), S::playButton / 2.0, this);
}

// ---- DigestSeekSlider

DigestSeekSlider::DigestSeekSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("digestSeek"));
    setAccessibleName(QStringLiteral("Position"));
    setRange(0, steps);
    setFixedHeight(S::sliderHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Any change of value that is not blocked asks for a seek, from the mouse or the keyboard
    // alike; value 2500 of 10000 sends 0.25.
    connect(this, &QSlider::valueChanged, this, [this](int value) { Q_EMIT seekRequested(qreal(value) / steps); });
}

void DigestSeekSlider::setProgress(qreal progress)
{
    // Progress is rounded to a step and held within the range: 0.25004 gives 2500, and 1.2 gives
    // 10000. Small movements within one step therefore end at the check below.
    const int value = qBound(0, qRound(progress * steps), steps);
    // While the user holds the thumb, the player's position must not pull it away.
    if (value == this->value() || isSliderDown())
        return;
    // The player's own position is not a seek.
    const QSignalBlocker quiet(this);
    setValue(value);
    update();
}

void DigestSeekSlider::paintEvent(QPaintEvent *)
{
    const DigestStyle style = DigestStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track is inset by the thumb's radius, so the thumb stays whole at both ends. With a
    // radius of 6 and a width of 312 the track runs from 6 to 306, and value 2500 puts the thumb
    // at 81.
    const qreal left = S::sliderThumb;
    const qreal right = width() - S::sliderThumb;
    const qreal y = height() / 2.0;
    const qreal x = left + (right - left) * (qreal(value()) / steps);
    const qreal half = S::sliderTrack / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(style.onPlayer, S::sliderRestAlpha));
    p.drawRoundedRect(QRectF(left, y - half, right - left, S::sliderTrack), half, half);
    p.setBrush(style.onPlayer);
    p.drawRoundedRect(QRectF(left, y - half, x - left, S::sliderTrack), half, half);
    p.drawEllipse(QPointF(x, y), S::sliderThumb, S::sliderThumb);
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), S::sliderHeight / 2.0, this);
}

// ---- DigestPlayerCard

DigestPlayerCard::DigestPlayerCard(QWidget *parent)
    : QWidget(parent), m_button(new DigestAudioButton(this)), m_slider(new DigestSeekSlider(this))
{
    setObjectName(QStringLiteral("digestPlayerCard"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The two lines keep the styles and colours read here, while the button and the slider read
    // theirs at each paint.
    const DigestStyle style = DigestStyle::forWidget(this);
    m_title = new DigestPlayerLine(style.playerTitle, style.onPlayer, this);
    m_title->setObjectName(QStringLiteral("digestPlayerTitle"));
    m_line = new DigestPlayerLine(style.playerLine, style.onPlayerSoft, this);
    m_line->setObjectName(QStringLiteral("digestPlayerLine"));
    // A fixed height: what changes on a tick never asks the page for a new layout.
    setFixedHeight(cardHeight());
    connect(m_button, &QAbstractButton::clicked, this, &DigestPlayerCard::playPressed);
    connect(m_slider, &DigestSeekSlider::seekRequested, this, &DigestPlayerCard::seekRequested);
}

int DigestPlayerCard::cardHeight() const
{
    // This sum must match the offsets in resizeEvent and the shadow inset in paintEvent; a change
    // to one needs the others.
    return 2 * S::playerShadow + 2 * S::playerPad + S::playButton + S::sliderGap + S::sliderHeight;
}

// As wide as the page's column inside its padding: a wider hint widens the page past its width.
QSize DigestPlayerCard::sizeHint() const { return {S::maxContentWidth - 2 * S::pagePad, cardHeight()}; }

QSize DigestPlayerCard::minimumSizeHint() const { return {S::playButton * 4, cardHeight()}; }

void DigestPlayerCard::setView(const View &view)
{
    const bool titleMoved = view.title != m_view.title;
    const bool lineMoved = view.line != m_view.line;
    // Replaced only after the comparisons above, which need the old view.
    m_view = view;
    // The line is used twice: as visible text and as the button's accessible description.
    m_button->setView(view.busy, view.playing, view.line);
    if (titleMoved)
        m_title->setText(view.title);
    if (lineMoved)
        m_line->setText(view.line);
    m_slider->setProgress(view.progress);
}

bool DigestPlayerCard::event(QEvent *event)
{
    // The card places its parts itself at a fixed height: a new text in a line asks nothing of
    // the page around it, so the brief below is not laid out again on every tick.
    if (event->type() == QEvent::LayoutRequest)
        return true;
    return QWidget::event(event);
}

// The only place that positions the parts. Since event() swallows layout requests, a part's new
// size hint moves nothing.
void DigestPlayerCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The shadow falls below the card: only the height leaves room for it.
    const int left = S::playerPad;
    const int top = S::playerShadow + S::playerPad;
    const int inner = width() - 2 * left;
    m_button->move(left, top);
    const int textX = left + S::playButton + S::playTextGap;
    // A card too narrow for the button and its gap gives the text a width of zero, not a negative
    // one.
    const int textW = std::max(0, inner - S::playButton - S::playTextGap);
    const int titleH = m_title->lineHeight();
    const int lineH = m_line->lineHeight();
    // Centres the pair of lines on the button: with a button of 48 and lines of 20 and 16, the
    // text starts 6 below the button's top.
    const int textTop = top + (S::playButton - titleH - lineH) / 2;
    m_title->setGeometry(textX, textTop, textW, titleH);
    m_line->setGeometry(textX, textTop + titleH, textW, lineH);
    m_slider->setGeometry(left, top + S::playButton + S::sliderGap, inner, S::sliderHeight);
}

void DigestPlayerCard::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The body leaves a strip above and below and uses the full width. The shapes are then painted
    // back to front: faint shadow, darker shadow, gradient.
    const QRectF card = QRectF(rect()).adjusted(0, S::playerShadow, 0, -S::playerShadow);
    p.setPen(Qt::NoPen);
    // A soft shadow: the card's shape, faint and a little lower.
    p.setBrush(AppTheme::blackAt(kShadowAlpha / 2));
    p.drawRoundedRect(card.translated(0, S::playerShadow / 2.0).adjusted(1, 0, -1, 1), S::playerRadius,
                      S::playerRadius);
    p.setBrush(AppTheme::blackAt(kShadowAlpha));
    p.drawRoundedRect(card.translated(0, 1), S::playerRadius, S::playerRadius);
    p.setBrush(DigestStyle::playerGradient(card));
    p.drawRoundedRect(card, S::playerRadius, S::playerRadius);
}

} // namespace solmek
