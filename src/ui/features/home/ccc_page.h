#pragma once

#include "features/dashboard/api.h"
#include "features/home/home_swipe.h"
#include "kit/icon_grid.h"
#include "models/audit_report.h"
#include "models/conversation.h"
#include "models/digest.h"
#include "services/records/audit_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class DigestAudioPlayer;
class PollClock;

namespace home {
class AuditSummaryCard;
class ConversationPreview;
class DigestHeader;
class DigestPlayerRow;
class HubMenuRow;
class ProfileLink;

// A menu row that opens a route, shown when the membership grants `permission` (null: always).
struct HubRouteEntry {
    const char *permission;
    const char *icon;
    const char *label;
    const char *route;
};
} // namespace home

// The command-and-control hub: one scrolling page of titled sections opening every feature
// the user may use (a team member sees what the membership grants), the latest digest with
// its player, the first conversations, the platforms, the latest audit and the support tools.
// A fast rightward swipe on a narrow window goes home.
class CCCPage : public AppScaffold {
    Q_OBJECT
public:
    // What tests put in place of the media player and the clock (both null: the real ones).
    struct Environment {
        std::function<DigestAudioPlayer *(QObject *parent)> makePlayer;
        PollClock *clock = nullptr;
    };
    static void setEnvironmentForTesting(Environment environment);

    explicit CCCPage(QWidget *parent = nullptr);
    ~CCCPage() override;

    // allowed(key): not a team member, or the membership grants the key.
    bool allowed(const QString &key) const;

    // The page's outline, top to bottom: section captions, "banner", "footer" and the gaps
    // ("gap 24" …).
    QStringList outline() const { return m_outline; }
    // The rows of a menu section, by its caption; empty for a section not shown.
    QList<home::HubMenuRow *> rowsOf(const QString &title) const { return m_rows.value(title); }
    QStringList labelsOf(const QString &title) const;
    QWidget *banner() const { return m_banner; }
    int bottomPadding() const;

    bool isLoadingConversations() const { return m_loadingConversations; }
    bool isLoadingDigest() const { return m_loadingDigest; }
    bool isLoadingAudit() const { return m_loadingAudit; }
    bool hasLoadedPlatforms() const { return m_platformsLoaded; }
    const std::optional<Digest> &digest() const { return m_digest; }

    QList<home::ConversationPreview *> conversationPreviews() const { return m_previews; }
    QWidget *conversationsEmpty() const { return m_conversationsEmpty; }
    home::ProfileLink *allConversationsLink() const { return m_allConversations; }
    home::AuditSummaryCard *auditCard() const { return m_auditCard; }
    home::DigestHeader *digestHeader() const { return m_digestHeader; }
    home::DigestPlayerRow *digestPlayer() const { return m_playerRow; }
    home::ProfileLink *earlierDigestsLink() const { return m_earlierDigests; }

    // "Your early morning digest" at every hour.
    static QString digestSubtitle() { return QStringLiteral("Your early morning digest"); }
    // A text over 50 characters: its first 50 and "...".
    static QString truncateText(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> loadConversations();
    QCoro::Task<void> loadLatestDigest();
    QCoro::Task<void> loadConnectedPlatforms();
    QCoro::Task<void> loadLatestAudit();
    QCoro::Task<void> togglePlayPause();
    QCoro::Task<void> handleOnboardingTap();
    QCoro::Task<void> handleLogout();
    QCoro::Task<void> handleUploadLogs();
    QCoro::Task<void> showCopyOptionsSheet();

    void rebuild();
    QWidget *buildContent();
    void addSectionTitle(QVBoxLayout *column, const QString &title);
    void addGap(QVBoxLayout *column, int px);
    std::function<void()> routeTo(const char *route);
    void addDelegationBanner(QVBoxLayout *column);
    void addLiveSections(QVBoxLayout *column);
    void buildIconGridSection(QVBoxLayout *column, const QString &title, const QList<IconGridItem> &items);
    QWidget *buildConversationsSection();
    QWidget *buildDigestsSection();
    QList<IconGridItem> analyticsItems();
    QList<IconGridItem> routeRows(std::span<const home::HubRouteEntry> entries);
    QList<IconGridItem> settingsItems(bool member);
    QList<IconGridItem> diagnosticsItems();
    void refreshPlayer();
    void applyBottomPadding();
    QString themeLabel() const;
    char32_t themeIcon() const;
    PollClock &clock() const;
    void pushRoute(const QString &route);
    void goHome();

    QList<Conversation> m_conversations;
    bool m_loadingConversations = true;
    DigestAudioPlayer *m_player = nullptr;
    std::optional<Digest> m_digest;
    bool m_loadingDigest = true;
    DigestPlayback m_playback;
    bool m_preparing = false;
    bool m_sourceLoaded = false;
    QSet<QString> m_connected;
    bool m_platformsLoaded = false;
    AuditService m_auditService;
    std::optional<AuditReport> m_latestAudit;
    bool m_loadingAudit = true;
    PollClock *m_clock = nullptr;

    bool m_attached = false;
    SwipeVelocityTracker m_tracker;
    bool m_dragging = false;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_banner = nullptr;
    QStringList m_outline;
    QHash<QString, QList<home::HubMenuRow *>> m_rows;
    QList<home::ConversationPreview *> m_previews;
    QWidget *m_conversationsEmpty = nullptr;
    home::ProfileLink *m_allConversations = nullptr;
    home::AuditSummaryCard *m_auditCard = nullptr;
    home::DigestHeader *m_digestHeader = nullptr;
    home::DigestPlayerRow *m_playerRow = nullptr;
    home::ProfileLink *m_earlierDigests = nullptr;
};

} // namespace solmek
