/*
 * Shows a social account's posts as cards and lets the comments of one post at a time be opened,
 * answered, hidden and deleted. setPosts brings Facebook, Instagram and raw JSON items into one
 * shape, and rebuild draws a skeleton, an error, an empty note or the cards. A tap runs
 * togglePost, which starts loadComments and gives the card a section that rebuildComments fills.
 * Service calls are coroutines that can outlive the widget, so each checks a guarded pointer after
 * waiting. A sequence number makes late comment answers fall away.
 */
#include "features/social/social_post_list.h"

#include "features/social/account_detail_style.h"
#include "features/social/post_card.h"
#include "features/social/post_insights_sheet.h"
#include "features/social/social_failure.h"
#include "features/social/social_post_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/shimmer_loader.h"
#include "platform/overlay_host.h"
#include "services/records/sm_account_service.h"
#include "state/modal_presence.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace solmek {

namespace {

using S = AccountDetailStyle;

const QString kTag = QStringLiteral("SocialPostList");
constexpr int kErrorToastMs = 3000;
constexpr int kSuccessToastMs = 2000;

// Folds empty text into "no value", so later code has a single case to test for missing text.
std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

// The first of `keys` whose value is not null (an absent key reads as undefined, also skipped).
QJsonValue firstPresent(const QJsonObject &map, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QJsonValue value = map.value(QLatin1String(key));
        if (!value.isNull() && !value.isUndefined())
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// Turns a loose JSON value into text: 12.0 gives "12", 1.5 gives "1.5" and true gives "true". Null
// and undefined give no value. An array or object gives an empty string, which nonEmpty then drops
// for texts and addresses.
std::optional<QString> asText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::trunc(number) == number)
            return QString::number(qint64(number));
        return QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

bool isWholeNumber(const QJsonValue &value)
{
    return value.isDouble() && std::trunc(value.toDouble()) == value.toDouble();
}

// A count sent as text, as a fraction or not at all reads as 0, while 12.0 reads as 12.
qint64 wholeOrZero(const QJsonValue &value) { return isWholeNumber(value) ? qint64(value.toDouble()) : 0; }

// An empty message or picture address becomes no value. The metrics stay unset, so buildCard
// offers insights on such a post only when hasAuth holds.
NormalizedPost fromFacebook(const FacebookPost &post)
{
    NormalizedPost n;
    n.id = post.id;
    n.text = nonEmpty(post.message);
    n.imageUrl = nonEmpty(post.imageUrl);
    n.imageUrls = post.imageUrls;
    n.videoUrl = post.videoUrl;
    n.isVideo = post.isVideo();
    n.type = post.type;
    n.timestamp = post.createdTime;
    n.likeCount = post.likeCount;
    n.commentCount = post.commentCount;
    n.shareCount = post.shareCount;
    return n;
}

NormalizedPost fromInstagram(const InstagramPost &post)
{
    NormalizedPost n;
    n.id = post.id;
    n.text = nonEmpty(post.caption);
    n.isVideo = post.mediaType == QLatin1String("VIDEO") || post.mediaType == QLatin1String("REEL");
    // For a video, mediaUrl is the clip itself, so the picture is the thumbnail when there is one.
    // Without a thumbnail, and for every other media type, mediaUrl is used.
    n.imageUrl = n.isVideo && post.thumbnailUrl ? post.thumbnailUrl : post.mediaUrl;
    if (n.isVideo)
        n.videoUrl = post.mediaUrl;
    n.timestamp = post.timestamp;
    n.likeCount = post.likeCount;
    n.commentCount = post.commentCount;
    return n;
}

// Reads posts whose key names differ by source. For each field the first key with a non-null value
// wins, even if that value turns out to be empty: with an empty "caption" and a filled "message",
// the post has no text.
NormalizedPost fromMap(const QJsonObject &map, int position)
{
    NormalizedPost n;
    const std::optional<QString> id = asText(map.value(QLatin1String("id")));
    // The position stands in for a missing id, so the third item of the list becomes "scraped_2".
    // The id has to be filled, as opening and replacing cards go by it.
    n.id = id ? *id : QStringLiteral("scraped_") + QString::number(position);
    n.text = nonEmpty(asText(firstPresent(map, {"text", "caption", "message"})));
    n.imageUrl = nonEmpty(asText(firstPresent(map, {"imageUrl", "displayUrl", "mediaUrl"})));
    const QJsonValue urls = map.value(QLatin1String("imageUrls"));
    if (urls.isArray()) {
        for (const QJsonValue &url : urls.toArray()) {
            // Entries that are empty or not text are skipped: a list of one address, an empty
            // string and a null gives one picture.
            if (url.isString() && !url.toString().isEmpty())
                n.imageUrls << url.toString();
        }
    }
    n.videoUrl = nonEmpty(asText(map.value(QLatin1String("videoUrl"))));
    n.isVideo = map.value(QLatin1String("isVideo")).toBool(false) ||
                map.value(QLatin1String("postType")).toString() == QLatin1String("video") || n.videoUrl.has_value();
    // The "statistics" object counts only when neither metrics key holds an object. With none of
    // them, metrics stays unset, and buildCard reads that as nothing to show without an account.
    const QJsonValue metrics = firstPresent(map, {"public_metrics", "publicMetrics"});
    if (metrics.isObject())
        n.metrics = metrics.toObject();
    else if (map.value(QLatin1String("statistics")).isObject())
        n.metrics = map.value(QLatin1String("statistics")).toObject();
    const QJsonValue time = firstPresent(map, {"timestamp", "created_time", "takenAtTimestamp", "createdTime"});
    if (time.isString()) {
        // Text that is not an ISO date leaves the timestamp unset; no other format is tried.
        const QDateTime parsed = QDateTime::fromString(time.toString(), Qt::ISODateWithMs);
        if (parsed.isValid())
            n.timestamp = parsed;
    } else if (isWholeNumber(time)) {
        // A whole number is taken as seconds since the start of 1970 in UTC and then turned into
        // local time: 86400 is midnight UTC on 2 January 1970.
        n.timestamp = QDateTime::fromSecsSinceEpoch(qint64(time.toDouble())).toLocalTime();
    }
    n.likeCount = wholeOrZero(firstPresent(map, {"likeCount", "likes"}));
    n.commentCount = wholeOrZero(firstPresent(map, {"commentCount", "comments"}));
    n.shareCount = wholeOrZero(firstPresent(map, {"shareCount", "shares"}));
    return n;
}

// Copies what the card draws. The id, type and metrics stay behind in the normalized post, where
// the tap and insights callbacks get at them.
PostCard::Post cardPost(const NormalizedPost &n)
{
    PostCard::Post post;
    post.text = n.text;
    post.imageUrl = n.imageUrl;
    post.imageUrls = n.imageUrls;
    post.videoUrl = n.videoUrl;
    post.isVideo = n.isVideo;
    post.timestamp = n.timestamp;
    post.likeCount = n.likeCount;
    post.commentCount = n.commentCount;
    post.shareCount = n.shareCount;
    return post;
}

QWidget *skeletonCard()
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(new ShimmerLoader(std::nullopt, S::skeletonLineHeight, S::skeletonBarRadius));
    column->addWidget(new ShimmerLoader(qreal(S::skeletonShortLine), S::skeletonLineHeight, S::skeletonBarRadius), 0,
                      Qt::AlignLeft);
    return new CleanContainer(inner, QMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad), S::cardRadius);
}

