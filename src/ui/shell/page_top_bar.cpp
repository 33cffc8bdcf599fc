/*
 * Places the parts of a page's top bar by hand: the back button, an elided title, a row of actions
 * that stops short of the caption buttons, and an optional centre view beneath them. The setters
 * that affect the layout store their value and end in placeChildren, which works out the positions
 * anew from the current size and size hints. Resizes and layout requests from the row or the
 * centre view lead there too. The back button keeps its own copy of the back action and decides
 * where to go only when clicked.
 */
#include "shell/page_top_bar.h"

#include "config/brand_config.h"
#include "kit/box_painter.h"
#include "platform/router/url_router.h"
#include "platform/window_drag_area.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/shell_style.h"
#include "utils/role_based_navigation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace solmek {

namespace {
constexpr int kBackIcon = 18;
constexpr qreal kBackRadius = 6;
} // namespace

PageBackButton::PageBackButton(std::function<void()> onBack, QString fallbackRoute, QWidget *parent)
    : KitButton(parent), m_onBack(std::move(onBack)), m_fallbackRoute(std::move(fallbackRoute))
{
    setObjectName(QStringLiteral("backButton"));
    setAccessibleName(QStringLiteral("Back"));
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, &PageBackButton::goBack);
}

QSize PageBackButton::sizeHint() const { return {PageTopBar::backSlot, PageTopBar::backSlot}; }

void PageBackButton::goBack()
{
    // A given back action replaces navigation altogether: neither the router nor the fallback
    // route is tried after it.
    if (m_onBack) {
        m_onBack();
        return;
    }
    UrlRouter *router = UrlRouter::of(this);
    if (router && router->canPop())
        router->pop();
    else
        RoleBasedNavigation::go(this, m_fallbackRoute);
}

void PageBackButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (isHovered() || isDown())
        paintRoundedBox(p, r, {.fill = AppTheme::bgCard(this), .radius = kBackRadius});
    LucideIcon::paint(p, r, Glyph::arrowLeft, kBackIcon, AppTheme::txtSecondary(this));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kBackRadius, this);
}

PageTopBar::PageTopBar(Options options, QList<QWidget *> actions, QWidget *center, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("pageTopBar"));
    setFixedHeight(barHeight);
    m_back = new PageBackButton(m_options.onBack, m_options.fallbackRoute, this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("pageTopBarTitle"));
    // Shows a page title literally, even when it contains characters that look like markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(ShellStyle::forWidget(this).topBarTitle.font());
    m_title->setForegroundRole(QPalette::WindowText);
    m_actionRow = new QWidget(this);
    m_actionLayout = new QHBoxLayout(m_actionRow);
    // An action that shows, hides or grows later moves the row.
    m_actionRow->installEventFilter(this);
    m_actionLayout->setContentsMargins(0, 0, 0, 0);
    m_actionLayout->setSpacing(AppTheme::space4);
    // The back button, the title and the row must exist by now: this call and the two after it
    // reach placeChildren, which uses all three without a check.
    setActions(std::move(actions));
    setCenter(center);
    refreshTitle();
    WindowDragArea::install(this);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QString PageTopBar::shownTitle(const std::optional<QString> &title)
{
    if (!title)
        return {};
    return *title + QStringLiteral(" | ") + BrandConfig::appName();
}

int PageTopBar::titleWidthFor(int barWidth)
{
    // What is left after the fixed parts, which take 16 + 32 + 12 + 138 = 198 px. A 1000 px bar
    // leaves 802, cut to 320; a 400 px bar gives 202; a 150 px bar would give -48 and yields 0.
    return std::clamp(barWidth - leadingInset - backSlot - titleGap - captionReserve, 0, titleMaxWidth);
}

void PageTopBar::setTitle(const std::optional<QString> &title)
{
    m_options.title = title;
    refreshTitle();
}

void PageTopBar::setShowBack(std::optional<bool> showBack)
{
    m_options.showBack = showBack;
    placeChildren();
}

void PageTopBar::setOnBack(std::function<void()> onBack)
{
    // Copied here and moved on the next line, so options() and the button hold the same action.
    m_options.onBack = onBack;
    m_back->setOnBack(std::move(onBack));
}

