#pragma once

#include "kit/list_page_frame.h"
#include "models/review.h"
#include "models/screen_snapshot.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

class CoreServices;
class ElegantEmptyState;
class GlyphButton;
class ReviewFilterChip;
class ReviewRow;
class ScopeContextViewModel;
template <typename T>
class ContextualListView;

// The reviews left on the user's review sources, in the server's order, paged by cursor: a
// state, source and rating filter over the list, each row opening the review. The list follows
// the scope's subject. Only the newest load's answers land: a first page voids every page
// still on its way, and a cursor seen before ends the paging.
class ReviewsPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int loadMoreWithin = 200;

    explicit ReviewsPage(CoreServices &services, QWidget *parent = nullptr);
    ~ReviewsPage() override;

    const ListModel<Review> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    ReviewFilterChip *stateChip() const { return m_stateChip; }
    ReviewFilterChip *providerChip() const { return m_providerChip; }
    ReviewFilterChip *ratingChip() const { return m_ratingChip; }
    GlyphButton *reloadButton() const;
    ElegantEmptyState *emptyState() const { return m_empty; }
    QList<ReviewRow *> rows() const;
    const QString &stateFilter() const { return m_state; }
    ScreenSnapshot snapshot() const;

    // Shows `reviews` as if the first page had brought them (pictures and benchmarks).
    void showReviewsForTesting(const QList<Review> &reviews, bool hasMore = false);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildFilterRow();
    QWidget *buildEmptyView();
    QWidget *buildRow(int index);
    void syncChips();
    void syncEmpty();
    void syncReload();
    void openStateMenu();
    void openProviderMenu();
    void openRatingMenu();
    void setState(const QString &state);
    void setProvider(const std::optional<QString> &provider);
    void setRating(std::optional<int> rating);
    void followScope();
    void openReview(const Review &review);
    QCoro::Task<ListPage<Review>> fetchPage(ListQuery query, QObject *owner);

    CoreServices &m_services;
    ListModel<Review> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    ContextualListView<Review> *m_context = nullptr;
    QWidget *m_emptyHolder = nullptr;
    ElegantEmptyState *m_empty = nullptr;
    ReviewFilterChip *m_stateChip = nullptr;
    ReviewFilterChip *m_providerChip = nullptr;
    ReviewFilterChip *m_ratingChip = nullptr;
    QPointer<GlyphButton> m_reload;
    QPointer<ScopeContextViewModel> m_scope;

    QString m_state = QStringLiteral("drafted");
    std::optional<QString> m_provider;
    std::optional<int> m_rating;
    std::optional<QString> m_subjectId;
    bool m_started = false;
    bool m_chromeSet = false;

    // The cursor chain of the current first page: each page's cursor by page number, and every
    // cursor asked with, so one the server repeats ends the paging. `m_epoch` moves with each
    // first page, so an older load's answer writes nothing here.
    quint64 m_epoch = 0;
    QHash<int, QString> m_cursors;
    QSet<QString> m_seenCursors;
};

} // namespace solmek
