#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace solmek {

// A box whose background is painted, not set in its palette: the theme reads a palette's window
// colour to tell light from dark, and a faint tint there would turn the texts inside dark.
class TintedBox : public QWidget {
    Q_OBJECT
public:
    explicit TintedBox(std::function<QColor(const QWidget *)> fill, QWidget *parent = nullptr)
        : QWidget(parent), m_fill(std::move(fill))
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QColor(const QWidget *)> m_fill;
};

} // namespace solmek
