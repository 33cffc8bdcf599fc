/*
 * Hosts one of three home pages and swaps it when the width calls for another. Show and resize
 * events both lead to choose(), which compares the choice for the present width with the stored
 * one and rebuilds only on a difference or when the page is gone.
 */
#include "features/home/unified_home_route.h"

#include "features/chat/api.h"
#include "features/home/desktop_home_page.h"
#include "features/home/unified_home_page.h"
#include "utils/widget_context.h"

#include <QVBoxLayout>

namespace solmek {

UnifiedHomeRoute::UnifiedHomeRoute(std::optional<QString> conversationId, std::optional<QString> from, QWidget *parent)
    : QWidget(parent), m_conversationId(std::move(conversationId)), m_from(std::move(from))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

UnifiedHomeRoute::Choice UnifiedHomeRoute::choiceForWidth() const
{
    if (!WidgetContext::isExpanded(this))
        return Choice::unifiedHome;
    return m_conversationId ? Choice::conversation : Choice::desktopHome;
}

void UnifiedHomeRoute::choose()
{
    const Choice choice = choiceForWidth();
    // The page may have been destroyed elsewhere; the QPointer then reads null and the same choice
    // is built again.
    if (choice == m_choice && m_page)
        return;
    m_choice = choice;
    // Deleting the old page also takes it out of the layout, so the layout holds one page at a
    // time.
    delete m_page;
    switch (choice) {
    case Choice::desktopHome: m_page = new DesktopHomePage(this); break;
    case Choice::conversation:
        m_page =
            new ConversationDetailPage(m_conversationId, m_from, std::nullopt, std::nullopt, {}, std::nullopt, this);
        break;
    case Choice::unifiedHome:
    case Choice::none: m_page = new UnifiedHomePage(m_conversationId, m_from, this); break;
    }
    layout()->addWidget(m_page);
    // A child added to a parent that is already visible stays hidden until it is shown.
    m_page->show();
}

void UnifiedHomeRoute::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    choose();
}

void UnifiedHomeRoute::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        choose();
}

} // namespace solmek
