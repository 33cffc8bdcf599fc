/*
 * Shows the pending requests as a filtered, paged list of cards and sends a tapped one on to the
 * router. The constructor turns the route's text into m_active, builds chips, model and frame in
 * that order, and starts the first load last. From then on a chip click goes through setFilter(),
 * which gives the model a new type and so brings about the next call of the fetch made by
 * listFetch(). The frame asks buildCard() for a widget by row index, and projectActionType() and
 * formatDate() derive that card's texts from the raw JSON. The kFilters table ties chip order,
 * labels and server types together, and decisions arriving on the feed are merged into loaded rows
 * by id.
 */
#include "features/pending_actions/pending_actions_list_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/pending_actions/pending_action_row_card.h"
#include "kit/elegant_empty_state.h"
#include "kit/painted_glyph.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "services/pending_actions/pending_actions_api.h"
#include "theme/glyphs.h"
#include "utils/format_utils.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>
#include <iterator>
#include <stdexcept>

namespace solmek {

namespace {

// Written by the page through the model's setFilter() and read back from the query in listFetch();
// both sides have to use the same key, or the type would not reach the request.
const QString kTypeFilter = QStringLiteral("actionType");
// Shared by the real cards (spaced()) and the skeleton, so the cards do not shift when the
// skeleton gives way to the list.
constexpr int kCardGap = 12;
constexpr int kErrorGlyph = 40;

using Filter = PendingActionsFilter;

// Plain char pointers let the table be constexpr. The texts are converted with fromLatin1(), so
// they have to stay within Latin-1.
struct FilterEntry {
    Filter filter;
    const char *label;
    const char *actionType; // null: none
};
// The order here is the order of the chips on screen. The entry for everything has to stay last,
// since entryOf() falls back to the last one.
constexpr FilterEntry kFilters[] = {
    {Filter::engagement, "Comment replies", "COMMENT_REPLY"},
    {Filter::messaging, "DM replies", "DM_REPLY"},
    {Filter::adSpend, "Ad spend changes", "AD_SPEND_CHANGE"},
    {Filter::budgetShift, "Budget shifts", "BUDGET_SHIFT"},
    {Filter::all, "Everything", nullptr},
};

// The reference points into the static table, so callers may keep it.
const FilterEntry &entryOf(Filter filter)
{
    for (const FilterEntry &e : kFilters) {
        if (e.filter == filter)
            return e;
    }
    // A filter value without an entry acts as the last entry: no type is sent and the full list
    // comes back.
    return kFilters[std::size(kFilters) - 1];
}

// An empty string counts as present; what is ruled out is a missing key or an explicit null.
bool present(const QJsonValue &value) { return !value.isUndefined() && !value.isNull(); }

// A value as the card shows it: missing or null is the empty text, numbers in their shortest form.
QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: return value.toVariant().toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Nested values come out as compact JSON on one line, so an unexpected object shows up as
    // readable text instead of vanishing.
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return {};
}

// The first of `keys` that `object` holds (null counts as absent), in text form.
QString firstPresent(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    // The search stops at a key whose value is an empty string: with name "" and condition "x" the
    // result is "", not "x".
    for (const char *key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (present(value))
            return textOf(value);
    }
    return {};
}

// A cross-campaign amount; one the payload lacks shows as a question mark, not as nothing.
QString amountOf(const QJsonObject &side, const char *key)
{
    const QJsonValue value = side.value(QLatin1String(key));
    return present(value) ? textOf(value) : QStringLiteral("?");
}

QString adPlatformLabel(const QJsonObject &payload, const QString &fallback)
{
    // The match is case-sensitive and exact: "META" gives "Meta Ads", while "meta", an unknown
    // platform or a missing one gives the fallback.
    const QString platform = textOf(payload.value(QLatin1String("platform")));
    if (platform == QLatin1String("META"))
        return QStringLiteral("Meta Ads");
    if (platform == QLatin1String("GOOGLE"))
        return QStringLiteral("Google Ads");
    if (platform == QLatin1String("LINKEDIN"))
        return QStringLiteral("LinkedIn Ads");
    if (platform == QLatin1String("SNAPCHAT"))
        return QStringLiteral("Snapchat Ads");
    if (platform == QLatin1String("TIKTOK"))
        return QStringLiteral("TikTok Ads");
    return fallback;
}

// The last part of a budget shift's subtitle. An unknown or missing kind gives the empty text,
// which projectActionType() leaves out of the joined line.
QString shiftSummary(const QJsonObject &payload)
{
    const QString kind = textOf(payload.value(QLatin1String("kind")));
    if (kind == QLatin1String("within-campaign")) {
        const QJsonValue within = payload.value(QLatin1String("withinCampaign"));
        // Anything but the expected object and array counts as no shifts. No entries read "0 ad
        // sets reallocated", one reads "1 ad set reallocated", two read "2 ad sets reallocated".
        const QJsonValue shifts = within.isObject() ? within.toObject().value(QLatin1String("shifts")) : QJsonValue();
        const qsizetype n = shifts.isArray() ? shifts.toArray().size() : 0;
        return QString::number(n) + QStringLiteral(" ad set") + (n == 1 ? QString() : QStringLiteral("s")) +
               QStringLiteral(" reallocated");
    }
    if (kind == QLatin1String("cross-campaign")) {
        const QJsonValue cross = payload.value(QLatin1String("crossCampaign"));
        // Both sides have to be objects before an amount is read; with one missing, the general
        // wording stands in for a half-filled sentence.
        const QJsonValue from = cross.isObject() ? cross.toObject().value(QLatin1String("from")) : QJsonValue();
        const QJsonValue to = cross.isObject() ? cross.toObject().value(QLatin1String("to")) : QJsonValue();
        if (!from.isObject() || !to.isObject())
            return QStringLiteral("Cross-campaign shift");
        // With 50 going to 30 on the giving side and 20 to 40 on the receiving one: "Pull $50 →
        // $30, send to $20 → $40". If the giving side lacks its proposed amount, the first half
        // reads "$50 → $?".
        return QStringLiteral("Pull $") + amountOf(from.toObject(), "currentDailyBudget") + QStringLiteral(" → $") +
               amountOf(from.toObject(), "proposedDailyBudget") + QStringLiteral(", send to $") +
               amountOf(to.toObject(), "currentDailyBudget") + QStringLiteral(" → $") +
               amountOf(to.toObject(), "proposedDailyBudget");
    }
    return {};
}

// At most `length` UTF-16 units and "…"; a cut never splits a surrogate pair.
QString cut(const QString &text, int length)
{
    // With a length of 80, a text of 80 units stays whole and one of 81 becomes 80 units plus the
    // ellipsis. If unit 80 is the first half of a pair, 79 are kept. The length must be at least
    // 1, because the unit before the cut is looked at.
    if (text.size() <= length)
        return text;
    qsizetype end = length;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QStringLiteral("…");
}

// Makes the function the model calls for a page. The lambda captures nothing and takes the query
// by value, so the coroutine holds what it needs in its own frame across the await and does not
// depend on the closure object.
ListModel<QJsonObject>::Fetch listFetch()
{
    return [](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<QJsonObject>> {
        // An invalid variant means no type is set. It has to become an empty optional, not an
        // empty string, so that the request asks for all types.
        const QVariant type = query.filter(kTypeFilter);
        std::optional<QString> actionType;
        if (type.isValid())
            actionType = type.toString();
        PendingActionsPage page;
        try {
            auto request = PendingActionsApi::list(owner, query.page, actionType, query.limit);
            page = co_await std::move(request);
        } catch (const std::exception &e) {
            // The cause goes to the debug log, while the exception thrown on carries the fixed
            // text that buildFrame() also gives the frame as its error text.
            qDebug().noquote() << "[PendingActionsListPage] page" << query.page << "failed:" << e.what();
            throw std::runtime_error(PendingActionsListPage::failedText.toStdString());
        }
        ListPage<QJsonObject> out;
        out.items = std::move(page.items);
        // Pages count from 1: page 2 of 3 has more, page 3 of 3 has not. A total of 0 pages gives
        // false as well, so an empty list ends the paging.
        out.hasMore = query.page < page.totalPages;
        co_return out;
    };
}

// Puts the gap inside the row's own widget, as a bottom margin, so the row's height includes it.
// The layout makes the card a child of the holder; the holder itself has no parent yet and belongs
// to whoever takes the row. cards() has to search inside it for the same reason.
QWidget *spaced(QWidget *card)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, kCardGap);
    column->addWidget(card);
    return holder;
}

} // namespace

