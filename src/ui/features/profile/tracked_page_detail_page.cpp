/*
 * Shows one tracked Facebook or Instagram page: a header card above its public posts, in one
 * scroll area. The constructor builds the view and starts the first `loadPosts`; a retry or a pull
 * goes through `refresh`, which shows the loading state and loads again. Posts, loading flag and
 * error are members that reach the list only through `syncPosts`, so it must follow a change to
 * them. `m_sequence` numbers the loads so that only the newest may write its result.
 */
#include "features/profile/tracked_page_detail_page.h"

#include "features/profile/social_profile_card.h"
#include "features/profile/social_profile_style.h"
#include "services/http/dio_exception.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QDebug>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace solmek {

namespace {

using S = SocialProfileStyle;

const QString kTag = QStringLiteral("TrackedPageDetail");
const QString kFacebook = QStringLiteral("facebook");
const QString kInstagram = QStringLiteral("instagram");

QString textOf(const QJsonObject &data, const char *key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// The first of `keys` that holds a non-empty text.
QString firstText(const QJsonObject &data, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString text = textOf(data, key);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// The scaffold base needs its inputs before the page's constructor body runs, so an empty body is
// made here and filled there. `scrollable` is off because the page brings its own scroll area.
AppScaffold::Inputs scaffoldInputs(const QString &platform, const QJsonObject &data)
{
    AppScaffold::Inputs inputs;
    inputs.title = TrackedPageDetailPage::titleFor(platform, data);
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("trackedPageBody"));
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

} // namespace

// The base is initialised first and reads both parameters by reference; only afterwards are they
// moved into the members.
TrackedPageDetailPage::TrackedPageDetailPage(QString platform, QJsonObject data, QWidget *parent)
    : AppScaffold(scaffoldInputs(platform, data), parent), m_platform(std::move(platform)), m_data(std::move(data))
{
    setObjectName(QStringLiteral("trackedPageDetailPage"));
    QWidget *body = inputs().body;
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("trackedPageScroll"));
    m_scroll->setAccessibleName(inputs().title);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->viewport()->installEventFilter(this);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("trackedPageContent"));
    m_column = new QVBoxLayout(m_content);
    m_column->setSpacing(S::sectionGap);
    // Anything other than "facebook" is shown with the Instagram field names.
    const SocialPlatform cardPlatform = m_platform == kFacebook ? SocialPlatform::facebook : SocialPlatform::instagram;
    SocialProfileCard::Options header;
    header.asHeader = true;
    m_card = new SocialProfileCard(m_data, cardPlatform, header, m_content);
    m_column->addWidget(m_card);
    // Public posts: no account id, so no comments, no moderation.
    m_postList = new SocialPostList(m_platform, std::nullopt, m_content);
    // The list keeps the callback, so it holds a guarded pointer and does nothing once the page is
    // gone.
    QPointer<TrackedPageDetailPage> self(this);
    m_postList->setOnRetry([self] {
        if (self)
            runDetached(self->refresh(), self, kTag);
    });
    m_column->addWidget(m_postList);
    // Takes up spare height, so a short page stays at the top of the viewport.
    m_column->addStretch(1);
    m_scroll->setWidget(m_content);
    outer->addWidget(m_scroll);
    placeContent();

    m_context =
        new SingleEntityScreenContext(this, QString::fromLatin1(kModuleId),
                                      [this]() -> std::optional<QJsonObject> { return serialize(m_platform, m_data); });
    m_context->setContextTitle(QStringLiteral("This tracked page"));
    m_context->setEnvelopeOrder(envelopeOrder());
    // Shows the starting state before the load begins. `loadPosts` may finish without suspending,
    // for instance when the address is missing, and then its result must come last.
    syncPosts();
    runDetached(loadPosts(), this, kTag);
}

TrackedPageDetailPage::~TrackedPageDetailPage() = default;

QString TrackedPageDetailPage::titleFor(const QString &platform, const QJsonObject &data)
{
    // An empty name counts as missing: name "" with username "ada" gives "ada".
    const QString title = firstText(data, {"name", "username"});
    if (!title.isEmpty())
        return title;
    return platform == kFacebook ? QStringLiteral("Facebook Page") : QStringLiteral("Instagram Account");
}

// Facebook posts are looked up by page URL, Instagram posts by handle. For these two platforms
// `loadPosts` treats an empty result as a failed load.
QString TrackedPageDetailPage::postAddressOf(const QString &platform, const QJsonObject &data)
{
    if (platform == kFacebook)
        return firstText(data, {"url", "pageUrl"});
    if (platform == kInstagram)
        return firstText(data, {"username", "handle"});
    return {};
}

