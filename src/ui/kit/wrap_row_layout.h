#pragma once

#include <QLayout>
#include <QList>

namespace solmek {

// A row that wraps onto further lines when it runs out of width; each line centred or
// aligned to the start, items centred on the line's cross axis.
class WrapRowLayout : public QLayout {
public:
    WrapRowLayout(QWidget *parent, int hSpacing, int vSpacing, Qt::Alignment lineAlignment = Qt::AlignLeft);
    ~WrapRowLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    int doLayout(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
    Qt::Alignment m_lineAlignment;
};

} // namespace solmek
