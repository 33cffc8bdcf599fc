/*
 * Plays a social-media host from a JSON fixture. SocialFixture::load() parses the file once, turns
 * relative ages into timestamps and sorts the sections into a State; installRoutes() then
 * registers handlers that share this State. Most replies pass through answer(), which rewrites
 * picture paths to the host the client called, and the picture route draws those images on
 * request. Comments of both networks sit in one hash by post id, and editComment() is the single
 * way the hide, delete and reply handlers change them.
 */
#include "social_routes.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Both the prefix that withOrigin() looks for in the fixture and the path of the picture route, so
// the two stay in step.
const QString kMedia = u"/media/social/"_s;

// Each "minutesAgo" (at any depth) becomes the ISO time under `key`.
QJsonValue dated(const QJsonValue &value, const QString &key, const QDateTime &now)
{
    // Recursion covers lists inside objects and objects inside lists, so replies nested under a
    // comment get their times too.
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(dated(v, key, now));
        return out;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    if (object.contains(u"minutesAgo"_s)) {
        // take() removes "minutesAgo" while reading it, so the client sees only the timestamp.
        // With 90 the result is now minus 5400 seconds; the 60LL makes the product 64-bit before
        // it reaches addSecs().
        const int minutes = object.take(u"minutesAgo"_s).toInt();
        object.insert(key, now.addSecs(-60LL * minutes).toString(Qt::ISODateWithMs));
    }
    // Runs after the insertion above, so it also visits the new timestamp; being a plain string,
    // that comes back unchanged.
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = dated(it.value(), key, now);
    return object;
}

// Picture paths of the fixture as addresses of the host that answers.
QJsonValue withOrigin(const QJsonValue &value, const QString &origin)
{
    // Only strings that begin with the media path are changed. Other texts, and addresses that
    // already name a host, pass through as they are.
    if (value.isString() && value.toString().startsWith(kMedia))
        return origin + value.toString();
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(withOrigin(v, origin));
        return out;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = withOrigin(it.value(), origin);
        return object;
    }
    return value;
}

// Taken from the request because the fixture cannot know the host and port under which the backend
// is reached.
QString originOf(const FakeRequest &request) { return u"http://"_s + request.header(u"Host"_s); }

FakeResponse answer(const FakeRequest &request, const QJsonObject &body)
{
    // The rewriting works on a copy of the body, so the stored fixture keeps its bare paths and
    // can be answered under another host next time. An object always comes back as an object, so
    // toObject() loses nothing here.
    return FakeResponse::json(withOrigin(body, originOf(request)).toObject());
}

FakeResponse notFound(const QString &what) { return FakeResponse::json(404, QJsonObject{{u"message"_s, what}}); }

// Draws a gradient whose two hues come from the name's hash: the same name gives the same picture
// on each request, and different names mostly look different, without any image files.
QByteArray picture(const QString &name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 480);
    // The cast to quint8 matters because char may be signed and a negative hue is not wanted. The
    // scaling keeps the hue within 0 to 359: byte 128 gives 128 * 359 / 255 = 180, byte 255 gives
    // 359.
    gradient.setColorAt(0, QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 110, 240));
    gradient.setColorAt(1, QColor::fromHsv(quint8(digest.at(1)) * 359 / 255, 160, 150));
    painter.fillRect(image.rect(), gradient);
    // Ends painting before the image is encoded; the painter would otherwise stay active on it
    // until the function returns.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A comment change: the comment `id` under any post, changed by `edit`; false when none has it.
template <typename Edit>
bool editComment(QHash<QString, QJsonArray> &comments, const QString &id, Edit edit)
{
    // Looks at top-level comments only, not at replies nested inside one, and stops at the first
    // match. The hash has no fixed order, so comment ids must be unique over all posts and both
    // networks.
    for (auto it = comments.begin(); it != comments.end(); ++it) {
        // A copy of the stored list: nothing an edit does is kept until it is assigned back below.
        QJsonArray list = it.value();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject comment = list.at(i).toObject();
            if (comment.value(u"id"_s).toString() != id)
                continue;
            // `edit` returns true when it changed the list itself and false when it changed only
            // `comment`, which is then written back. After a removal the write would hit the wrong
            // element: deleting b from [a, b, c] leaves [a, c], and storing at index 1 would
            // replace c with b.
            if (!edit(list, i, comment))
                list[i] = comment;
            it.value() = list;
            return true;
        }
    }
    return false;
}

} // namespace

