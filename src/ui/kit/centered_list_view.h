#pragma once

#include <QList>
#include <QMargins>
#include <QScrollArea>

#include <functional>

namespace solmek {

// A scrolling list whose rows keep a readable width, centred, on an expanded window. Rows
// are built on demand as the list scrolls towards them.
class CenteredListView : public QScrollArea {
    Q_OBJECT
public:
    using ItemBuilder = std::function<QWidget *(QWidget *context, int index)>;

    CenteredListView(int itemCount, ItemBuilder itemBuilder, QMargins padding = {}, qreal maxWidth = 1280,
                     qreal horizontalPadding = 96, QWidget *parent = nullptr);

    void setItemCount(int count);
    int itemCount() const { return m_count; }
    // Rows built so far, in order.
    QList<QWidget *> builtRows() const { return m_rows; }
    int rowWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMore();
    void relayout();

    int m_count;
    ItemBuilder m_builder;
    QMargins m_padding;
    qreal m_maxWidth;
    qreal m_hPadding;
    QWidget *m_content = nullptr;
    QList<QWidget *> m_rows;
    bool m_inLayout = false;
};

} // namespace solmek
