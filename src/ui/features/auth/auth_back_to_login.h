#pragma once

#include "kit/elegant_button_text_action.h"

namespace solmek {

// "Back to Login" (or another quiet footer action) in the accent orange at 85 %, centred.
class AuthBackToLogin : public QWidget {
    Q_OBJECT
public:
    explicit AuthBackToLogin(std::function<void()> onPressed, const QString &label = QStringLiteral("Back to Login"),
                             QWidget *parent = nullptr);
    TextActionButton *button() const { return m_button; }
    void setActionEnabled(bool enabled);

private:
    std::function<void()> m_onPressed;
    TextActionButton *m_button = nullptr;
};

} // namespace solmek
