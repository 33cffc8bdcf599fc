/*
 * Loads one broadcast by its id and shows its summary, its posts and a link to its conversation.
 * load() writes the loading flag, the error, the broadcast and its posts; shown() derives one
 * state from them, and showState() brings the matching view of a stack to the front. The content
 * is a virtual list whose rows buildRow() makes on demand: the summary first, then the caption,
 * then one card for each post. "Try Again" runs load() again. The loaded broadcast also feeds the
 * screen context, in a reduced form made by serialize().
 */
#include "features/broadcasts/broadcast_saga_detail_page.h"

#include "features/broadcasts/broadcast_cards.h"
#include "features/broadcasts/broadcast_visuals.h"
#include "kit/clean_container.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_divider.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/readable_width_layout.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("BroadcastSagaDetail");

// The body is left without a layout because the constructor installs a QStackedLayout on it. The
// scaffold neither scrolls nor limits the width: the list inside scrolls and centres its own rows.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Broadcast Details");
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("broadcastSagaBody"));
    inputs.body = body;
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// Puts the child a little above the middle, with one part of the free height over it and two
// below. The layout makes the child a child of the new view, so callers can pass a widget without
// a parent.
QWidget *centered(QWidget *child, QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    column->addWidget(child, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return view;
}

// Wraps a row with its gap below, so the gap counts as part of the row's height. The holder has no
// parent and goes to the list through buildRow(); it owns the row.
QWidget *spaced(QWidget *row, int below)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, below);
    column->addWidget(row);
    return holder;
}

QWidget *glyphLine(char32_t glyph, const QColor &color, const QString &label, const TextStyle &style, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space8);
    auto *mark = broadcastRowGlyph(glyph, color, row);
    DecorativeGlyph::mark(mark);
    line->addWidget(mark, 0, Qt::AlignVCenter);
    line->addWidget(new ElidedText(label, style, &AppTheme::txtSecondary, 1, row), 1, Qt::AlignVCenter);
    return row;
}

} // namespace

// Builds all the views of the stack first, then shows the state and starts loading. That order
// matters: showState() uses the views, the error label and the list, and load() calls it before
// its first wait.
BroadcastSagaDetailPage::BroadcastSagaDetailPage(const QString &sagaId, const std::optional<QString> &conversationId,
                                                 QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_sagaId(sagaId), m_conversationInput(conversationId)
{
    setObjectName(QStringLiteral("broadcastSagaDetailPage"));
    m_body = AppScaffold::inputs().body;
    m_stack = new QStackedLayout(m_body);

    auto *spinner = new CircularLoader;
    m_loadingView = centered(spinner, m_body);
    m_loadingView->setAccessibleName(QStringLiteral("Loading broadcast"));
    m_stack->addWidget(m_loadingView);

    const BroadcastsStyle style = BroadcastsStyle::forWidget(this);
    auto *errorBox = new QWidget;
    auto *errorColumn = new QVBoxLayout(errorBox);
    errorColumn->setSpacing(AppTheme::space12);
    QColor alert = style.critical;
    alert.setAlphaF(BroadcastsStyle::stateGlyphAlpha);
    errorColumn->addWidget(new PaintedGlyph(Glyph::circleAlert, BroadcastsStyle::stateGlyph, alert, errorBox), 0,
                           Qt::AlignHCenter);
    m_errorText = new QLabel(errorBox);
    m_errorText->setObjectName(QStringLiteral("broadcastSagaErrorText"));
    m_errorText->setFont(style.stateText.font());
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    m_tryAgain = new TextActionButton(
        QStringLiteral("Try Again"), [this] { runDetached(load(), this, kTag); }, errorBox);
    m_tryAgain->setObjectName(QStringLiteral("broadcastSagaTryAgain"));
    errorColumn->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    m_errorView = centered(errorBox, m_body);
    m_stack->addWidget(m_errorView);

    auto *noData = new QLabel(QStringLiteral("No data available"));
    noData->setFont(style.stateText.font());
    m_noDataView = centered(noData, m_body);
    m_stack->addWidget(m_noDataView);

    m_list = new VirtualRowViewport(m_body);
    m_list->setObjectName(QStringLiteral("broadcastSagaList"));
    m_list->setAccessibleName(QStringLiteral("Broadcast Details"));
    m_list->setFrameShape(QFrame::NoFrame);
    const int pad = AppTheme::space16;
    m_list->setPadding(QMargins(pad, pad, pad, pad));
    // The list is held by QPointer, so the span function falls back to the full inner width if the
    // list is gone.
    QPointer<VirtualRowViewport> list(m_list);
    // Gives a row's left edge and width. With a viewport of 1000 and a pad of 16, inner is 968; if
    // the readable width is 600, the row starts at 16 + 184 = 200 and is 600 wide. No readable
    // width means all of inner, and a viewport narrower than both pads gives width 0, not a
    // negative one.
    m_list->setRowSpan([list, pad](int viewportWidth) {
        const int inner = std::max(0, viewportWidth - 2 * pad);
        const int w =
            std::min(inner, list ? readableContentWidth(list, list->width(), int(AppScaffold::defaultMaxContentWidth),
                                                        V2CenteredBody::sideSpace)
                                       .value_or(inner)
                                 : inner);
        return std::pair<int, int>(pad + (inner - w) / 2, w);
    });
    m_list->setRowBuilder([this](int index) { return buildRow(index); });
    m_stack->addWidget(m_list);

    // The context asks for the data through this function when it needs it. It gets nothing until
    // a broadcast has been loaded; after that the last loaded one is given, also while a reload is
    // running or after it has failed.
    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("broadcasts.detail"),
                                      [page = QPointer<BroadcastSagaDetailPage>(this)]() -> std::optional<QJsonObject> {
                                          if (!page || !page->m_saga)
                                              return std::nullopt;
                                          return serialize(page->m_sagaId, *page->m_saga);
                                      });

    showState();
    runDetached(load(), this, kTag);
}

