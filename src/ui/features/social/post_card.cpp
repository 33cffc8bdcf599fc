/*
 * Builds a post's widgets once, in the constructor, and then only reacts to input. buildBody()
 * stacks text, media, counts and the hint or comment section, choosing one media form and leaving
 * the details to the other build methods. images() is the single source of picture addresses, so
 * an index taken while building the grid still fits when openCarousel() reads the list again.
 * Clicks and keys on the card meet in tap(), while pictures, video and the insights button have
 * handlers of their own. Callbacks may destroy the card, so they are run from local copies.
 */
#include "features/social/post_card.h"

#include "app/root_scope.h"
#include "features/social/comment_tile.h"
#include "features/social/post_media_dialogs.h"
#include "features/social/post_picture.h"
#include "features/social/social_accessible.h"
#include "features/social/social_post_style.h"
#include "kit/elegant_divider.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "platform/poll_clock.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "theme/glyphs.h"
#include "utils/format_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace solmek {

namespace {

using S = SocialPostStyle;

// One picture on the left and up to three stacked on the right.
constexpr int kGridSlots = 4;

// Builds an icon with its count. The name is given on the box, so assistive tools get "Likes: "
// and the count together, a meaning the icon alone does not put into words.
QWidget *metricView(char32_t glyph, const QString &name, qint64 count, QWidget *parent)
{
    auto *box = new QWidget(parent);
    markSocialAccessible(box, QAccessible::StaticText);
    box->setAccessibleName(name + QStringLiteral(": ") + formatCount(count));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space4);
    row->addWidget(new PaintedGlyph(glyph, S::metricGlyph, S::muted(), box), 0, Qt::AlignVCenter);
    auto *text = new ElidedText(formatCount(count), S::forWidget(parent).metric, &AppTheme::txtSecondary, 1, box);
    row->addWidget(text, 0, Qt::AlignVCenter);
    return box;
}

} // namespace

PostCard::PostCard(Post post, bool isExpanded, std::function<void()> onTap, std::function<void()> onInsights,
                   QWidget *commentsSection, PollClock *clock, QWidget *parent)
    : CleanContainer(nullptr, QMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad), S::cardRadius, parent),
      m_post(std::move(post)),
      m_expanded(isExpanded),
      m_onTap(std::move(onTap)),
      m_onInsights(std::move(onInsights))
{
    markSocialAccessible(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("postCard"));
    setAccessibleName(m_post.text && !m_post.text->isEmpty() ? *m_post.text : QStringLiteral("(no text)"));
    // Without a tap action the card gets no hand cursor, no keyboard focus and no expandable
    // state, so it does not present itself as something to press.
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        markSocialExpandable(this, m_expanded);
    }
    // Comes last because building reads m_post, m_expanded and m_onInsights. The parameters were
    // moved from above, so only the members may be used here. The clock is needed just for this
    // call and is not kept.
    setChild(buildBody(commentsSection, clock ? *clock : PollClock::system()));
}

// Entries are returned unfiltered, including addresses that may not be opened. Callers check each
// one, which keeps positions equal to those in the post.
QStringList PostCard::images() const
{
    if (!m_post.imageUrls.isEmpty())
        return m_post.imageUrls;
    if (m_post.imageUrl && !m_post.imageUrl->isEmpty())
        return {*m_post.imageUrl};
    return {};
}