QJsonObject TrackedPageDetailPage::serialize(const QString &platform, const QJsonObject &data)
{
    QJsonObject out;
    QString id;
    // The first key that is neither missing nor null supplies the id, even if its text is empty.
    // With a null `id` and username "ada" the id is "ada"; a numeric 42 becomes the text "42".
    // With none of the three, an empty id is still written.
    for (const char *key : {"id", "username", "url"}) {
        const QJsonValue value = data.value(QLatin1String(key));
        if (value.isUndefined() || value.isNull())
            continue;
        id = SocialProfileCard::plainText(value);
        break;
    }
    out.insert(QStringLiteral("id"), id);
    out.insert(QStringLiteral("platform"), platform);
    for (const char *key : {"name", "username", "handle", "url", "followerCount"}) {
        const QJsonValue value = data.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            out.insert(QLatin1String(key), value);
    }
    return out;
}

// QJsonObject sorts its keys, so the wanted order travels separately. The list must name the same
// keys that `serialize` writes.
QStringList TrackedPageDetailPage::envelopeOrder()
{
    return {QStringLiteral("id"),           QStringLiteral("platform"), QStringLiteral("name"),
            QStringLiteral("username"),     QStringLiteral("handle"),   QStringLiteral("url"),
            QStringLiteral("followerCount")};
}

// ---- the view ----

void TrackedPageDetailPage::placeContent()
{
    const int width = m_scroll->viewport()->width();
    // Centres the column: a viewport of 1200 leaves (1200 - 800) / 2 = 200 on each side. At 600
    // the result is negative and `minSide` applies instead.
    const int side = std::max(S::minSide, (width - S::contentWidth) / 2);
    m_column->setContentsMargins(side, S::listPad, side, S::listPad + S::sectionGap);
}

void TrackedPageDetailPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    placeContent();
}

bool TrackedPageDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scroll && watched == m_scroll->viewport()) {
        // The vertical scroll bar can change the viewport's width while the page keeps its size,
        // so `resizeEvent` alone would miss it.
        if (event->type() == QEvent::Resize)
            placeContent();
        // A recognised pull starts a refresh and consumes the event; other events go on to the
        // base class.
        if (m_pull.pulled(m_scroll, watched, event)) {
            runDetached(refresh(), this, kTag);
            return true;
        }
    }
    return AppScaffold::eventFilter(watched, event);
}

void TrackedPageDetailPage::syncPosts()
{
    m_postList->setPosts(m_posts, m_loading, m_error);
    Q_EMIT contentChanged();
}

// ---- the load ----

QCoro::Task<void> TrackedPageDetailPage::loadPosts()
{
    QPointer<TrackedPageDetailPage> self(this);
    // Each load takes its number before it waits. If load 1 is pending when a pull starts load 2,
    // `m_sequence` is 2, and load 1 drops its result on return.
    const quint64 sequence = ++m_sequence;
    // Collected apart from `m_posts`, so a failed load leaves the earlier posts in place.
    auto posts = std::make_shared<QList<SocialPostItem>>();
    bool failed = false;
    try {
        const QString address = postAddressOf(m_platform, m_data);
        if (m_platform == kFacebook) {
            // The throw ends in the handler below, so a missing address shows the same error as a
            // failed request. A platform that matches neither branch ends with an empty list and
            // no error.
            if (address.isEmpty())
                throw std::runtime_error("No page URL available");
            auto request = SMAccountService::getPublicFacebookPosts(this, address);
            const QList<QJsonObject> list = co_await std::move(request);
            for (const QJsonObject &post : list)
                *posts << SocialPostItem(QJsonValue(post));
        } else if (m_platform == kInstagram) {
            if (address.isEmpty())
                throw std::runtime_error("No handle available");
            auto request = SMAccountService::getPublicInstagramPosts(this, address);
            const QList<QJsonObject> list = co_await std::move(request);
            for (const QJsonObject &post : list)
                *posts << SocialPostItem(QJsonValue(post));
        }
    } catch (const std::exception &e) {
        failed = true;
        // `self` must be tested first, because `m_sequence` belongs to the page and may be gone.
        if (self && sequence == m_sequence)
            qDebug().noquote() << QStringLiteral("[TrackedPageDetail] Posts load error: ") + failureMessage(e);
    }
    // A newer load (a retry, a pull) has the last word; a closed page takes nothing.
    if (!self || sequence != m_sequence)
        co_return;
    if (failed)
        m_error = QStringLiteral("Could not load posts");
    else
        m_posts = std::move(posts);
    // Only the newest load gets this far, so an outdated one cannot end the loading state early.
    m_loading = false;
    syncPosts();
}

QCoro::Task<void> TrackedPageDetailPage::refresh()
{
    // Clears the old error and shows loading before the request starts; the posts already loaded
    // are kept and passed along meanwhile.
    m_loading = true;
    m_error.reset();
    syncPosts();
    auto load = loadPosts();
    // `loadPosts` does the final sync and checks that the page still exists, so nothing here may
    // touch members after the wait.
    co_await std::move(load);
}

} // namespace solmek
