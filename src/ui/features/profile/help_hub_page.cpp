/*
 * Shows a searchable help page of how-tos and prompts, grouped under topic headings. The
 * constructor builds every row once, and from then on the search text, the type menu and the topic
 * menu all lead to applyFilters, which hides or shows rows, headings and the empty state from
 * m_type, m_topic and the query. Rows reach back to the page through guarded callbacks, for the
 * clipboard and for actions. The one action handled here requests an invite PDF address, opens it
 * through the UI host and holds the how-to rows busy meanwhile.
 */
#include "features/profile/help_hub_page.h"

#include "app/core_services.h"
#include "features/profile/help_hub_parts.h"
#include "kit/asset_icon.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_filter_bar.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "platform/ui_host.h"
#include "services/records/supporter_invite_pdf.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

using help_hub::GroupLabel;
using help_hub::HowToAccordion;
using help_hub::PromptAccordion;

namespace {

const QString kTag = QStringLiteral("HelpHubPage");
const QString kFilterIcon = QStringLiteral("assets/icons/filter.svg");
constexpr int kTypeMenuWidth = 190;
constexpr int kTopicMenuWidth = 230;
constexpr int kEmptyIcon = 28;

// Runs before the page object exists, because its result is the argument to the AppScaffold base
// constructor. It therefore creates only an empty body, which the page's constructor fetches again
// and fills.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Help");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("helpHubBody"));
    inputs.introCard = new PageIntroCard(
        QStringLiteral("profile.help"), QStringLiteral("Help"),
        QStringLiteral("Things you can ask me to do, and step-by-step guides. Copy a prompt into chat, or follow a "
                       "how-to. Search or filter to find what you need."));
    inputs.showBack = true;
    inputs.scrollable = true;
    return inputs;
}

// No initial type means no restriction. Any type other than prompt opens the page on the how-tos.
HelpHubPage::TypeFilter startType(std::optional<HelpItemType> type)
{
    if (!type)
        return HelpHubPage::TypeFilter::all;
    return *type == HelpItemType::prompt ? HelpHubPage::TypeFilter::prompts : HelpHubPage::TypeFilter::howTos;
}

// Takes its own copy and lowers it once, when the rows are built, so that a keystroke only has to
// lower the query.
QStringList lowered(QStringList texts)
{
    for (QString &t : texts)
        t = t.toLower();
    return texts;
}

} // namespace

const QString HelpHubPage::emptyText =
    QStringLiteral("Nothing matches that yet. Try a different word or clear the filters.");
const QString HelpHubPage::pdfFailed = QStringLiteral("I couldn't build your PDF just now. Please try again.");

QString HelpHubPage::typeLabel(TypeFilter type)
{
    switch (type) {
    case TypeFilter::all: return QStringLiteral("All types");
    case TypeFilter::prompts: return QStringLiteral("Prompts");
    case TypeFilter::howTos: return QStringLiteral("How-tos");
    }
    return {};
}

HelpHubPage::HelpHubPage(CoreServices &services, std::optional<HelpItemType> initialType,
                         std::optional<HelpTopic> initialTopic, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent),
      m_services(services),
      m_clipboard(&m_systemClipboard),
      m_type(startType(initialType)),
      m_topic(initialTopic)
{
    setObjectName(QStringLiteral("helpHubPage"));
    // A key is written only when the caller gave that value, so an absent key means the page was
    // opened without that filter.
    if (initialType)
        m_arguments.insert(QStringLiteral("initialType"), toWire(*initialType));
    if (initialTopic)
        m_arguments.insert(QStringLiteral("initialTopic"), toWire(*initialTopic));

    // The order below matters: buildRows adds to the layout of m_rows, and applyFilters uses the
    // search field, both menu buttons, the rows and the empty state, so it has to come last. It
    // also brings the button labels in line with the initial filters.
    QWidget *body = AppScaffold::inputs().body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space24);
    column->setSpacing(AppTheme::space16);
    column->addWidget(buildControls());
    m_rows = new QWidget(body);
    m_rows->setObjectName(QStringLiteral("helpRows"));
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(AppTheme::space8);
    column->addWidget(m_rows);
    m_empty = buildEmptyState();
    m_empty->setParent(body);
    column->addWidget(m_empty);
    column->addStretch(1);
    buildRows();
    applyFilters();
}