// The inputs are made while the base class is being constructed, when no member of this page
// exists yet. That is why the lambda captures nothing and the body is fetched back from the
// scaffold afterwards.
PendingActionsListPage::PendingActionsListPage(CoreServices &services, const QString &filter, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Pending requests");
              auto *body = new QWidget;
              body->setObjectName(QStringLiteral("pendingActionsBody"));
              auto *column = new QVBoxLayout(body);
              column->setContentsMargins(0, 0, 0, 0);
              column->setSpacing(AppTheme::space12);
              inputs.body = body;
              inputs.showBack = true;
              // The frame below the chips has a viewport of its own, so the scaffold is not to
              // scroll; the chip row stays put while the list moves.
              inputs.scrollable = false;
              return inputs;
          }(),
          parent),
      m_filterText(filter),
      m_active(parseFilter(filter))
{
    setObjectName(QStringLiteral("pendingActionsListPage"));
    m_body = AppScaffold::inputs().body;
    // The cast is unchecked: it holds because the lambda above gives the body a QVBoxLayout.
    // Another kind of layout there has to change this line too.
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->addWidget(buildFilterRow());
    // Has to exist before buildFrame(), which hands the model to the frame.
    m_model = new ListModel<QJsonObject>(listFetch(), this);
    m_model->setPageSize(PendingActionsApi::pageSize);
    // A pull brings the skeleton back until the first page is there.
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);
    // The key goes through textOf(), as does the id looked up for the feed, so an id sent as the
    // number 42 and one sent as "42" name the same row.
    m_model->setRowKey([](const QJsonObject &row) { return textOf(row.value(QLatin1String("id"))); });
    // A decision is laid over the row it names (a thread's drafts publish only the id and the
    // status); an action this list never loaded (another type's chip) stays out of it.
    services.feeds().pendingActions.onUpserted(this, [this](const QJsonObject &action) {
        // An action without an id is dropped before the lookup; its empty text could otherwise
        // match a loaded row that has no id either.
        const QString id = textOf(action.value(QLatin1String("id")));
        const int index = id.isEmpty() ? -1 : m_model->indexOfKey(id);
        if (index < 0)
            return;
        // Starts from a copy of the loaded row and overwrites the keys the action brings. An
        // action of just id and status changes the status and leaves payload and createdAt alone.
        // Passing the bare action to upsert() would not carry those fields.
        QJsonObject row = m_model->rowAt(index);
        for (auto it = action.begin(); it != action.end(); ++it)
            row.insert(it.key(), it.value());
        m_model->upsert(row);
    });
    // Built before the load below starts, so the view is already attached to the model when its
    // state begins to change.
    m_frame = buildFrame();
    column->addWidget(m_frame, 1);
    // Setting the type loads the first page itself.
    if (const std::optional<QString> type = actionTypeOf(m_active))
        m_model->setFilter(kTypeFilter, *type);
    else
        m_model->reload();
}

