#pragma once

#include "kit/elegant_surface_label.h"

#include <QScrollArea>

namespace solmek {

class VerticalOnboardingProvider;

// The prototype pages' column: centred, at most `maxWidth` wide, scrolling when long.
class PrototypeColumn : public QScrollArea {
    Q_OBJECT
public:
    PrototypeColumn(QWidget *content, int maxWidth, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content;
    int m_maxWidth;
};

// A plain page in the page background colour.
class PrototypePlainPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Texts of these pages, shown as plain text.
QLabel *prototypeLabel(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color, QWidget *parent,
                       Qt::Alignment align = Qt::AlignHCenter);
ElegantSurfaceLabel::ColorFn prototypePrimary();
ElegantSurfaceLabel::ColorFn prototypeSecondary();

// The root model of the local onboarding the widget's window holds, or null.
VerticalOnboardingProvider *verticalOnboardingOf(const QWidget *widget);

} // namespace solmek
