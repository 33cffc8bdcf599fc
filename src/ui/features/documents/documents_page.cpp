/*
 * Builds the library page: a filter bar over a list of document cards, with a skeleton and an
 * empty state. Narrowing happens in two places: formats are a filter of the list model and go to
 * the service with a new fetch, while search text, status and the recent-only limit are tested in
 * keeps against rows already loaded. applyFilters refreshes what keeps reads and then has the
 * model filter again. A tap on a card runs openDocument, which fetches the document anew before
 * handing its address to the artifact panel. Callbacks and coroutines that can outlast the page
 * test a QPointer first.
 */
#include "features/documents/documents_page.h"

#include "app/root_scope.h"
#include "features/documents/document_card.h"
#include "kit/centered_list_view.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_filter_bar.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/list_page_frame.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/svg_asset.h"
#include "kit/virtual_row_viewport.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/records/document_repository.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

// The filter bar, the list and the skeleton take the same width and gutter, so their edges line
// up.
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;
constexpr int kMenuWidth = 200;
constexpr int kCardGap = 12;
const QString kTag = QStringLiteral("DocumentsPage");
// The name under which the model keeps the chosen formats. toggleFormat writes it, and
// formatFilter and libraryFetch read it, so the three have to use the same string.
const QString kFormatsFilter = QStringLiteral("formats");
constexpr int kPageLimit = 20;

struct FormatEntry {
    const char *key;
    const char *label;
    const char *icon;
};
// One table feeds the menu, the button's label and formatKeys. The key is what the service
// receives and the label what the user reads, and the two can differ: "documents" is shown as
// "PDF".
constexpr FormatEntry kFormats[] = {
    {"images", "Images", "assets/icons/media.svg"},
    {"videos", "Videos", "assets/icons/play.svg"},
    {"documents", "PDF", "assets/icons/documents.svg"},
    {"data", "XLS/CSV", "assets/icons/analytics.svg"},
};

QString statusIcon(DocumentStatus status)
{
    switch (status) {
    case DocumentStatus::ready: return QStringLiteral("assets/icons/check.svg");
    case DocumentStatus::processing: return QStringLiteral("assets/icons/activity.svg");
    case DocumentStatus::failed: return QStringLiteral("assets/icons/alerts.svg");
    case DocumentStatus::queued: return QStringLiteral("assets/icons/pause.svg");
    }
    return {};
}

// The query must already be in lower case, since only the text is lowered here. An absent text
// does not match.
bool containsQuery(const std::optional<QString> &text, const QString &query)
{
    return text && text->toLower().contains(query);
}

// The constructor casts this widget's layout to QVBoxLayout to add the filter bar and the list, so
// the layout type has to stay the same.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("documentsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// A card with the gap below it.
QWidget *spacedCard(DocumentCard *card)
{
    // The gap is part of the row's height because it is a margin of the holder. The skeleton's
    // rows use the same margin, so the spacing does not change when the cards arrive. The holder
    // is also why cards has to search for the card inside each row.
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, kCardGap);
    column->addWidget(card);
    return holder;
}