// `context` null: the list has gone, and a failed change still tells, on the main window.
void snack(const QWidget *context, const QString &message, bool isError)
{
    showToast(context, message, std::nullopt, isError ? ToastVariant::error : ToastVariant::success,
              isError ? kErrorToastMs : kSuccessToastMs);
}

// "Delete comment?": true only for an explicit "Delete" (in red); a dismissal is a cancel.
QCoro::Task<bool> confirmDelete(QWidget *context)
{
    // Lives in the coroutine's frame, so it stays in place through the wait for an answer and ends
    // on each way out.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return false;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Delete comment?"));
    QPointer<ElegantDialogFrame> guard(frame);
    frame->setBodyText(QStringLiteral("This cannot be undone."), AppTheme::space12);
    frame->addSecondaryButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish(false);
    });
    frame->addButtonGap(AppTheme::space12);
    TextActionButton *remove = frame->addSecondaryButton(QStringLiteral("Delete"), [guard] {
        if (guard)
            guard->finish(true);
    });
    remove->setContentTone(SocialPostStyle::deleteRed());
    // Taken before the frame is pushed, so the result is in hand before a button can finish the
    // dialog.
    auto result = frame->result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    const bool confirmed = value && value->toBool();
    co_return confirmed;
}

// Takes a widget off the screen and away from its parent at once, but deletes it only when control
// is back in the event loop, as the call may come from inside that widget's own event. Null is
// accepted, so clearView need not ask whether there is a view.
void retire(QWidget *widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace

SocialPostList::SocialPostList(QString platform, std::optional<QString> platformUserId, QWidget *parent,
                               PollClock *clock)
    : QWidget(parent), m_platform(std::move(platform)), m_platformUserId(std::move(platformUserId)), m_clock(clock)
{
    setObjectName(QStringLiteral("socialPostList"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Draws straight away, so a view is in place before the first setPosts call.
    rebuild();
}

SocialPostList::~SocialPostList() = default;

bool SocialPostList::isFacebook() const
{
    // Upper and lower case count as equal. Every platform other than Facebook takes the Instagram
    // branch in the comment code below.
    return m_platform.compare(QLatin1String("FACEBOOK"), Qt::CaseInsensitive) == 0;
}

// An item that is neither a typed post nor a JSON object still yields a post, with only an id such
// as "unknown_4". That keeps one normalized post for each item, at the same position.
NormalizedPost SocialPostList::normalizePost(const SocialPostItem &item, int position)
{
    if (const auto *facebook = std::get_if<FacebookPost>(&item))
        return fromFacebook(*facebook);
    if (const auto *instagram = std::get_if<InstagramPost>(&item))
        return fromInstagram(*instagram);
    const QJsonValue &value = std::get<QJsonValue>(item);
    if (value.isObject())
        return fromMap(value.toObject(), position);
    NormalizedPost unknown;
    unknown.id = QStringLiteral("unknown_") + QString::number(position);
    return unknown;
}

void SocialPostList::setPosts(SocialPostItems posts, bool isLoading, std::optional<QString> error)
{
    // A repeated call with the same data returns early and so does not close an open post. When
    // only the loading flag or the error changes, the view is redrawn but the normalized posts,
    // the open post and its comments are kept.
    const bool postsChanged = posts != m_posts;
    if (!postsChanged && isLoading == m_isLoading && error == m_error)
        return;
    m_isLoading = isLoading;
    m_error = std::move(error);
    if (postsChanged) {
        m_posts = std::move(posts);
        m_normalized.clear();
        if (m_posts) {
            m_normalized.reserve(m_posts->size());
            for (int i = 0; i < m_posts->size(); ++i)
                m_normalized << normalizePost(m_posts->at(i), i);
        }
        ++m_normalizeRuns;
        // New posts: every post collapses and a comment load under way no longer counts.
        m_expandedPostId.reset();
        m_loadingComments = false;
        m_facebookComments.clear();
        m_instagramComments.clear();
        delete m_commentsRead;
        ++m_commentsSequence;
    }
    rebuild();
}

// The order of the checks matters: loading hides an error, and an error hides posts that are
// already held. An unset list and an empty one both end in the empty note.
SocialPostList::Shown SocialPostList::shown() const
{
    if (m_isLoading)
        return Shown::skeleton;
    if (m_error)
        return Shown::error;
    if (m_normalized.isEmpty())
        return Shown::empty;
    return Shown::posts;
}

// Gives one line for each top-level comment, such as "You: Thanks", with replies left out. A
// missing name leaves the line starting with the colon.
QStringList SocialPostList::commentLines() const
{
    QStringList lines;
    for (const FacebookComment &c : m_facebookComments)
        lines << c.fromName.value_or(QString()) + QStringLiteral(": ") + c.message.value_or(QString());
    for (const InstagramComment &c : m_instagramComments)
        lines << c.username.value_or(QString()) + QStringLiteral(": ") + c.text.value_or(QString());
    return lines;
}

// ---- the view ----

void SocialPostList::clearView()
{
    // These all point into the tree below m_view. They are cleared before the view is retired, so
    // that no later call reaches a widget that is only waiting to be deleted.
    m_cards.clear();
    m_tiles.clear();
    m_tileIds.clear();
    m_section = nullptr;
    m_sectionBody = nullptr;
    m_cardsColumn = nullptr;
    m_retry = nullptr;
    retire(m_view);
    m_view = nullptr;
}

// Throws the view away and draws it again from the members. The open post, its comments and the
// reply drafts must therefore live in members, not in widgets, to survive. contentChanged goes out
// at the end, when the new view is in the layout.
void SocialPostList::rebuild()
{
    clearView();
    const AccountDetailStyle style = S::forWidget(this);
    m_view = new QWidget(this);
    auto *column = new QVBoxLayout(m_view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::postGap);
    switch (shown()) {
    case Shown::skeleton:
        m_view->setObjectName(QStringLiteral("socialPostsSkeleton"));
        m_view->setAccessibleName(QStringLiteral("Loading posts"));
        for (int i = 0; i < S::skeletonPosts; ++i)
            column->addWidget(skeletonCard());
        break;
    case Shown::error: {
        m_view->setObjectName(QStringLiteral("socialPostsError"));
        auto *inner = new QWidget;
        auto *row = new QHBoxLayout(inner);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space12);
        auto *glyph = new PaintedGlyph(Glyph::triangleAlert, S::errorGlyph, &AppTheme::warningClr, inner);
        // The glyph is also the context of the connection, so the link ends when the glyph is
        // deleted and the lambda cannot run on a dead pointer.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, glyph,
                [glyph] { glyph->setColor(AppTheme::warningClr(glyph)); });
        row->addWidget(glyph, 0, Qt::AlignVCenter);
        // m_error holds a value here, because shown picks this case only when it does.
        auto *text = new ElidedText(*m_error, style.errorText, &AppTheme::txtSecondary, 0, inner);
        text->setObjectName(QStringLiteral("socialPostsErrorText"));
        row->addWidget(text, 1, Qt::AlignVCenter);
        QPointer<SocialPostList> self(this);
        m_retry = new TextActionButton(
            QStringLiteral("Retry"),
            [self] {
                if (self && self->m_onRetry)
                    self->m_onRetry();
            },
            inner);
        m_retry->setObjectName(QStringLiteral("socialPostsRetry"));
        m_retry->setContentTone(AppTheme::accent());
        row->addWidget(m_retry, 0, Qt::AlignVCenter);
        column->addWidget(
            new CleanContainer(inner, QMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad), S::cardRadius));
        break;
    }
    case Shown::empty: {
        m_view->setObjectName(QStringLiteral("socialPostsEmpty"));
        auto *empty = new ElegantEmptyState(Glyph::newspaper, QStringLiteral("No posts yet"));
        column->addWidget(empty, 0, Qt::AlignHCenter);
        break;
    }
    case Shown::posts: {
        m_view->setObjectName(QStringLiteral("socialPosts"));
        auto *heading = new ElidedText(QStringLiteral("Recent Posts"), style.heading, &AppTheme::txtPrimary, 1, m_view);
        heading->setObjectName(QStringLiteral("socialPostsHeading"));
        column->addWidget(heading);
        m_cardsColumn = new QVBoxLayout;
        m_cardsColumn->setContentsMargins(0, 0, 0, 0);
        m_cardsColumn->setSpacing(S::postGap);
        column->addLayout(m_cardsColumn);
        for (int i = 0; i < m_normalized.size(); ++i) {
            PostCard *card = buildCard(i);
            m_cardsColumn->addWidget(card);
            m_cards << card;
        }
        break;
    }
    }
    m_column->addWidget(m_view);
    Q_EMIT contentChanged();
}

