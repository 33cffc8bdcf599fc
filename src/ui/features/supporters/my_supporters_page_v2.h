#pragma once

#include "kit/list_page_frame.h"
#include "models/supporter/supporter.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class CoreServices;
class ElegantListControls;
class ElidedText;
class PageSearchField;
class SupporterCard;
class SupporterCountCard;
class SupporterSheet;

// The leader's supporters: counts by level, a search over the loaded names and e-mails, a
// level and a tag filter sent to the server, paged 20 at a time, and a sheet per supporter
// where tags are added and removed. Every filter change loads page 1 and the tags afresh; a
// page or tags answer of an older load is dropped.
class MySupportersPageV2 : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int pageSize = 20;

    struct Counts {
        int total = 0;
        int sensitive = 0;
        int regular = 0;
        int full = 0;
    };

    explicit MySupportersPageV2(CoreServices &services, QWidget *parent = nullptr);
    ~MySupportersPageV2() override;

    // ---- state, as shown ----
    const ListModel<supporter::EnrichedSupporter> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    PageSearchField *searchField() const { return m_search; }
    ElegantListControls *controls() const { return m_controls; }
    // Whether the counts, the search and the filters show (the list or its empty view).
    bool headerShown() const;
    Counts counts() const { return m_counts; }
    // The count cards shown, in order: Total, Sensitive, Regular and Full when above 0.
    QList<SupporterCountCard *> countCards() const;
    QString levelPillLabel() const;
    QString tagPillLabel() const;
    const QStringList &allTags() const { return m_allTags; }
    ElidedText *emptyTitle() const { return m_emptyTitle; }
    ElidedText *emptyLine() const { return m_emptyLine; }
    QList<SupporterCard *> cards() const;
    // The open sheet; null while none shows.
    SupporterSheet *sheet() const;

    // Total is the sum of "byLevel" (else the rows loaded); each level its own value.
    static Counts countsFrom(const std::optional<QJsonObject> &metadata, int loaded);
    static QString tagLabel(const QStringList &chosen);
    // Shows `rows` as if a first page had brought them (pictures and benchmarks).
    void showSupportersForTesting(const QList<supporter::EnrichedSupporter> &rows, bool hasMore = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListModel<supporter::EnrichedSupporter>::Fetch supportersFetch();
    QWidget *buildHeader();
    ListPageFrame *buildFrame();
    QWidget *buildRow(int index);
    QWidget *buildEmptyView();
    QWidget *buildErrorView(std::function<void()> retry);
    QWidget *buildSkeleton();
    void onModelChanged();
    void onSearch(const QString &text);
    void setLevel(std::optional<supporter::SupportLevel> level);
    void toggleTag(const QString &tag);
    void syncPills();
    void syncCounts();
    void syncEmpty();
    void syncHeader();
    void askForMoreSoon();
    void syncSearchAction(bool focused);
    // The lower-cased name and e-mail of `row`, kept until the next first page.
    const QString &searchTextOf(const supporter::EnrichedSupporter &row) const;
    QCoro::Task<void> openSupporter(supporter::EnrichedSupporter row);
    QCoro::Task<void> addTag(QPointer<SupporterSheet> sheet, supporter::EnrichedSupporter row);
    QCoro::Task<void> removeTag(QPointer<SupporterSheet> sheet, supporter::EnrichedSupporter row, QString tag);
    void afterTagChange(const QPointer<SupporterSheet> &sheet);

    CoreServices &m_services;
    ListModel<supporter::EnrichedSupporter> *m_model = nullptr;
    std::optional<supporter::SupportLevel> m_level;
    QStringList m_tags; // the tag filter, in the order chosen
    QStringList m_allTags;
    std::optional<QJsonObject> m_metadata;
    Counts m_counts;
    QString m_query; // lower-cased, as typed
    quint64 m_fullLoads = 0;
    bool m_anyShown = false;
    bool m_moreAsked = false;
    bool m_searchFocused = false;
    mutable QHash<QString, QString> m_searchText;

    QWidget *m_body = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_countsRow = nullptr;
    QList<SupporterCountCard *> m_countCards;
    PageSearchField *m_search = nullptr;
    ElegantListControls *m_controls = nullptr;
    ListPageFrame *m_frame = nullptr;
    ElidedText *m_emptyTitle = nullptr;
    ElidedText *m_emptyLine = nullptr;
    QPointer<SupporterSheet> m_sheet;
};

// One count of the page: the number in its colour over its label.
class SupporterCountCard : public QWidget {
    Q_OBJECT
public:
    SupporterCountCard(const QString &label, const QColor &tone, QWidget *parent = nullptr);

    void setValue(int value);
    int value() const { return m_value; }
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QColor m_tone;
    int m_value = 0;
};

} // namespace solmek
