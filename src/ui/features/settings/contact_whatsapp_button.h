#pragma once

#include "kit/elegant_button_clean.h"

namespace solmek {

// The contact form's WhatsApp button: the kit's outline button with the WhatsApp mark before
// its label.
class ContactWhatsAppButton : public CleanButton {
    Q_OBJECT
public:
    static inline const QString iconAsset = QStringLiteral("assets/icons/whatsapp.svg");

    explicit ContactWhatsAppButton(std::function<void()> onPressed = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    TextStyle labelStyle() const override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