// Builds the card for one position, open if its id is the expanded one. Without hasAuth the tap
// callback stays empty, so the comment code, which dereferences the account id, is not entered
// from here. Insights need either hasAuth or metrics that came with the post.
PostCard *SocialPostList::buildCard(int index)
{
    const NormalizedPost &post = m_normalized.at(index);
    const QString id = post.id;
    const bool expanded = m_expandedPostId == id;
    QPointer<SocialPostList> self(this);
    std::function<void()> onTap;
    if (hasAuth()) {
        onTap = [self, id] {
            if (self)
                self->togglePost(id);
        };
    }
    std::function<void()> onInsights;
    if (hasAuth() || post.metrics) {
        // Holds the position and not the post, so it reads what the list contains when pressed.
        // The bounds check covers a list that has become shorter since.
        onInsights = [self, index] {
            if (self && index < self->m_normalized.size())
                self->showInsights(self->m_normalized.at(index));
        };
    }
    QWidget *section = nullptr;
    if (expanded) {
        section = new QWidget;
        section->setObjectName(QStringLiteral("socialComments"));
        auto *column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        // Set before rebuildComments runs below, as that finds the section through this member.
        // The null body tells it to add a first body instead of replacing one.
        m_section = section;
        m_sectionBody = nullptr;
    }
    auto *card = new PostCard(cardPost(post), expanded, std::move(onTap), std::move(onInsights), section, m_clock);
    if (expanded)
        rebuildComments();
    return card;
}