PendingActionsListPage::~PendingActionsListPage() = default;

// ---- tables ----

Filter PendingActionsListPage::parseFilter(const QString &text)
{
    // Both spellings work for the two-word filters: "ad_spend" matches directly, and "adSpend"
    // matches once it is lower-cased to "adspend". An empty text ends at everything.
    const QString key = text.toLower();
    if (key == QLatin1String("engagement"))
        return Filter::engagement;
    if (key == QLatin1String("messaging"))
        return Filter::messaging;
    if (key == QLatin1String("ad_spend") || key == QLatin1String("adspend"))
        return Filter::adSpend;
    if (key == QLatin1String("budget_shift") || key == QLatin1String("budgetshift"))
        return Filter::budgetShift;
    return Filter::all;
}

// The empty result steers both callers: the constructor then calls reload(), and setFilter()
// passes an invalid variant that takes the type out of the query.
std::optional<QString> PendingActionsListPage::actionTypeOf(Filter filter)
{
    const FilterEntry &e = entryOf(filter);
    if (!e.actionType)
        return std::nullopt;
    return QString::fromLatin1(e.actionType);
}

QString PendingActionsListPage::chipLabel(Filter filter) { return QString::fromLatin1(entryOf(filter).label); }

const QList<Filter> &PendingActionsListPage::chipOrder()
{
    // Built from kFilters on the first call and kept. buildFilterRow() creates the chips by
    // walking this list, so position i here and position i in m_chips belong together.
    static const QList<Filter> order = [] {
        QList<Filter> out;
        for (const FilterEntry &e : kFilters)
            out.append(e.filter);
        return out;
    }();
    return order;
}

