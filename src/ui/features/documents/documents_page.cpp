#include "features/documents/documents_page.h"

#include "app/root_scope.h"
#include "features/documents/document_card.h"
#include "kit/centered_list_view.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_filter_bar.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/svg_asset.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/records/document_repository.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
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

constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;
constexpr int kMenuWidth = 200;
constexpr int kCardGap = 12;
const QString kTag = QStringLiteral("DocumentsPage");

struct FormatEntry {
    const char *key;
    const char *label;
    const char *icon;
};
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

bool containsQuery(const std::optional<QString> &text, const QString &query)
{
    return text && text->toLower().contains(query);
}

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
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, kCardGap);
    column->addWidget(card);
    return holder;
}

QString failureText(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

// What the title bar's action needs of a page that does not exist yet when the action is built.
struct DocumentsPage::Self {
    QPointer<DocumentsPage> page;
    QList<QPointer<GlyphButton>> waiting;

    void follow(GlyphButton *button)
    {
        const auto show = [button, this] { button->setVisible(page && page->isSearchFocused()); };
        show();
        QObject::connect(page.data(), &DocumentsPage::searchFocusChanged, button, show);
    }
};

DocumentsPage::DocumentsPage(bool recentOnly, QWidget *parent)
    : DocumentsPage(recentOnly, std::make_shared<Self>(), parent)
{
}

DocumentsPage::DocumentsPage(bool recentOnly, std::shared_ptr<Self> self, QWidget *parent)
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
              inputs.scrollable = false;
              inputs.fullBleed = true;
              // Only while the search field has focus.
              inputs.actions =
                  std::make_shared<const QList<PageActionBuilder>>(QList<PageActionBuilder>{[self]() -> QWidget * {
                      auto *button = new GlyphButton(Glyph::keyboardOff, QStringLiteral("Hide keyboard"));
                      button->setObjectName(QStringLiteral("documentsHideKeyboard"));
                      button->setToolTip(QStringLiteral("Hide keyboard"));
                      // Taking focus would end the search focus it is there for.
                      button->setFocusPolicy(Qt::NoFocus);
                      QObject::connect(button, &QAbstractButton::clicked, button, [self] {
                          if (self->page)
                              self->page->dismissKeyboard();
                      });
                      if (self->page) {
                          self->follow(button);
                      } else {
                          button->hide();
                          self->waiting.append(button);
                      }
                      return button;
                  }});
              return inputs;
          }(),
          parent),
      m_recentOnly(recentOnly),
      m_service(DocumentService::create(this))
{
    setObjectName(QStringLiteral("documentsPage"));
    self->page = this;
    for (const QPointer<GlyphButton> &button : std::as_const(self->waiting)) {
        if (button)
            self->follow(button);
    }
    self->waiting.clear();

    m_body = AppScaffold::inputs().body;
    m_body->installEventFilter(this);
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->addWidget(buildFilterBar());
    m_content = new QWidget(m_body);
    m_content->setObjectName(QStringLiteral("documentsContent"));
    auto *contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_content, 1);

    rebuildContent();
    runDetached(loadDocuments(), this, kTag);
}

DocumentsPage::~DocumentsPage() = default;

