/*
 * Builds an account's page and drives its two loads. The constructor either builds a placeholder
 * and stops, or builds the scrolling view and starts a profile load and a posts load. Each load
 * gathers its result in locals, then writes it to the members and calls its sync method, which
 * redraws that half from the members alone. Retry and pull set the loading flag, clear the error
 * and sync before loading again, since the loads themselves don't clear an old error. Every path
 * after an await checks that the page still exists before touching a member.
 */
#include "features/social/account_detail_page.h"

#include "features/social/account_detail_style.h"
#include "features/social/profile_header.h"
#include "features/social/social_failure.h"
#include "kit/asset_icon.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "services/records/sm_account_service.h"
#include "theme/glyphs.h"
#include "utils/format_utils.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

using S = AccountDetailStyle;

const QString kTag = QStringLiteral("AccountDetail");
// Compared with the error's own length, before the prefix is added: an error of exactly 100
// characters is still shown, one of 101 is dropped.
constexpr int kLongestShownError = 100;

struct PlatformInfo {
    const char *key;
    const char *label;
    const char *icon;
};

// Keys must be upper case, because infoFor upper-cases what it looks up. All the text is read as
// Latin-1. A row here gives a platform its label and icon, but isSupported alone decides whether
// the page loads anything, so LINKEDIN gets a proper title above the placeholder.
const PlatformInfo kPlatforms[] = {
    {"FACEBOOK", "Facebook", "assets/icons/facebook.svg"}, {"INSTAGRAM", "Instagram", "assets/icons/instagram.svg"},
    {"TWITTER", "Twitter / X", "assets/icons/x.svg"},      {"YOUTUBE", "YouTube", "assets/icons/youtube.svg"},
    {"LINKEDIN", "LinkedIn", "assets/icons/linkedin.svg"},
};

// Finds the row for a platform in any case: "instagram" becomes "INSTAGRAM" and matches. The
// pointer refers to the static table, so callers never free it; null means no row, and labelFor
// and iconFor then use their fallbacks.
const PlatformInfo *infoFor(const QString &platform)
{
    const QString key = platform.toUpper();
    for (const PlatformInfo &info : kPlatforms) {
        if (key == QLatin1String(info.key))
            return &info;
    }
    return nullptr;
}

// Runs while the base class is being constructed, before m_platform is set, so it works from the
// parameter and the static labelFor. The empty body made here is filled later by buildUnsupported
// or buildSupported.
AppScaffold::Inputs scaffoldInputs(const QString &platform)
{
    AppScaffold::Inputs inputs;
    inputs.title = AccountDetailPage::labelFor(platform);
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("accountDetailBody"));
    inputs.showBack = true;
    // The supported view brings its own QScrollArea, which also serves the pull gesture and the
    // centred column.
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// A count the service left out reads the same as a real zero.
QString stat(const std::optional<int> &count) { return formatCount(count.value_or(0)); }

// A round tile in the tertiary background behind its child.
class RoundTile : public QWidget {
public:
    explicit RoundTile(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(S::placeholderTile, S::placeholderTile);
        // The layout is made here so that buildUnsupported can reach it through layout() and
        // centre the icon in the tile.
        auto *box = new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colour is asked for at each paint, so a repaint after a theme change picks up the
        // new one.
        p.setBrush(AppTheme::bgTertiary(this));
        p.drawEllipse(QRectF(rect()));
    }
};