// Works on the row alone and touches no page state. The type is compared in upper case, and a type
// that matches no branch falls through to the broadcast post at the end.
PendingActionsListPage::RowProjection PendingActionsListPage::projectActionType(const QJsonObject &row)
{
    const QJsonValue typeValue = row.value(QLatin1String("actionType"));
    const QString type = present(typeValue) ? textOf(typeValue).toUpper() : QStringLiteral("BROADCAST_POST");
    const QJsonValue payloadValue = row.value(QLatin1String("payload"));
    // A payload that is missing or not an object becomes an empty one, so the lookups below yield
    // empty texts and need no check of their own.
    const QJsonObject payload = payloadValue.isObject() ? payloadValue.toObject() : QJsonObject();
    const QString reason = textOf(row.value(QLatin1String("reason")));

    if (type == QLatin1String("COMMENT_REPLY"))
        return {Glyph::copy, QStringLiteral("Comment reply"), textOf(payload.value(QLatin1String("draftText")))};
    if (type == QLatin1String("DM_REPLY"))
        return {Glyph::send, QStringLiteral("Direct message"), textOf(payload.value(QLatin1String("draftText")))};
    if (type == QLatin1String("AD_SPEND_CHANGE")) {
        const QString title = QStringLiteral("Ad spend change");
        const QJsonValue current = payload.value(QLatin1String("currentDailyBudget"));
        const QJsonValue proposed = payload.value(QLatin1String("proposedDailyBudget"));
        // The before-and-after line makes sense with both amounts only; if either is absent, the
        // row's reason is shown instead.
        if (!present(current) || !present(proposed))
            return {Glyph::target, title, reason};
        const QJsonValue currency = payload.value(QLatin1String("currency"));
        // For META, account Acme, 50 to 75 and no currency this reads "Meta Ads · Acme · $50 →
        // $75/day USD".
        return {Glyph::target, title,
                adPlatformLabel(payload, title) + QStringLiteral(" · ") +
                    textOf(payload.value(QLatin1String("adAccountName"))) + QStringLiteral(" · $") + textOf(current) +
                    QStringLiteral(" → $") + textOf(proposed) + QStringLiteral("/day ") +
                    (present(currency) ? textOf(currency) : QStringLiteral("USD"))};
    }
    if (type == QLatin1String("BUDGET_SHIFT")) {
        const QString title = QStringLiteral("Budget shift");
        QStringList parts;
        // Empty parts are skipped so that no separator stands alone: "Google Ads · Acme · 2 ad
        // sets reallocated" becomes "Google Ads · 2 ad sets reallocated" without the account name.
        // The first part is not empty, since an unknown platform falls back to the title.
        for (const QString &part : {adPlatformLabel(payload, title),
                                    textOf(payload.value(QLatin1String("adAccountName"))), shiftSummary(payload)}) {
            if (!part.isEmpty())
                parts << part;
        }
        return {Glyph::target, title, parts.join(QStringLiteral(" · "))};
    }
    if (type == QLatin1String("GENERIC"))
        return {Glyph::circleCheckBig, QStringLiteral("Action requested"), reason};
    // Two type names lead to the same card; the subtitle takes the first of the three keys that is
    // present.
    if (type == QLatin1String("DECISION_SETUP") || type == QLatin1String("MANDATE_SETUP"))
        return {Glyph::eye, QStringLiteral("Set up a watching rule"),
                firstPresent(payload, {"name", "condition", "description"})};
    if (type == QLatin1String("DECISION_DRAFT"))
        return {Glyph::feather, QStringLiteral("Draft ready for your review"),
                cut(textOf(payload.value(QLatin1String("draftBody"))), decisionDraftLength)};
    if (type == QLatin1String("VENDOR_RECONNECT")) {
        const QJsonValue slug = payload.value(QLatin1String("providerSlug"));
        return {Glyph::plug, QStringLiteral("Reconnect ") + (present(slug) ? textOf(slug) : QStringLiteral("vendor")),
                QStringLiteral("A Decision is watching this vendor but I can't reach it — tap to re-run the "
                               "connection from settings.")};
    }
    if (type == QLatin1String("SUBJECT_SETUP")) {
        QString subtitle = firstPresent(payload, {"proposedName", "name"});
        const QString category = textOf(payload.value(QLatin1String("category")));
        if (!category.isEmpty())
            subtitle += QStringLiteral(" · ") + category;
        return {Glyph::user, QStringLiteral("Add a new subject"), subtitle};
    }
    // A drafted e-mail answer is no post: it is named as one and shows what the mail is about.
    if (type == QLatin1String("EMAIL_REPLY"))
        return {Glyph::mail, QStringLiteral("Email reply"), firstPresent(payload, {"subject", "snippet"})};
    if (type == QLatin1String("PLAYBOOK_ATTACH"))
        return {Glyph::fileText, QStringLiteral("Attach a playbook"), firstPresent(payload, {"title", "tag"})};
    // Reached by broadcast posts, by rows without a type and by types not handled above. The text
    // comes from the row's content object, not from the payload.
    const QJsonValue content = row.value(QLatin1String("content"));
    return {Glyph::send, QStringLiteral("Broadcast post"),
            content.isObject() ? firstPresent(content.toObject(), {"text", "caption"}) : QString()};
}

