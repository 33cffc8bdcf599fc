#pragma once

#include "features/social/api.h"
#include "kit/wheel_pull.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class SingleEntityScreenContext;
class SocialProfileCard;

// A Facebook Page or an Instagram account the user tracks, read only: its profile in the
// header and its recent public posts under it (no comments, no moderation; insights only from
// a post's own figures), at most 800 wide. Pushed by the tracker list with the tracker type
// and the tracked item; it has no route of its own. A pull or "Retry" starts one new load of
// the posts, and only the newest load's answer applies (an older one landing late is dropped).
// The assistant is told which page is open ("tracked_pages.detail").
class TrackedPageDetailPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString platform READ platform CONSTANT)
public:
    TrackedPageDetailPage(QString platform, QJsonObject data, QWidget *parent = nullptr);
    ~TrackedPageDetailPage() override;

    // "name", else "username"; when empty, "Facebook Page" or "Instagram Account".
    static QString titleFor(const QString &platform, const QJsonObject &data);
    // Facebook: "url", else "pageUrl"; Instagram: "username", else "handle"; else empty.
    static QString postAddressOf(const QString &platform, const QJsonObject &data);
    // What the assistant is told, in this order: "id" ("id", else "username", else "url", as
    // text), "platform", then "name", "username", "handle", "url", "followerCount" when present
    // and not null.
    static QJsonObject serialize(const QString &platform, const QJsonObject &data);
    // That order, which the snapshot keeps (a QJsonObject alone sorts its keys).
    static QStringList envelopeOrder();

    static constexpr const char *kModuleId = "tracked_pages.detail";

    const QString &platform() const { return m_platform; }
    const QJsonObject &data() const { return m_data; }
    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const SocialPostItems &posts() const { return m_posts; }

    SocialProfileCard *profileCard() const { return m_card; }
    SocialPostList *postList() const { return m_postList; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *content() const { return m_content; }
    SingleEntityScreenContext *screenContext() const { return m_context; }

    // What a pull and "Retry" do: the posts load again; completes when that load has ended.
    QCoro::Task<void> refresh();

Q_SIGNALS:
    // What the post list shows changed.
    void contentChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> loadPosts();
    void placeContent();
    void syncPosts();

    QString m_platform;
    QJsonObject m_data;
    bool m_loading = true;
    std::optional<QString> m_error;
    SocialPostItems m_posts;
    // Each load takes the next number; only the newest one's answer applies.
    quint64 m_sequence = 0;

    SingleEntityScreenContext *m_context = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    SocialProfileCard *m_card = nullptr;
    SocialPostList *m_postList = nullptr;
    WheelPull m_pull;
};

} // namespace solmek
