/*
 * Builds the whole page in its constructor: a paginated list of conversation cards becomes the
 * body of a scaffold with a back button, and the scaffold fills the page. The list uses the first
 * callback to fetch a page of data and the second to turn a conversation into a card. A tap on a
 * card pushes that conversation's route on the router found from the page.
 */
#include "features/chat/content_page.h"

#include "features/chat/conversation_card.h"
#include "kit/elegant_empty_state.h"
#include "kit/loading_indicators.h"
#include "kit/paginated_list_view.h"
#include "platform/router/url_router.h"
#include "services/chat/conversation_service.h"
#include "shell/app_scaffold.h"
#include "theme/glyphs.h"

#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

ContentPage::ContentPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("contentPage"));
    PaginatedListOptions options;
    options.pageSize = pageSize;
    options.loadMoreThreshold = loadMoreThreshold;
    options.skeletonCount = placeholderCount;
    options.skeletonBuilder = [] { return new ShimmerListItem(2); };
    options.emptyView = new ElegantEmptyState(Glyph::messagesSquare, emptyTitle, emptyMessage);
    // Both callbacks hold a guarded pointer, which turns null when the page is destroyed, so a tap
    // that comes late finds no router and does nothing.
    const QPointer<ContentPage> self(this);
    m_list = new PaginatedListView<Conversation>(
        [self](PaginationParams params) -> QCoro::Task<PaginatedResponse<Conversation>> {
            // The service lives in the coroutine's frame, so it outlasts the suspended fetch.
            ConversationService service;
            auto fetch = service.getConversations(self.data(), params);
            PaginatedResponse<Conversation> page = co_await std::move(fetch);
            co_return page;
        },
        [self](const Conversation &conversation, int) -> QWidget * {
            const QString id = conversation.id;
            return new ConversationCard(conversation, [self, id] {
                // The id reaches the route as one encoded segment; the list stays under it.
                if (UrlRouter *router = self ? UrlRouter::of(self) : nullptr)
                    router->push(QStringLiteral("/conversation/") + QString::fromUtf8(QUrl::toPercentEncoding(id)));
            });
        },
        options);

    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Content");
    inputs.body = m_list;
    inputs.showBack = true;
    m_scaffold = new AppScaffold(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
}

} // namespace solmek