// Tries the forms in turn: nothing for an empty text, the text as given if it cannot be parsed,
// the age if it is recent enough, and the calendar date otherwise. The current time is passed in,
// so the result depends on the arguments alone wherever the age is concerned.
QString PendingActionsListPage::formatDate(const QString &createdAt, const QDateTime &now)
{
    if (createdAt.isEmpty())
        return {};
    // Changed on a copy, so that a text that does not parse can be returned exactly as it came.
    // The date fills positions 0 to 9, which puts the separator at 10.
    QString text = createdAt;
    // ISO 8601 allows a space between date and time.
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    // A text without a zone is read as local time, one with Z or an offset keeps that; the choice
    // of date below relies on this. At an offset of -02:00, 23:30 is 01:30 UTC, so the following
    // day is shown.
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        return createdAt;
    if (std::optional<QString> age = recentAgeText(at, now))
        return *age;
    // With a zone the date is the UTC one; without, the date as written.
    const QDate date = at.timeSpec() == Qt::LocalTime ? at.date() : at.toUTC().date();
    return date.toString(QStringLiteral("d/M/yyyy"));
}

// ---- the screen ----

QWidget *PendingActionsListPage::buildFilterRow()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("pendingActionsChips"));
    auto *line = new QHBoxLayout(strip);
    line->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space4);
    line->setSpacing(AppTheme::space8);
    for (Filter filter : chipOrder()) {
        auto *chip = new PendingFilterChip(chipLabel(filter), strip);
        // Set directly, because the first selection comes from the route and does not pass through
        // setFilter().
        chip->setActive(filter == m_active);
        // The filter is captured by value, as the loop variable is gone by the time of the click.
        // A click on the active chip ends in setFilter()'s early return.
        connect(chip, &QAbstractButton::clicked, this, [this, filter] { setFilter(filter); });
        m_chips.append(chip);
        line->addWidget(chip);
    }
    line->addStretch(1);

    m_filterScroll = new QScrollArea(m_body);
    m_filterScroll->setObjectName(QStringLiteral("pendingActionsFilterRow"));
    m_filterScroll->setAccessibleName(QStringLiteral("Filter pending requests"));
    m_filterScroll->setFrameShape(QFrame::NoFrame);
    // The strip grows with the scroll area, which lets the stretch at its end keep the chips to
    // the left; once the area is narrower than the strip's minimum, it scrolls sideways.
    m_filterScroll->setWidgetResizable(true);
    m_filterScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_filterScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_filterScroll->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    m_filterScroll->setWidget(strip);
    // The height set next is computed once, from the strip's size hint, so all chips have to be in
    // the strip by now.
    m_filterScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Room for the chips and, when they do not fit, the sideways scroll bar under them.
    m_filterScroll->setFixedHeight(strip->sizeHint().height() +
                                   m_filterScroll->horizontalScrollBar()->sizeHint().height());
    // A chip pressed at the edge comes fully into view (the scroll area does so for Tab).
    for (PendingFilterChip *chip : std::as_const(m_chips))
        connect(chip, &QAbstractButton::pressed, this, [this, chip] { m_filterScroll->ensureWidgetVisible(chip); });
    return m_filterScroll;
}

