#pragma once

#include "features/chat/shimmer_ticker.h"
#include "theme/app_theme.h"

#include <QLinearGradient>

#include <optional>

namespace solmek {

// A live label: the text in its style, painted through a lighter band that sweeps across it
// from left to right every 1.6 s. It runs on the shared ticker, so it costs nothing hidden.
class ShimmerText : public TickedWidget {
    Q_OBJECT
public:
    static constexpr int sweepMs = 1600;

    // Without a colour the text takes the warm muted text colour.
    ShimmerText(const QString &text, const TextStyle &style, std::optional<QColor> color = std::nullopt,
                int maxLines = 1, Qt::TextElideMode overflow = Qt::ElideRight, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // The band's centre in the box's -1..1 units: -0.5 at the start of a sweep, 1.5 at its end.
    static qreal bandValue(qint64 elapsedMs);
    // Base, highlight (the base at 40 %), base from x = v - 1 to v + 1 across `box`.
    static QLinearGradient gradient(const QRectF &box, qreal value, const QColor &base);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor baseColor() const;

    QString m_text;
    TextStyle m_style;
    std::optional<QColor> m_color;
    int m_maxLines;
    Qt::TextElideMode m_overflow;
};

} // namespace solmek
