#pragma once

#include <QWidget>

namespace solmek {

// A framed strip for a page's own row of filter controls: 12 px padding, `bgSecondary`,
// a hairline border and 8 px corners.
class ElegantFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit ElegantFilterBar(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }

    static constexpr int kPadding = 12;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_child;
};

} // namespace solmek