QWidget *PostCard::buildBody(QWidget *commentsSection, PollClock &clock)
{
    const SocialPostStyle style = S::forWidget(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::cardGap);

    if (m_post.text && !m_post.text->isEmpty()) {
        m_text = new ElidedText(*m_post.text, style.postText, &AppTheme::txtPrimary, m_expanded ? 0 : 3, body);
    } else {
        m_text = new ElidedText(QStringLiteral("(no text)"), style.noText, &AppTheme::txtTertiary, 1, body);
        m_text->setColor(S::muted());
        m_text->setItalic(true);
    }
    m_text->setObjectName(QStringLiteral("postText"));
    column->addWidget(m_text);

    const bool hasVideo = m_post.videoUrl && !m_post.videoUrl->isEmpty();
    // The video flag decides first: a video post with several pictures shows only the first as its
    // still, and one with neither picture nor address gets no media block. Without the flag a
    // video address is ignored and the pictures form the grid.
    if (m_post.isVideo && (!images().isEmpty() || hasVideo))
        m_media = buildVideoThumbnail(body);
    else if (!images().isEmpty())
        m_media = buildMediaGrid(body);
    if (m_media)
        column->addWidget(m_media);

    column->addWidget(buildMetrics(clock, body));

    // The hint and the comment section exclude each other through m_expanded, and a collapsed post
    // without comments shows neither.
    if (!m_expanded && m_post.commentCount > 0) {
        auto *hint = new ElidedText(QStringLiteral("Tap to view comments"), style.hint, &AppTheme::txtPrimary, 1, body);
        hint->setColor(AppTheme::accent());
        hint->setObjectName(QStringLiteral("postCommentsHint"));
        m_hint = hint;
        column->addWidget(hint);
    }
    if (m_expanded && commentsSection) {
        column->addWidget(new ElegantDivider(std::nullopt, body));
        // Reparenting gives the section to the body, which deletes it with its other children.
        commentsSection->setParent(body);
        column->addWidget(commentsSection);
    }
    return body;
}

QWidget *PostCard::buildVideoThumbnail(QWidget *parent)
{
    const QStringList pictures = images();
    // A video without a still gets an empty address, and the play overlay is set in either case.
    m_video = new PostPicture(pictures.isEmpty() ? QString() : pictures.first(), PostPicture::Fit::cover, parent);
    m_video->setObjectName(QStringLiteral("postVideo"));
    m_video->setAccessibleName(QStringLiteral("Play video"));
    m_video->setFixedHeight(S::videoHeight);
    m_video->setCorners(S::mediaRadius, S::mediaRadius, S::mediaRadius, S::mediaRadius);
    m_video->setOverlay(PostPicture::Overlay::play);
    // A video that may not be played shows its still, and a tap does nothing.
    if (m_post.videoUrl && PostPicture::isWebAddress(*m_post.videoUrl))
        m_video->setOnTap([this] { openVideo(); });
    return m_video;
}

// Needs at least one picture, since index 0 is read without a check; buildBody() calls it only
// when images() is not empty.
QWidget *PostCard::buildMediaGrid(QWidget *parent)
{
    const QStringList pictures = images();
    const int n = int(pictures.size());
    // Makes one picture and records it in m_pictures, so the calls have to run in index order. The
    // spoken total counts the whole post: the last visible one of six is "Picture 4 of 6".
    const auto picture = [&](int index, QWidget *owner) {
        auto *p = new PostPicture(pictures.at(index), PostPicture::Fit::cover, owner);
        p->setAccessibleName(QStringLiteral("Picture ") + QString::number(index + 1) + QStringLiteral(" of ") +
                             QString::number(n));
        // The handler keeps the index, not the address, so the carousel can open the full list at
        // this place. A picture whose address may not be opened gets no handler.
        if (PostPicture::isWebAddress(pictures.at(index)))
            p->setOnTap([this, index] { openCarousel(index); });
        m_pictures.append(p);
        return p;
    };
    constexpr int r = S::mediaRadius;
    if (n == 1) {
        PostPicture *only = picture(0, parent);
        only->setFixedHeight(S::singleImageHeight);
        only->setCorners(r, r, r, r);
        return only;
    }
    auto *grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("postMediaGrid"));
    grid->setFixedHeight(S::gridHeight);
    auto *halves = new QHBoxLayout(grid);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(S::gridGap);
    PostPicture *first = picture(0, grid);
    first->setCorners(r, 0, 0, r);
    halves->addWidget(first, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(S::gridGap);
    // Two pictures give last = 1 and three give 2; from four on it stays at 3, however many the
    // post has.
    const int last = std::min(n, kGridSlots) - 1;
    for (int i = 1; i <= last; ++i) {
        PostPicture *p = picture(i, grid);
        // Corners run clockwise from the top left, so only the block's outer edge is rounded. With
        // two pictures the single right one is both first and last and gets both right corners.
        p->setCorners(0, i == 1 ? r : 0, i == last ? r : 0, 0);
        // The count on the last slot leaves out the picture beneath it: six pictures show four,
        // and the overlay gets 6 - 4 = 2.
        if (i == kGridSlots - 1 && n > kGridSlots)
            p->setOverlay(PostPicture::Overlay::more, n - kGridSlots);
        right->addWidget(p, 1);
    }
    halves->addLayout(right, 1);
    return grid;
}