QWidget *DocumentsPage::buildFilterBar()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space8);
    m_search = new PageSearchField(QStringLiteral("Search documents..."));
    m_search->setObjectName(QStringLiteral("documentsSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search documents"));
    m_search->lineEdit()->installEventFilter(this);
    connect(m_search, &PageSearchField::textChanged, this, [this](const QString &text) {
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
    static const QStringList keys = [] {
        QStringList out;
        for (const FormatEntry &f : kFormats)
            out.append(QString::fromLatin1(f.key));
        return out;
    }();
    return keys;
}

QString DocumentsPage::formatKeyLabel(const QString &key)
{
    for (const FormatEntry &f : kFormats) {
        if (key == QLatin1String(f.key))
            return QString::fromLatin1(f.label);
    }
    return key;
}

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

QString DocumentsPage::formatLabel() const
{
    if (m_formats.isEmpty())
        return QStringLiteral("All formats");
    if (m_formats.size() == 1)
        return formatKeyLabel(m_formats.first());
    return QString::number(m_formats.size()) + QStringLiteral(" formats");
}

QString DocumentsPage::statusLabel() const { return m_status ? statusName(*m_status) : QStringLiteral("All statuses"); }

DocumentsPage::Shown DocumentsPage::shown() const
{
    if (m_loading)
        return Shown::skeleton;
    return m_shown.isEmpty() ? Shown::empty : Shown::list;
}

QList<DocumentCard *> DocumentsPage::cards() const
{
    QList<DocumentCard *> out;
    if (!m_list)
        return out;
    for (QWidget *row : m_list->builtRows()) {
        if (auto *card = row->findChild<DocumentCard *>())
            out.append(card);
    }
    return out;
}

// ---- loading and filtering ----

QCoro::Task<void> DocumentsPage::loadDocuments()
{
    QPointer<DocumentsPage> guard(this);
    const int serial = ++m_loadSerial;
    m_loading = true;
    rebuildContent();
    const QStringList formats = m_formats;
    try {
        auto fetch = m_service->getAvailableDocuments(formats);
        const QList<Document> documents = co_await std::move(fetch);
        // A newer load (another format filter) owns the list now.
        if (!guard || serial != m_loadSerial)
            co_return;
        m_all = documents;
        m_loading = false;
        applyFilters();
    } catch (const std::exception &) {
        if (!guard || serial != m_loadSerial)
            co_return;
        m_loading = false;
        rebuildContent();
    }
}

QCoro::Task<void> DocumentsPage::refreshDocuments()
{
    auto load = loadDocuments();
    co_await std::move(load);
}

void DocumentsPage::applyFilters()
{
    QList<Document> out;
    const QDateTime since = QDateTime::currentDateTimeUtc().addSecs(-recentSeconds);
    m_searchActive = !m_query.isEmpty();
    for (const Document &d : std::as_const(m_all)) {
        if (m_recentOnly && !(d.createdAt > since))
            continue;
        if (m_searchActive) {
            bool tagged = false;
            for (const QString &tag : d.tags)
                tagged = tagged || tag.toLower().contains(m_query);
            if (!d.fileName.toLower().contains(m_query) && !containsQuery(d.description, m_query) &&
                !containsQuery(d.summary, m_query) && !tagged)
                continue;
        }
        if (m_status && d.status != *m_status)
            continue;
        out.append(d);
    }
    m_shown = out;
    rebuildContent();
}

void DocumentsPage::rebuildContent()
{
    auto *column = static_cast<QVBoxLayout *>(m_content->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_empty = nullptr;
    m_refresh = nullptr;
    m_list = nullptr;
    const QMargins padding = SetupListPage::listPadding();
    switch (shown()) {
    case Shown::skeleton: {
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
        column->addWidget(list);
        break;
    }
    case Shown::empty:
        m_empty = m_searchActive ? new DocumentsEmptyState(QStringLiteral("No documents found"),
                                                           QStringLiteral("Try adjusting your search terms or filters"))
                                 : new DocumentsEmptyState(QStringLiteral("No documents yet"),
                                                           QStringLiteral("Upload documents to get started"));
        column->addWidget(m_empty);
        break;
    case Shown::list: {
        const QList<Document> shownNow = m_shown;
        QPointer<DocumentsPage> guard(this);
        m_list = new CenteredListView(
            int(shownNow.size()),
            [guard, shownNow](QWidget *, int index) -> QWidget * {
                const Document &d = shownNow.at(index);
                auto *card = new DocumentCard(d, formatFor(d).has_value(), [guard, d] {
                    if (guard)
                        runDetached(guard->openDocument(d), guard.data(), kTag);
                });
                return spacedCard(card);
            },
            padding, kMaxWidth, kGutter);
        m_list->setObjectName(QStringLiteral("documentsList"));
        m_refresh = new PullToRefreshArea(m_list, [guard]() -> QCoro::Task<void> {
            if (guard) {
                auto refresh = guard->refreshDocuments();
                co_await std::move(refresh);
            }
        });
        column->addWidget(m_refresh);
        break;
    }
    }
    if (m_formatButton) {
        m_formatButton->setLabel(formatLabel());
        m_formatButton->setAccessibleName(formatLabel());
        m_statusButton->setLabel(statusLabel());
        m_statusButton->setAccessibleName(statusLabel());
    }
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
        item.selected = m_formats.contains(item.value.toString());
        items.append(item);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = kMenuWidth;
    options.dismissOnSelect = false;
    options.multiSelect = true;
    QPointer<DocumentsPage> guard(this);
    showElegantPopup(m_formatButton, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (guard && value.isValid())
                             guard->toggleFormat(value.toString());
                     }),
                     options);
}

void DocumentsPage::toggleFormat(const QString &key)
{
    if (m_formats.contains(key))
        m_formats.removeAll(key);
    else
        m_formats.append(key);
    rebuildContent();
    runDetached(loadDocuments(), this, kTag);
}

void DocumentsPage::openStatusMenu()
{
    QList<ElegantPopupItem> items;
    ElegantPopupItem all;
    all.label = QStringLiteral("All statuses");
    all.svgAsset = SvgAsset::resolve(QStringLiteral("assets/icons/filter.svg"));
    all.selected = !m_status;
    items.append(all);
    for (DocumentStatus status : statusOrder()) {
        ElegantPopupItem item;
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

void DocumentsPage::setStatusFilter(std::optional<DocumentStatus> status)
{
    m_status = status;
    applyFilters();
}

void DocumentsPage::dismissKeyboard()
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

bool DocumentsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_search && watched == m_search->lineEdit() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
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
    RootScope *root = RoleBasedNavigation::rootScopeOf(this);
    return root ? &root->artifactPanel() : nullptr;
}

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
    panel->beginLoading(document.fileName);
    try {
        auto fetch = m_service->getDocumentById(document.id);
        const std::optional<Document> fresh = co_await std::move(fetch);
        if (!guard || !panel)
            co_return;
        if (!fresh || !fresh->url || fresh->url->isEmpty()) {
            panel->cancelLoading(stillProcessing);
            co_return;
        }
        const QString id = fresh->id.isEmpty() ? document.id : fresh->id;
        ArtifactOpenOptions options;
        options.backendArtifactId = id;
        // Without the permission the panel starts no edit session: the document opens read-only.
        // The id stands in the path as one encoded segment; one that cannot never gets saved to.
        const std::optional<QString> segment = entityIdPathSegment(id);
        if (fresh->canSave && segment)
            options.saveUrl = QStringLiteral("/documents/") + *segment + QStringLiteral("/content");
        options.contentHash = fresh->contentHash;
        const QString title = fresh->fileName.isEmpty() ? document.fileName : fresh->fileName;
        auto opening = panel->openFromUrl(*fresh->url, format, title, options);
        co_await std::move(opening);
    } catch (const std::exception &e) {
        if (guard && panel)
            panel->cancelLoading(failureText(e));
    }
}

} // namespace solmek
