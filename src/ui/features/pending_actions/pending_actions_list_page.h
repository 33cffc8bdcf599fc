#pragma once

#include "kit/list_page_frame.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class QScrollArea;

namespace solmek {

class CoreServices;
class PendingActionRowCard;
class PendingFilterChip;

// The list's type filter, one value per chip.
enum class PendingActionsFilter { engagement, messaging, adSpend, budgetShift, all };

// "Pending requests": every pending action that waits for the user, page by page from the
// server, narrowed by a row of type chips. A card opens the action's detail page; this page
// changes nothing on the server. The rows stay the server's objects as they came; a decision
// made elsewhere (the detail page) replaces its row in place, so the card shows the new status.
class PendingActionsListPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString filter READ filter CONSTANT)
public:
    using Filter = PendingActionsFilter;

    // What a card shows of a row.
    struct RowProjection {
        char32_t icon = 0;
        QString title;
        QString subtitle;
        bool operator==(const RowProjection &) const = default;
    };

    static inline const QString failedText = QStringLiteral("Failed to load pending actions");
    static constexpr int skeletonCards = 5;
    static constexpr int decisionDraftLength = 80;

    PendingActionsListPage(CoreServices &services, const QString &filter, QWidget *parent = nullptr);
    ~PendingActionsListPage() override;

    // The route's query text, as given.
    QString filter() const { return m_filterText; }
    Filter activeFilter() const { return m_active; }

    // The chip a query text selects (compared lower-cased; anything unknown: everything).
    static Filter parseFilter(const QString &text);
    // The type the server is asked for; none for everything.
    static std::optional<QString> actionTypeOf(Filter filter);
    static QString chipLabel(Filter filter);
    // The chips in the row's order.
    static const QList<Filter> &chipOrder();

    // Icon, title and subtitle of a row by its type.
    static RowProjection projectActionType(const QJsonObject &row);
    // The age text of a card: "Just now", "5m ago", "3h ago", "2d ago", or the date d/M/yyyy.
    static QString formatDate(const QString &createdAt, const QDateTime &now);

    // Switches the chip and reloads from page 1; the active one again does nothing.
    void setFilter(Filter filter);

    ListPageFrame *frame() const { return m_frame; }
    ListModel<QJsonObject> *model() const { return m_model; }
    QScrollArea *filterRow() const { return m_filterScroll; }
    const QList<PendingFilterChip *> &chips() const { return m_chips; }
    PendingFilterChip *chipFor(Filter filter) const;
    // The cards built so far, in order.
    QList<PendingActionRowCard *> cards() const;

private:
    QWidget *buildFilterRow();
    ListPageFrame *buildFrame();
    QWidget *buildCard(int index);
    void showActiveChip();
    void open(const QString &prefix, const QString &id);

    QString m_filterText;
    Filter m_active;
    QWidget *m_body = nullptr;
    QScrollArea *m_filterScroll = nullptr;
    QList<PendingFilterChip *> m_chips;
    ListModel<QJsonObject> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
};

} // namespace solmek
