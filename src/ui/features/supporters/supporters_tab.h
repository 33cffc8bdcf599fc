#pragma once

#include "kit/list_page_frame.h"
#include "models/supporter/supporter.h"
#include "services/records/supporter_repository.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace solmek {

class AssociateSupporterCard;
class CoreServices;
class ElidedText;
class PageSearchField;
class PollClock;

// The associates page's "Supporters" tab: the first page of the leader's supporters, searched
// by name and e-mail and filtered by status chips on the rows loaded, each a card with its
// status, level, skills and join date, to edit (not yet) or remove after a question. It loads
// when it starts; the search and the chip live as long as the tab.
class SupportersTab : public QWidget {
    Q_OBJECT
public:
    SupportersTab(CoreServices &services, const PollClock &clock, QWidget *parent = nullptr);
    ~SupportersTab() override;

    // ---- state, as shown ----
    const ListModel<supporter::EnrichedSupporter> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    PageSearchField *searchField() const { return m_search; }
    // The chips in order: "All", "Confirmed", "Pending", "Suspended".
    const QList<QAbstractButton *> &chips() const { return m_chips; }
    const QString &statusFilter() const { return m_statusFilter; }
    QList<AssociateSupporterCard *> cards() const;
    ElidedText *emptyTitle() const { return m_emptyTitle; }
    ElidedText *emptyLine() const { return m_emptyLine; }

    // "confirmed", "pending", "suspended" in any case to their status; none for anything else.
    static std::optional<supporter::SupporterStatus> statusFromFilterString(const QString &value);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    ListModel<supporter::EnrichedSupporter>::Fetch supportersFetch();
    QWidget *buildSearchAndFilters();
    QAbstractButton *buildFilterChip(const QString &label, const QString &value);
    ListPageFrame *buildSupportersList();
    QWidget *buildRow(int index);
    QWidget *buildLoadingState();
    QWidget *buildEmptyState();
    QWidget *buildErrorState(const QString &failure);
    bool keeps(const supporter::EnrichedSupporter &row) const;
    void setStatusFilter(const QString &value);
    void onSearch(const QString &text);
    void syncChips();
    void syncEmpty();
    void refreshData();
    void dismissKeyboard();
    void editSupporter(const supporter::EnrichedSupporter &row);
    QCoro::Task<void> removeSupporter(supporter::EnrichedSupporter row);

    SupporterService m_service;
    const PollClock &m_clock;
    ListModel<supporter::EnrichedSupporter> *m_model = nullptr;
    QString m_statusFilter = QStringLiteral("all");
    QString m_query; // lower-cased, not trimmed

    PageSearchField *m_search = nullptr;
    QList<QAbstractButton *> m_chips;
    ListPageFrame *m_frame = nullptr;
    ElidedText *m_emptyTitle = nullptr;
    ElidedText *m_emptyLine = nullptr;
};

} // namespace solmek
