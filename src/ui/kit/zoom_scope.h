#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <optional>

class QLayout;
class QSpacerItem;

namespace solmek {

class ZoomProvider;

// Shows its child zoomed: the fonts, layout margins and spacings, spacers and explicit sizes of
// every widget inside are multiplied by the factor, so the page is laid out again at the larger
// size and its text is drawn at that size (never a scaled picture of it). The child is told its
// media width is the scope's width divided by the factor; at exactly 1.0 it sees the window's.
// What a widget paints itself at a fixed size follows when it asks zoomOf().
//
// A widget that sets its own font is taken to set its unzoomed size; when it sets another one
// later, that becomes its new unzoomed font. Sizes, margins and spacings changed by their owner
// are taken up at the next zoom change.
class ZoomScope : public QWidget {
    Q_OBJECT
public:
    explicit ZoomScope(QWidget *child, QWidget *parent = nullptr);
    ~ZoomScope() override;

    QWidget *child() const { return m_child; }
    double zoom() const { return m_zoom; }

    // Follows `provider`; without one (the default) the root scope's provider of the tree, found
    // when the scope is first shown.
    void setProvider(ZoomProvider *provider);
    // A fixed factor instead of a provider's (tests and pictures).
    void setZoom(double zoom);

    // The factor of the scope that holds `widget`; 1.0 outside every scope.
    static double zoomOf(const QWidget *widget);
    static int scaled(const QWidget *widget, int px);
    static qreal scaledF(const QWidget *widget, qreal px);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct WidgetMetrics {
        std::optional<QFont> baseFont; // only for a widget that set its own font
        std::optional<QFont> appliedFont;
        QSize baseMin, baseMax, appliedMin, appliedMax;
    };
    struct LayoutMetrics {
        QMargins baseMargins, appliedMargins;
        int baseSpacing = -1, appliedSpacing = -1;
        int baseVertical = -1, appliedVertical = -1; // the second spacing of a grid
        QList<QSpacerItem *> spacers;
    };
    struct SpacerMetrics {
        QSize base, applied;
    };

    void applyZoom(double zoom);
    void applyAll();
    void visitTree(QWidget *widget);
    void visitWidget(QWidget *widget);
    void visitLayout(QLayout *layout);
    void visitSpacer(QSpacerItem *spacer, QLayout *owner);
    void applyFont(QWidget *widget, WidgetMetrics &metrics);
    void onFontChange(QWidget *widget);
    void applyOwnFont();
    void updateMediaWidth();
    int scale(int px) const;

    QPointer<QWidget> m_child;
    QPointer<ZoomProvider> m_provider;
    bool m_fixed = false;
    double m_zoom = 1.0;
    bool m_applying = false;
    QHash<QWidget *, WidgetMetrics> m_widgets;
    QHash<QLayout *, LayoutMetrics> m_layouts;
    QHash<QSpacerItem *, SpacerMetrics> m_spacers;
};

} // namespace solmek
