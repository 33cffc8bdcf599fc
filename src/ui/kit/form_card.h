#pragma once

#include "kit/elegant_card.h"

namespace solmek {

// The card a form's fields sit in: a standard card with 16 px of padding.
class FormCard : public ElegantCard {
    Q_OBJECT
public:
    explicit FormCard(QWidget *content = nullptr, QWidget *parent = nullptr);

    static constexpr int kPadding = AppTheme::space16;
};

} // namespace solmek
