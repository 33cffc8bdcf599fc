#pragma once

#include "models/home_widget.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace solmek {

class GlyphButton;
class WidgetTile;

// What the owning page lets the carousel's tiles do; an empty action is not offered.
struct MobileWidgetCarouselActions {
    std::function<void(const HomeWidget &)> onTap;
    std::function<void(const QString &cardId, bool persistent)> onDismiss;
    // Opens the reorder sheet; handed to each tile's "Reorder dashboard".
    std::function<void()> onReorder;
};

// The home cards one at a time as pages (each 92 % of the width, the neighbours peeking), under
// a header that counts them ("INSIGHTS  ·  2 / 5") with the brand's monogram, which breathes
// while the owner loads or streams, and the "Previous insight" and "Next insight" chevrons.
// The owner holds everything it shows and hands it in with setState.
class MobileWidgetCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal pageShare = 0.92;
    static constexpr int pageMs = 280;
    static constexpr int breathMs = 4000;

    explicit MobileWidgetCarousel(MobileWidgetCarouselActions actions, QWidget *parent = nullptr);
    ~MobileWidgetCarousel() override;

    void setState(QList<HomeWidget> cards, QSet<QString> dismissing, bool loading, bool streaming);

    int currentIndex() const { return m_index; }
    int count() const { return int(m_cards.size()); }
    bool isBreathing() const { return m_loading || m_streaming; }
    QString headerText() const;
    GlyphButton *previousButton() const { return m_prev; }
    GlyphButton *nextButton() const { return m_next; }
    QList<WidgetTile *> tiles() const;
    bool showsSkeleton() const;

    void goNext();
    void goPrev();

    // "COMPILING INSIGHTS  …", "REFRESHING  ·  p / n" or "INSIGHTS  ·  p / n".
    static QString headerTextFor(int position, int count, bool compiling, bool refreshing);
    // The position shown: index + 1 within 1..count, 0 without cards.
    static int positionFor(int index, int count);
    // The rows a page of that height has room for, 2..8 (2 when nothing is left).
    static int capForHeight(int pageHeight, bool hasVisual, bool hasSuggestedActions);
    // 0.3..1.0 over 4 s each way, eased in and out, at that time of the shared clock.
    static qreal breathAt(qint64 ms);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuildPages();
    void layoutPages();
    void updateHeader();
    void animateTo(int index);
    void onScroll();

    MobileWidgetCarouselActions m_actions;
    QList<HomeWidget> m_cards;
    QSet<QString> m_dismissing;
    bool m_loading = false;
    bool m_streaming = false;
    int m_index = 0;
    qreal m_offset = 0;
    qreal m_wheel = 0;
    QWidget *m_header = nullptr;
    QWidget *m_monogram = nullptr;
    QLabel *m_headerText = nullptr;
    GlyphButton *m_prev = nullptr;
    GlyphButton *m_next = nullptr;
    QWidget *m_pager = nullptr;
    QWidget *m_skeleton = nullptr;
    QList<QPointer<WidgetTile>> m_tiles;
    QVariantAnimation *m_move = nullptr;
    // The page changed mid-turn: its new neighbour is built once the turn ends.
    bool m_rebuildAfterMove = false;
};

} // namespace solmek
