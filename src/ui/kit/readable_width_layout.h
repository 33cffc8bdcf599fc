#pragma once

#include <QLayout>

#include <optional>

namespace solmek {

// The readable width of content on an expanded window: the available width less both side
// paddings, at most `maxWidth`; none (use the full width) on a narrower window or when
// nothing is left after the paddings.
std::optional<int> readableContentWidth(const QWidget *context, int available, int maxWidth, int sidePadding);

// Lays one widget out at the readable width, centred; at the full width otherwise.
class ReadableWidthLayout : public QLayout {
public:
    ReadableWidthLayout(QWidget *parent, int maxWidth, int sidePadding);
    ~ReadableWidthLayout() override;

    void setWidget(QWidget *widget);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return m_item ? 1 : 0; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

    // The width the child gets out of `available`.
    int childWidth(int available) const;

private:
    QLayoutItem *m_item = nullptr;
    int m_maxWidth;
    int m_sidePadding;
};

} // namespace solmek