QWidget *PostCard::buildMetrics(PollClock &clock, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(S::metricGap);
    row->addWidget(metricView(Glyph::heart, QStringLiteral("Likes"), m_post.likeCount, box));
    row->addWidget(metricView(Glyph::messageCircle, QStringLiteral("Comments"), m_post.commentCount, box));
    // Likes and comments are shown even at zero, shares only above it.
    if (m_post.shareCount > 0)
        row->addWidget(metricView(Glyph::share2, QStringLiteral("Shares"), m_post.shareCount, box));
    if (m_onInsights) {
        m_insights = new GlyphButton(Glyph::chartBar, QStringLiteral("View insights"), box);
        m_insights->setObjectName(QStringLiteral("postInsights"));
        m_insights->setColorToken([](const QWidget *) { return AppTheme::accent(); });
        connect(m_insights, &GlyphButton::clicked, this, [this] {
            if (m_onInsights) {
                // Runs a copy, as tap() does, so the callable outlives the member if the action
                // destroys the card.
                auto action = m_onInsights;
                action();
            }
        });
        row->addWidget(m_insights, 0, Qt::AlignVCenter);
    }
    // The stretch takes the free width and pushes the age to the right edge.
    row->addStretch(1);
    if (m_post.timestamp) {
        // The age is worked out once from the clock's milliseconds and does not advance while the
        // card stays on screen.
        auto *age =
            new ElidedText(CommentTile::formatTime(*m_post.timestamp, QDateTime::fromMSecsSinceEpoch(clock.nowMs())),
                           S::forWidget(this).metric, &AppTheme::txtTertiary, 1, box);
        age->setObjectName(QStringLiteral("postAge"));
        row->addWidget(age, 0, Qt::AlignVCenter);
    }
    return box;
}

// Public, so the index and address are checked again instead of relying on the picture handlers;
// an index out of range or an address that may not be opened does nothing.
void PostCard::openCarousel(int index)
{
    const QStringList pictures = images();
    if (index < 0 || index >= pictures.size() || !PostPicture::isWebAddress(pictures.at(index)))
        return;
    ImageCarouselDialog::show(this, pictures, index);
}

void PostCard::openVideo()
{
    const QString url = m_post.videoUrl.value_or(QString());
    if (!PostPicture::isWebAddress(url))
        return;
    // This asks about the window's layout, not whether the card is expanded. The side panel also
    // needs a root scope; if none is found, control falls through to the dialog.
    if (WidgetContext::isExpanded(this)) {
        if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this)) {
            ArtifactPanelController *panel = &scope->artifactPanel();
            runDetached(panel->openVideo(url), panel, QStringLiteral("PostCard"));
            return;
        }
    }
    VideoPlayerDialog::show(this, url);
}

void PostCard::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on a tappable card is taken and remembered; other presses keep the
    // container's handling.
    if (m_onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    CleanContainer::mousePressEvent(event);
}

void PostCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed && event->button() == Qt::LeftButton) {
        // The flag is cleared before the action runs, because the card may be gone afterwards.
        // Nothing after tap() touches a member.
        m_pressed = false;
        event->accept();
        // Dragging off the card before letting go cancels the tap, though the release is still
        // consumed.
        if (rect().contains(event->position().toPoint()))
            tap();
        return;
    }
    CleanContainer::mouseReleaseEvent(event);
}

void PostCard::tap()
{
    // Calling an empty std::function would throw, and tap() can be invoked from outside on a card
    // without an action.
    if (!m_onTap)
        return;
    // The list may rebuild this card from inside the action.
    auto action = m_onTap;
    action();
}

void PostCard::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
    // listed. Other keys, and these on a card without an action, go to the container.
    if (m_onTap && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        tap();
        return;
    }
    CleanContainer::keyPressEvent(event);
}

} // namespace solmek