HelpHubPage::~HelpHubPage() = default;

// Null switches back to the page's own clipboard, so m_clipboard is never null. A clipboard passed
// in is kept as a bare pointer and must outlive its use here.
void HelpHubPage::setClipboard(Clipboard *clipboard) { m_clipboard = clipboard ? clipboard : &m_systemClipboard; }

Clipboard *HelpHubPage::clipboard() { return m_clipboard; }

QWidget *HelpHubPage::buildControls()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space8);
    m_search = new PageSearchField(QStringLiteral("Search prompts and how-tos"));
    m_search->setObjectName(QStringLiteral("helpSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search prompts and how-tos"));
    // Filters again on each change of the text; there is no delay and no separate search step.
    connect(m_search, &PageSearchField::textChanged, this, [this] { applyFilters(); });
    line->addWidget(m_search, 1);
    m_typeButton = new ElegantDropdownButton(typeLabel(m_type), [this] { openTypeMenu(); });
    m_typeButton->setObjectName(QStringLiteral("helpTypeMenu"));
    line->addWidget(m_typeButton);
    // A starting label only: applyFilters replaces it at the end of construction when an initial
    // topic was given.
    m_topicButton = new ElegantDropdownButton(QStringLiteral("All topics"), [this] { openTopicMenu(); });
    m_topicButton->setObjectName(QStringLiteral("helpTopicMenu"));
    line->addWidget(m_topicButton);
    auto *bar = new ElegantFilterBar(row);
    bar->setObjectName(QStringLiteral("helpControls"));
    return bar;
}

