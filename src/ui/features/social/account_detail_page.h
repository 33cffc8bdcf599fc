#pragma once

#include "features/social/social_post_list.h"
#include "kit/wheel_pull.h"
#include "models/sm_account.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class ProfileHeader;
class TextActionButton;

// "/your-activity/:platform/:platformUserId": one connected Facebook Page or Instagram account,
// its profile in a header and its recent posts under it, at most 800 wide. Profile and posts
// load side by side, each half with its own error and "Retry"; a pull loads both again. Each
// half keeps a sequence, so only its newest load applies. Another platform shows "<label>
// details" and "Detail view coming soon", and loads nothing.
class AccountDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class ProfileShown { skeleton, error, header, none };

    AccountDetailPage(const QString &platform, const QString &platformUserId, QWidget *parent = nullptr);
    ~AccountDetailPage() override;

    // The page title and the placeholder's icon of a platform (any case).
    static QString labelFor(const QString &platform);
    static QString iconFor(const QString &platform);
    // "Could not load profile: " + the error, or without it when that is over 100 characters.
    static QString profileErrorText(const QString &error);

    const QString &platform() const { return m_platform; }
    const QString &platformUserId() const { return m_platformUserId; }
    // The route's arguments, as the route table sees them.
    QVariantMap arguments() const;
    bool isFacebook() const;
    bool isInstagram() const;
    bool isSupported() const { return isFacebook() || isInstagram(); }

    ProfileShown profileShown() const;
    std::optional<QString> profileError() const { return m_profileError; }
    std::optional<QString> postsError() const { return m_postsError; }
    ProfileHeader *header() const { return m_header; }
    TextActionButton *profileRetryButton() const { return m_profileRetry; }
    SocialPostList *postList() const { return m_postList; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *content() const { return m_content; }

    // What a pull does: both halves load again; completes when both have.
    QCoro::Task<void> refresh();

Q_SIGNALS:
    // A half changed what it shows.
    void contentChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildUnsupported(QWidget *body);
    void buildSupported(QWidget *body);
    void placeContent();
    QCoro::Task<void> loadProfile();
    QCoro::Task<void> loadPosts();
    void retryProfile();
    void retryPosts();
    void syncProfile();
    void syncPosts();

    QString m_platform;
    QString m_platformUserId;

    bool m_profileLoading = true;
    bool m_postsLoading = true;
    std::optional<QString> m_profileError;
    std::optional<QString> m_postsError;
    std::optional<FacebookProfile> m_facebookProfile;
    std::optional<InstagramProfile> m_instagramProfile;
    SocialPostItems m_posts;
    quint64 m_profileSequence = 0;
    quint64 m_postsSequence = 0;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_profileHolder = nullptr;
    QWidget *m_profileView = nullptr;
    ProfileHeader *m_header = nullptr;
    TextActionButton *m_profileRetry = nullptr;
    SocialPostList *m_postList = nullptr;
    WheelPull m_pull;
};

} // namespace solmek