// Gives nothing when the file cannot be read or its root is not an object, with the reason in
// `error` if that is not null. Missing sections inside a valid root simply read as empty.
std::optional<SocialFixture> SocialFixture::load(const QString &filePath, QString *error, const QDateTime &now)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"cannot read "_s + filePath;
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = filePath + u": "_s + parseError.errorString();
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    SocialFixture fixture;
    // The State is held by a shared pointer, so filling it through this reference also fills it
    // for each copy of the fixture.
    State &state = *fixture.m_state;
    const QJsonObject activity = root.value(u"activity"_s).toObject();
    for (const QJsonValue &user : activity.value(u"users"_s).toArray())
        state.users.append(user.toString());
    // Stored as read, without dated(), so a "minutesAgo" in the accounts would reach the caller
    // unchanged.
    state.accounts = activity.value(u"accounts"_s).toArray();
    const QJsonObject facebook = root.value(u"facebook"_s).toObject();
    for (auto it = facebook.begin(); it != facebook.end(); ++it) {
        // Ages are resolved once, here. The timestamps then stay fixed while the backend runs, so
        // repeated reads agree with each other. The Page's data uses "created_time", the Instagram
        // data below "timestamp".
        const QJsonObject page = dated(it.value(), u"created_time"_s, now).toObject();
        state.facebook.insert(it.key(), page);
        // The comments are copied out into the shared hash. The stored page keeps its own copy,
        // but the routes read and edit only the hash, so a change made to the page object would
        // not be seen.
        const QJsonObject comments = page.value(u"comments"_s).toObject();
        for (auto c = comments.begin(); c != comments.end(); ++c)
            state.comments.insert(c.key(), c.value().toArray());
    }
    const QJsonObject instagram = root.value(u"instagram"_s).toObject();
    for (auto it = instagram.begin(); it != instagram.end(); ++it) {
        const QJsonObject account = dated(it.value(), u"timestamp"_s, now).toObject();
        state.instagram.insert(it.key(), account);
        const QJsonObject comments = account.value(u"comments"_s).toObject();
        // Goes into the same hash as the Page's comments; a media id equal to a Page post id would
        // replace that post's comments.
        for (auto c = comments.begin(); c != comments.end(); ++c)
            state.comments.insert(c.key(), c.value().toArray());
    }
    state.linkedInInsights = root.value(u"linkedin"_s).toObject().value(u"insights"_s).toObject();
    const QJsonObject publicPosts = root.value(u"public"_s).toObject();
    state.publicInstagram = dated(publicPosts.value(u"instagram"_s), u"timestamp"_s, now).toArray();
    state.publicFacebook = dated(publicPosts.value(u"facebook"_s), u"created_time"_s, now).toArray();
    const QJsonObject byAddress = dated(publicPosts.value(u"byAddress"_s), u"timestamp"_s, now).toObject();
    for (auto it = byAddress.begin(); it != byAddress.end(); ++it)
        state.publicByAddress.insert(it.key(), it.value().toArray());
    for (const QJsonValue &address : publicPosts.value(u"failing"_s).toArray())
        state.publicFailing.append(address.toString());
    return fixture;
}

