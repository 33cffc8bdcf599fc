#pragma once

#include "kit/kit_button.h"

class QVariantAnimation;

namespace solmek {

class ShownLoop;

// The pill of the interaction input area: a spinner while the owner is busy (disabled), the
// send glyph while the field holds text, otherwise the microphone and "Speak". The change
// between them fades and scales over 200 ms.
class SpeakSendButton : public KitButton {
    Q_OBJECT
public:
    enum class Mode { speak, send, loading };

    explicit SpeakSendButton(QWidget *parent = nullptr);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Mode m_mode = Mode::speak;
    QVariantAnimation *m_switch = nullptr;
    QVariantAnimation *m_spin = nullptr;
    ShownLoop *m_spinLoop = nullptr;
    qreal m_switchValue = 1;
    qreal m_spinValue = 0;
};

} // namespace solmek