QString failureText(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The first page only: the library shows what its first answer holds.
ListModel<Document>::Fetch libraryFetch(std::shared_ptr<DocumentService> service)
{
    // The capture belongs to the lambda and not to the coroutine's frame, so service is used
    // before the first wait and not after it. The format keys are read from the query, which
    // carries the filter that was set when the fetch began.
    return [service](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<Document>> {
        auto fetch = service->getAvailableDocuments(owner, query.filter(kFormatsFilter).toStringList(),
                                                    PaginationParams{query.page, query.limit});
        ListPage<Document> page;
        page.items = co_await std::move(fetch);
        co_return page;
    };
}

} // namespace

// Creates the keyboard action ahead of the base class, because the scaffold's inputs need its
// actions while attach, further on, needs the constructed page.
DocumentsPage::DocumentsPage(bool recentOnly, QWidget *parent)
    : DocumentsPage(recentOnly, HideKeyboardAction(QStringLiteral("documentsHideKeyboard")), parent)
{
}

// The lambda runs before the members of this class are initialised, so it works from the
// constructor's parameters alone and reads recentOnly, not m_recentOnly.
DocumentsPage::DocumentsPage(bool recentOnly, HideKeyboardAction keyboard, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              inputs.title = recentOnly ? QStringLiteral("New Documents") : QStringLiteral("Documents");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("documents"), QStringLiteral("Documents"),
                  QStringLiteral("Files you've uploaded or I've drafted for you. Search the contents from here."),
                  QStringLiteral("What are your"),
                  QStringLiteral("the party manifesto draft, last quarter's P&L spreadsheet, the candidate's CV."));
              inputs.showBack = true;
              // The list frame does the scrolling in its own viewport, so the scaffold does not
              // scroll the body as well.
              inputs.scrollable = false;
              inputs.fullBleed = true;
              // Only while the search field has focus.
              inputs.actions = keyboard.actions();
              return inputs;
          }(),
          parent),
      m_recentOnly(recentOnly),
      m_service(DocumentService::create())
{
    setObjectName(QStringLiteral("documentsPage"));
    keyboard.attach(this, &DocumentsPage::searchFocusChanged, &DocumentsPage::isSearchFocused,
                    &DocumentsPage::dismissKeyboard);

    m_body = AppScaffold::inputs().body;
    // Lets eventFilter see presses on the body itself, which take the focus out of the search
    // field.
    m_body->installEventFilter(this);
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    // The bar is built before the model exists, which is why formatLabel tests m_model for null.
    column->addWidget(buildFilterBar());
    m_model = new ListModel<Document>(libraryFetch(m_service), this);
    m_model->setPageSize(kPageLimit);
    // A refresh shows the skeleton until the list arrives.
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);
    // The filter reads the page's members each time it runs, so the cutoff is set below before the
    // first reload. A later change to one of them shows after a call to refilter.
    m_model->setRowFilter([this](const Document &d) { return keeps(d); });
    m_recentSince = QDateTime::currentDateTimeUtc().addSecs(-recentSeconds);
    m_frame = buildFrame();
    column->addWidget(m_frame, 1);
    // Starts the first fetch last, once the filter is set and the frame that shows the model's
    // state is in place.
    m_model->reload();
}

DocumentsPage::~DocumentsPage() = default;

// Needs m_model and m_body already set, since the frame is built on both. The three factories it
// passes on make the skeleton, the empty view and one row.
ListPageFrame *DocumentsPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Documents");
    texts.loading = QStringLiteral("Loading documents");
    texts.empty = QStringLiteral("No documents yet");
    ListPageFrame::Options options;
    options.padding = SetupListPage::listPadding();
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    // The padding is captured by value because options is a local of this method, and the factory
    // is called by the frame later on.
    options.skeleton = [padding = options.padding]() -> QWidget * {
        auto *list = new CenteredListView(
            skeletonCards,
            [](QWidget *, int) -> QWidget * {
                auto *holder = new QWidget;
                auto *c = new QVBoxLayout(holder);
                c->setContentsMargins(0, 0, 0, kCardGap);
                c->addWidget(new DocumentCardSkeleton);
                return holder;
            },
            padding, kMaxWidth, kGutter);
        list->setObjectName(QStringLiteral("documentsSkeleton"));
        return list;
    };
    // The view is remembered in m_empty so that applyFilters can change its texts to suit a
    // search.
    options.emptyView = [this]() -> QWidget * {
        m_empty = new DocumentsEmptyState(QStringLiteral("No documents yet"),
                                          QStringLiteral("Upload documents to get started"));
        return m_empty;
    };
    QPointer<DocumentsPage> guard(this);
    auto *frame = new ListPageFrame(
        m_model,
        [this, guard](int index) -> QWidget * {
            // The card and its tap share this copy of the document, so a tap opens what the card
            // shows even if the row at this index has changed since. A document without a format
            // still gets a card, but with panelSupported false.
            const Document d = m_model->rowAt(index);
            auto *card = new DocumentCard(d, formatFor(d).has_value(), [guard, d] {
                if (guard)
                    runDetached(guard->openDocument(d), guard.data(), kTag);
            });
            return spacedCard(card);
        },
        texts, options, m_body);
    frame->setObjectName(QStringLiteral("documentsContent"));
    frame->viewport()->setObjectName(QStringLiteral("documentsList"));
    // A view's height of rows beyond the one in view, as the page built them before.
    frame->viewport()->setOverscanViews(1);
    return frame;
}

