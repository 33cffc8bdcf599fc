/*
 * Draws starter prompts as a sideways-scrolling row of pills and hands the tapped preset to the
 * caller's callback. The constructor builds the pills inside a scroll area whose bars are hidden,
 * so touch drags go through QScroller and wheel turns through the event filter. The row's opacity
 * follows an outside animation: each value change reaches followFade, which drives a graphics
 * effect on the whole widget. Pills read the style again at every paint, while the row takes its
 * height, margins and gap once, at construction.
 */
#include "features/chat/prompt_suggestions.h"

#include "features/chat/suggestion_strip.h"
#include "kit/box_painter.h"
#include "theme/styles/chat_screen_style.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <memory>

namespace solmek {

namespace {

QFont pillFont(const QWidget *w) { return ChatScreenStyle::forWidget(w).chipType.applyTo(w->font()); }

} // namespace

PromptPill::PromptPill(InteractionPreset preset, QWidget *parent) : KitButton(parent), m_preset(std::move(preset))
{
    setText(m_preset.label);
    setAccessibleName(m_preset.label);
    setFocusPolicy(Qt::StrongFocus);
    // Fixed both ways, so the layout keeps each pill at its sizeHint and a long row outgrows the
    // viewport instead of squeezing the pills.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PromptPill::sizeHint() const { return promptPillSize(this, m_preset.label); }

void PromptPill::paintEvent(QPaintEvent *)
{
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    QPainter p(this);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2); // room for the soft shadow
    // Half the height gives half-circle ends: a pill 40 high leaves a box of 36 and a radius of
    // 18.
    const qreal radius = box.height() / 2;
    paintRoundedBox(p, box,
                    {.fill = s.pillFill,
                     .borderColor = s.pillBorder,
                     .borderWidth = s.promptBorderWidth,
                     .radius = radius,
                     .shadows = s.pillShadows});
    p.setRenderHint(QPainter::Antialiasing);
    // Comes after the fill and before the label, so the text stays on top of the overlay.
    paintHoverOverlay(p, radius);
    p.setFont(pillFont(this));
    p.setPen(s.promptText);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_preset.label);
}

PromptSuggestions::PromptSuggestions(QList<InteractionPreset> presets, TapAction onTap, QVariantAnimation *fadeIn,
                                     QWidget *parent)
    : QWidget(parent), m_fadeIn(fadeIn)
{
    setObjectName(QStringLiteral("promptSuggestions"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const ChatScreenStyle s = ChatScreenStyle::forWidget(this);
    auto *column = new QHBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With few pills the row is widened to the viewport and the stretch at its end takes the spare
    // width, which keeps the pills on the left.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFixedHeight(s.chipHeight);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    // A flick past either end springs back.
    QScroller::grabGesture(m_scroll->viewport(), QScroller::TouchGesture);
    // The properties come back as a copy, so the changed set has to be written back to the
    // scroller.
    QScrollerProperties bounce = QScroller::scroller(m_scroll->viewport())->scrollerProperties();
    bounce.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, QScrollerProperties::OvershootAlwaysOn);
    QScroller::scroller(m_scroll->viewport())->setScrollerProperties(bounce);
    m_scroll->viewport()->installEventFilter(this);
    auto *row = new QWidget(m_scroll);
    row->setAutoFillBackground(false);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(s.pillRowMargin, 0, s.pillRowMargin, 0);
    rowLayout->setSpacing(s.chipGap);
    // One copy of the callback is shared by all pill connections, while each connection keeps its
    // own preset. An empty callback makes a tap do nothing.
    const auto action = std::make_shared<TapAction>(std::move(onTap));
    for (const InteractionPreset &preset : presets) {
        auto *pill = new PromptPill(preset, row);
        connect(pill, &QAbstractButton::clicked, this, [action, preset] {
            if (*action)
                (*action)(preset);
        });
        rowLayout->addWidget(pill);
        m_pills.append(pill);
    }
    rowLayout->addStretch(1);
    m_scroll->setWidget(row);
    column->addWidget(m_scroll);

    m_opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_opacity);
    if (m_fadeIn)
        connect(m_fadeIn, &QVariantAnimation::valueChanged, this, &PromptSuggestions::followFade);
    // valueChanged reports later changes only, so the starting opacity is set here.
    followFade();
    if (m_pills.isEmpty())
        hide();
}

qreal PromptSuggestions::opacity() const { return m_opacity->opacity(); }

void PromptSuggestions::followFade()
{
    // Without an animation the row shows at once.
    const qreal value = m_fadeIn ? m_fadeIn->currentValue().toReal() : 1.0;
    m_opacity->setOpacity(qBound(0.0, value, 1.0));
    // Fully opaque, the row paints without the effect's offscreen pass.
    m_opacity->setEnabled(value < 1.0);
}

// Follows the scroll area's fixed height, which the Fixed vertical size policy then holds the
// widget to.
QSize PromptSuggestions::sizeHint() const { return {QWidget::sizeHint().width(), m_scroll->height()}; }

bool PromptSuggestions::eventFilter(QObject *watched, QEvent *event)
{
    // The row scrolls sideways; a vertical wheel over it moves it too.
    if (watched != m_scroll->viewport() || event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    // Nothing to scroll: the wheel event goes on to the viewport as usual.
    if (step == 0 || bar->maximum() == 0)
        return false;
    // A wheel notch of -120 adds 60 to the bar, moving the row towards its end. The bar clamps at
    // its limits, and the event is consumed there too.
    bar->setValue(bar->value() - step / 2);
    return true;
}

} // namespace solmek