BroadcastSagaDetailPage::~BroadcastSagaDetailPage() = default;

// Returns what the page was opened with. A conversation id found only in the loaded broadcast is
// not included, whereas an empty one passed by the caller is.
QVariantMap BroadcastSagaDetailPage::arguments() const
{
    QVariantMap out{{QStringLiteral("sagaId"), m_sagaId}};
    if (m_conversationInput)
        out.insert(QStringLiteral("conversationId"), *m_conversationInput);
    return out;
}

// The order of the checks decides: a reload keeps the former m_saga, so loading and error must be
// tested first or the old content would show instead of them. No data means that the load
// succeeded without a broadcast.
BroadcastSagaDetailPage::Shown BroadcastSagaDetailPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error)
        return Shown::error;
    return m_saga ? Shown::content : Shown::noData;
}

// The id given to the page wins over the one in the broadcast; an empty given id counts as none.
// The result is empty when neither has one, and the summary then leaves out its link.
QString BroadcastSagaDetailPage::conversationId() const
{
    if (m_conversationInput && !m_conversationInput->isEmpty())
        return *m_conversationInput;
    return m_saga ? broadcastText(m_saga->value(QLatin1String("conversationId"))) : QString();
}

// Counts the posts kept by load(), so the number matches the cards below it, as in "POSTS (3)".
QString BroadcastSagaDetailPage::postsCaption() const
{
    return QStringLiteral("POSTS (") + QString::number(m_posts.size()) + QLatin1Char(')');
}

// Copies a fixed choice of fields for the screen context. Missing and null values are left out,
// while 0, false and an empty text are kept. "id" is the id the page was opened with, not a field
// of the broadcast.
QJsonObject BroadcastSagaDetailPage::serialize(const QString &sagaId, const QJsonObject &saga)
{
    QJsonObject out{{QStringLiteral("id"), sagaId}};
    for (const char *key : {"status", "title", "message", "platform", "actionsCount"}) {
        const QJsonValue value = saga.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            out.insert(QLatin1String(key), value);
    }
    return out;
}

// Returns true only when the host reports that it opened the address. An address without a host
// name is refused like one with another scheme, and so is every address while there is no UiHost.
bool BroadcastSagaDetailPage::openLivePost(const QString &url)
{
    // Only a web address reaches the browser: a post link comes from outside, and file:, smb:
    // or an application's scheme would hand it something other than a page.
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    UiHost *host = UiHost::instance();
    if (!host || !host->canOpenExternalUrl(address))
        return false;
    return host->openExternalUrl(address);
}

// ---- loading ----