ListPageFrame *PendingActionsListPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Pending requests");
    texts.loading = QStringLiteral("Loading pending requests");
    texts.empty = QStringLiteral("Nothing waiting on you");
    texts.error = failedText;
    texts.retry = QStringLiteral("Try Again");
    ListPageFrame::Options options;
    options.padding = QMargins(AppTheme::space16, AppTheme::space4, AppTheme::space16, AppTheme::space16);
    // The padding is captured by value since options is a local that ends with buildFrame(). Using
    // the list's own padding puts the skeleton cards where the real ones will be. The column is
    // returned without a parent, for the caller to take over.
    options.skeleton = [padding = options.padding]() -> QWidget * {
        auto *column = new QWidget;
        column->setObjectName(QStringLiteral("pendingActionsSkeleton"));
        auto *rows = new QVBoxLayout(column);
        rows->setContentsMargins(padding);
        rows->setSpacing(kCardGap);
        for (int i = 0; i < skeletonCards; ++i)
            rows->addWidget(new PendingActionCardSkeleton);
        rows->addStretch();
        return column;
    };
    options.emptyView = []() -> QWidget * {
        return new ElegantEmptyState(Glyph::circleCheckBig, QStringLiteral("Nothing waiting on you"),
                                     QStringLiteral("Drafts and approval requests will land here."));
    };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildCard(index); }, texts, options, m_body);
    frame->setObjectName(QStringLiteral("pendingActionsContent"));
    frame->viewport()->setObjectName(QStringLiteral("pendingActionsList"));

    // The fixed text stands alone (the heading says it), under the alert icon.
    frame->failureLabel()->hide();
    // If the error view has some other layout, the icon is left out and the view still works.
    // Position 1 places it right after the layout's first item.
    if (auto *column = qobject_cast<QVBoxLayout *>(frame->errorView()->layout())) {
        auto *icon = new PaintedGlyph(Glyph::circleAlert, kErrorGlyph, AppTheme::toneCritical(), frame->errorView());
        icon->setObjectName(QStringLiteral("pendingActionsErrorIcon"));
        column->insertWidget(1, icon, 0, Qt::AlignCenter);
    }
    return frame;
}