// Mimics the header's shape, a circle with two bars beside it, in a card with the same padding and
// radius as the error card. The card has no parent yet; syncProfile gives it one by adding it to
// the holder's layout.
QWidget *profileSkeleton()
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(S::avatarGap);
    auto *circle = new ShimmerLoader(qreal(S::skeletonCircle), S::skeletonCircle, 0, ShimmerShape::circle);
    circle->setFixedSize(S::skeletonCircle, S::skeletonCircle);
    row->addWidget(circle, 0, Qt::AlignVCenter);
    auto *bars = new QVBoxLayout;
    bars->setSpacing(AppTheme::space8);
    // Equal stretches above and below the two bars keep them centred against the circle.
    bars->addStretch(1);
    bars->addWidget(new ShimmerLoader(qreal(S::skeletonNameBar), S::skeletonNameBarHeight, S::skeletonBarRadius), 0,
                    Qt::AlignLeft);
    bars->addWidget(new ShimmerLoader(qreal(S::skeletonBioBar), S::skeletonBioBarHeight, S::skeletonBarRadius), 0,
                    Qt::AlignLeft);
    bars->addStretch(1);
    row->addLayout(bars, 1);
    auto *card = new CleanContainer(inner, QMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad), S::cardRadius);
    card->setObjectName(QStringLiteral("profileSkeleton"));
    card->setAccessibleName(QStringLiteral("Loading profile"));
    return card;
}

} // namespace

AccountDetailPage::AccountDetailPage(const QString &platform, const QString &platformUserId, QWidget *parent)
    : AppScaffold(scaffoldInputs(platform), parent), m_platform(platform), m_platformUserId(platformUserId)
{
    setObjectName(QStringLiteral("accountDetailPage"));
    QWidget *body = inputs().body;
    // An unsupported page stops here, so m_scroll, m_column, m_profileHolder and m_postList stay
    // null. The methods that can still run on it, such as resizeEvent, rely on null checks for
    // that.
    if (!isSupported()) {
        buildUnsupported(body);
        return;
    }
    // The view comes first because a QCoro task runs at once up to its first suspension. A load
    // that finished early would otherwise sync into widgets that don't exist yet.
    buildSupported(body);
    runDetached(loadProfile(), this, kTag);
    runDetached(loadPosts(), this, kTag);
}

AccountDetailPage::~AccountDetailPage() = default;

// Falls back to the platform exactly as passed, not upper-cased, so an unlisted "Foo" is titled
// "Foo".
QString AccountDetailPage::labelFor(const QString &platform)
{
    const PlatformInfo *info = infoFor(platform);
    return info ? QString::fromLatin1(info->label) : platform;
}

QString AccountDetailPage::iconFor(const QString &platform)
{
    const PlatformInfo *info = infoFor(platform);
    return info ? QString::fromLatin1(info->icon) : QStringLiteral("assets/icons/activity.svg");
}

QString AccountDetailPage::profileErrorText(const QString &error)
{
    if (error.size() > kLongestShownError)
        return QStringLiteral("Could not load profile");
    return QStringLiteral("Could not load profile: ") + error;
}

QVariantMap AccountDetailPage::arguments() const
{
    return {{QStringLiteral("platform"), m_platform}, {QStringLiteral("platformUserId"), m_platformUserId}};
}

bool AccountDetailPage::isFacebook() const { return m_platform.toUpper() == QLatin1String("FACEBOOK"); }

bool AccountDetailPage::isInstagram() const { return m_platform.toUpper() == QLatin1String("INSTAGRAM"); }

// The order of the checks matters. A reload keeps the earlier profile in its member, so loading
// has to win for the skeleton to appear, and an error has to win over a profile left from a load
// before it.
AccountDetailPage::ProfileShown AccountDetailPage::profileShown() const
{
    if (m_profileLoading)
        return ProfileShown::skeleton;
    if (m_profileError)
        return ProfileShown::error;
    if ((isFacebook() && m_facebookProfile) || (isInstagram() && m_instagramProfile))
        return ProfileShown::header;
    // Reached when a load has ended without an error but left no profile; syncProfile then hides
    // the holder.
    return ProfileShown::none;
}

// ---- the view ----