// Called from the constructor ahead of the model. The search field and both buttons are made here
// together, so testing one of them for null stands for the others.
QWidget *DocumentsPage::buildFilterBar()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space8);
    m_search = new PageSearchField(QStringLiteral("Search documents..."));
    m_search->setObjectName(QStringLiteral("documentsSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search documents"));
    // eventFilter watches the line edit for focus changes, from which the hide-keyboard action
    // learns when to appear.
    m_search->lineEdit()->installEventFilter(this);
    connect(m_search, &PageSearchField::textChanged, this, [this](const QString &text) {
        // Stored in lower case because keeps compares it with lowered text. A change of text
        // filters the loaded rows again and sends no request for the new text.
        m_query = text.toLower();
        applyFilters();
    });
    line->addWidget(m_search, 1);
    m_formatButton = new ElegantDropdownButton(formatLabel(), [this] { openFormatMenu(); });
    m_formatButton->setObjectName(QStringLiteral("documentsFormatFilter"));
    m_formatButton->setAccessibleDescription(QStringLiteral("Filter by format"));
    line->addWidget(m_formatButton);
    m_statusButton = new ElegantDropdownButton(statusLabel(), [this] { openStatusMenu(); });
    m_statusButton->setObjectName(QStringLiteral("documentsStatusFilter"));
    m_statusButton->setAccessibleDescription(QStringLiteral("Filter by status"));
    line->addWidget(m_statusButton);

    auto *bar = new ElegantFilterBar(row);
    auto *centred = new CenteredOnDesktop(bar, kMaxWidth, kGutter);
    auto *holder = new QWidget(m_body);
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space4);
    margins->addWidget(centred);
    return holder;
}

// ---- tables ----

const QStringList &DocumentsPage::formatKeys()
{
    // Filled once, on the first call, in the order of the table.
    static const QStringList keys = [] {
        QStringList out;
        for (const FormatEntry &f : kFormats)
            out.append(QString::fromLatin1(f.key));
        return out;
    }();
    return keys;
}

// A key missing from the table is returned as it is, so the button still has something to show:
// "data" gives "XLS/CSV", "audio" gives "audio".
QString DocumentsPage::formatKeyLabel(const QString &key)
{
    for (const FormatEntry &f : kFormats) {
        if (key == QLatin1String(f.key))
            return QString::fromLatin1(f.label);
    }
    return key;
}

// Sets the order of the entries in the status menu, below "All statuses".
const QList<DocumentStatus> &DocumentsPage::statusOrder()
{
    static const QList<DocumentStatus> order{DocumentStatus::ready, DocumentStatus::processing, DocumentStatus::failed,
                                             DocumentStatus::queued};
    return order;
}

QString DocumentsPage::statusName(DocumentStatus status)
{
    switch (status) {
    case DocumentStatus::ready: return QStringLiteral("Ready");
    case DocumentStatus::processing: return QStringLiteral("Processing");
    case DocumentStatus::failed: return QStringLiteral("Failed");
    case DocumentStatus::queued: return QStringLiteral("Queued");
    }
    return QStringLiteral("Queued");
}

