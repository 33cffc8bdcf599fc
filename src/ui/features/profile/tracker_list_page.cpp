#include "features/profile/tracker_list_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "app/service_locator.h"
#include "features/profile/news_card.h"
#include "features/profile/social_profile_card.h"
#include "features/profile/tracked_page_detail_page.h"
#include "features/profile/tracker_form_page.h"
#include "features/profile/trackers_style.h"
#include "kit/asset_icon.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "kit/painted_glyph.h"
#include "kit/tracker_skeleton.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "services/http/error_translator.h"
#include "services/records/tracking_service.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "utils/run_detached.h"

#include <QJsonDocument>
#include <QSet>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = TrackersStyle;

const QString kTag = QStringLiteral("TrackerListPage");

QString quoted(const QString &name) { return u'"' + name + u'"'; }

// A row's identity: the item's id, or the whole item when it has none.
QString rowKeyOf(const QJsonObject &item)
{
    const QString id = TrackingService::itemId(item);
    if (!id.isEmpty())
        return id;
    return QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
}

QColor faintTertiary(const QWidget *context)
{
    QColor color = AppTheme::txtTertiary(context);
    color.setAlphaF(float(color.alphaF() * Style::emptyGlyphOpacity));
    return color;
}

AppScaffold::Inputs scaffoldInputs(const QString &type)
{
    AppScaffold::Inputs inputs;
    inputs.title = TrackerListPage::titleFor(type);
    inputs.body = new QWidget;
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

} // namespace

TrackerListPage::TrackerListPage(CoreServices &services, const QString &type, QWidget *parent)
    : AppScaffold(scaffoldInputs(type), parent), m_services(services), m_type(type)
{
    setObjectName(QStringLiteral("trackerListPage"));
    QWidget *body = AppScaffold::inputs().body;
    body->setObjectName(QStringLiteral("trackerListBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_model = new ListModel<QJsonObject>(trackedFetch(), this);
    m_model->setPageSize(Style::pageSize);
    m_model->setRowKey(&rowKeyOf);
    // A removal confirmed anywhere takes its card out at once; the reload follows.
    const QString prefix = TrackingService::removalKey(type, QString());
    services.feeds().trackedItems.onRemoved(this, [this, prefix](const QString &key) {
        if (key.startsWith(prefix))
            m_model->remove(key.mid(prefix.size()));
    });
    m_frame = buildFrame();
    column->addWidget(m_frame, 1);
    syncChrome();
    m_model->reload();
}

TrackerListPage::TrackerListPage(const QString &type, QWidget *parent)
    : TrackerListPage(ServiceLocator::instance().services(), type, parent)
{
}

TrackerListPage::~TrackerListPage() = default;

QString TrackerListPage::titleFor(const QString &type)
{
    const QString name = type.isEmpty() ? type : type.left(1).toUpper() + type.mid(1);
    return name + QStringLiteral(" Tracker");
}

ListModel<QJsonObject>::Fetch TrackerListPage::trackedFetch()
{
    return [this](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<QJsonObject>> {
        // Everything of the page is read before the request: nothing of it is touched after.
        TrackingService &tracking = m_services.tracking();
        const QString type = m_type;
        QSet<QString> known;
        if (query.page > 1) {
            for (const QJsonObject &item : m_model->loadedRows())
                known.insert(rowKeyOf(item));
        }
        auto request = tracking.getTrackedItems(owner, PaginationParams{query.page, query.limit}, type);
        const PaginatedResponse<QJsonObject> answer = co_await std::move(request);
        ListPage<QJsonObject> page = ListPage<QJsonObject>::fromPaginated(answer);
        // A page that brings nothing new ends the paging, whatever it says of more to come.
        const bool anyNew = std::any_of(page.items.cbegin(), page.items.cend(),
                                        [&](const QJsonObject &item) { return !known.contains(rowKeyOf(item)); });
        if (!anyNew)
            page.hasMore = false;
        co_return page;
    };
}

void TrackerListPage::syncChrome()
{
    QPointer<TrackerListPage> guard(this);
    const QString type = m_type;
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    actions->append([guard, type]() -> QWidget * {
        auto *button = new GlyphButton(Glyph::plus, QStringLiteral("Add ") + type);
        button->setObjectName(QStringLiteral("trackerListAdd"));
        button->setToolTip(QStringLiteral("Add ") + type);
        QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
            if (guard)
                runDetached(guard->openAddForm(), guard.data(), kTag);
        });
        if (guard)
            guard->m_add = button;
        return button;
    });
    setChrome(titleFor(m_type), actions);
}

ListPageFrame *TrackerListPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = titleFor(m_type);
    texts.loading = QStringLiteral("Loading trackers");
    texts.empty = QStringLiteral("No ") + m_type + QStringLiteral(" tracked");
    texts.error = QStringLiteral("Something went wrong");
    ListPageFrame::Options options;
    options.padding = QMargins(0, Style::listTop, 0, Style::listBottom);
    options.maxRowWidth = Style::maxRowWidth;
    options.sidePadding = Style::rowGutter;
    options.loadMoreThreshold = Style::loadMoreAt;
    // The next page is asked for while the rows do not fill the view, not only on a scroll.
    options.fillView = true;
    // Placeholder rows as wide and as far apart as the cards they stand for.
    options.skeleton = []() -> QWidget * {
        auto *rows = new QWidget;
        rows->setObjectName(QStringLiteral("trackerListSkeleton"));
        auto *column = new QVBoxLayout(rows);
        column->setContentsMargins(Style::cardMarginH, Style::listTop + Style::cardMarginV, Style::cardMarginH, 0);
        column->setSpacing(2 * Style::cardMarginV);
        for (int i = 0; i < Style::skeletonRows; ++i)
            column->addWidget(new TrackerItemSkeleton);
        column->addStretch(1);
        return new CenteredOnDesktop(rows, Style::maxRowWidth, Style::rowGutter);
    };
    options.emptyView = [this]() -> QWidget * { return buildEmptyState(); };
    options.rowKey = [this](int index) { return rowKeyOf(m_model->rowAt(index)); };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, AppScaffold::inputs().body);
    frame->setObjectName(QStringLiteral("trackerListContent"));
    frame->viewport()->setObjectName(QStringLiteral("trackerList"));
    return frame;
}