void AccountDetailPage::buildUnsupported(QWidget *body)
{
    const AccountDetailStyle style = S::forWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(S::minSide, S::minSide, S::minSide, S::minSide);
    column->setSpacing(S::placeholderGap);
    column->addStretch(1);
    auto *tile = new RoundTile(body);
    tile->setObjectName(QStringLiteral("accountPlaceholderTile"));
    auto *icon = new AssetIcon(iconFor(m_platform), S::placeholderIcon, &AppTheme::txtSecondary, tile);
    icon->setObjectName(QStringLiteral("accountPlaceholderIcon"));
    tile->layout()->addWidget(icon);
    tile->layout()->setAlignment(icon, Qt::AlignCenter);
    column->addWidget(tile, 0, Qt::AlignHCenter);
    auto *title = new ElidedText(labelFor(m_platform) + QStringLiteral(" details"), style.placeholderTitle,
                                 &AppTheme::txtPrimary, 1, body);
    title->setObjectName(QStringLiteral("accountPlaceholderTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *note = new ElidedText(QStringLiteral("Detail view coming soon"), style.placeholderText,
                                &AppTheme::txtTertiary, 1, body);
    note->setObjectName(QStringLiteral("accountPlaceholderNote"));
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
    column->addStretch(1);
}

void AccountDetailPage::buildSupported(QWidget *body)
{
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("accountDetailScroll"));
    m_scroll->setAccessibleName(labelFor(m_platform));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Lets eventFilter see the viewport's own resizes and the input that makes up a pull. From
    // here on events can arrive before m_column exists, which placeContent allows for.
    m_scroll->viewport()->installEventFilter(this);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("accountDetailContent"));
    m_column = new QVBoxLayout(m_content);
    m_column->setSpacing(S::sectionGap);
    m_profileHolder = new QWidget(m_content);
    auto *holder = new QVBoxLayout(m_profileHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_profileHolder);
    m_postList = new SocialPostList(m_platform, m_platformUserId, m_content);
    // The callback holds a guarded pointer, so a Retry that arrives after the page is gone does
    // nothing.
    QPointer<AccountDetailPage> self(this);
    m_postList->setOnRetry([self] {
        if (self)
            self->retryPosts();
    });
    m_column->addWidget(m_postList);
    m_column->addStretch(1);
    // QScrollArea expects the widget's layout to be in place before setWidget, so the column is
    // filled first.
    m_scroll->setWidget(m_content);
    outer->addWidget(m_scroll);
    // Margins are set once by hand, then both halves are drawn. The loading flags start out true,
    // so the first sync shows the profile skeleton and tells the post list that it is loading.
    placeContent();
    syncProfile();
    syncPosts();
}

// Centres the column through its side margins. A viewport 1000 wide gives (1000 - 800) / 2 = 100
// on each side; at 800 or less the half is zero or negative and minSide takes over, so the content
// shrinks instead of touching the edges.
void AccountDetailPage::placeContent()
{
    if (!m_column)
        return;
    const int width = m_scroll->viewport()->width();
    const int side = std::max(S::minSide, (width - S::contentWidth) / 2);
    m_column->setContentsMargins(side, S::listPadDown, side, S::listPadDown + S::sectionGap);
}

void AccountDetailPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    placeContent();
}

bool AccountDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport()) {
        // The viewport can change width while the page doesn't, for example when the vertical
        // scroll bar appears, so resizeEvent alone would leave the margins stale. The event isn't
        // consumed and goes on to the base class.
        if (event->type() == QEvent::Resize)
            placeContent();
        // A recognised pull starts a refresh and is swallowed, so the scroll area doesn't handle
        // that event as well.
        if (m_pull.pulled(m_scroll, watched, event)) {
            runDetached(refresh(), this, kTag);
            return true;
        }
    }
    return AppScaffold::eventFilter(watched, event);
}

