#pragma once

#include "features/profile/competitors_section.h"
#include "models/decision.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QVBoxLayout;

namespace solmek {

class CoreServices;
class HubRow;
class HubTextCard;
class KitButton;
class ProfileDecisionsSection;

// "/profile", "Personalize": what the assistant knows about the user (the profile card, the
// research context), what it tracks, how it writes, which decisions it automates, which
// competitors it follows and the archived relevance prompt, wide from 840 px. It reads the
// profile, the prompts (both through the JSON cache) and the first five decisions one after
// another and shows them in one change; only the newest load applies. Its editors and lists
// are pushed as pages and read back (an edited prompt goes out as PUT "/user/prompts"); the
// decision pages open by path. Back on the root page asks before the application closes.
class ProfilePage : public AppScaffold {
    Q_OBJECT
public:
    explicit ProfilePage(CoreServices &services, QWidget *parent = nullptr);
    ~ProfilePage() override;

    enum class Shown { skeleton, failure, content };

    // The six prompt keys, relevance first.
    static const QStringList &promptKeys();
    static constexpr int kWideFrom = 840;
    static constexpr int kResearchWide = 800;
    static constexpr int kResearchNarrow = 200;
    static constexpr int kResearchNarrowLines = 5;
    static constexpr int kRelevanceLimit = 300;
    static constexpr int kRelevanceNarrowLines = 5;

    Shown shown() const;
    bool isLoading() const { return m_loading; }
    bool isWide() const { return m_wide; }
    const std::optional<QJsonObject> &profile() const { return m_profile; }
    const QMap<QString, QString> &prompts() const { return m_prompts; }
    const QList<Decision> &decisions() const { return m_decisions; }

    KitButton *retryButton() const { return m_retry; }
    HubTextCard *researchCard() const { return m_research; }
    HubTextCard *relevanceCard() const { return m_relevance; }
    QList<HubRow *> trackerRows() const { return m_trackerRows; }
    QList<HubRow *> promptRows() const { return m_promptRows; }
    KitButton *addTrackerButton() const { return m_addTracker; }
    ProfileDecisionsSection *decisionsSection() const { return m_decisionsSection; }
    CompetitorsSection *competitorsSection() const { return m_competitors; }
    // The sections as they stand, top to bottom (their object names).
    QStringList sectionOrder() const;

    // The load: profile, prompts, decisions, applied together.
    QCoro::Task<void> fetchData();
    // Clears the cached profile and prompts, reloads the competitors, then loads.
    QCoro::Task<void> refreshData();
    // The back control: pops when a page is below, else asks before the application closes.
    QCoro::Task<void> handleBack();

Q_SIGNALS:
    // The page shows something else (a load ended, a layout or a prompt changed).
    void contentChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *buildContent(bool wide);
    QWidget *buildProfileCard(bool wide);
    QWidget *buildResearch(bool wide);
    QWidget *buildTrackers(bool wide);
    QWidget *buildCreationPrompts(bool wide);
    QWidget *buildRelevance(bool wide);
    QWidget *buildFailure();
    QWidget *buildSkeleton(bool wide);
    QCoro::Task<void> openInstructions(QString key, QString title);
    QCoro::Task<void> openResearchContext();
    void openTracker(const QString &type);
    QCoro::Task<void> showAddTrackerDialog();
    QCoro::Task<void> addTracker(QString type);
    void openLocation(const QString &location);
    QString profileText(const char *key) const;

    CoreServices &m_services;
    std::optional<QJsonObject> m_profile;
    QMap<QString, QString> m_prompts;
    QList<Decision> m_decisions;
    bool m_loading = true;
    bool m_wide = false;
    // Each load takes the next number; only the newest applies and ends the loading state.
    quint64 m_loadSequence = 0;

    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_content;
    QPointer<CompetitorsSection> m_competitors;
    KitButton *m_retry = nullptr;
    HubTextCard *m_research = nullptr;
    HubTextCard *m_relevance = nullptr;
    QList<HubRow *> m_trackerRows;
    QList<HubRow *> m_promptRows;
    KitButton *m_addTracker = nullptr;
    ProfileDecisionsSection *m_decisionsSection = nullptr;
};

} // namespace solmek
