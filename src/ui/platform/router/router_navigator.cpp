#include "platform/router/router_navigator.h"

#include "platform/router/page_transitions.h"
#include "platform/router/url_router.h"

#include <QAbstractAnimation>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextEdit>

namespace solmek {

namespace {
const char *const pageKeyProperty = "pageKey";
const char *const leavingProperty = "routerLeaving";

// The first control inside `page` that Tab reaches, in the order the page made them.
QWidget *firstControl(const QWidget *page)
{
    for (QWidget *child : page->findChildren<QWidget *>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(page))
            return child;
    }
    return nullptr;
}

bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}
} // namespace

RouterNavigator::RouterNavigator(UrlRouter *router, QWidget *parent) : QWidget(parent), m_router(router) {}

UrlRouter *RouterNavigator::router() const { return m_router.data(); }

QWidget *RouterNavigator::currentPage() const { return m_slots.isEmpty() ? nullptr : m_slots.last().widget.data(); }

QList<QWidget *> RouterNavigator::pages() const
{
    QList<QWidget *> list;
    for (const Slot &slot : m_slots)
        list.append(slot.widget.data());
    return list;
}

RouterNavigator *RouterNavigator::of(const QWidget *widget)
{
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<RouterNavigator *>(w))
            return navigator;
    }
    return nullptr;
}

void RouterNavigator::retire(QWidget *page, bool animate, PageTransitionKind transition)
{
    if (!page)
        return;
    // Removed pages go later: the navigation may come from a click inside one of them.
    page->setProperty(leavingProperty, true);
    if (animate) {
        page->raise();
        if (QAbstractAnimation *out = PageTransitions::animateOut(page, PageTransitions::style(transition))) {
            connect(out, &QAbstractAnimation::finished, page, [page] {
                page->hide();
                page->deleteLater();
            });
            return;
        }
    }
    page->hide();
    page->deleteLater();
}

void RouterNavigator::setPages(const QList<PageRequest> &pages)
{
    qsizetype common = 0;
    while (common < m_slots.size() && common < pages.size() && m_slots.at(common).id == pages.at(common).id &&
           m_slots.at(common).widget)
        ++common;

    const bool hadPages = !m_slots.isEmpty();
    // A page that leaves with the focus would hand it to the window's next control (the title
    // bar); the new top page takes it instead, so Tab goes on inside the page. So does a page
    // picked from the menus (focus on a menu entry, a pill, Back): only a field being typed in
    // outside the pages keeps it.
    const QWidget *focused = QApplication::focusWidget();
    const bool hadFocus = (focused && isAncestorOf(focused)) || (hadPages && !isTextInput(focused));
    // Only the top leaving, uncovering a page that stays: a pop, played in reverse.
    const bool isPop = common == pages.size() && m_slots.size() == common + 1 && common > 0;
    for (qsizetype i = m_slots.size() - 1; i >= common; --i) {
        const Slot &slot = m_slots.at(i);
        retire(slot.widget, isPop, slot.transition);
    }
    m_slots.resize(common);

    for (qsizetype i = common; i < pages.size(); ++i) {
        const PageRequest &style = pages.at(i);
        QWidget *page = style.build ? style.build() : nullptr;
        if (!page)
            page = new QWidget;
        page->setParent(this);
        page->setProperty(pageKeyProperty, style.key);
        page->setGeometry(rect());
        page->hide();
        m_slots.append({style.id, style.key, style.transition, page});
    }

    for (qsizetype i = 0; i + 1 < m_slots.size(); ++i) {
        if (m_slots.at(i).widget)
            m_slots.at(i).widget->hide();
    }
    QWidget *top = currentPage();
    if (!top)
        return;
    top->show();
    if (hadFocus) {
        const QWidget *now = QApplication::focusWidget();
        if (!now || !top->isAncestorOf(now)) {
            // Its first control, else the page itself (its heading reads first).
            QWidget *first = firstControl(top);
            (first ? first : top)->setFocus(Qt::OtherFocusReason);
        }
    }
    if (isPop)
        return; // the leaving page stays above the uncovered one until its animation ends
    top->raise();
    if (hadPages && common < m_slots.size())
        PageTransitions::animateIn(top, PageTransitions::style(m_slots.last().transition));
}

void RouterNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QObject *child : children()) {
        auto *page = qobject_cast<QWidget *>(child);
        if (!page)
            continue;
        // A running transition would put the page back at its old size: jump it to its end.
        if (auto *transition = page->findChild<QAbstractAnimation *>(QLatin1String(PageTransitions::animationName),
                                                                     Qt::FindDirectChildrenOnly))
            transition->setCurrentTime(transition->totalDuration());
        if (!page->property(leavingProperty).toBool())
            page->setGeometry(rect());
    }
}

} // namespace solmek