// Throws away the current profile view and builds the one profileShown asks for. It must be called
// after any change to the profile's flag, error or data, as nothing else redraws this half.
void AccountDetailPage::syncProfile()
{
    if (!m_profileHolder)
        return;
    if (m_profileView) {
        m_profileView->hide();
        m_profileView->setParent(nullptr);
        // The old view may contain the Retry button whose callback is running right now, by way of
        // retryProfile. Deleting it directly would destroy the button under its own call, so it is
        // hidden and detached at once and deleted from the event loop.
        m_profileView->deleteLater();
    }
    m_profileView = nullptr;
    // Both point into the view just discarded, so they are cleared before the switch sets
    // whichever the new view has.
    m_header = nullptr;
    m_profileRetry = nullptr;
    const AccountDetailStyle style = S::forWidget(this);
    switch (profileShown()) {
    case ProfileShown::skeleton: m_profileView = profileSkeleton(); break;
    case ProfileShown::error: {
        auto *inner = new QWidget;
        auto *row = new QHBoxLayout(inner);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space12);
        auto *glyph = new PaintedGlyph(Glyph::triangleAlert, S::errorGlyph, &AppTheme::warningClr, inner);
        // The glyph is the connection's context object, so Qt drops the connection when this error
        // card is deleted and repeated errors leave no handlers behind.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, glyph,
                [glyph] { glyph->setColor(AppTheme::warningClr(glyph)); });
        row->addWidget(glyph, 0, Qt::AlignVCenter);
        // Reading the optional here relies on profileShown, which answers error when
        // m_profileError is set. The header case relies on it in the same way for the profile.
        auto *text = new ElidedText(*m_profileError, style.errorText, &AppTheme::txtSecondary, 0, inner);
        text->setObjectName(QStringLiteral("profileErrorText"));
        row->addWidget(text, 1, Qt::AlignVCenter);
        QPointer<AccountDetailPage> self(this);
        m_profileRetry = new TextActionButton(
            QStringLiteral("Retry"),
            [self] {
                if (self)
                    self->retryProfile();
            },
            inner);
        m_profileRetry->setObjectName(QStringLiteral("profileRetry"));
        m_profileRetry->setContentTone(AppTheme::accent());
        row->addWidget(m_profileRetry, 0, Qt::AlignVCenter);
        auto *card = new CleanContainer(inner, QMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad), S::cardRadius);
        card->setObjectName(QStringLiteral("profileError"));
        m_profileView = card;
        break;
    }
    case ProfileShown::header:
        if (isFacebook()) {
            const FacebookProfile &p = *m_facebookProfile;
            // An empty page name counts as missing here, so the header shows "Facebook Page"
            // instead of a blank.
            const QString name = p.name && !p.name->isEmpty() ? *p.name : QStringLiteral("Facebook Page");
            m_header = new ProfileHeader(
                p.profilePicture, name, p.bio,
                {{QStringLiteral("Followers"), stat(p.followerCount)}, {QStringLiteral("Fans"), stat(p.fanCount)}});
        } else {
            const InstagramProfile &p = *m_instagramProfile;
            // Prefers the name, then the username, then a fixed text.
            const QString name = p.name ? *p.name : p.username ? *p.username : QStringLiteral("Instagram User");
            m_header = new ProfileHeader(p.profilePicture, name, p.biography,
                                         {{QStringLiteral("Followers"), stat(p.followerCount)},
                                          {QStringLiteral("Following"), stat(p.followingCount)},
                                          {QStringLiteral("Posts"), stat(p.mediaCount)}});
        }
        m_profileView = m_header;
        break;
    case ProfileShown::none: break;
    }
    if (m_profileView)
        m_profileHolder->layout()->addWidget(m_profileView);
    // A hidden holder takes no room in the column, so without a profile the posts move up and no
    // gap remains.
    m_profileHolder->setVisible(m_profileView != nullptr);
    Q_EMIT contentChanged();
}

void AccountDetailPage::syncPosts()
{
    if (m_postList)
        m_postList->setPosts(m_posts, m_postsLoading, m_postsError);
    Q_EMIT contentChanged();
}

// ---- loads ----

