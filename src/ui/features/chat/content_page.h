#pragma once

#include "models/conversation.h"

#include <QWidget>

namespace solmek {

class AppScaffold;
class PaginatedListViewBase;
template <typename T>
class PaginatedListView;

// Every conversation of the user, newest first, 20 a page; a card opens its conversation over
// the list.
class ContentPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageSize = 20;
    static constexpr int placeholderCount = 5;
    static constexpr qreal loadMoreThreshold = 0.8;
    static inline const QString emptyTitle = QStringLiteral("No conversations yet");
    static inline const QString emptyMessage = QStringLiteral("Start a new conversation to see it here");

    explicit ContentPage(QWidget *parent = nullptr);

    AppScaffold *scaffold() const { return m_scaffold; }
    PaginatedListView<Conversation> *list() const { return m_list; }

private:
    AppScaffold *m_scaffold = nullptr;
    PaginatedListView<Conversation> *m_list = nullptr;
};

} // namespace solmek
