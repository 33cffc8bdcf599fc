#pragma once

#include "kit/list_page_frame.h"
#include "models/screen_snapshot.h"
#include "models/social_update.h"
#include "services/records/content_service.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace solmek {

class AssetIcon;
class CoreServices;
class ElidedText;
class GlyphButton;
class PrimaryButton;
template <typename T>
class ContextualListView;

// "Latest updates": what the watched sources published, paged 20 at a time from the feed of the
// chosen platform tab, narrowed to one day when a day is picked. A tab, day or refresh starts a
// new generation of the list, so an answer to an older one never lands in the view.
class UpdatesPage : public AppScaffold {
    Q_OBJECT
public:
    explicit UpdatesPage(CoreServices &services, QWidget *parent = nullptr);
    ~UpdatesPage() override;

    const ListModel<SocialUpdate> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    int selectedTab() const { return m_tab; }
    std::optional<QDate> selectedDay() const { return m_day; }
    // "All Dates", or the day as "05/03/2025".
    QString dateFilterText() const;
    // The day bar above the list while a day is picked, and its clear control.
    QWidget *dayBar() const { return m_dayBar; }
    GlyphButton *clearDayButton() const { return m_clearDay; }
    ElidedText *emptyTitle() const { return m_emptyTitle; }
    ElidedText *emptyLine() const { return m_emptyLine; }
    PrimaryButton *clearDateButton() const { return m_clearDate; }
    // What the assistant is told the page shows.
    ScreenSnapshot snapshot() const;

    // What the platform filter, the day picker and the day's clear control do.
    void selectTab(int index);
    void setDay(std::optional<QDate> day);
    void showDatePicker();

    static QString summary(const QString &tab, int count);
    // Today for the day picker's last day; tests give their own.
    void setTodayForTesting(std::function<QDate()> today) { m_today = std::move(today); }
    // Shows `rows` as if the first page had brought them (pictures and benchmarks).
    void showUpdatesForTesting(const QList<SocialUpdate> &rows, bool hasMore = false);
    void showFailureForTesting();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PageActions buildActions();
    QWidget *buildDayBar();
    QWidget *buildEmptyView();
    QWidget *buildErrorView(std::function<void()> retry);
    ListPageFrame *buildFrame();
    QWidget *buildRow(int index);
    void onModelChanged();
    void syncDay();
    void syncEmptyView();
    void scheduleFill();
    void loadMoreIfNearEnd();
    void openPlatformFilter();
    void openUpdate(const SocialUpdate &update);

    CoreServices &m_services;
    ContentService m_content;
    ListModel<SocialUpdate> *m_model = nullptr;
    int m_tab = 0;
    std::optional<QDate> m_day;
    bool m_fillQueued = false;
    bool m_failForTesting = false;
    std::function<QDate()> m_today;

    QWidget *m_body = nullptr;
    QWidget *m_dayBar = nullptr;
    ElidedText *m_dayText = nullptr;
    GlyphButton *m_clearDay = nullptr;
    ListPageFrame *m_frame = nullptr;
    ContextualListView<SocialUpdate> *m_context = nullptr;
    AssetIcon *m_emptyIcon = nullptr;
    ElidedText *m_emptyTitle = nullptr;
    ElidedText *m_emptyLine = nullptr;
    PrimaryButton *m_clearDate = nullptr;
    QPointer<GlyphButton> m_filterButton;
};

} // namespace solmek