void SocialFixture::installRoutes(FakeBackend &backend) const
{
    // Each handler holds its own copy of this pointer, so the State lives on after the fixture is
    // gone. It is also what lets a const method install handlers that change comments.
    const std::shared_ptr<State> state = m_state;

    // ---- the Page and the Instagram account ----
    backend.on(u"GET"_s, u"/facebook/get-user-posts"_s, [state](const FakeRequest &r) {
        // The public posts of any Page are asked for by its address alone.
        if (const QString url = r.queryValue(u"url"_s); !url.isEmpty()) {
            // Checked before the lookup, so a failing address answers 500 even if it has posts of
            // its own.
            if (state->publicFailing.contains(url))
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Could not reach the page"_s}});
            // An address without posts of its own gets the general list, so no unknown address
            // ends in a 404. Here the list sits under data.posts, while the pageId form below puts
            // it directly under data.
            const QJsonArray posts = state->publicByAddress.value(url, state->publicFacebook);
            return answer(r, QJsonObject{{u"data"_s, QJsonObject{{u"posts"_s, posts}}}});
        }
        const auto page = state->facebook.constFind(r.queryValue(u"pageId"_s));
        if (page == state->facebook.constEnd())
            return notFound(u"Page not found"_s);
        // A missing or unreadable limit becomes 0, which, like a negative one, means no limit.
        // With limit 3 and five posts the last two are dropped, so the fixture's order decides
        // which remain.
        const int limit = r.queryValue(u"limit"_s).toInt();
        QJsonArray posts = page->value(u"posts"_s).toArray();
        while (limit > 0 && posts.size() > limit)
            posts.removeLast();
        return answer(r, QJsonObject{{u"data"_s, posts}});
    });
    backend.on(u"POST"_s, u"/instagram/media"_s, [state](const FakeRequest &r) {
        const auto account = state->instagram.constFind(r.jsonObject().value(u"accountId"_s).toString());
        if (account == state->instagram.constEnd())
            return notFound(u"Instagram account not found"_s);
        // The list is wrapped twice, as data.data; the comment replies below have the same shape.
        return answer(r, QJsonObject{{u"data"_s, QJsonObject{{u"data"_s, account->value(u"posts"_s)}}}});
    });
    backend.on(u"GET"_s, u"/facebook/get-user-profile"_s, [state](const FakeRequest &r) {
        const auto page = state->facebook.constFind(r.queryValue(u"pageId"_s));
        if (page == state->facebook.constEnd())
            return notFound(u"Page not found"_s);
        FakeResponse response = answer(r, QJsonObject{{u"data"_s, page->value(u"profile"_s)}});
        // The delay is read from the page itself; without "profileDelayMs" it is 0.
        response.delayMs = page->value(u"profileDelayMs"_s).toInt();
        return response;
    });
    backend.on(u"POST"_s, u"/instagram/profiles"_s, [state](const FakeRequest &r) {
        const auto account = state->instagram.constFind(r.jsonObject().value(u"accountId"_s).toString());
        // An unknown account is an empty list here, not the 404 that the media route gives. A
        // known one answers a list with a single profile.
        if (account == state->instagram.constEnd())
            return answer(r, QJsonObject{{u"data"_s, QJsonArray{}}});
        FakeResponse response = answer(r, QJsonObject{{u"data"_s, QJsonArray{account->value(u"profile"_s)}}});
        response.delayMs = account->value(u"profileDelayMs"_s).toInt();
        return response;
    });

    // ---- comments ----
    // A post its owner lists under "commentsFailing" answers its comment read with a 500.
    const auto comments = [state](const FakeRequest &r, const QString &postId) {
        if (!state->comments.contains(postId) && postId.isEmpty())
            return notFound(u"Post not found"_s);
        // Goes over pointers so that the two hashes are not copied into the list. Both networks
        // are searched whichever route asked, and a post listed as failing answers 500 even when
        // it has comments.
        for (const auto *owners : {&state->facebook, &state->instagram}) {
            for (const QJsonObject &owner : *owners) {
                if (owner.value(u"commentsFailing"_s).toArray().contains(postId))
                    return FakeResponse::json(500,
                                              QJsonObject{{u"message"_s, u"Comments are unavailable right now"_s}});
            }
        }
        // value() gives an empty list for an id that has no entry in the hash, so such a post
        // answers like one nobody has commented on.
        return answer(r, QJsonObject{{u"data"_s, QJsonObject{{u"data"_s, state->comments.value(postId)}}}});
    };
    backend.on(u"GET"_s, u"/facebook/get-comments"_s,
               [comments](const FakeRequest &r) { return comments(r, r.queryValue(u"postId"_s)); });
    backend.on(u"POST"_s, u"/instagram/get-comments"_s,
               [comments](const FakeRequest &r) { return comments(r, r.jsonObject().value(u"mediaId"_s).toString()); });
    const auto done = [] { return FakeResponse::json(QJsonObject{{u"success"_s, true}}); };
    // Registers the same three comment actions for both networks. What differs, the hidden key and
    // the way a reply is stored, is captured by value because the handlers run long after this
    // loop has ended.
    for (const QString &network : {u"facebook"_s, u"instagram"_s}) {
        const QString hiddenKey = network == u"facebook"_s ? u"is_hidden"_s : u"hidden"_s;
        backend.on(u"POST"_s, u"/"_s + network + u"/hide-comment"_s, [state, hiddenKey, done](const FakeRequest &r) {
            const QJsonObject body = r.jsonObject();
            // A missing "hidden" reads as false and shows the comment again. The value is set, not
            // toggled, so repeating a request changes nothing.
            const bool hidden = body.value(u"hidden"_s).toBool();
            const bool found = editComment(state->comments, body.value(u"commentId"_s).toString(),
                                           [&](QJsonArray &, qsizetype, QJsonObject &comment) {
                                               comment.insert(hiddenKey, hidden);
                                               return false;
                                           });
            return found ? done() : notFound(u"Comment not found"_s);
        });
        backend.on(u"POST"_s, u"/"_s + network + u"/delete-comment"_s, [state, done](const FakeRequest &r) {
            const bool found = editComment(state->comments, r.jsonObject().value(u"commentId"_s).toString(),
                                           [](QJsonArray &list, qsizetype i, QJsonObject &) {
                                               // The list is changed directly, hence the true
                                               // below. Deleting the same id a second time finds
                                               // nothing and answers 404.
                                               list.removeAt(i);
                                               return true;
                                           });
            return found ? done() : notFound(u"Comment not found"_s);
        });
        const bool facebook = network == u"facebook"_s;
        backend.on(u"POST"_s, u"/"_s + network + u"/reply-to-comment"_s, [state, facebook, done](const FakeRequest &r) {
            const QJsonObject body = r.jsonObject();
            const QString message = body.value(u"message"_s).toString();
            // Refused before the counter moves, so a blank reply uses up no id.
            if (message.trimmed().isEmpty())
                return FakeResponse::json(400, QJsonObject{{u"message"_s, u"A reply needs a message"_s}});
            const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
            // One counter serves both networks and never goes back, so the ids made here,
            // "reply-1", "reply-2" and so on, do not repeat even after a deletion. It also moves
            // on when the comment turns out not to exist.
            const QString id = u"reply-"_s + QString::number(++state->replies);
            const bool found =
                editComment(state->comments, body.value(u"commentId"_s).toString(),
                            [&](QJsonArray &list, qsizetype i, QJsonObject &comment) {
                                if (facebook) {
                                    // A Page's answer joins the comment's replies.
                                    QJsonObject replies = comment.value(u"comments"_s).toObject();
                                    // A comment without replies yields an empty object and list
                                    // here, so the first answer needs no special case.
                                    QJsonArray data = replies.value(u"data"_s).toArray();
                                    data.append(QJsonObject{{u"id"_s, id},
                                                            {u"message"_s, message},
                                                            {u"from"_s, QJsonObject{{u"name"_s, u"Shop"_s}}},
                                                            {u"created_time"_s, now}});
                                    // The JSON containers were read out as copies, so the list
                                    // goes back into `replies`, `replies` into the comment, and
                                    // the false below makes editComment() store the comment.
                                    replies.insert(u"data"_s, data);
                                    comment.insert(u"comments"_s, replies);
                                    return false;
                                }
                                // An Instagram answer shows as a comment of its own after the one it answers.
                                list.insert(i + 1, QJsonObject{{u"id"_s, id},
                                                               {u"text"_s, message},
                                                               {u"username"_s, u"shop.daily"_s},
                                                               {u"timestamp"_s, now}});
                                // The new entry sits at the top level, so it can itself be hidden,
                                // deleted or answered, unlike a Page's nested reply, which
                                // editComment() does not search.
                                return true;
                            });
            return found ? done() : notFound(u"Comment not found"_s);
        });
    }

    // ---- insights ----
    // A post the owner lists under "insightsFailing" answers a 500; one without insights a 404.
    const auto insightsOf = [](const QHash<QString, QJsonObject> &owners, const QString &post) {
        // Per owner, the failing list is tested before the insights, so a post that is in both
        // answers 500. Only the owners of the network that was asked are searched.
        for (const QJsonObject &owner : owners) {
            if (owner.value(u"insightsFailing"_s).toArray().contains(post))
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Insights are unavailable right now"_s}});
            const QJsonValue found = owner.value(u"insights"_s).toObject().value(post);
            if (found.isObject())
                return FakeResponse::json(QJsonObject{{u"data"_s, found}});
        }
        return notFound(u"No insights for this post"_s);
    };
    backend.on(u"GET"_s, u"/facebook/get-post-insights"_s, [state, insightsOf](const FakeRequest &r) {
        return insightsOf(state->facebook, r.queryValue(u"postId"_s));
    });
    backend.on(u"POST"_s, u"/instagram/get-post-insights"_s, [state, insightsOf](const FakeRequest &r) {
        return insightsOf(state->instagram, r.jsonObject().value(u"mediaId"_s).toString());
    });
    backend.on(u"POST"_s, u"/linkedin/post-analytics"_s, [state](const FakeRequest &r) {
        // An unknown URN gives an undefined value, which is not an object and so ends in the 404
        // below.
        const QJsonValue found = state->linkedInInsights.value(r.jsonObject().value(u"postUrn"_s).toString());
        if (!found.isObject())
            return notFound(u"No analytics for this post"_s);
        return FakeResponse::json(QJsonObject{{u"data"_s, found}});
    });

    // ---- public posts and pictures ----
    backend.on(u"POST"_s, u"/instagram/public-posts"_s, [state](const FakeRequest &r) {
        const QString handle = r.jsonObject().value(u"handle"_s).toString().trimmed();
        if (handle.isEmpty())
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"A handle is needed"_s}});
        // Shares the failing list and the per-address posts with the "url" form of the Page route,
        // so handles and Page addresses live in the same two containers.
        if (state->publicFailing.contains(handle))
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Could not reach the account"_s}});
        return answer(r, QJsonObject{{u"data"_s, state->publicByAddress.value(handle, state->publicInstagram)}});
    });
    // Needs no State: a name ending in ".png" gets a picture whether or not the fixture mentions
    // it.
    backend.on(u"GET"_s, kMedia + u":file"_s, [](const FakeRequest &r) {
        const QString file = r.param(u"file"_s);
        if (!file.endsWith(u".png"_s))
            return notFound(u"Not found"_s);
        return FakeResponse::text(200, picture(file), "image/png");
    });
}

} // namespace solmek::test