QWidget *HelpHubPage::buildEmptyState()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("helpEmpty"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24 * 2, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    auto *icon = new AssetIcon(QStringLiteral("assets/icons/search.svg"), kEmptyIcon, &AppTheme::txtTertiary, view);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *text = new ElegantSurfaceLabel(emptyText, AppTheme::bodyMedium(), &AppTheme::txtSecondary, view);
    text->setObjectName(QStringLiteral("helpEmptyText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    return view;
}

void HelpHubPage::buildRows()
{
    auto *rows = static_cast<QVBoxLayout *>(m_rows->layout());
    // Rows get a function instead of a pointer, so a clipboard set after they were built is still
    // the one they find. The guard makes it answer null once the page is gone.
    const auto clipboardOf = [guard = QPointer<HelpHubPage>(this)]() -> Clipboard * {
        return guard ? guard->clipboard() : nullptr;
    };
    const auto runner = [guard = QPointer<HelpHubPage>(this)](HelpActionKind kind) {
        if (guard)
            guard->runAction(kind);
    };
    // Each item once, under its primary topic: the rows never move, the filters only hide them.
    for (HelpTopic topic : allHelpTopics()) {
        Group group;
        group.label = new GroupLabel(topic, m_rows);
        rows->addWidget(group.label);
        // Within a topic the how-tos come first, then the prompts. m_howTos and m_prompts are
        // filled in this same order, which the shown lists build on.
        for (const HelpHowTo &howTo : helpHowTos()) {
            if (howTo.primaryTopic() != topic)
                continue;
            auto *row = new HowToAccordion(howTo, runner, m_rows);
            rows->addWidget(row);
            m_howTos.append(row);
            QStringList texts{howTo.title, howTo.summary};
            for (const HelpStep &step : howTo.steps)
                texts.append(step.text);
            // The group stores the position the next append will take, so this line must stay
            // before the append. Positions are used because m_entries is still growing, and growth
            // can move its elements and leave pointers to them dangling.
            group.entries.append(int(m_entries.size()));
            // A how-to is searchable by its title, its summary and the text of each step, so a hit
            // may come from a step the user can't see while the row is closed.
            m_entries.append({row, true, howTo.topics, lowered(texts)});
        }
        for (const HelpPrompt &prompt : helpPrompts()) {
            if (prompt.primaryTopic() != topic)
                continue;
            auto *row = new PromptAccordion(prompt, clipboardOf, m_rows);
            rows->addWidget(row);
            m_prompts.append(row);
            group.entries.append(int(m_entries.size()));
            m_entries.append({row, false, prompt.topics, lowered(QStringList{prompt.title} + prompt.prompts)});
        }
        m_groups.append(group);
    }
}

// Expects a query that is already trimmed and in lower case. The whole query must occur inside a
// single text: "invite pdf" finds "build your invite pdf", but not an item with "invite" in its
// title and "pdf" in a step.
bool HelpHubPage::matchesQuery(const Entry &entry, const QString &query) const
{
    if (query.isEmpty())
        return true;
    for (const QString &text : entry.texts) {
        if (text.contains(query))
            return true;
    }
    return false;
}

// Looks at all topics of an item, not just the primary one. An item that stands under topic A and
// also lists B stays visible when B is chosen, still under the heading of A.
bool HelpHubPage::topicOk(const QList<HelpTopic> &topics) const { return !m_topic || topics.contains(*m_topic); }

// Safe to run any number of times, as it works everything out from the current filters and keeps
// nothing from the last pass. A row shows only if type, topic and query all agree.
void HelpHubPage::applyFilters()
{
    const QString query = m_search->text().trimmed().toLower();
    bool first = true;
    for (const Group &group : std::as_const(m_groups)) {
        bool any = false;
        for (int at : group.entries) {
            const Entry &entry = m_entries.at(at);
            const bool typeOk = entry.howTo ? m_type != TypeFilter::prompts : m_type != TypeFilter::howTos;
            const bool shown = typeOk && topicOk(entry.topics) && matchesQuery(entry, query);
            // Hidden and shown being equal means the row is in the wrong state: hidden but wanted,
            // or visible but not wanted. Rows already right are left alone. isHidden reads the
            // row's own flag, so this also works before the page is on screen, when isVisible
            // would be false.
            if (entry.row->isHidden() == shown)
                entry.row->setHidden(!shown);
            any = any || shown;
        }
        if (group.label->isHidden() == any)
            group.label->setHidden(!any);
        // Only the first heading that has a visible row is marked as first. Which one that is
        // changes with the filters, so it is set again on each pass.
        if (any) {
            group.label->setFirst(first);
            first = false;
        }
    }
    // `first` still set: no group has a row.
    m_rows->setHidden(first);
    m_empty->setHidden(!first);
    m_typeButton->setLabel(typeLabel(m_type));
    m_typeButton->setAccessibleName(QStringLiteral("Type: ") + typeLabel(m_type));
    const QString topic = m_topic ? helpTopicLabel(*m_topic) : QStringLiteral("All topics");
    m_topicButton->setLabel(topic);
    m_topicButton->setAccessibleName(QStringLiteral("Topic: ") + topic);
}

void HelpHubPage::openTypeMenu()
{
    const auto item = [this](TypeFilter type, char32_t glyph, const QString &asset) {
        ElegantPopupItem row;
        row.value = int(type);
        row.label = typeLabel(type);
        row.icon = glyph;
        row.svgAsset = asset;
        row.selected = m_type == type;
        return row;
    };
    const QList<ElegantPopupItem> items{item(TypeFilter::all, 0, kFilterIcon),
                                        item(TypeFilter::prompts, Glyph::messageCircle, QString()),
                                        item(TypeFilter::howTos, Glyph::fileText, QString())};
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = kTypeMenuWidth;
    // The popup's callback may run after the page has been destroyed, so it holds a guarded
    // pointer and not this.
    QPointer<HelpHubPage> guard(this);
    showElegantPopup(m_typeButton, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         // An invalid value leaves the type as it was. A valid one is the integer
                         // stored in the row above, cast back to the enum.
                         if (!guard || !value.isValid())
                             return;
                         guard->m_type = TypeFilter(value.toInt());
                         guard->applyFilters();
                     }),
                     options);
}

void HelpHubPage::openTopicMenu()
{
    QList<ElegantPopupItem> items;
    // This row is given no value. The callback below takes an invalid value to mean no topic, so
    // choosing it clears the filter; the type menu, in contrast, ignores an invalid value.
    ElegantPopupItem all;
    all.label = QStringLiteral("All topics");
    all.svgAsset = kFilterIcon;
    all.selected = !m_topic;
    items.append(all);
    for (HelpTopic topic : allHelpTopics()) {
        ElegantPopupItem row;
        row.value = int(topic);
        row.label = helpTopicLabel(topic);
        row.svgAsset = helpTopicIconAsset(topic);
        // An empty m_topic equals no topic, so without a filter only the "All topics" row is
        // marked.
        row.selected = m_topic == topic;
        items.append(row);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = kTopicMenuWidth;
    QPointer<HelpHubPage> guard(this);
    showElegantPopup(m_topicButton, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (!guard)
                             return;
                         guard->m_topic =
                             value.isValid() ? std::optional<HelpTopic>(HelpTopic(value.toInt())) : std::nullopt;
                         guard->applyFilters();
                     }),
                     options);
}

