/*
 * Lays a page out in one of two frames, wide or narrow, and swaps them when the width class
 * changes. The body, the intro card and the floating action come from the caller and outlive a
 * frame: build() takes the body and the card out of the old frame, deletes it and places them in
 * the new one. Resizing and showing both check for a switch. The floating action and the drawer
 * lie above the frame and outside its layout, so placeOverlays() positions them by hand.
 * V2CenteredBody is the centred column of the wide frame.
 */
#include "shell/app_scaffold.h"

#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "platform/router/url_router.h"
#include "shell/app_drawer.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/scaffold_style.h"
#include "utils/role_based_navigation.h"
#include "utils/widget_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {
constexpr int kAppBarHeight = 56;
constexpr int kAppBarPadH = 4;
constexpr int kAppBarTitleGap = 12;

QScrollArea *plainScrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

QWidget *columnOf(QWidget *parent, QVBoxLayout **layout)
{
    auto *column = new QWidget(parent);
    *layout = new QVBoxLayout(column);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(0);
    return column;
}
} // namespace

// ---- V2CenteredBody ------------------------------------------------------------------------

V2CenteredBody::V2CenteredBody(QWidget *child, qreal maxWidth, bool scrollable, QWidget *parent)
    : QWidget(parent), m_child(child), m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("v2CenteredBody"));
    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("v2CenteredBodyContent"));
    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    if (child)
        boxLayout->addWidget(child);
    if (scrollable) {
        // Takes the spare height below the child, so short content stays at the top of the view.
        boxLayout->addStretch();
        m_scroll = plainScrollArea(this);
        auto *inner = new QWidget;
        auto *row = new QHBoxLayout(inner);
        row->setContentsMargins(0, 0, 0, 0);
        // Centred by stretches, not by alignment: a box layout asks an aligned item for its
        // height at the row's whole width, so wrapped text in a narrower column got too little.
        row->addStretch(1);
        row->addWidget(m_box);
        row->addStretch(1);
        m_scroll->setWidget(inner);
    } else {
        m_box->setParent(this);
    }
}

// With a maximum of 1280, a width of 1600 gives 1280 (1408 would fit), 1000 gives 808, and 150,
// too narrow for the side space, gives all 150. The limit is applied as qreal before the
// conversion to int, which lets an infinite maximum work.
int V2CenteredBody::contentWidthFor(int available, qreal maxWidth)
{
    const int room = available - 2 * sideSpace;
    if (room > 0)
        return int(std::clamp<qreal>(room, 0, maxWidth));
    // No side space to keep: as wide as allowed, within what there is.
    return int(std::min<qreal>(maxWidth, std::max(available, 0)));
}

// Clearing the parent also takes the child out of the box's layout, so deleting this widget no
// longer deletes it and the caller has to own it. A child already destroyed, or a second call,
// gives nullptr.
QWidget *V2CenteredBody::takeChild()
{
    QWidget *child = m_child;
    if (child)
        child->setParent(nullptr);
    m_child = nullptr;
    return child;
}

void V2CenteredBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void V2CenteredBody::place()
{
    const int w = contentWidthFor(width(), m_maxWidth);
    // With scrolling only the width is set; the row's stretches centre the box and its height
    // follows the content. Without it the box is placed by hand: in 1600 px a box 1280 wide starts
    // at 160 and takes the full height.
    if (m_scroll) {
        m_scroll->setGeometry(rect());
        m_box->setFixedWidth(w);
        return;
    }
    m_box->setGeometry((width() - w) / 2, 0, w, height());
}

void V2CenteredBody::wheelEvent(QWheelEvent *event)
{
    if (m_scroll) {
        QWidget::wheelEvent(event);
        return;
    }
    QAbstractScrollArea *around = nullptr;
    for (QWidget *w = parentWidget(); w && !around; w = w->parentWidget())
        around = qobject_cast<QAbstractScrollArea *>(w);
    if (!around) {
        event->ignore();
        return;
    }
    // Devices that report pixels are followed exactly; others use the angle, where one notch is
    // usually 120. A positive delta means up, so it is subtracted: from 300 a notch leads to 180,
    // and from 50 the clamp stops at 0.
    const int delta = event->pixelDelta().isNull() ? event->angleDelta().y() : event->pixelDelta().y();
    QScrollBar *bar = around->verticalScrollBar();
    bar->setValue(std::clamp(bar->value() - delta, bar->minimum(), bar->maximum()));
    event->accept();
}