// The file name decides first, and the MIME type is consulted when the name yields nothing. It is
// lowered before the comparison, so "Text/CSV" counts as text/csv, and an absent type becomes an
// empty string that matches none of the cases. An empty result means the panel cannot show the
// document: its card has no panel hint, and a tap brings a short notice instead.
std::optional<DocumentFormat> DocumentsPage::formatFor(const Document &document)
{
    if (const std::optional<DocumentFormat> byName = DocumentFormatDetector::fromPath(document.fileName))
        return byName;
    const QString mime = document.mimeType.value_or(QString()).toLower();
    if (mime == QLatin1String("text/csv") || mime == QLatin1String("application/csv"))
        return DocumentFormat::csv;
    if (mime == QLatin1String("text/markdown") || mime == QLatin1String("text/x-markdown") ||
        mime == QLatin1String("text/plain"))
        return DocumentFormat::markdown;
    if (mime == QLatin1String("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") ||
        mime == QLatin1String("application/vnd.ms-excel"))
        return DocumentFormat::xlsx;
    return std::nullopt;
}

// With no format chosen the label is "All formats"; with "data" alone it is "XLS/CSV"; with
// "images" and "data" it is "2 formats". The null test covers the call made while the filter bar
// is built.
QString DocumentsPage::formatLabel() const
{
    const QStringList formats = m_model ? formatFilter() : QStringList();
    if (formats.isEmpty())
        return QStringLiteral("All formats");
    if (formats.size() == 1)
        return formatKeyLabel(formats.first());
    return QString::number(formats.size()) + QStringLiteral(" formats");
}

QString DocumentsPage::statusLabel() const { return m_status ? statusName(*m_status) : QStringLiteral("All statuses"); }

// Folds the frame's four views into three: a failed load counts as empty here, so emptyState
// answers for it too.
DocumentsPage::Shown DocumentsPage::shown() const
{
    switch (m_frame->shownView()) {
    case ListPageFrame::View::skeleton: return Shown::skeleton;
    case ListPageFrame::View::list: return Shown::list;
    case ListPageFrame::View::empty:
    case ListPageFrame::View::error: break;
    }
    return Shown::empty;
}

bool DocumentsPage::isLoading() const { return m_model->state() == ListModelBase::State::loadingFirstPage; }

// The model holds the selection and the page keeps no copy of it. Before a format is chosen the
// filter has no value, which reads as an empty list.
QStringList DocumentsPage::formatFilter() const { return m_model->filter(kFormatsFilter).toStringList(); }

// m_empty stays set after its view has been replaced, so the view in sight is checked first.
DocumentsEmptyState *DocumentsPage::emptyState() const { return shown() == Shown::empty ? m_empty : nullptr; }

ListPageFrame *DocumentsPage::refreshArea() const { return shown() == Shown::list ? m_frame : nullptr; }

// The viewport is virtual and builds rows near the visible part only, so this can be fewer cards
// than the model has rows. An index in builtRows is a row of the filtered list, not a position in
// the returned one.
QList<DocumentCard *> DocumentsPage::cards() const
{
    QList<DocumentCard *> out;
    if (shown() != Shown::list)
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    for (int index : list->builtRows()) {
        if (auto *card = list->rowWidget(index)->findChild<DocumentCard *>())
            out.append(card);
    }
    return out;
}

// ---- filtering ----

void DocumentsPage::refreshDocuments() { m_model->refresh(); }

// Decides whether a loaded row is shown; the recent-only limit, the search and the status must all
// agree. Formats are not tested here because the service has already applied them.
bool DocumentsPage::keeps(const Document &d) const
{
    // The comparison is strict, so a document created exactly at the cutoff is left out.
    if (m_recentOnly && !(d.createdAt > m_recentSince))
        return false;
    if (m_searchActive) {
        // One match is enough: with the query "budget", a document tagged "Budget 2" stays even if
        // its name, description and summary lack the word.
        bool tagged = false;
        for (const QString &tag : d.tags)
            tagged = tagged || tag.toLower().contains(m_query);
        if (!d.fileName.toLower().contains(m_query) && !containsQuery(d.description, m_query) &&
            !containsQuery(d.summary, m_query) && !tagged)
            return false;
    }
    return !m_status || d.status == *m_status;
}