// Swaps the first card with this id for a newly built one and leaves the others alone. When no
// cards are on show, m_cardsColumn is null and nothing happens.
void SocialPostList::replaceCard(const QString &postId)
{
    if (!m_cardsColumn)
        return;
    for (int i = 0; i < m_normalized.size() && i < m_cards.size(); ++i) {
        if (m_normalized.at(i).id != postId)
            continue;
        // The card may be the one being tapped: it goes once its event is over.
        PostCard *old = m_cards.at(i);
        PostCard *card = buildCard(i);
        m_cardsColumn->replaceWidget(old, card);
        m_cards[i] = card;
        retire(old);
        break;
    }
    Q_EMIT contentChanged();
}

// Draws the comments of the open post from the current lists: a spinner while loading, a note when
// there are none, else a tile for each comment and reply. Without a section it returns at once, so
// callers need not ask whether one is on screen.
void SocialPostList::rebuildComments()
{
    if (!m_section)
        return;
    const AccountDetailStyle style = S::forWidget(this);
    m_tiles.clear();
    m_tileIds.clear();
    auto *body = new QWidget(m_section);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::commentGap);
    const bool none = isFacebook() ? m_facebookComments.isEmpty() : m_instagramComments.isEmpty();
    if (m_loadingComments) {
        auto *ring = new CircularLoader(body);
        ring->setObjectName(QStringLiteral("socialCommentsLoading"));
        ring->setAccessibleName(QStringLiteral("Loading comments"));
        column->addWidget(ring, 0, Qt::AlignHCenter);
    } else if (none) {
        auto *text = new ElidedText(QStringLiteral("No comments"), style.muted, &AppTheme::txtTertiary, 1, body);
        text->setObjectName(QStringLiteral("socialNoComments"));
        text->setColor(SocialPostStyle::muted());
        column->addWidget(text);
    } else {
        QPointer<SocialPostList> self(this);
        const auto addTile = [&](const QString &id, CommentTile::Comment comment, bool canReply, int indent) {
            CommentTile::ReplyAction onReply;
            if (canReply) {
                // Not a coroutine itself: it returns the task of handleReply, which takes its
                // arguments by value, so the running task does not depend on this lambda's
                // captures.
                onReply = [self, id](QString text) -> QCoro::Task<void> {
                    if (!self)
                        throw std::runtime_error("The list has closed");
                    return self->handleReply(id, std::move(text));
                };
            }
            // Read before the comment is moved into the tile. The tile's button asks for the
            // opposite: on a hidden comment it calls handleHide with false.
            const bool hidden = comment.isHidden;
            auto *tile = new CommentTile(
                std::move(comment), std::move(onReply),
                [self, id] {
                    if (self)
                        runDetached(self->handleDelete(id), self, kTag);
                },
                [self, id, hidden] {
                    if (self)
                        runDetached(self->handleHide(id, !hidden), self, kTag);
                },
                draftFor(id), m_clock);
            tile->setProperty("commentId", id);
            if (indent > 0) {
                auto *holder = new QWidget(body);
                auto *row = new QHBoxLayout(holder);
                row->setContentsMargins(indent, 0, 0, 0);
                row->addWidget(tile);
                column->addWidget(holder);
            } else {
                tile->setParent(body);
                column->addWidget(tile);
            }
            // Both lists grow together, so the tile and the id at one position belong to each
            // other.
            m_tiles << tile;
            m_tileIds << id;
        };
        for (const FacebookComment &c : m_facebookComments) {
            addTile(c.id, {c.fromName, c.message.value_or(QString()), c.createdTime, c.likeCount, c.isHidden}, true, 0);
            // Replies go one level deep. They follow their comment with an indent and get no reply
            // action of their own.
            for (const FacebookComment &reply : c.replies)
                addTile(reply.id,
                        {reply.fromName, reply.message.value_or(QString()), reply.createdTime, reply.likeCount,
                         reply.isHidden},
                        false, S::replyIndent);
        }
        for (const InstagramComment &c : m_instagramComments)
            addTile(c.id, {c.username, c.text.value_or(QString()), c.timestamp, c.likeCount, c.hidden}, true, 0);
    }
    // The cast relies on buildCard giving each section a QVBoxLayout.
    auto *sectionColumn = static_cast<QVBoxLayout *>(m_section->layout());
    if (m_sectionBody) {
        // The new body takes the old one's place before that is retired. The old one is deleted
        // later, since a button inside it may have led to this call.
        sectionColumn->replaceWidget(m_sectionBody, body);
        retire(m_sectionBody);
    } else {
        sectionColumn->addWidget(body);
    }
    m_sectionBody = body;
    Q_EMIT contentChanged();
}

