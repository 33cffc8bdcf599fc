#pragma once

#include <QPointer>
#include <QWidget>

namespace solmek {

// Keeps one child at a readable width, centred, on an expanded window; elsewhere the child
// fills the box unchanged.
class CenteredOnDesktop : public QWidget {
    Q_OBJECT
public:
    explicit CenteredOnDesktop(QWidget *child, qreal maxWidth = 1280, qreal horizontalPadding = 96,
                               QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // The child's width at available width W on an expanded window.
    static qreal contentWidth(qreal available, qreal maxWidth, qreal horizontalPadding);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int childWidthFor(int width) const;
    void relayout();

    QPointer<QWidget> m_child;
    qreal m_maxWidth;
    qreal m_padding;
};

} // namespace solmek
