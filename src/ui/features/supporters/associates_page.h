#pragma once

#include "platform/clipboard.h"
#include "shell/app_scaffold.h"

#include <QAbstractButton>
#include <QPointer>

#include <memory>

class QVBoxLayout;

namespace solmek {

class BotTab;
class CoreServices;
class PollClock;
class SupportersTab;

// The leader's associates in two tabs: "Bot" (the supporter card and how it recruits) and
// "Supporters" (the list). A short pause shows the skeleton when the page starts and on each
// refresh; only the selected tab exists, so it loads afresh each time it is selected and after
// each pause.
class AssociatesPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Tab { bot, supporters };
    static constexpr int pauseMs = 500;

    // `clock` null: the system's (the pause and the join dates); `clipboard` null: the system's.
    explicit AssociatesPage(CoreServices &services, PollClock *clock = nullptr, Clipboard *clipboard = nullptr,
                            QWidget *parent = nullptr);
    ~AssociatesPage() override;

    // ---- state, as shown ----
    bool isLoading() const { return m_loading; }
    Tab selectedTab() const { return m_botSelected ? Tab::bot : Tab::supporters; }
    // The tab shown; null while the skeleton shows or the other tab is selected.
    BotTab *botTab() const;
    SupportersTab *supportersTab() const;
    // The tab selector's buttons; null while the skeleton shows.
    QAbstractButton *tabButton(Tab tab) const;
    QWidget *skeleton() const { return m_skeleton; }

private:
    void loadInitialData();
    void refreshData();
    void stopPause();
    void select(Tab tab);
    void rebuild();
    void showSelectedTab();
    QWidget *buildTabSelector();
    QAbstractButton *buildTab(const QString &iconStem, bool selected, const QString &label, Tab tab);
    QWidget *buildContent();
    QWidget *buildSkeletonContent();
    QWidget *buildSkeletonTab();

    CoreServices &m_services;
    PollClock &m_clock;
    QtClipboard m_systemClipboard;
    Clipboard &m_clipboard;
    bool m_botSelected = true;
    bool m_loading = true;
    std::unique_ptr<QObject> m_pause;
    int m_pauseGeneration = 0;

    QWidget *m_body = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_tabHolder = nullptr;
    QPointer<QAbstractButton> m_botButton;
    QPointer<QAbstractButton> m_supportersButton;
    QWidget *m_tab = nullptr;
};

} // namespace solmek
