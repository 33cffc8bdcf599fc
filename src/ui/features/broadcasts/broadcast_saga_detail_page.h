#pragma once

#include "services/records/broadcast_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class QLabel;
class QStackedLayout;

namespace solmek {

class BroadcastLinkBox;
class BroadcastPostCard;
class CircularLoader;
class SingleEntityScreenContext;
class TextActionButton;
class VirtualRowViewport;

// One broadcast: who started it, its status and dates, the conversation it came from, and
// every post it fanned out into. Published to the screen context as "this broadcast".
class BroadcastSagaDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, error, noData, content };

    static inline const QString failedText = QStringLiteral("Failed to load broadcast details");

    BroadcastSagaDetailPage(const QString &sagaId, const std::optional<QString> &conversationId,
                            QWidget *parent = nullptr);
    ~BroadcastSagaDetailPage() override;

    const QString &sagaId() const { return m_sagaId; }
    // What the route gave: "sagaId", and "conversationId" when there was one.
    QVariantMap arguments() const;
    Shown shown() const;
    const std::optional<QJsonObject> &saga() const { return m_saga; }
    const std::optional<QString> &error() const { return m_error; }
    // The conversation "View Conversation" opens; empty: the row is not shown.
    QString conversationId() const;
    QList<QJsonObject> posts() const { return m_posts; }
    // "POSTS (3)".
    QString postsCaption() const;
    // The pieces built so far (rows out of view are not built).
    VirtualRowViewport *list() const { return m_list; }
    QList<BroadcastPostCard *> postCards() const;
    BroadcastLinkBox *conversationLink() const;
    TextActionButton *tryAgainButton() const { return m_tryAgain; }
    SingleEntityScreenContext *screenContext() const { return m_screenContext; }

    // {"id", then "status", "title", "message", "platform", "actionsCount" when the saga has them}.
    static QJsonObject serialize(const QString &sagaId, const QJsonObject &saga);
    // Hands an http(s) address to the system's browser, when it can open it; nothing else.
    static bool openLivePost(const QString &url);

private:
    QCoro::Task<void> load();
    void showState();
    QWidget *buildRow(int index);
    QWidget *buildSummary();
    void openConversation();

    QString m_sagaId;
    std::optional<QString> m_conversationInput;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<QJsonObject> m_saga;
    QList<QJsonObject> m_posts;
    BroadcastService m_service;
    SingleEntityScreenContext *m_screenContext = nullptr;

    QWidget *m_body = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_errorView = nullptr;
    QLabel *m_errorText = nullptr;
    TextActionButton *m_tryAgain = nullptr;
    QWidget *m_noDataView = nullptr;
    VirtualRowViewport *m_list = nullptr;
};

} // namespace solmek
