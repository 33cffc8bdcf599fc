#pragma once

#include "kit/glyph_button.h"

#include <QCoro/QCoroTask>

namespace solmek {

// The onboarding options button: a menu to skip onboarding for now, hide it for good, or
// report it done. While the completion request runs the button is disabled.
class OnboardingSkipAction : public GlyphButton {
    Q_OBJECT
public:
    explicit OnboardingSkipAction(QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    // Runs the menu entry of that value: "skip_now", "dont_show" or "finished".
    void choose(const QString &value);
    // The reason sent for "dont_show" and "finished"; empty for anything else.
    static QString reasonFor(const QString &value);

private:
    void openMenu();
    QCoro::Task<void> complete(QString reason);
    void goHome();

    bool m_busy = false;
};

} // namespace solmek