// Brings the state that keeps reads up to date before the model filters again; the other way
// round, the rows would be judged by the previous search. The recent cutoff also moves up to the
// present here, so a page left open drops documents that have grown too old.
void DocumentsPage::applyFilters()
{
    m_recentSince = QDateTime::currentDateTimeUtc().addSecs(-recentSeconds);
    m_searchActive = !m_query.isEmpty();
    // The empty view may not have been made yet. Its texts change before the refilter, so they
    // already fit the search if that leaves no rows. The frame's own empty text follows the title,
    // which keeps the two in agreement.
    if (m_empty) {
        m_empty->titleText()->setText(m_searchActive ? QStringLiteral("No documents found")
                                                     : QStringLiteral("No documents yet"));
        m_empty->lineText()->setText(m_searchActive ? QStringLiteral("Try adjusting your search terms or filters")
                                                    : QStringLiteral("Upload documents to get started"));
        m_frame->setEmptyText(m_empty->titleText()->text());
    }
    m_model->refilter();
    showLabels();
}

// The accessible names repeat the labels because the labels carry the current choice, and both
// have to be set again after it changes.
void DocumentsPage::showLabels()
{
    if (!m_formatButton)
        return;
    m_formatButton->setLabel(formatLabel());
    m_formatButton->setAccessibleName(formatLabel());
    m_statusButton->setLabel(statusLabel());
    m_statusButton->setAccessibleName(statusLabel());
}

// ---- the filters ----

void DocumentsPage::openFormatMenu()
{
    QList<ElegantPopupItem> items;
    for (const FormatEntry &f : kFormats) {
        ElegantPopupItem item;
        item.value = QString::fromLatin1(f.key);
        item.label = QString::fromLatin1(f.label);
        item.svgAsset = SvgAsset::resolve(QString::fromLatin1(f.icon));
        // The ticks come from the model's filter at the moment the menu opens.
        item.selected = formatFilter().contains(item.value.toString());
        items.append(item);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = kMenuWidth;
    // The menu stays open after a choice so that several formats can be switched in one visit.
    // Each choice goes through toggleFormat at once.
    options.dismissOnSelect = false;
    options.multiSelect = true;
    QPointer<DocumentsPage> guard(this);
    showElegantPopup(m_formatButton, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (guard && value.isValid())
                             guard->toggleFormat(value.toString());
                     }),
                     options);
}

// Adds the key if it is missing and removes it otherwise. Removing the last one leaves an empty
// list, which the button shows as "All formats".
void DocumentsPage::toggleFormat(const QString &key)
{
    QStringList formats = formatFilter();
    if (formats.contains(key))
        formats.removeAll(key);
    else
        formats.append(key);
    // The model reloads from page 1 for the new keys; an answer for the old ones is dropped.
    m_model->setFilter(kFormatsFilter, formats);
    showLabels();
}

void DocumentsPage::openStatusMenu()
{
    QList<ElegantPopupItem> items;
    // This entry is left without a value on purpose of the callback below, which reads an invalid
    // value as no status filter.
    ElegantPopupItem all;
    all.label = QStringLiteral("All statuses");
    all.svgAsset = SvgAsset::resolve(QStringLiteral("assets/icons/filter.svg"));
    all.selected = !m_status;
    items.append(all);
    for (DocumentStatus status : statusOrder()) {
        ElegantPopupItem item;
        // The status travels as an int and is cast back in the callback. A QVariant holding 0 is
        // still valid, so no status can be mistaken for the "All statuses" entry.
        item.value = QVariant::fromValue(int(status));
        item.label = statusName(status);
        item.svgAsset = SvgAsset::resolve(statusIcon(status));
        item.selected = m_status == status;
        items.append(item);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = kMenuWidth;
    QPointer<DocumentsPage> guard(this);
    showElegantPopup(m_statusButton, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (!guard)
                             return;
                         guard->setStatusFilter(value.isValid()
                                                    ? std::optional<DocumentStatus>(DocumentStatus(value.toInt()))
                                                    : std::nullopt);
                     }),
                     options);
}