// Makes the widget for one row from a copy of its JSON. The age is measured against the clock at
// this moment, so it is as old as the card.
QWidget *PendingActionsListPage::buildCard(int index)
{
    const QJsonObject row = m_model->rowAt(index);
    const RowProjection projected = projectActionType(row);
    PendingActionCardContent content;
    content.icon = projected.icon;
    content.title = projected.title;
    content.subtitle = projected.subtitle;
    // Platform and status reach the card in upper case, whatever case the server used.
    content.platform = textOf(row.value(QLatin1String("platform"))).toUpper();
    content.age = formatDate(textOf(row.value(QLatin1String("createdAt"))), QDateTime::currentDateTime());
    const QString strategyId = textOf(row.value(QLatin1String("strategyId")));
    content.fromStrategy = !strategyId.isEmpty();
    content.status = textOf(row.value(QLatin1String("status"))).toUpper();
    const QString id = textOf(row.value(QLatin1String("id")));

    // The callbacks are handed to the card and guard against the page being gone: the tap then
    // does nothing.
    QPointer<PendingActionsListPage> self(this);
    std::function<void()> onTap;
    // Without an id there is no detail page to open, so onTap stays an empty function and the card
    // has to cope with that.
    if (!id.isEmpty()) {
        onTap = [self, id] {
            if (self)
                self->open(QStringLiteral("/pending-action/"), id);
        };
    }
    // Passed along even when the row has no strategy; content.fromStrategy tells the card whether
    // there is one.
    auto onStrategy = [self, strategyId] {
        if (self)
            self->open(QStringLiteral("/strategies/"), strategyId);
    };
    return spaced(new PendingActionRowCard(content, std::move(onTap), onStrategy));
}

// The segment is appended directly, so the prefix has to end in a slash. The router is looked up
// at the time of the tap, and without one nothing happens.
void PendingActionsListPage::open(const QString &prefix, const QString &id)
{
    // The id stands as one encoded segment; one that cannot ("." or "..") opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(id);
    UrlRouter *router = UrlRouter::of(this);
    if (!segment || !router)
        return;
    router->push(prefix + *segment);
}

// ---- what the user does ----

void PendingActionsListPage::setFilter(Filter filter)
{
    if (filter == m_active)
        return;
    // Has to change before showActiveChip(), which compares the chips with it.
    m_active = filter;
    showActiveChip();
    // Page 1 of the new type, the skeleton meanwhile; an answer still out for the former
    // type or page is dropped by the model.
    const std::optional<QString> type = actionTypeOf(filter);
    m_model->setFilter(kTypeFilter, type ? QVariant(*type) : QVariant());
}

void PendingActionsListPage::showActiveChip()
{
    const QList<Filter> &order = chipOrder();
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setActive(order.at(i) == m_active);
}

PendingFilterChip *PendingActionsListPage::chipFor(Filter filter) const
{
    // Null for a filter that has no chip, and also as long as the chip row has not been built.
    const qsizetype i = chipOrder().indexOf(filter);
    return i >= 0 && i < m_chips.size() ? m_chips.at(i) : nullptr;
}

QList<PendingActionRowCard *> PendingActionsListPage::cards() const
{
    // Empty while the skeleton, the empty view or the error is shown. Rows the viewport has not
    // built are left out, so a position in this list is not a row index.
    QList<PendingActionRowCard *> out;
    if (m_frame->shownView() != ListPageFrame::View::list)
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    for (int index : list->builtRows()) {
        if (auto *card = list->rowWidget(index)->findChild<PendingActionRowCard *>())
            out.append(card);
    }
    return out;
}

} // namespace solmek
