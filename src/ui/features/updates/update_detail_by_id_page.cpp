/*
 * Loads one post by platform and id, and shows a skeleton, then the detail page or a notice in its
 * place. The constructor puts up the skeleton and starts load, which stores either the item or an
 * error text and hands over to showResult. Each replacement goes through show, which keeps one
 * scaffold visible. The screen context reads m_item through a callback, so it is registered again
 * once the result is in.
 */
#include "features/updates/update_detail_by_id_page.h"

#include "app/core_services.h"
#include "features/updates/update_detail_page.h"
#include "features/updates/update_platforms.h"
#include "features/updates/updates_style.h"
#include "kit/elided_text.h"
#include "shell/app_scaffold.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QJsonObject>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("UpdateDetailByIdPage");

AppScaffold *framePage(const QString &title, QWidget *body)
{
    AppScaffold::Inputs inputs;
    inputs.title = title;
    inputs.body = body;
    inputs.showBack = false;
    inputs.scrollable = true;
    inputs.fullBleed = true;
    return new AppScaffold(std::move(inputs));
}

} // namespace

UpdateDetailByIdPage::UpdateDetailByIdPage(CoreServices &services, const QString &postId, const QString &platform,
                                           QWidget *parent)
    : QWidget(parent), m_services(services), m_postId(postId), m_platform(platform), m_repository(services.http())
{
    setObjectName(QStringLiteral("updateDetailByIdPage"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    show(framePage(QStringLiteral("Loading…"), new DetailSkeleton));
    // Yields nothing until a post has been loaded. It must exist before load starts, because a
    // load that finishes without suspending reaches showResult, which uses m_context.
    m_context =
        new SingleEntityScreenContext(this, QStringLiteral("updates.detail"), [this]() -> std::optional<QJsonObject> {
            if (!m_item)
                return std::nullopt;
            return serialize(*m_item);
        });
    runDetached(load(), this, kTag);
}

UpdateDetailByIdPage::~UpdateDetailByIdPage() = default;

QJsonObject UpdateDetailByIdPage::serialize(const SocialUpdate &update)
{
    QJsonObject o{{QStringLiteral("id"), update.id},
                  {QStringLiteral("title"), update.title},
                  {QStringLiteral("platform"), update.platform()},
                  {QStringLiteral("publishedAt"), update.publishedAt.toString(Qt::ISODateWithMs)}};
    // Address and score are left out when unset, so a reader sees a missing key, not an empty
    // value.
    if (!update.url.isEmpty())
        o.insert(QStringLiteral("url"), update.url);
    if (update.relevanceScore)
        o.insert(QStringLiteral("relevanceScore"), *update.relevanceScore);
    return o;
}

QCoro::Task<void> UpdateDetailByIdPage::load()
{
    // The page may be destroyed while the request is pending. Until the guard is checked, the
    // result stays in locals and no member is touched.
    QPointer<UpdateDetailByIdPage> guard(this);
    std::optional<SocialUpdate> item;
    bool failed = false;
    try {
        auto request = m_repository.getPostByPlatformId(this, m_platform, m_postId);
        item = co_await std::move(request);
    } catch (const std::exception &) {
        failed = true;
    }
    if (!guard)
        co_return;
    m_loading = false;
    if (failed) {
        m_error = QStringLiteral("Couldn't load the post.");
    } else {
        // An empty result is not a failure: it gets its own text, while a found post leaves the
        // error empty.
        m_item = item;
        m_error = item ? QString() : QStringLiteral("Post not found in your library.");
    }
    showResult();
}

void UpdateDetailByIdPage::showResult()
{
    if (m_item) {
        show(new UpdateDetailPage(m_services, *m_item));
    } else {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
        column->addStretch(1);
        m_unavailable = new ElidedText(m_error.isEmpty() ? QStringLiteral("Post not found.") : m_error,
                                       UpdatesStyle::unavailable(), AppTheme::txtSecondary, 0, body);
        m_unavailable->setObjectName(QStringLiteral("updateUnavailableText"));
        m_unavailable->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_unavailable);
        column->addStretch(1);
        show(framePage(QStringLiteral("Post unavailable"), body));
    }
    // Runs for a found and for a missing post alike, after m_item is settled.
    m_context->registerAgain();
}

void UpdateDetailByIdPage::show(AppScaffold *page)
{
    // One page at a time, so only its title and actions reach the shell's top bar.
    if (m_shown)
        m_shown->deleteLater();
    // deleteLater waits for the event loop, so hiding takes the old page out of view and out of
    // the layout's space at once.
    if (m_shown)
        m_shown->hide();
    m_shown = page;
    m_column->addWidget(page);
}

} // namespace solmek
