#pragma once

#include <QLabel>

namespace solmek {

// A menu item's badge: the count written out in full, in a small rounded box.
class MenuCountChip : public QLabel {
    Q_OBJECT
public:
    explicit MenuCountChip(int count, QWidget *parent = nullptr);

    int count() const { return m_count; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
};

} // namespace solmek
