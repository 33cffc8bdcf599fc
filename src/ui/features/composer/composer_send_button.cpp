/*
 * Decides what the round button of an input bar shows and does, then draws it. ComposerButtonRules
 * holds stateless functions of ComposerBarInputs, with separate tables for glyph, tap, colour and
 * texts. ComposerSendButton keeps the last inputs; setInputs() is the way state enters, and it
 * pushes the rules' answers into the enabled state, the texts and the animations. Two animations
 * feed m_accentMix and m_spinValue, which paintEvent() reads, while the glyph is worked out from
 * the stored inputs at each paint.
 */
#include "features/composer/composer_send_button.h"
#include "kit/shown_loop.h"

#include "features/composer/composer_style.h"
#include "kit/progress_indicator.h"
#include "kit/selectable_button_accessible.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace solmek {

// Priority runs from loading over uploads and dictation down to the text: with text present,
// recording on and an upload running, the result is uploading, not stop. Idle and error both fall
// through to the text test, so after a failed dictation an empty field offers the microphone
// again.
ComposerButtonContent ComposerButtonRules::content(const ComposerBarInputs &in)
{
    if (in.isLoading)
        return ComposerButtonContent::loading;
    if (in.hasActiveUploads)
        return ComposerButtonContent::uploading;
    switch (in.dictation) {
    case TranscriptionState::connecting:
    case TranscriptionState::stopping:
    case TranscriptionState::transcribing: return ComposerButtonContent::dictationBusy;
    case TranscriptionState::recording: return ComposerButtonContent::stop;
    case TranscriptionState::idle:
    case TranscriptionState::error: break;
    }
    return in.textPresent ? ComposerButtonContent::send : ComposerButtonContent::microphone;
}

// Active dictation is tested first, so a tap can still toggle it when the bar is disabled or
// already holds text. Text that can't be sent gives none and doesn't fall through to starting
// dictation.
ComposerButtonTap ComposerButtonRules::tap(const ComposerBarInputs &in)
{
    if (in.dictationActive())
        return ComposerButtonTap::toggleDictation;
    if (in.canSend())
        return ComposerButtonTap::send;
    if (!in.enabled || in.textPresent)
        return ComposerButtonTap::none;
    return ComposerButtonTap::toggleDictation;
}

// For example, text present with isLoading set and dictation active gives the accent on desktop
// through dictationActive(), but grey on the home style, where canSend() is false and the field
// isn't empty.
bool ComposerButtonRules::accent(ComposerBarKind kind, const ComposerBarInputs &in)
{
    if (kind == ComposerBarKind::homeStyle)
        return in.canSend() || (!in.textPresent && in.enabled);
    return in.canSend() || in.dictationActive() || (in.enabled && !in.textPresent && !in.hasActiveUploads);
}

// Uploads win over recording, in the same order as content(). The empty result matters too:
// setInputs() passes it on, which clears a tooltip left from an earlier state.
QString ComposerButtonRules::tooltip(const ComposerBarInputs &in)
{
    if (in.hasActiveUploads)
        return QStringLiteral("Waiting for uploads to complete...");
    if (in.dictation == TranscriptionState::recording)
        return QStringLiteral("Tap to stop dictating");
    return QString();
}

QString ComposerButtonRules::accessibleName(const ComposerBarInputs &in)
{
    switch (content(in)) {
    case ComposerButtonContent::loading: return QStringLiteral("Sending");
    case ComposerButtonContent::uploading: return QStringLiteral("Waiting for uploads");
    // Three states share this content. Connecting comes before recording; stopping and
    // transcribing come after it and read the same.
    case ComposerButtonContent::dictationBusy:
        return in.dictation == TranscriptionState::connecting ? QStringLiteral("Starting dictation")
                                                              : QStringLiteral("Finishing dictation");
    case ComposerButtonContent::stop: return QStringLiteral("Stop dictating");
    case ComposerButtonContent::send: return QStringLiteral("Send message");
    case ComposerButtonContent::microphone: return QStringLiteral("Start dictation");
    }
    return QString();
}

ComposerSendButton::ComposerSendButton(ComposerBarKind kind, QWidget *parent) : KitButton(parent), m_kind(kind)
{
    SelectableButtonAccessible::mark(this);
    const ComposerStyle style = ComposerStyle::forWidget(this);
    const int side = kind == ComposerBarKind::desktop ? style.desktopButton : style.homeButton;
    setFixedSize(side, side);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(200);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_accentMix = v.toReal();
        update();
    });
    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(1.0);
    m_spin->setDuration(CircularLoader::kCycleMs);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_spinValue = v.toReal();
        update();
    });
    m_spinLoop = new ShownLoop(this, m_spin, false);
    // Sends the default inputs through the normal path, so name, enabled state and spinner agree
    // from the start. It has to come after m_fade and m_spinLoop are created, since setInputs()
    // uses both.
    setInputs(m_inputs);
    m_accentMix = showsAccent() ? 1 : 0;
}

