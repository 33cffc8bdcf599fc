#pragma once

#include "kit/elegant_button_primary.h"

namespace solmek {

class CircularLoader;

// A primary button that, while busy, shows a small spinning ring in place of its label. It
// keeps its name for assistive technology and says it is busy.
class OnboardingBusyButton : public PrimaryButton {
    Q_OBJECT
public:
    // `spinnerSize` and `spinnerAlpha`: the ring's side and the alpha of its light ink.
    OnboardingBusyButton(const QString &label, std::function<void()> onPressed, int spinnerSize, qreal spinnerAlpha,
                         QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QString label() const { return m_label; }
    CircularLoader *spinner() const { return m_spinner; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_label;
    bool m_busy = false;
    CircularLoader *m_spinner = nullptr;
};

} // namespace solmek