// ---- AppScaffold ---------------------------------------------------------------------------

AppScaffold::AppScaffold(Inputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("appScaffold"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Tab follows the order in which the pieces join the page: the intro card above the body
    // comes first.
    if (m_inputs.introCard)
        m_inputs.introCard->setParent(this);
    if (m_inputs.body)
        m_inputs.body->setParent(this);
    if (m_inputs.floatingAction)
        m_inputs.floatingAction->setParent(this);
    build(WidgetContext::isExpanded(this));
}

AppScaffold::~AppScaffold() = default;

PageScaffold::Inputs AppScaffold::chromeFor(const Inputs &inputs)
{
    PageScaffold::Inputs chrome;
    chrome.title = inputs.title;
    chrome.actions = inputs.actions ? inputs.actions : std::make_shared<const QList<PageActionBuilder>>();
    chrome.showBack = inputs.showBack ? std::optional<bool>(true) : std::nullopt;
    chrome.onBack = inputs.onBack;
    chrome.hideToggles = false;
    return chrome;
}

void AppScaffold::followWidth()
{
    // Rebuilds only when the class changes, so ordinary resizing keeps the frame and the state of
    // its controls.
    const bool wide = WidgetContext::isExpanded(this);
    if (wide != m_wide)
        build(wide);
}

// Has to run before the frame is deleted, since a widget deletes its children and would take the
// body and the intro card along. Both return to the scaffold, which owns them between frames. The
// pointers cleared first lead into the old frame; the drawer is a child of the scaffold itself, so
// it is deleted separately.
void AppScaffold::detachPieces()
{
    if (m_centered)
        m_centered->takeChild();
    if (m_narrowScroll)
        m_narrowScroll->takeWidget();
    for (QWidget *piece : {static_cast<QWidget *>(m_inputs.body), static_cast<QWidget *>(m_inputs.introCard)}) {
        if (piece)
            piece->setParent(this);
    }
    m_pageScaffold = nullptr;
    m_centered = nullptr;
    m_appBar = nullptr;
    m_appBarTitle = nullptr;
    m_backControl = nullptr;
    m_menuControl = nullptr;
    m_narrowScroll = nullptr;
    if (m_drawer) {
        delete m_drawer;
        m_drawer = nullptr;
    }
}

void AppScaffold::build(bool wide)
{
    if (m_frame) {
        detachPieces();
        delete m_frame;
        m_frame = nullptr;
    }
    m_wide = wide;
    m_frame = wide ? buildWide() : buildNarrow();
    m_layout->addWidget(m_frame);
    // Changing a widget's parent hides it, so after a rebuild the pieces must be shown again.
    if (m_inputs.body)
        m_inputs.body->show();
    if (m_inputs.introCard)
        m_inputs.introCard->show();
    placeOverlays();
}

QWidget *AppScaffold::buildWide()
{
    QVBoxLayout *column = nullptr;
    QWidget *surface = columnOf(nullptr, &column);
    if (m_inputs.introCard)
        column->addWidget(m_inputs.introCard);
    // Full bleed gives the body the whole width and ignores the maximum width and the scrollable
    // flag, which only V2CenteredBody uses here.
    if (m_inputs.fullBleed) {
        if (m_inputs.body)
            column->addWidget(m_inputs.body, 1);
    } else {
        m_centered = new V2CenteredBody(m_inputs.body, m_inputs.maxContentWidth.value_or(defaultMaxContentWidth),
                                        m_inputs.scrollable);
        column->addWidget(m_centered, 1);
    }
    m_pageScaffold = new PageScaffold(surface, chromeFor(m_inputs), this);
    return m_pageScaffold;
}

QWidget *AppScaffold::buildNarrow()
{
    QVBoxLayout *column = nullptr;
    QWidget *frame = columnOf(this, &column);

    m_appBar = new QWidget(frame);
    m_appBar->setObjectName(QStringLiteral("appScaffoldAppBar"));
    m_appBar->setFixedHeight(kAppBarHeight);
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(kAppBarPadH, 0, kAppBarPadH, 0);
    bar->setSpacing(0);
    if (m_inputs.showBack) {
        m_backControl = new GlyphButton(Glyph::arrowLeft, QStringLiteral("Back"), m_appBar);
        m_backControl->setColorToken(&AppTheme::txtPrimary);
        connect(m_backControl, &QAbstractButton::clicked, this, &AppScaffold::goBack);
        bar->addWidget(m_backControl);
    } else {
        m_menuControl = new GlyphButton(Glyph::menu, QStringLiteral("Open navigation menu"), m_appBar);
        m_menuControl->setColorToken(&AppTheme::txtPrimary);
        connect(m_menuControl, &QAbstractButton::clicked, this, &AppScaffold::openDrawer);
        bar->addWidget(m_menuControl);
    }
    bar->addSpacing(kAppBarTitleGap);
    m_appBarTitle = new QLabel(m_inputs.title, m_appBar);
    m_appBarTitle->setObjectName(QStringLiteral("appScaffoldTitle"));
    m_appBarTitle->setFont(ScaffoldStyle::forWidget(this).appBarTitle.font());
    m_appBarTitle->setAccessibleName(m_inputs.title);
    bar->addWidget(m_appBarTitle, 1);
    if (m_inputs.actions) {
        // The builders run again for each narrow build, because the controls of the last one were
        // deleted with its frame. An empty builder or a null result adds nothing.
        for (const PageActionBuilder &make : *m_inputs.actions) {
            if (QWidget *action = make ? make() : nullptr)
                bar->addWidget(action);
        }
    }
    column->addWidget(m_appBar);

    if (m_inputs.introCard)
        column->addWidget(m_inputs.introCard);
    if (m_inputs.scrollable) {
        m_narrowScroll = plainScrollArea(frame);
        if (m_inputs.body)
            m_narrowScroll->setWidget(m_inputs.body);
        column->addWidget(m_narrowScroll, 1);
    } else if (m_inputs.body) {
        column->addWidget(m_inputs.body, 1);
    }
    return frame;
}

void AppScaffold::setChrome(const QString &title, PageActions actions)
{
    // The actions are compared as pointers, so a new list with the same builders counts as a
    // change.
    if (m_inputs.title == title && m_inputs.actions == actions)
        return;
    m_inputs.title = title;
    m_inputs.actions = std::move(actions);
    // The wide frame takes the new chrome in place. The narrow one is built again, which also
    // deletes the drawer.
    if (m_wide && m_pageScaffold) {
        m_pageScaffold->setInputs(chromeFor(m_inputs));
        return;
    }
    build(m_wide);
}

void AppScaffold::goBack()
{
    if (m_inputs.onBack) {
        m_inputs.onBack();
        return;
    }
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(RoleBasedNavigation::getHomeRouteSync(this));
}

void AppScaffold::openDrawer()
{
    if (m_wide || m_inputs.showBack)
        return;
    // Created at the first opening and then kept, hidden, until the next build deletes it. The
    // close action hides and does not delete, because the drawer's delayed route change needs the
    // drawer to live on.
    if (!m_drawer) {
        m_drawer = new AppDrawer(
            [guard = QPointer<AppScaffold>(this)] {
                if (guard && guard->m_drawer)
                    guard->m_drawer->hide();
            },
            this);
    }
    placeOverlays();
    m_drawer->show();
    // Raised last, since placeOverlays() has just brought the floating action to the front.
    m_drawer->raise();
}

void AppScaffold::placeOverlays()
{
    if (QWidget *fab = m_inputs.floatingAction) {
        // For an action of 56 x 56 on a page of 800 x 600 the top left corner is at 728, 528,
        // which keeps 16 px free to the right and below.
        const QSize size = fab->sizeHint();
        fab->setGeometry(width() - floatingActionInset - size.width(), height() - floatingActionInset - size.height(),
                         size.width(), size.height());
        fab->show();
        fab->raise();
    }
    if (m_drawer)
        m_drawer->setGeometry(0, 0, std::min(m_drawer->sizeHint().width(), width()), height());
}

void AppScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followWidth();
    placeOverlays();
}

void AppScaffold::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followWidth();
}

void AppScaffold::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
