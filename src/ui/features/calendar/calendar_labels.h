#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QLabel>

#include <optional>

namespace solmek {

// A plain-text label in a type style whose colour follows a theme token (or a fixed colour)
// across light and dark.
class CalendarLabel : public QLabel {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    CalendarLabel(const QString &text, const TextStyle &style, ColorToken token, QWidget *parent = nullptr);
    void setColor(const QColor &color);

private:
    void restyle();

    ColorToken m_token;
    std::optional<QColor> m_fixed;
};

} // namespace solmek