QSize ComposerSendButton::sizeHint() const { return size(); }

void ComposerSendButton::setInputs(const ComposerBarInputs &inputs)
{
    // Read before m_inputs is replaced, because showsAccent() looks at the stored inputs; read
    // later, both values would match and no fade would start.
    const bool wasAccent = showsAccent();
    m_inputs = inputs;
    const bool nowAccent = showsAccent();
    // A button that isn't visible takes its final colour at once, so it doesn't appear halfway
    // through a fade.
    if (!isVisible()) {
        m_fade->stop();
        m_accentMix = nowAccent ? 1 : 0;
    } else if (wasAccent != nowAccent) {
        m_fade->stop();
        // Starts from the mix now shown: a change back to accent at 0.4 runs from 0.4 to 1 without
        // a jump.
        m_fade->setStartValue(m_accentMix);
        m_fade->setEndValue(nowAccent ? 1.0 : 0.0);
        m_fade->start();
    }
    const bool recording = inputs.dictation == TranscriptionState::recording;
    SelectableButtonAccessible::setSelected(this, recording);
    setAccessibleDescription(recording ? QStringLiteral("Recording") : QString());
    // Follows the tap table, not inputs.enabled: active dictation keeps the button usable in a
    // disabled bar.
    setEnabled(ComposerButtonRules::tap(inputs) != ComposerButtonTap::none);
    setAccessibleName(ComposerButtonRules::accessibleName(inputs));
    setToolTip(m_kind == ComposerBarKind::desktop ? ComposerButtonRules::tooltip(inputs) : QString());
    updateSpinner();
    update();
}

// These are the three contents that paintEvent() draws as a ring. A new spinning content has to be
// added in both places, or its ring won't turn.
void ComposerSendButton::updateSpinner()
{
    const ComposerButtonContent c = content();
    const bool spinning = c == ComposerButtonContent::loading || c == ComposerButtonContent::uploading ||
                          c == ComposerButtonContent::dictationBusy;
    m_spinLoop->setBusy(spinning);
}

void ComposerSendButton::paintEvent(QPaintEvent *)
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // At the default sizes the desktop button, 36 high, gets corners of 12, and the home button,
    // 44 high, gets 22 and so is a full circle.
    const qreal radius = m_kind == ComposerBarKind::desktop ? box.height() / 3.0 : box.height() / 2.0;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    // Grey is laid down at full strength and the accent goes over it at m_accentMix, so the shape
    // stays opaque during the fade.
    painter.fillPath(shape, ComposerStyle::greyGradient(box));
    if (m_accentMix > 0) {
        painter.setOpacity(m_accentMix);
        painter.fillPath(shape, ComposerStyle::accentGradient(box));
        // Without this reset the focus ring and the glyph would fade along with the accent.
        painter.setOpacity(1);
    }
    if (showsFocusRing()) {
        painter.setPen(QPen(style.onButton, 1.5));
        painter.drawPath(shape);
    }

    const bool desktop = m_kind == ComposerBarKind::desktop;
    const auto spinner = [&](int side, const QColor &color) {
        // Centres the ring in the button: a side of 18 in a box of 36 spans 9 to 27.
        const QRectF ring(box.center().x() - side / 2.0, box.center().y() - side / 2.0, side, side);
        paintCircularProgress(painter, ring, m_spinValue, color, 2);
    };
    switch (content()) {
    case ComposerButtonContent::loading: spinner(desktop ? 18 : 20, style.onButton); break;
    case ComposerButtonContent::uploading: spinner(desktop ? 16 : 18, style.paleSpinner); break;
    case ComposerButtonContent::dictationBusy: spinner(desktop ? 16 : 18, style.onButton); break;
    case ComposerButtonContent::stop:
        LucideIcon::paint(painter, box, Glyph::square, desktop ? style.glyph : style.homeStopGlyph, style.onButton);
        break;
    case ComposerButtonContent::send:
        LucideIcon::paint(painter, box, Glyph::send, desktop ? style.glyph : style.homeSendGlyph, style.onButton);
        break;
    case ComposerButtonContent::microphone:
        LucideIcon::paint(painter, box, Glyph::mic, desktop ? style.glyph : style.homeSendGlyph, style.onButton);
        break;
    }
}

} // namespace solmek