QCoro::Task<void> BroadcastSagaDetailPage::load()
{
    // Taken before the wait, because the page can be destroyed while the request is out. After the
    // co_await no member may be touched until this pointer has been checked.
    QPointer<BroadcastSagaDetailPage> self(this);
    // Set before the first wait, so the spinner shows at once and the former error is gone. m_saga
    // and m_posts are left alone until an answer arrives.
    m_loading = true;
    m_error.reset();
    showState();
    std::optional<QJsonObject> saga;
    bool failed = false;
    try {
        auto call = m_service.saga(this, m_sagaId);
        saga = co_await std::move(call);
    } catch (const std::exception &e) {
        failed = true;
        qDebug().noquote() << QStringLiteral("[BroadcastSagaDetail] load failed: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // Must be cleared before the showState() at the end, since shown() reports loading as long as
    // it is set.
    m_loading = false;
    if (failed) {
        m_error = failedText;
    } else {
        // A result without a broadcast is not a failure: the posts are cleared and the page shows
        // "No data available". After a failure, in contrast, the former broadcast and posts stay
        // in memory behind the error view.
        m_saga = saga;
        m_posts.clear();
        if (m_saga) {
            for (const QJsonValue &post : m_saga->value(QLatin1String("posts")).toArray()) {
                // Entries that are not objects are skipped and take no number: from an object, a
                // null and an object come posts 1 and 2.
                if (post.isObject())
                    m_posts.append(post.toObject());
            }
        }
    }
    showState();
}

void BroadcastSagaDetailPage::showState()
{
    switch (shown()) {
    case Shown::loading: m_stack->setCurrentWidget(m_loadingView); break;
    case Shown::error:
        // m_error is certain to hold a value here, because shown() returns error only then. An
        // empty text gets a general message, so the view is never blank, and the same words become
        // its accessible name.
        m_errorText->setText(m_error->isEmpty() ? QStringLiteral("Something went wrong") : *m_error);
        m_errorView->setAccessibleName(m_errorText->text());
        m_stack->setCurrentWidget(m_errorView);
        break;
    case Shown::noData: m_stack->setCurrentWidget(m_noDataView); break;
    case Shown::content:
        // Two fixed rows come before the posts: 3 posts make 5 rows, and none still gives the
        // summary and "POSTS (0)". This count and the index arithmetic in buildRow() must change
        // together.
        m_list->resetRows(2 + int(m_posts.size()));
        m_stack->setCurrentWidget(m_list);
        break;
    }
}

QWidget *BroadcastSagaDetailPage::buildRow(int index)
{
    // buildSummary() dereferences m_saga without a check of its own, so a row asked for without a
    // broadcast becomes an empty widget here.
    if (!m_saga)
        return new QWidget;
    if (index == 0)
        return spaced(buildSummary(), AppTheme::space20);
    if (index == 1) {
        const BroadcastsStyle style = BroadcastsStyle::forWidget(this);
        auto *caption = new ElidedText(postsCaption(), style.caption, &AppTheme::txtSecondary, 1);
        caption->setObjectName(QStringLiteral("broadcastPostsCaption"));
        return spaced(caption, AppTheme::space12);
    }
    // Undoes the two fixed rows: row 4 is m_posts.at(2) and is numbered 3. The link handler
    // captures nothing and ignores the result, so a refused address simply does nothing.
    const int post = index - 2;
    auto *card = new BroadcastPostCard(m_posts.at(post), post + 1, [](const QString &url) { openLivePost(url); });
    return spaced(card, BroadcastsStyle::cardGap);
}

QWidget *BroadcastSagaDetailPage::buildSummary()
{
    const BroadcastsStyle style = BroadcastsStyle::forWidget(this);
    const QJsonObject &saga = *m_saga;
    QString title = broadcastText(saga.value(QLatin1String("conversationTitle")));
    if (title.isEmpty())
        title = QStringLiteral("Untitled Broadcast");
    QString status = broadcastText(saga.value(QLatin1String("status")));
    if (status.isEmpty())
        status = QStringLiteral("UNKNOWN");
    QString starter = broadcastNestedText(saga, "invokingUser", "name");
    if (starter.isEmpty())
        starter = QStringLiteral("Unknown User");

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *top = new QWidget(content);
    auto *topLine = new QHBoxLayout(top);
    topLine->setContentsMargins(0, 0, 0, 0);
    topLine->setSpacing(AppTheme::space12);
    auto *titleText = new ElidedText(title, style.detailTitle, &AppTheme::txtPrimary, 0, top);
    titleText->setObjectName(QStringLiteral("broadcastSagaTitle"));
    topLine->addWidget(titleText, 1);
    // The tone is given as a function of the style, not as a finished colour, and it captures its
    // own copy of the status because the badge outlives this method. Aligned to the top, the badge
    // stays level with the start of a taller title.
    topLine->addWidget(new BroadcastBadge(
                           broadcastStatusText(status),
                           [status](const BroadcastsStyle &s) { return sagaStatusTone(status, s); }, false, top),
                       0, Qt::AlignTop);
    column->addWidget(top);

    auto *person = new QWidget(content);
    auto *personLine = new QHBoxLayout(person);
    personLine->setContentsMargins(0, 0, 0, 0);
    personLine->setSpacing(AppTheme::space12);
    personLine->addWidget(new BroadcastInitialBadge(starter, BroadcastsStyle::summaryStarterBadge, person), 0,
                          Qt::AlignVCenter);
    auto *names = new QWidget(person);
    auto *namesColumn = new QVBoxLayout(names);
    namesColumn->setContentsMargins(0, 0, 0, 0);
    namesColumn->setSpacing(AppTheme::space2);
    namesColumn->addWidget(new ElidedText(starter, style.personName, &AppTheme::txtPrimary, 1, names));
    namesColumn->addWidget(
        new ElidedText(QStringLiteral("Initiated this broadcast"), style.cardMeta, &AppTheme::txtTertiary, 1, names));
    personLine->addWidget(names, 1);
    column->addWidget(person);

    column->addWidget(new ElegantDivider(QMargins(), content));
    // The created line is there even when the broadcast has no such date, whereas the completed
    // line appears only with a value.
    column->addWidget(glyphLine(Glyph::clock, AppTheme::txtTertiary(this),
                                QStringLiteral("Created: ") +
                                    broadcastDetailDate(broadcastText(saga.value(QLatin1String("createdAt")))),
                                style.cardText, content));
    const QString completed = broadcastText(saga.value(QLatin1String("completedAt")));
    if (!completed.isEmpty()) {
        column->addWidget(glyphLine(Glyph::circleCheck, style.success,
                                    QStringLiteral("Completed: ") + broadcastDetailDate(completed), style.cardText,
                                    content));
    }
    if (!conversationId().isEmpty()) {
        column->addWidget(new ElegantDivider(QMargins(), content));
        auto *link = new BroadcastLinkBox(Glyph::messageCircle, QStringLiteral("View Conversation"),
                                          Glyph::chevronRight, &BroadcastsStyle::indigo, content);
        // conversationLink() finds the box by this name, so the two must stay the same.
        link->setObjectName(QStringLiteral("broadcastViewConversation"));
        connect(link, &QAbstractButton::clicked, this, [this] { openConversation(); });
        column->addWidget(link);
    }
    const int pad = BroadcastsStyle::cardPadding;
    auto *card = new CleanContainer(content, QMargins(pad, pad, pad, pad), AppTheme::radiusCard);
    card->setObjectName(QStringLiteral("broadcastSagaSummary"));
    card->setAccessibleName(title + QStringLiteral(", ") + broadcastStatusText(status));
    return card;
}

// The id is worked out at the tap, not when the row was built. The query is added after the id has
// become a path segment, so it stays outside that segment. An id that gives no segment, or a page
// without a router, opens nothing.
void BroadcastSagaDetailPage::openConversation()
{
    const std::optional<QString> segment = entityIdPathSegment(conversationId());
    UrlRouter *router = UrlRouter::of(this);
    if (!segment || !router)
        return;
    router->push(QStringLiteral("/conversation/") + *segment + QStringLiteral("?from=broadcast"));
}

// Only rows that are built at the moment are covered, so posts scrolled far out of view may be
// absent. The summary and caption rows contain no post card and drop out by themselves.
QList<BroadcastPostCard *> BroadcastSagaDetailPage::postCards() const
{
    QList<BroadcastPostCard *> out;
    if (shown() != Shown::content)
        return out;
    for (int index : m_list->builtRows()) {
        if (auto *card = m_list->rowWidget(index)->findChild<BroadcastPostCard *>())
            out.append(card);
    }
    return out;
}

BroadcastLinkBox *BroadcastSagaDetailPage::conversationLink() const
{
    // The summary row may not be built, for instance after scrolling down a long list, and then
    // there is no widget to search. Null also comes back when the broadcast has no conversation.
    if (shown() != Shown::content || !m_list->rowWidget(0))
        return nullptr;
    return m_list->rowWidget(0)->findChild<BroadcastLinkBox *>(QStringLiteral("broadcastViewConversation"));
}

} // namespace solmek