QWidget *TrackerListPage::buildRow(int index)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(Style::cardMarginH, Style::cardMarginV, Style::cardMarginH, Style::cardMarginV);
    column->addWidget(buildCardContent(m_model->rowAt(index)));
    return holder;
}

QWidget *TrackerListPage::buildCardContent(const QJsonObject &item)
{
    QPointer<TrackerListPage> guard(this);
    auto remove = [guard, item] {
        if (guard)
            runDetached(guard->handleDelete(item), guard.data(), kTag);
    };
    const std::optional<SocialPlatform> platform = fromWire<SocialPlatform>(m_type);
    if (!platform) {
        // News, and any type without a network of its own.
        auto *card = new NewsCard(item);
        connect(card, &NewsCard::removeRequested, this, remove);
        return card;
    }
    SocialProfileCard::Options options;
    options.onRemove = remove;
    if (*platform == SocialPlatform::facebook || *platform == SocialPlatform::instagram) {
        options.onTap = [guard, item] {
            if (guard)
                guard->onCardTap(item);
        };
    }
    auto *card = new SocialProfileCard(item, *platform, options);
    // Each card's "Remove" says which tracker it removes.
    if (card->removeButton())
        card->removeButton()->setAccessibleName(QStringLiteral("Remove ") + card->normalized().title);
    return card;
}

QWidget *TrackerListPage::buildEmptyState()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("trackerListEmpty"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(Style::emptyPadding, Style::emptyPadding, Style::emptyPadding, Style::emptyPadding);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    if (const std::optional<QString> asset = providerIconAsset(m_type)) {
        auto *icon = new AssetIcon(*asset, Style::emptyGlyph, &faintTertiary, view);
        icon->setObjectName(QStringLiteral("trackerListEmptyIcon"));
        column->addWidget(icon, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(new PaintedGlyph(Glyph::target, Style::emptyGlyph, faintTertiary(this), view), 0,
                          Qt::AlignHCenter);
    }
    auto *title = new ElidedText(QStringLiteral("No ") + m_type + QStringLiteral(" tracked"), Style::emptyTitle(),
                                 AppTheme::txtSecondary, 0, view);
    title->setObjectName(QStringLiteral("trackerListEmptyTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *line =
        new ElidedText(QStringLiteral("Start tracking ") + m_type + QStringLiteral(" accounts to see them here"),
                       Style::emptyLine(), AppTheme::txtTertiary, 0, view);
    line->setObjectName(QStringLiteral("trackerListEmptyLine"));
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    column->addStretch(1);
    return view;
}

GlyphButton *TrackerListPage::addButton() const { return m_add; }

QList<QWidget *> TrackerListPage::cards() const
{
    QList<QWidget *> out;
    for (QWidget *row : m_frame->builtRowWidgets()) {
        if (QLayoutItem *item = row->layout() ? row->layout()->itemAt(0) : nullptr; item && item->widget())
            out.append(item->widget());
    }
    return out;
}

void TrackerListPage::showItemsForTesting(const QList<QJsonObject> &items, bool hasMore)
{
    m_model->showRowsForTesting(items, hasMore);
}

void TrackerListPage::onCardTap(const QJsonObject &item)
{
    if (m_type != u"facebook" && m_type != u"instagram")
        return;
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    const QString type = m_type;
    // A plain page above the list, not a location of its own.
    auto pushing = router->pushPage(QStringLiteral("/profile/track/") + type + QStringLiteral("/page"),
                                    [type, item] { return new TrackedPageDetailPage(type, item); });
    runDetached(
        [](QCoro::Task<std::optional<QVariant>> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(pushing)),
        this, kTag);
}

QCoro::Task<void> TrackerListPage::openAddForm()
{
    QPointer<TrackerListPage> self(this);
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        co_return;
    CoreServices *services = &m_services;
    const QString type = m_type;
    auto pushing = router->pushPage(QStringLiteral("/profile/track/") + type + QStringLiteral("/add"),
                                    [services, type] { return new TrackerFormPage(*services, type); });
    const std::optional<QVariant> result = co_await std::move(pushing);
    // Tied to the page: a card built again meanwhile changes nothing.
    if (self && result && result->typeId() == QMetaType::Bool && result->toBool())
        self->m_model->reload();
}

QCoro::Task<void> TrackerListPage::handleDelete(QJsonObject item)
{
    QPointer<TrackerListPage> self(this);
    const QString name = TrackingService::itemName(item);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Remove ") + quoted(name) + QStringLiteral(" from tracking?");
    auto asking = showElegantConfirm(this, QStringLiteral("Remove tracker"), QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!self || confirmed != true)
        co_return;
    std::exception_ptr failure;
    try {
        // The removal belongs to the session; only its toast and the reload belong to the page.
        auto removing = m_services.tracking().deleteTrackedItem(TrackingService::itemId(item), m_type);
        co_await std::move(removing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        showError(this, QStringLiteral("Failed to remove ") + quoted(name), friendlyErrorMessage(failure));
        co_return;
    }
    showSuccess(this, QStringLiteral("Removed ") + quoted(name) + QStringLiteral(" from tracking"));
    m_model->reload();
}

} // namespace solmek
