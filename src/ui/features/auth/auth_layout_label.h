#pragma once

#include "theme/app_theme.h"

#include <QLabel>

namespace solmek {

// A text of the signed-out pages in one role of the type scale and one colour token (with an
// alpha); follows the theme when it changes.
class AuthLayoutLabel : public QLabel {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    AuthLayoutLabel(const QString &text, const TextStyle &style, ColorToken color, qreal alpha = 1.0,
                    QWidget *parent = nullptr);

    // A fixed colour instead of a token.
    void setFixedColor(const QColor &color);
    QColor textColor() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();

    TextStyle m_style;
    ColorToken m_token;
    qreal m_alpha;
    std::optional<QColor> m_fixed;
};

} // namespace solmek