// ---- comments ----

void SocialPostList::togglePost(const QString &postId)
{
    if (!hasAuth())
        return;
    // Remembered before anything changes. The widget pointers and lists are dropped first because
    // both ways out replace the card, and the section goes with it.
    const std::optional<QString> previous = m_expandedPostId;
    m_tiles.clear();
    m_tileIds.clear();
    m_facebookComments.clear();
    m_instagramComments.clear();
    m_section = nullptr;
    m_sectionBody = nullptr;
    // A tap on the open post closes it. Raising the sequence drops an answer still on its way,
    // even if the same post is opened again: a load numbered 5 is followed by 6 for the close and
    // 7 for the new load, so 5 no longer matches.
    if (previous == postId) {
        m_expandedPostId.reset();
        m_loadingComments = false;
        delete m_commentsRead;
        ++m_commentsSequence;
        replaceCard(postId);
        return;
    }
    // Set before the previous card is replaced, because buildCard opens whichever card has this
    // id. Otherwise the previous card would be built open again.
    m_expandedPostId = postId;
    if (previous)
        replaceCard(*previous);
    // Comes before the card is replaced, so that the loading flag is set and the new section opens
    // on the spinner. The section pointer is null at this point, which makes the redraw inside
    // loadComments do nothing.
    loadComments(postId);
    replaceCard(postId);
}

