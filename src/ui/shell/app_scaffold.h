#pragma once

#include "shell/page_scaffold.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace solmek {

class AppDrawer;
class GlyphButton;
class PageIntroCard;

// The centred content column of a wide page: the content keeps 96 px at each side and is never
// wider than `maxWidth`. Scrollable, it scrolls as a whole from the top; otherwise a wheel
// anywhere on it (the side space too) that no view inside took moves the nearest scrolling
// view around it.
class V2CenteredBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int sideSpace = 96;

    V2CenteredBody(QWidget *child, qreal maxWidth, bool scrollable, QWidget *parent = nullptr);

    // The content width in `available` px.
    static int contentWidthFor(int available, qreal maxWidth);

    QWidget *child() const { return m_child; }
    QWidget *contentBox() const { return m_box; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // Gives the child back (it is no longer shown here).
    QWidget *takeChild();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_child;
    qreal m_maxWidth;
    QWidget *m_box = nullptr;
    QScrollArea *m_scroll = nullptr;
};

// The frame of an ordinary page. On a wide window it declares the page's chrome for the shell's
// top bar and lays the content out in a centred column; on a narrow one it draws its own app bar
// with a back control, or with a menu control that opens the navigation drawer.
class AppScaffold : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal defaultMaxContentWidth = 1280;
    static constexpr qreal unlimitedWidth = std::numeric_limits<qreal>::infinity();
    static constexpr int floatingActionInset = 16;

    struct Inputs {
        QString title;
        QWidget *body = nullptr;
        PageIntroCard *introCard = nullptr;
        QWidget *floatingAction = nullptr;
        PageActions actions; // null: none
        bool showBack = false;
        std::function<void()> onBack;
        std::optional<qreal> maxContentWidth; // absent: 1280
        bool scrollable = false;
        bool fullBleed = false;
    };

    explicit AppScaffold(Inputs inputs, QWidget *parent = nullptr);
    ~AppScaffold() override;

    // The chrome a wide page declares: no back flag unless the page offers one, so the shell
    // decides by itself.
    static PageScaffold::Inputs chromeFor(const Inputs &inputs);

    const Inputs &inputs() const { return m_inputs; }
    bool isWideLayout() const { return m_wide; }
    // Wide layout only.
    PageScaffold *pageScaffold() const { return m_pageScaffold; }
    V2CenteredBody *centeredBody() const { return m_centered; }
    // Narrow layout only.
    QWidget *appBar() const { return m_appBar; }
    QLabel *appBarTitle() const { return m_appBarTitle; }
    GlyphButton *backControl() const { return m_backControl; }
    GlyphButton *menuControl() const { return m_menuControl; }
    AppDrawer *drawer() const { return m_drawer; }
    QScrollArea *narrowScrollArea() const { return m_narrowScroll; }

    // A new title and actions (a detail page once its record is in): the top bar's chrome on a
    // wide window, the app bar built again on a narrow one.
    void setChrome(const QString &title, PageActions actions);

    // What the narrow back control does: `onBack`, else one page back, else the user's home.
    void goBack();
    void openDrawer();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followWidth();
    void build(bool wide);
    void detachPieces();
    QWidget *buildWide();
    QWidget *buildNarrow();
    void placeOverlays();

    Inputs m_inputs;
    bool m_wide = false;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_frame = nullptr;
    PageScaffold *m_pageScaffold = nullptr;
    V2CenteredBody *m_centered = nullptr;
    QWidget *m_appBar = nullptr;
    QLabel *m_appBarTitle = nullptr;
    GlyphButton *m_backControl = nullptr;
    GlyphButton *m_menuControl = nullptr;
    AppDrawer *m_drawer = nullptr;
    QScrollArea *m_narrowScroll = nullptr;
};

} // namespace solmek
