#pragma once

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

class ShimmerLoader;

// A 32 × 32 indigo spinner with a stroke of 3 over a faint track.
class LoadingIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LoadingIndicator(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {kSize, kSize}; }

    static constexpr int kSize = 32;
    static constexpr qreal kStroke = 3;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_anim = nullptr;
    qreal m_turn = 0;
};

// The trailing row of a paged list while the next page loads: a centred LoadingIndicator
// with 16 px around it.
class PaginationLoadingIndicator : public QWidget {
    Q_OBJECT
public:
    explicit PaginationLoadingIndicator(QWidget *parent = nullptr);

    static constexpr int kPadding = 16;
};

// A card-like placeholder row: a round avatar, a title bar and `lineCount` text bars whose
// widths follow the window's width.
class ShimmerListItem : public QWidget {
    Q_OBJECT
public:
    explicit ShimmerListItem(int lineCount = 2, QWidget *parent = nullptr);

    int lineCount() const { return int(m_lines.size()); }
    ShimmerLoader *titleBar() const { return m_title; }
    QList<ShimmerLoader *> lineBars() const { return m_lines; }

    // Width fraction of the window for line `index` of `count`.
    static qreal lineFraction(int index, int count);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followWindowWidth();

    ShimmerLoader *m_title = nullptr;
    QList<ShimmerLoader *> m_lines;
};

} // namespace solmek
