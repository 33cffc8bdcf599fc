#pragma once

#include "features/social/comment_tile.h"
#include "models/sm_account.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

class QVBoxLayout;

namespace solmek {

class PollClock;
class PostCard;
class TextActionButton;

// One item a host hands the list: an owned account's post record, or a public post as the
// network sent it (an object; any other value stands as an empty card).
using SocialPostItem = std::variant<FacebookPost, InstagramPost, QJsonValue>;
// The host's post list; a new list object means new posts, the same object the same ones.
using SocialPostItems = std::shared_ptr<const QList<SocialPostItem>>;

// The one shape every post takes in the list, whatever its source.
struct NormalizedPost {
    QString id;
    std::optional<QString> text; // never empty
    std::optional<QString> imageUrl;
    QStringList imageUrls;
    std::optional<QString> videoUrl;
    bool isVideo = false;
    std::optional<QString> type;
    std::optional<QJsonObject> metrics;
    std::optional<QDateTime> timestamp;
    qint64 likeCount = 0;
    qint64 commentCount = 0;
    qint64 shareCount = 0;

    bool operator==(const NormalizedPost &) const = default;
};

// The feed of an account's or a tracked page's posts under its header. The host loads the
// posts and says when it is loading or failed; the list shows a skeleton, the error with
// "Retry", "No posts yet" or "Recent Posts" and one card a post. With a connected account
// (a platform user id) one post at a time opens its comments, which a person may answer, hide
// or delete; the insights icon opens the post's insights. The comment changes belong to the
// session; their answers land only while the list is on screen.
class SocialPostList : public QWidget {
    Q_OBJECT
public:
    enum class Shown { skeleton, error, empty, posts };

    // `platform` in any case ("facebook" uses the Page's endpoints, anything else Instagram's).
    // `clock` null: the system clock.
    SocialPostList(QString platform, std::optional<QString> platformUserId, QWidget *parent = nullptr,
                   PollClock *clock = nullptr);
    ~SocialPostList() override;

    // What the host shows. The same `posts` object keeps the expanded post and its comments;
    // another one is normalised anew and collapses every post.
    void setPosts(SocialPostItems posts, bool isLoading, std::optional<QString> error);
    void setOnRetry(std::function<void()> onRetry) { m_onRetry = std::move(onRetry); }

    static NormalizedPost normalizePost(const SocialPostItem &item, int position);

    const QString &platform() const { return m_platform; }
    bool hasAuth() const { return m_platformUserId.has_value(); }
    Shown shown() const;
    const QList<NormalizedPost> &normalizedPosts() const { return m_normalized; }
    // How many times the posts were normalised (once a posts change).
    int normalizeRuns() const { return m_normalizeRuns; }
    std::optional<QString> expandedPostId() const { return m_expandedPostId; }
    bool isLoadingComments() const { return m_loadingComments; }
    // The top-level comments of the expanded post, as one text each ("author: text").
    QStringList commentLines() const;

    QList<PostCard *> cards() const { return m_cards; }
    QList<CommentTile *> commentTiles() const { return m_tiles; }
    // The ids of the shown tiles, in order (replies after their comment).
    QStringList commentTileIds() const { return m_tileIds; }
    TextActionButton *retryButton() const { return m_retry; }
    QWidget *commentsSection() const { return m_section; }

Q_SIGNALS:
    // What is shown changed (state, cards or comments).
    void contentChanged();

private:
    bool isFacebook() const;
    void rebuild();
    void clearView();
    PostCard *buildCard(int index);
    void replaceCard(const QString &postId);
    void rebuildComments();
    void togglePost(const QString &postId);
    void loadComments(const QString &postId);
    QCoro::Task<void> fetchComments(QString postId, quint64 sequence, QObject *owner);
    QCoro::Task<void> handleHide(QString commentId, bool hide);
    QCoro::Task<void> handleDelete(QString commentId);
    QCoro::Task<void> handleReply(QString commentId, QString text);
    void showInsights(const NormalizedPost &post);
    CommentReplyDraft *draftFor(const QString &commentId) { return &m_drafts[commentId]; }

    QString m_platform;
    std::optional<QString> m_platformUserId;
    PollClock *m_clock;
    SocialPostItems m_posts;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::function<void()> m_onRetry;
    QList<NormalizedPost> m_normalized;
    int m_normalizeRuns = 0;

    std::optional<QString> m_expandedPostId;
    bool m_loadingComments = false;
    QList<FacebookComment> m_facebookComments;
    QList<InstagramComment> m_instagramComments;
    // Each comment load has its own owner: a newer load ends the older one's request.
    QPointer<QObject> m_commentsRead;
    quint64 m_commentsSequence = 0;
    std::map<QString, CommentReplyDraft> m_drafts; // by comment id; node-stable

    QVBoxLayout *m_column = nullptr;
    QWidget *m_view = nullptr;
    QVBoxLayout *m_cardsColumn = nullptr;
    QList<PostCard *> m_cards;
    QPointer<QWidget> m_section;
    QWidget *m_sectionBody = nullptr;
    QList<CommentTile *> m_tiles;
    QStringList m_tileIds;
    TextActionButton *m_retry = nullptr;
};

} // namespace solmek