void PageTopBar::setActions(QList<QWidget *> actions)
{
    // takeAt hands over the layout item, so both the widget and its item are deleted here; it
    // returns null once the row is empty.
    while (QLayoutItem *item = m_actionLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QWidget *action : actions) {
        if (!action)
            continue;
        // Shown now rather than by the layout's queued show, so the row is measured with it.
        const bool hidden = action->isHidden() && action->testAttribute(Qt::WA_WState_ExplicitShowHide);
        m_actionLayout->addWidget(action, 0, Qt::AlignVCenter);
        // A widget that was never shown also reports itself hidden, so only one hidden by an
        // explicit call stays that way.
        action->setVisible(!hidden);
    }
    m_actionRow->setVisible(!actions.isEmpty());
    placeChildren();
}

QList<QWidget *> PageTopBar::actions() const
{
    QList<QWidget *> out;
    for (int i = 0; i < m_actionLayout->count(); ++i) {
        if (QWidget *w = m_actionLayout->itemAt(i)->widget())
            out.append(w);
    }
    return out;
}

void PageTopBar::setCenter(QWidget *center)
{
    if (m_center == center)
        return;
    // The bar owns its centre view. The guarded pointer is null if that view was already destroyed
    // elsewhere, and deleting null does nothing.
    delete m_center.data();
    m_center = center;
    if (center) {
        center->setParent(this);
        // A piece that hid itself on purpose (an empty pill) shows when it has something.
        if (!center->testAttribute(Qt::WA_WState_ExplicitShowHide) || !center->isHidden())
            center->show();
        center->lower(); // under the title, the back button and the actions
    }
    placeChildren();
}

void PageTopBar::refreshTitle()
{
    const QString full = shownTitle(m_options.title);
    // The label's own text may be elided, so the accessible name carries the whole title.
    m_title->setAccessibleName(full);
    m_title->setVisible(!full.isEmpty());
    placeChildren();
}

void PageTopBar::placeChildren()
{
    const int mid = height() / 2;
    if (m_center) {
        // A hint larger than the bar is cut to the bar's size. In a 1000 px bar a 300 by 40 view
        // lands at x 350, y 6.
        const QSize hint = m_center->sizeHint().boundedTo(size());
        m_center->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(),
                              hint.height());
    }
    // An absent flag counts as false. The title's position below does not depend on it, so the
    // title stays put when the button comes or goes.
    m_back->setVisible(m_options.showBack.value_or(false));
    m_back->move(leadingInset, mid - backSlot / 2);

    const int titleWidth = titleWidthFor(width());
    const QString full = shownTitle(m_options.title);
    const QFontMetrics fm(m_title->font());
    m_title->setText(fm.elidedText(full, Qt::ElideRight, titleWidth));
    const int titleHeight = fm.height();
    // The title starts at 16 + 32 + 12 = 60 and is one pixel wider than its full text, up to the
    // allowed width.
    m_title->setGeometry(leadingInset + backSlot + titleGap, mid - titleHeight / 2,
                         std::min(titleWidth, fm.horizontalAdvance(full) + 1), titleHeight);

    // isHidden tells the row's own state, so the row is placed even before the bar is on screen.
    // In a 1000 px bar a 100 px row runs from 762 to 862, where the caption reserve begins.
    if (!m_actionRow->isHidden()) {
        const QSize hint = m_actionRow->sizeHint();
        m_actionRow->setGeometry(width() - captionReserve - hint.width(), mid - hint.height() / 2, hint.width(),
                                 hint.height());
    }
}

bool PageTopBar::event(QEvent *event)
{
    // The centre piece has no layout to tell: it asks here when it shows or changes its size.
    if (event->type() == QEvent::LayoutRequest)
        placeChildren();
    return QWidget::event(event);
}

bool PageTopBar::eventFilter(QObject *watched, QEvent *event)
{
    // The request is only observed: it still goes on to the row, whose own layout needs it.
    if (watched == m_actionRow && event->type() == QEvent::LayoutRequest)
        placeChildren();
    return QWidget::eventFilter(watched, event);
}

void PageTopBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void PageTopBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
    // The border is the bar's last pixel row, y 51 at the fixed height of 52, painted over the
    // background.
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::sidebarBorderColor(this));
}

} // namespace solmek
