/*
 * Paints a gradient pill whose content depends on one mode, and runs two animations for it. The
 * switch animation runs once after a mode change and drives the fade and scale of the new content;
 * the spin animation loops while the mode is loading. Both only store a value and request a
 * repaint, and paintEvent() combines them with the mode. The mode also sets the preferred width,
 * so setMode() has to tell the layout about it.
 */
#include "features/voice/speak_send_button.h"
#include "kit/shown_loop.h"

#include "features/voice/voice_style.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace solmek {

namespace {

constexpr int kSwitchMs = 200;
constexpr int kSpinnerSize = 16;
constexpr int kSendGlyph = 20;
constexpr int kSpeakGlyph = 18;
constexpr int kGap = 6;

// Shared by sizeHint() and paintEvent(), so the label is measured in the font it is drawn with.
TextStyle speakStyle() { return AppTheme::labelMedium().withWeight(VoiceStyle::forWidget().labelWeight); }

} // namespace

SpeakSendButton::SpeakSendButton(QWidget *parent) : KitButton(parent)
{
    m_switch = new QVariantAnimation(this);
    m_switch->setDuration(kSwitchMs);
    m_switch->setStartValue(0.0);
    m_switch->setEndValue(1.0);
    connect(m_switch, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_switchValue = v.toReal();
        update();
    });
    m_spin = new QVariantAnimation(this);
    m_spin->setDuration(CircularLoader::kCycleMs);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_spinValue = v.toReal();
        update();
    });
    m_spinLoop = new ShownLoop(this, m_spin, false);
    // The mode already is speak, so this sets the label and the accessible name without starting
    // the fade.
    setMode(Mode::speak);
}

void SpeakSendButton::setMode(Mode mode)
{
    // Compared before the mode is overwritten. The input area calls setMode() at each text change,
    // and without this test the fade would restart with every letter.
    const bool changed = mode != m_mode;
    m_mode = mode;
    // A disabled button sends no clicks, so the spinner cannot be pressed.
    setEnabled(mode != Mode::loading);
    setText(mode == Mode::speak ? tr("Speak") : mode == Mode::send ? tr("Send") : QString());
    setAccessibleName(mode == Mode::speak ? tr("Speak") : mode == Mode::send ? tr("Send") : tr("Working"));
    m_spinLoop->setBusy(mode == Mode::loading);
    if (changed) {
        // start() does nothing on a running animation, so a quick second change must stop it first
        // to fade in from 0 again.
        m_switch->stop();
        m_switch->start();
    }
    updateGeometry();
    update();
}

QSize SpeakSendButton::sizeHint() const
{
    const VoiceStyle style = VoiceStyle::forWidget(this);
    int content = kSendGlyph;
    if (m_mode == Mode::speak)
        content = kSpeakGlyph + kGap +
                  static_cast<int>(std::ceil(QFontMetricsF(speakStyle().font()).horizontalAdvance(tr("Speak"))));
    else if (m_mode == Mode::loading)
        content = kSpinnerSize;
    // For the send glyph this is 20 plus the padding on both sides. A label 37.3 px wide rounds up
    // to 38 and gives 18 + 6 + 38 = 62 plus padding.
    return {content + 2 * style.pillPadX, style.pillHeight};
}

void SpeakSendButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, AppTheme::schemePrimary());
    gradient.setColorAt(1, AppTheme::schemeSecondary());
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, gradient);
    if (isDown() || isHovered())
        painter.fillPath(pill, AppTheme::blackAt(isDown() ? 0.16 : 0.08));
    const QColor content = AppTheme::bg(this);

    // Set after the pill is filled, so only the content fades and the pill itself stays solid. The
    // old content is not drawn any more, as the mode has already changed.
    painter.setOpacity(m_switchValue);
    // Runs from 0.8 over 0.9 at the halfway point to 1; the translations around it keep the centre
    // fixed.
    const qreal scale = 0.8 + 0.2 * m_switchValue;
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    switch (m_mode) {
    case Mode::loading: {
        const QRectF spinner(box.center().x() - kSpinnerSize / 2.0, box.center().y() - kSpinnerSize / 2.0, kSpinnerSize,
                             kSpinnerSize);
        paintCircularProgress(painter, spinner, m_spinValue, content, 2);
        break;
    }
    case Mode::send: LucideIcon::paint(painter, box, Glyph::arrowUp, kSendGlyph, content); break;
    case Mode::speak: {
        const QFont font = speakStyle().font();
        const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text());
        const qreal total = kSpeakGlyph + kGap + textWidth;
        // Glyph, gap and label are centred as one group: a label of 36 px makes 60 in total, which
        // starts 30 left of the centre.
        const qreal left = box.center().x() - total / 2;
        LucideIcon::paint(painter, QRectF(left, box.top(), kSpeakGlyph, box.height()), Glyph::audioWaveform,
                          kSpeakGlyph, content);
        painter.setFont(font);
        painter.setPen(content);
        // The extra pixel keeps rounding from clipping the last letter.
        painter.drawText(QRectF(left + kSpeakGlyph + kGap, box.top(), textWidth + 1, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
        break;
    }
    }
}

} // namespace solmek