// Reads the hidden flags that applyFilters left, so the answer is right even before the page is on
// screen.
QList<GroupLabel *> HelpHubPage::shownGroups() const
{
    QList<GroupLabel *> out;
    for (const Group &group : m_groups) {
        if (!group.label->isHidden())
            out.append(group.label);
    }
    return m_rows->isHidden() ? QList<GroupLabel *>() : out;
}

// The sort key is the number of the primary topic. The sort is stable, so how-tos of one topic
// keep the order in which buildRows added them.
QList<HowToAccordion *> HelpHubPage::shownHowTos() const
{
    QList<HowToAccordion *> out;
    for (HowToAccordion *row : m_howTos) {
        if (!row->isHidden() && !m_rows->isHidden())
            out.append(row);
    }
    // In page order: by the group they stand in.
    std::stable_sort(out.begin(), out.end(), [](HowToAccordion *a, HowToAccordion *b) {
        return int(a->entry().primaryTopic()) < int(b->entry().primaryTopic());
    });
    return out;
}

// Needs no sort, because m_prompts was filled topic by topic as the rows were laid out.
QList<PromptAccordion *> HelpHubPage::shownPrompts() const
{
    QList<PromptAccordion *> out;
    for (PromptAccordion *row : m_prompts) {
        if (!row->isHidden() && !m_rows->isHidden())
            out.append(row);
    }
    return out;
}

// Searches all prompts, including those the filters hide. The title must match exactly, case
// included; the first match wins, and null means there is none.
PromptAccordion *HelpHubPage::promptTitled(const QString &title) const
{
    for (PromptAccordion *row : m_prompts) {
        if (row->entry().title == title)
            return row;
    }
    return nullptr;
}

HowToAccordion *HelpHubPage::howToTitled(const QString &title) const
{
    for (HowToAccordion *row : m_howTos) {
        if (row->entry().title == title)
            return row;
    }
    return nullptr;
}

// ---- the invite PDF ----

void HelpHubPage::runAction(HelpActionKind kind)
{
    // One action at a time. A QCoro task runs at once up to its first suspension, so
    // generateSupporterPdf has already set the flag when control returns here, and a second click
    // finds it set.
    if (m_busy)
        return;
    switch (kind) {
    case HelpActionKind::supporterPdf: runDetached(generateSupporterPdf(), this, kTag); break;
    }
}

void HelpHubPage::setBusy(bool busy)
{
    m_busy = busy;
    // Reaches the rows hidden by the filters too, so one that appears during the work is already
    // busy.
    for (HowToAccordion *row : std::as_const(m_howTos))
        row->setBusy(busy);
}

QCoro::Task<void> HelpHubPage::generateSupporterPdf()
{
    // The page can be closed while the request is pending. The guard is a local of the coroutine,
    // so it can still be read when the page is gone.
    QPointer<HelpHubPage> guard(this);
    setBusy(true);
    showInfo(this, QStringLiteral("Preparing your invite PDF…"));
    SupporterInvitePdf pdf(m_services.http());
    auto request = pdf.generate();
    const std::optional<QString> address = co_await std::move(request);
    // Must stay ahead of any use of the page's members. Nothing needs resetting on this path, as
    // the busy flag went away with the page.
    if (!guard)
        co_return;
    // Only a web address with a host leaves the app: the server's answer decides nothing else.
    const QUrl url(address.value_or(QString()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    bool opened = false;
    if (url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
        !url.host().isEmpty()) {
        UiHost *host = UiHost::instance();
        // Stays false if there is no host, if the host can't open the address or if opening fails,
        // so the success toast appears only after the host reported success.
        opened = host && host->canOpenExternalUrl(url) && host->openExternalUrl(url);
    }
    if (opened)
        showSuccess(this, QStringLiteral("Your invite PDF is ready to save or share."));
    else
        showError(this, pdfFailed);
    // Reached after success and failure alike, which lets the user try again.
    setBusy(false);
}

} // namespace solmek
