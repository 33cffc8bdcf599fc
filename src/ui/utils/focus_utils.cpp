/*
 * Keeps keyboard focus within a page while its controls are rebuilt, disabled or hidden.
 * FocusKeeper parks the focus on the page in its constructor and hands it on after its destructor,
 * so its scope must enclose the rebuild; ContentFocusGuard does the parking when a single control
 * drops out. Both rely on the page accepting focus, and both hold their widgets by QPointer.
 */
#include "utils/focus_utils.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace solmek {

QWidget *firstTabStop(const QWidget *root)
{
    if (!root)
        return nullptr;
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(root))
            return child;
    }
    return nullptr;
}

void moveToTabEnd(QWidget *widget)
{
    QWidget *parent = widget ? widget->parentWidget() : nullptr;
    if (!parent)
        return;
    // The state is read first because setParent hides the widget. A widget that was neither shown
    // nor explicitly hidden is left alone afterwards, so it still appears together with its
    // parent.
    const bool shown = widget->isVisible();
    const bool hidden = widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden();
    widget->setParent(nullptr);
    widget->setParent(parent);
    if (shown)
        widget->show();
    else if (hidden)
        widget->hide();
}

FocusKeeper::FocusKeeper(QWidget *page, QWidget *content) : m_page(page), m_content(content)
{
    QWidget *focused = QApplication::focusWidget();
    if (!page || !content || !focused)
        return;
    // Focus elsewhere on the page (its title bar, a field that stays) is left where it is.
    if (focused != page && !content->isAncestorOf(focused))
        return;
    m_kept = true;
    // When the page itself had the focus there is no control to return to, so the name stays empty
    // and the first tab stop is used.
    if (focused != page)
        m_name = focused->objectName();
    page->setFocus(Qt::OtherFocusReason);
}

FocusKeeper::~FocusKeeper()
{
    if (!m_kept || !m_page)
        return;
    // New widgets of a shown page show on the next turn of the event loop.
    QTimer::singleShot(0, m_page, [page = m_page, content = m_content, name = m_name] {
        // The keeper is gone by now, hence the captured copies. If the focus has left the page in
        // the meantime, somebody else claimed it and it stays there.
        if (!page || !content || QApplication::focusWidget() != page)
            return;
        QWidget *target = nullptr;
        if (!name.isEmpty()) {
            for (QWidget *child : content->findChildren<QWidget *>(name)) {
                if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(content)) {
                    target = child;
                    break;
                }
            }
        }
        if (!target)
            target = firstTabStop(content);
        if (target)
            target->setFocus(Qt::TabFocusReason);
    });
}

ContentFocusGuard::ContentFocusGuard(QWidget *page, QWidget *content) : QObject(page), m_page(page), m_content(content)
{
    connect(qApp, &QApplication::focusChanged, this, &ContentFocusGuard::focusChanged);
}

void ContentFocusGuard::focusChanged(QWidget *old, QWidget *now)
{
    if (!m_page || !m_content || !old || now == m_page.data() || !m_content->isAncestorOf(old))
        return;
    if (now && m_content->isAncestorOf(now))
        return;
    // Moved away by the person (a click, Tab) the focus goes where they sent it.
    if (old->isEnabled() && old->isVisible())
        return;
    m_page->setFocus(Qt::OtherFocusReason);
}

} // namespace solmek
