#pragma once

#include "models/sm_account.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The user's connected social accounts, through the shared DioClient: the list on the API
// host, and everything about one account on the social-media host. Stateless. Each read dies
// with the `owner` it is given (nullptr: nothing owns it); the comment changes belong to the
// session. Every failure is logged "[SMAccountService] <operation> error: <reason>" and
// rethrown, so the caller decides what the user sees; one element that does not read fails
// its whole list. The user id sent is currentUserId(), read anew for every request.
class SMAccountService {
public:
    // GET "/sm-accounts/" + the signed-in user's id (as one encoded segment) with "category"
    // ("SOCIAL" or "WHATSAPP"); the accounts under "data"."accounts", none when that is not a
    // list. Without a user the path ends at the slash, as the server expects.
    static QCoro::Task<QList<SMAccount>> getAccounts(const QObject *owner, QString category);

    // POST "/instagram/media" {"userId","accountId","limit":25}.
    static QCoro::Task<QList<InstagramPost>> getInstagramPosts(const QObject *owner, QString accountId);
    // GET "/facebook/get-user-posts" ?userId&pageId&limit=25.
    static QCoro::Task<QList<FacebookPost>> getFacebookPosts(const QObject *owner, QString pageId);
    // POST "/instagram/profiles" {"handles":[accountId],"userId","accountId"}; the first profile.
    static QCoro::Task<InstagramProfile> getInstagramProfile(const QObject *owner, QString accountId);
    // GET "/facebook/get-user-profile" ?userId&pageId; "data", else the whole body.
    static QCoro::Task<FacebookProfile> getFacebookProfile(const QObject *owner, QString pageId);
    // POST "/instagram/get-comments" {"userId","igUserId","mediaId"}.
    static QCoro::Task<QList<InstagramComment>> getInstagramComments(const QObject *owner, QString igUserId,
                                                                     QString mediaId);
    // GET "/facebook/get-comments" ?userId&pageId&postId.
    static QCoro::Task<QList<FacebookComment>> getFacebookComments(const QObject *owner, QString pageId,
                                                                   QString postId);

    // POST "/instagram/…" or "/facebook/…" "hide-comment", "delete-comment", "reply-to-comment";
    // any 2xx is success, its body unread.
    static QCoro::Task<void> hideInstagramComment(QString igUserId, QString commentId, bool hidden);
    static QCoro::Task<void> hideFacebookComment(QString pageId, QString commentId, bool hidden);
    static QCoro::Task<void> deleteInstagramComment(QString igUserId, QString commentId);
    static QCoro::Task<void> deleteFacebookComment(QString pageId, QString commentId);
    static QCoro::Task<void> replyToInstagramComment(QString igUserId, QString commentId, QString message);
    static QCoro::Task<void> replyToFacebookComment(QString pageId, QString commentId, QString message);

    // The insights of one post: "data" when it is an object, else empty.
    // POST "/instagram/get-post-insights" {"userId","igUserId","mediaId"}.
    static QCoro::Task<QJsonObject> getInstagramPostInsights(const QObject *owner, QString igUserId, QString mediaId);
    // GET "/facebook/get-post-insights" ?userId&pageId&postId, "contentType" only when given.
    static QCoro::Task<QJsonObject> getFacebookPostInsights(const QObject *owner, QString pageId, QString postId,
                                                            std::optional<QString> contentType = std::nullopt);
    // POST "/linkedin/post-analytics" {"userId","postUrn","providerId"}.
    static QCoro::Task<QJsonObject> getLinkedInPostInsights(const QObject *owner, QString providerId, QString postUrn);

    // The public posts of any handle or Page, no user id sent: the object elements of "data" (a
    // list), of "data"."posts", else of "posts".
    // POST "/instagram/public-posts" {"handle"}.
    static QCoro::Task<QList<QJsonObject>> getPublicInstagramPosts(const QObject *owner, QString handle);
    // GET "/facebook/get-user-posts" ?url.
    static QCoro::Task<QList<QJsonObject>> getPublicFacebookPosts(const QObject *owner, QString url);

    // The session's user id, else the signed-in user's, else "".
    static QString currentUserId();
};

} // namespace solmek