void SocialPostList::loadComments(const QString &postId)
{
    if (!hasAuth())
        return;
    // handleHide comes here too, with the section on screen. Emptying the lists and redrawing then
    // puts the spinner back in place of the old tiles.
    m_loadingComments = true;
    m_facebookComments.clear();
    m_instagramComments.clear();
    // One load at a time: a newer one (another post, a hide's reload) ends the one under way.
    delete m_commentsRead;
    // A child of the list, so it also goes when the list is destroyed.
    m_commentsRead = new QObject(this);
    const quint64 sequence = ++m_commentsSequence;
    rebuildComments();
    runDetached(fetchComments(postId, sequence, m_commentsRead), this, kTag);
}

// Takes the post id by value: the caller may pass a reference into m_expandedPostId, which can
// change during the wait.
QCoro::Task<void> SocialPostList::fetchComments(QString postId, quint64 sequence, QObject *owner)
{
    QPointer<SocialPostList> self(this);
    // Copied before the first wait, as members may not be read afterwards until the guard is
    // checked. The dereference relies on the hasAuth check in loadComments.
    const QString account = *m_platformUserId;
    // The answer is gathered in locals, so an outdated load cannot touch the lists that a newer
    // one is using.
    QList<FacebookComment> facebook;
    QList<InstagramComment> instagram;
    bool loaded = false;
    try {
        if (isFacebook()) {
            auto request = SMAccountService::getFacebookComments(owner, account, postId);
            facebook = co_await std::move(request);
        } else {
            auto request = SMAccountService::getInstagramComments(owner, account, postId);
            instagram = co_await std::move(request);
        }
        loaded = true;
    } catch (const std::exception &) {
        // The service has logged it; the section shows "No comments".
    }
    // Only the newest load of the post still open applies.
    if (!self || sequence != m_commentsSequence || m_expandedPostId != postId)
        co_return;
    // A failed load leaves the lists alone, as loadComments has already emptied them. The flag is
    // cleared either way, or the spinner would stay.
    if (loaded) {
        m_facebookComments = std::move(facebook);
        m_instagramComments = std::move(instagram);
    }
    m_loadingComments = false;
    rebuildComments();
}

