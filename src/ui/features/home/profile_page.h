#pragma once

#include "features/home/home_swipe.h"
#include "models/entity_records.h"
#include "models/session_context.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace solmek {
class ElegantCard;
class IconGrid;
class KitButton;
} // namespace solmek

namespace solmek::home {

// "Set your priorities": what the assistant knows of the leader whose workspace the user works
// in, and the places to steer it: the research context, what to track, how to write content,
// the first standing decisions, the competitors and the archived relevance prompt. Reads the
// own profile, or a member's leader context, through the JSON cache. A fast leftward swipe on
// a narrow window goes home.
class ProfilePage : public AppScaffold {
    Q_OBJECT
public:
    static inline const QStringList promptKeys{QStringLiteral("relevancePrompt"),
                                               QStringLiteral("tweetCreationPrompt"),
                                               QStringLiteral("linkedinPostCreationPrompt"),
                                               QStringLiteral("posterCreationPrompt"),
                                               QStringLiteral("videoCreationPrompt"),
                                               QStringLiteral("memeCreationPrompt")};
    static constexpr qint64 cacheLifetimeSeconds = 7200;

    explicit ProfilePage(QWidget *parent = nullptr);
    ~ProfilePage() override;

    const std::optional<QJsonObject> &profile() const { return m_profile; }
    const QMap<QString, QString> &prompts() const { return m_prompts; }
    const QList<Decision> &decisions() const { return m_decisions; }
    bool isLoading() const { return m_isLoading; }
    bool isLoadingDecisions() const { return m_isLoadingDecisions; }
    const std::optional<SessionContext> &sessionContext() const { return m_sessionContext; }

    // The member path: no own workspace and at least one membership.
    bool isMemberPath() const;
    // The primary membership, else the first; none off the member path.
    std::optional<SessionTeamMembership> leaderMembership() const;
    // "name", else the leader membership's name on the member path, else "Leader".
    QString displayName() const;
    // The research context as the card shows it: cut after 200 characters with "...".
    static QString researchPreview(const QString &text);

    // What is shown (null while it is not).
    QWidget *skeleton() const { return m_skeleton; }
    QWidget *content() const { return m_content; }
    QWidget *banner() const { return m_banner; }
    QWidget *avatarView() const { return m_avatar; }
    // Whether the avatar shows a loaded picture (else the initial).
    bool avatarHasPicture() const;
    ElegantCard *researchCard() const { return m_researchCard; }
    IconGrid *trackerGrid() const { return m_trackerGrid; }
    IconGrid *contentGrid() const { return m_contentGrid; }
    ElegantCard *relevanceCard() const { return m_relevanceCard; }
    QList<KitButton *> decisionPreviews() const { return m_previews; }
    KitButton *decisionsLink() const { return m_decisionsLink; }
    // The section captions and dividers shown, in order.
    QStringList captions() const { return m_captions; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> fetchData();
    QCoro::Task<void> fetchDecisions();
    QCoro::Task<void> openResearchContext();
    QCoro::Task<void> openTracker(QString type);
    QCoro::Task<void> openPrompt(QString key, QString title);
    void rebuild();
    QWidget *buildContent();
    QWidget *buildDecisionsCard();
    bool gate(const QString &key) const;
    void pushRoute(const QString &route);
    void goHome();

    std::optional<QJsonObject> m_profile;
    QMap<QString, QString> m_prompts;
    QList<Decision> m_decisions;
    bool m_isLoading = true;
    bool m_isLoadingDecisions = true;
    std::optional<SessionContext> m_sessionContext;
    SwipeVelocityTracker m_tracker;
    bool m_dragging = false;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_banner = nullptr;
    QWidget *m_userCard = nullptr;
    QWidget *m_avatar = nullptr;
    ElegantCard *m_researchCard = nullptr;
    IconGrid *m_trackerGrid = nullptr;
    IconGrid *m_contentGrid = nullptr;
    ElegantCard *m_relevanceCard = nullptr;
    QList<KitButton *> m_previews;
    KitButton *m_decisionsLink = nullptr;
    QStringList m_captions;
};

} // namespace solmek::home