// Unlike a change of format, this asks nothing of the service: the rows already loaded are
// filtered again.
void DocumentsPage::setStatusFilter(std::optional<DocumentStatus> status)
{
    m_status = status;
    applyFilters();
}

// Clears the focus only when the focused widget lies inside this page, so typing in another part
// of the window is not interrupted.
void DocumentsPage::dismissKeyboard()
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

// Observes without consuming: whatever happens here, the event goes on to the base class, whose
// answer is returned.
bool DocumentsPage::eventFilter(QObject *watched, QEvent *event)
{
    // The body gets this filter before the search field is created, so m_search can still be null
    // when events arrive.
    if (m_search && watched == m_search->lineEdit() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        // The signal goes out on a real change only; a second FocusIn while the field already
        // counts as focused is not announced again.
        if (focused != m_searchFocused) {
            m_searchFocused = focused;
            Q_EMIT searchFocusChanged(focused);
        }
    } else if (watched == m_body && event->type() == QEvent::MouseButtonPress) {
        dismissKeyboard();
    }
    return AppScaffold::eventFilter(watched, event);
}

// ---- opening ----

ArtifactPanelController *DocumentsPage::panel() const
{
    // Looked up from the page's place in the widget tree at each call and not stored. Without a
    // root scope the result is null, and openDocument then stops before it starts loading.
    RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    return root ? &root->artifactPanel() : nullptr;
}

// The document is taken by value so that it lives in the coroutine's frame across the waits. The
// format is settled from this copy before the fetch, while the address, the permission to save and
// the content hash come from the fresh one.
QCoro::Task<void> DocumentsPage::openDocument(Document document)
{
    const std::optional<DocumentFormat> format = formatFor(document);
    if (!format) {
        showInfo(this, QStringLiteral("Document: ") + document.fileName);
        co_return;
    }
    QPointer<ArtifactPanelController> panel = this->panel();
    if (!panel)
        co_return;
    QPointer<DocumentsPage> guard(this);
    // From here the panel shows that it is loading, so the paths below that end without opening
    // call cancelLoading while the panel and the page are still there.
    panel->beginLoading(document.fileName);
    try {
        auto fetch = m_service->getDocumentById(this, document.id);
        const std::optional<Document> fresh = co_await std::move(fetch);
        // Either object may have been destroyed during the wait; both are used further down.
        if (!guard || !panel)
            co_return;
        // A document that was not found and one without an address are treated alike: the panel
        // leaves its loading state with the stillProcessing text.
        if (!fresh || !fresh->url || fresh->url->isEmpty()) {
            panel->cancelLoading(stillProcessing);
            co_return;
        }
        // The fresh copy's id and name are preferred, and those of the tapped card fill in when
        // they come back empty.
        const QString id = fresh->id.isEmpty() ? document.id : fresh->id;
        ArtifactOpenOptions options;
        options.backendArtifactId = id;
        // Without the permission the panel starts no edit session: the document opens read-only.
        // The id stands in the path as one encoded segment; one that cannot never gets saved to.
        const std::optional<QString> saveUrl = DocumentService::contentPath(id);
        if (fresh->canSave && saveUrl)
            options.saveUrl = saveUrl;
        options.contentHash = fresh->contentHash;
        const QString title = fresh->fileName.isEmpty() ? document.fileName : fresh->fileName;
        auto opening = panel->openFromUrl(*fresh->url, format, title, options);
        co_await std::move(opening);
    } catch (const std::exception &e) {
        // Covers a failure of the fetch as well as of the opening. Both come after a wait, so the
        // pointers are tested again before the message is shown.
        if (guard && panel)
            panel->cancelLoading(failureText(e));
    }
}

} // namespace solmek