// Hides a comment, or shows it again when hide is false. The lists are not edited here: after a
// success the open post's comments are loaded again, so the tile's state comes from the service.
QCoro::Task<void> SocialPostList::handleHide(QString commentId, bool hide)
{
    QPointer<SocialPostList> self(this);
    const QString account = *m_platformUserId;
    bool done = false;
    try {
        auto request = isFacebook() ? SMAccountService::hideFacebookComment(account, commentId, hide)
                                    : SMAccountService::hideInstagramComment(account, commentId, hide);
        co_await std::move(request);
        done = true;
    } catch (const std::exception &) {
    }
    // After the wait the widget may be gone, so this asks the guarded pointer. Members and "this"
    // may be used only when it is true. A failure is told either way, a success only while the
    // list exists.
    const bool shown = !self.isNull();
    if (!done) {
        snack(shown ? this : nullptr,
              QStringLiteral("Failed to ") + (hide ? QStringLiteral("hide") : QStringLiteral("unhide")) +
                  QStringLiteral(" comment"),
              true);
        co_return;
    }
    if (!shown)
        co_return;
    if (m_expandedPostId)
        loadComments(*m_expandedPostId);
    snack(this, hide ? QStringLiteral("Comment hidden") : QStringLiteral("Comment visible"), false);
}