QCoro::Task<void> AccountDetailPage::loadProfile()
{
    QPointer<AccountDetailPage> self(this);
    // Each load takes the next number and compares it after the await. If load 1 is still waiting
    // when a retry starts load 2, the counter stands at 2, so load 1 finds 1 != 2 and leaves
    // without changing anything, whichever finishes first.
    const quint64 sequence = ++m_profileSequence;
    // Results stay in locals until the sequence check, so an outdated load can neither overwrite
    // data nor leave an error.
    std::optional<FacebookProfile> facebook;
    std::optional<InstagramProfile> instagram;
    std::optional<QString> failure;
    try {
        if (isFacebook()) {
            auto request = SMAccountService::getFacebookProfile(this, m_platformUserId);
            facebook = co_await std::move(request);
        } else {
            auto request = SMAccountService::getInstagramProfile(this, m_platformUserId);
            instagram = co_await std::move(request);
        }
    } catch (const std::exception &e) {
        failure = socialFailureText(e);
        qDebug().noquote() << QStringLiteral("[AccountDetail] Profile load error: ") + *failure;
    }
    // A newer load (a retry, a pull) has the last word.
    if (!self || sequence != m_profileSequence)
        co_return;
    // A failure leaves the earlier profile in its member, where the error hides it. A success
    // assigns both optionals, and the one for the other platform is empty.
    if (failure) {
        m_profileError = profileErrorText(*failure);
    } else {
        m_facebookProfile = std::move(facebook);
        m_instagramProfile = std::move(instagram);
    }
    m_profileLoading = false;
    syncProfile();
}

QCoro::Task<void> AccountDetailPage::loadPosts()
{
    QPointer<AccountDetailPage> self(this);
    const quint64 sequence = ++m_postsSequence;
    // Every load fills a new list, and m_posts is switched to it in one step on success. Anything
    // that still shares the previous list keeps it unchanged, and a failure halfway leaves m_posts
    // as it was.
    auto posts = std::make_shared<QList<SocialPostItem>>();
    bool failed = false;
    try {
        if (isFacebook()) {
            auto request = SMAccountService::getFacebookPosts(this, m_platformUserId);
            const QList<FacebookPost> list = co_await std::move(request);
            for (const FacebookPost &post : list)
                *posts << SocialPostItem(post);
        } else {
            auto request = SMAccountService::getInstagramPosts(this, m_platformUserId);
            const QList<InstagramPost> list = co_await std::move(request);
            for (const InstagramPost &post : list)
                *posts << SocialPostItem(post);
        }
    } catch (const std::exception &e) {
        failed = true;
        qDebug().noquote() << QStringLiteral("[AccountDetail] Posts load error: ") + socialFailureText(e);
    }
    if (!self || sequence != m_postsSequence)
        co_return;
    if (failed)
        m_postsError = QStringLiteral("Could not load posts");
    else
        m_posts = std::move(posts);
    m_postsLoading = false;
    syncPosts();
}

// Syncing before the load swaps the error card, with the button that called this, for the
// skeleton. The posts half isn't touched.
void AccountDetailPage::retryProfile()
{
    m_profileLoading = true;
    m_profileError.reset();
    syncProfile();
    runDetached(loadProfile(), this, kTag);
}

void AccountDetailPage::retryPosts()
{
    m_postsLoading = true;
    m_postsError.reset();
    syncPosts();
    runDetached(loadPosts(), this, kTag);
}

QCoro::Task<void> AccountDetailPage::refresh()
{
    // Public, so it can be called on a placeholder page, which has nothing to load.
    if (!isSupported())
        co_return;
    m_profileLoading = true;
    m_postsLoading = true;
    m_profileError.reset();
    m_postsError.reset();
    syncProfile();
    syncPosts();
    // Both tasks start when they are created, so the requests overlap and the two awaits merely
    // wait for the slower one. Awaiting each call directly would run them one after the other. No
    // member is touched after the awaits, as the page may be gone by then.
    auto profile = loadProfile();
    auto posts = loadPosts();
    co_await std::move(profile);
    co_await std::move(posts);
}

} // namespace solmek