// Waits twice and so checks twice: the list can close while the dialog is open, and again while
// the request runs. The account is read only after the first check.
QCoro::Task<void> SocialPostList::handleDelete(QString commentId)
{
    QPointer<SocialPostList> self(this);
    auto ask = confirmDelete(this);
    const bool confirmed = co_await std::move(ask);
    if (!self || !confirmed)
        co_return;
    const QString account = *m_platformUserId;
    const bool facebook = isFacebook();
    bool done = false;
    try {
        auto request = facebook ? SMAccountService::deleteFacebookComment(account, commentId)
                                : SMAccountService::deleteInstagramComment(account, commentId);
        co_await std::move(request);
        done = true;
    } catch (const std::exception &) {
    }
    const bool shown = !self.isNull();
    if (!done) {
        snack(shown ? this : nullptr, QStringLiteral("Failed to delete comment"), true);
        co_return;
    }
    if (!shown)
        co_return;
    // The comment leaves at once, a reply from under its comment too.
    const auto sameId = [&](const auto &c) { return c.id == commentId; };
    // Unlike a hide, this needs no reload. Where the id is not found, the lists stay as they are.
    m_facebookComments.removeIf(sameId);
    for (FacebookComment &c : m_facebookComments)
        c.replies.removeIf(sameId);
    m_instagramComments.removeIf(sameId);
    rebuildComments();
    snack(this, QStringLiteral("Comment deleted"), false);
}

// Reports back to the tile through the task: it completes normally when the reply was sent and
// throws when it failed, after the toast has gone out.
QCoro::Task<void> SocialPostList::handleReply(QString commentId, QString text)
{
    QPointer<SocialPostList> self(this);
    const QString account = *m_platformUserId;
    const bool facebook = isFacebook();
    std::optional<QString> failure;
    try {
        auto request = facebook ? SMAccountService::replyToFacebookComment(account, commentId, text)
                                : SMAccountService::replyToInstagramComment(account, commentId, text);
        co_await std::move(request);
    } catch (const std::exception &e) {
        // The text is copied out, as the exception does not outlive the catch block.
        failure = socialFailureText(e);
    }
    const bool shown = !self.isNull();
    if (failure) {
        snack(shown ? this : nullptr, QStringLiteral("Failed to send reply: ") + *failure, true);
        // The tile keeps what was typed.
        throw std::runtime_error(failure->toStdString());
    }
    if (!shown)
        co_return;
    // The tile is made again below with an empty box (the old tile may still write its draft).
    m_drafts[commentId] = CommentReplyDraft{};
    const QDateTime now = QDateTime::currentDateTime();
    // Made from the clock in milliseconds, for example "reply_1700000000000", so that the new tile
    // has an id before the service is asked for comments again.
    const QString id = QStringLiteral("reply_") + QString::number(now.toMSecsSinceEpoch());
    if (facebook) {
        FacebookComment mine;
        mine.id = id;
        mine.message = text;
        mine.createdTime = now;
        mine.fromName = QStringLiteral("You");
        // Added at the end as a comment of its own, not among the replies of the one answered. It
        // stays until the lists are next emptied or loaded.
        m_facebookComments << mine;
    } else {
        InstagramComment mine;
        mine.id = id;
        mine.text = text;
        mine.timestamp = now;
        mine.username = QStringLiteral("You");
        m_instagramComments << mine;
    }
    rebuildComments();
    snack(this, QStringLiteral("Reply sent"), false);
}

// The account id may be unset here, since buildCard also offers insights for a post that brought
// its own metrics. The counts are passed beside those metrics, which may be missing in turn.
void SocialPostList::showInsights(const NormalizedPost &post)
{
    PostInsightsInput input;
    input.platform = m_platform;
    input.platformUserId = m_platformUserId;
    input.postId = post.id;
    input.postText = post.text;
    input.contentType = post.type;
    input.metrics = post.metrics;
    input.likeCount = post.likeCount;
    input.commentCount = post.commentCount;
    input.shareCount = post.shareCount;
    PostInsightsSheet::show(this, input);
}

} // namespace solmek
