/*
 * Builds the notes list page and keeps its rows, search text, selection and app bar in step. Typed
 * text waits in a debounce, then goes trimmed to the list model, which fetches pages through the
 * note service. Model changes come back through one handler that first drops selected ids no
 * longer loaded and then repaints the built cards. A click on a card opens the note, or toggles it
 * while selection mode is on. The app bar is derived from the selection and deletion flags, so
 * code that changes those has to call showChrome afterwards.
 */
#include "features/notes/notes_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/notes/note_card.h"
#include "features/notes/notes_style.h"
#include "kit/asset_icon.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/progress_indicator.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/records/note_service.h"
#include "shell/setup_list_page.h"
#include "state/entity_refresh_bus.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QApplication>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;
constexpr int kCardGap = 12;
constexpr int kEmptyIcon = 64;
const QString kTag = QStringLiteral("NotesPage");
const QString kNotesIcon = QStringLiteral("assets/icons/notes.svg");

// The layout has to stay a QVBoxLayout: the page constructor casts it back to that type without a
// check and adds the search field and the list to it.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("notesBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// Adapts the service's paged answer to what the list model expects. The returned function keeps a
// reference to the service, so the service has to outlive the model that holds the function.
ListModel<Note>::Fetch notesFetch(NoteService &notes)
{
    return [&notes](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<Note>> {
        // An empty query becomes no search at all, rather than a search for the empty string.
        const std::optional<QString> search = query.search.isEmpty() ? std::nullopt : std::optional(query.search);
        // The captured service is used here, before the first suspension; after the co_await the
        // coroutine touches just its own locals.
        auto fetch = notes.getNotes(owner, PaginationParams{query.page, query.limit}, search);
        const PaginatedResponse<Note> answer = co_await std::move(fetch);
        ListPage<Note> page;
        page.items = answer.items;
        page.hasMore = answer.pagination.hasNext;
        co_return page;
    };
}

// One note as the screen snapshot describes it. Its body is left out, and the tags key is absent,
// not an empty array, when the note has none.
QJsonObject listEntry(const Note &note)
{
    QJsonObject entry{{QStringLiteral("id"), note.id}, {QStringLiteral("title"), note.title}};
    if (!note.tags.isEmpty())
        entry.insert(QStringLiteral("tags"), QJsonArray::fromStringList(note.tags));
    // Converted to UTC first, so the text ends in Z and has the form 2024-05-01T09:30:00.000Z
    // whatever the local time zone is.
    entry.insert(QStringLiteral("updatedAt"), note.updatedAt.toUTC().toString(Qt::ISODateWithMs));
    return entry;
}

GlyphButton *actionButton(char32_t glyph, const QString &name, const QString &objectName, std::function<void()> press)
{
    auto *button = new GlyphButton(glyph, name);
    button->setObjectName(objectName);
    button->setToolTip(name);
    // The button is also the connection's context, so the stored callback goes away together with
    // the button. Callers still guard the page inside the callback, since the button does not keep
    // the page alive.
    QObject::connect(button, &QAbstractButton::clicked, button, [press = std::move(press)] { press(); });
    return button;
}

} // namespace

NotesPage::NotesPage(CoreServices &services, QWidget *parent) : NotesPage(services, PollClock::system(), parent) {}

NotesPage::NotesPage(CoreServices &services, PollClock &clock, QWidget *parent)
    : NotesPage(services, clock, HideKeyboardAction(QStringLiteral("notesHideKeyboard")), parent)
{
}

// The other constructors end up here. The scaffold inputs come from an immediately called lambda
// because the base class is initialised before the members: nothing in that lambda may use a
// member of this page. The body goes in empty and is filled below, once the members exist.
NotesPage::NotesPage(CoreServices &services, PollClock &clock, HideKeyboardAction keyboard, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              inputs.title = QStringLiteral("Notes");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("notes"), QStringLiteral("Notes"),
                  QStringLiteral("Free-form notes — things you want me to remember without being a Playbook rule."),
                  QStringLiteral("What are your"),
                  QStringLiteral("\"Met Dana at the county fair; she runs the school board campaign\" or \"The north "
                                 "field drains slowly after rain; watch it for a week\""));
              inputs.showBack = true;
              inputs.scrollable = false;
              inputs.fullBleed = true;
              return inputs;
          }(),
          parent),
      m_services(services),
      m_clock(clock),
      m_keyboard(std::move(keyboard))
{
    setObjectName(QStringLiteral("notesPage"));
    m_keyboard.attach(this, &NotesPage::searchFocusChanged, &NotesPage::isSearchFocused, &NotesPage::dismissKeyboard);
    // Taken before the bus is connected, so that onBus can tell a change of the notes tick from a
    // change that concerns other records.
    m_version = EntityRefreshBus::instance()->notesTick();

    m_body = AppScaffold::inputs().body;
    // Lets eventFilter see presses on the empty parts of the body, which take the focus out of the
    // search field.
    m_body->installEventFilter(this);
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->addWidget(buildSearch());
    m_model = new ListModel<Note>(notesFetch(services.notes()), this);
    m_model->setPageSize(pageSize);
    // Writes from anywhere (this page's bulk delete, a note's page) reach the rows by id.
    m_model->setRowKey([](const Note &note) { return note.id; });
    m_model->follow(services.feeds().notes);
    m_frame = buildFrame();
    column->addWidget(m_frame, 1);
    // The order matters: onItemsChanged first removes ids that are no longer loaded, then
    // showSelection paints the cards from the reduced set.
    connect(m_model, &ListModelBase::changed, this, [this] {
        onItemsChanged();
        showSelection();
    });
    connect(EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, [this] { onBus(); });

    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // Keeps the refresh key to this page: it acts while the focus is on the page or on one of its
    // children.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { refreshNotes(); });

    // The snapshot reads the model at the moment it is asked for. It counts loaded rows, not the
    // notes on the server: with one full page loaded and more to come, the summary says "25
    // notes".
    m_context = new ScreenContextRegistrar(this, [this]() -> std::optional<ScreenSnapshot> {
        const QList<Note> &notes = m_model->loadedRows();
        ScreenSnapshotModule module;
        module.moduleId = QStringLiteral("notes.list");
        module.title = QStringLiteral("Notes");
        module.itemCount = int(notes.size());
        if (notes.isEmpty()) {
            module.summary = QStringLiteral("No notes yet.");
        } else {
            module.summary =
                notes.size() == 1 ? QStringLiteral("1 note") : QString::number(notes.size()) + QStringLiteral(" notes");
            QJsonArray entries;
            for (const Note &note : notes)
                entries.append(listEntry(note));
            module.envelope.insert(QStringLiteral("notes"), entries);
        }
        ScreenSnapshot snapshot;
        snapshot.source = QStringLiteral("notes.list");
        snapshot.capturedAt = ScreenSnapshot::nowText();
        snapshot.modules = {module};
        return snapshot;
    });
    showChrome();
    // The first load starts last, when the frame, the change handler and the bus connection are
    // already there to receive its result.
    m_model->reload();
}

NotesPage::~NotesPage() = default;

QWidget *NotesPage::buildSearch()
{
    m_search = new PageSearchField(QStringLiteral("Search notes..."));
    m_search->setObjectName(QStringLiteral("notesSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search notes"));
    // Focus events go to the inner line edit, not to the field around it, so the filter has to sit
    // on the inner one.
    m_search->lineEdit()->installEventFilter(this);
    connect(m_search, &PageSearchField::textChanged, this, [this](const QString &text) { onSearchChanged(text); });
    auto *centred = new CenteredOnDesktop(m_search, kMaxWidth, kGutter);
    auto *holder = new QWidget(m_body);
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space4);
    margins->addWidget(centred);
    return holder;
}

// Called by the list frame through its emptyView option. Until then the three empty-state pointers
// are null, which is why showEmptyTexts checks for that.
QWidget *NotesPage::buildEmptyState()
{
    const NotesStyle style = NotesStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("notesEmpty"));
    auto *column = new QVBoxLayout(view);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(AppTheme::space12);
    auto *icon = new AssetIcon(kNotesIcon, kEmptyIcon, AppTheme::txtSecondary, view);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    m_emptyTitle = new ElidedText({}, style.emptyTitle, AppTheme::txtPrimary, 0, view);
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyTitle);
    m_emptyLine = new ElidedText({}, style.emptyLine, AppTheme::txtSecondary, 0, view);
    m_emptyLine->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyLine);
    m_create = new PrimaryButton(
        QStringLiteral("Create Note"), [this] { open(QStringLiteral("/notes/new")); }, view);
    m_create->setObjectName(QStringLiteral("notesCreate"));
    column->addWidget(m_create, 0, Qt::AlignHCenter);
    // Fills in the texts for the search that applies now, since a query may have been applied
    // before this view existed.
    showEmptyTexts();
    return view;
}

ListPageFrame *NotesPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Notes");
    texts.loading = QStringLiteral("Loading notes");
    texts.empty = QStringLiteral("No notes yet");
    texts.error = QStringLiteral("I couldn't load your notes");
    texts.retry = QStringLiteral("Try again");
    ListPageFrame::Options options;
    options.padding = SetupListPage::listPadding();
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    options.loadMoreThreshold = 0.85;
    options.skeleton = [] { return new CenteredOnDesktop(NoteSkeletonCard::column(), kMaxWidth, kGutter); };
    options.emptyView = [this]() -> QWidget * { return buildEmptyState(); };
    QPointer<NotesPage> guard(this);
    // The row function runs for an index when the viewport needs that row, which can be long after
    // the page was built or the selection changed.
    auto *frame = new ListPageFrame(
        m_model,
        [this, guard](int index) -> QWidget * {
            // A copy, so the click handlers below keep their own note and id even if the rows
            // shift and the index comes to mean another note.
            const Note note = m_model->rowAt(index);
            auto *card = new NoteCard(note);
            // A row built while selecting has to start with the right mark, because showSelection
            // reaches just the cards that exist when it runs.
            card->setSelectionState(m_selectionMode, m_selected.contains(note.id));
            connect(card, &QAbstractButton::clicked, this, [guard, note] {
                if (guard)
                    guard->openNote(note);
            });
            connect(card, &NoteCard::selectRequested, this, [guard, id = note.id] {
                if (guard)
                    guard->select(id);
            });
            // The gap between cards is a bottom margin inside the row, so it counts as part of the
            // row's height.
            auto *holder = new QWidget;
            auto *c = new QVBoxLayout(holder);
            c->setContentsMargins(0, 0, 0, kCardGap);
            c->addWidget(card);
            return holder;
        },
        texts, options, m_body);
    frame->setObjectName(QStringLiteral("notesContent"));
    frame->viewport()->setObjectName(QStringLiteral("notesList"));
    return frame;
}

// ---- state ----

QString NotesPage::title() const { return m_shownTitle; }

// Made of the bus tick and the applied search: tick 3 with the search "dana" gives "3|q=dana".
// Typing alone leaves it unchanged until the debounce applies the text, and so does a manual
// refresh.
QString NotesPage::listKey() const { return QString::number(m_version) + QStringLiteral("|q=") + m_applied; }

// Empty while the frame shows something other than the list, such as the loading or empty view.
// Rows outside the built range are not included, so this must not be used to count notes.
QList<NoteCard *> NotesPage::cards() const
{
    QList<NoteCard *> out;
    if (m_frame->shownView() != ListPageFrame::View::list)
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    for (int index : list->builtRows()) {
        // The card sits inside the holder widget that the row function made, so it is looked up as
        // a child.
        if (auto *card = list->rowWidget(index)->findChild<NoteCard *>())
            out.append(card);
    }
    return out;
}

// Rebuilds the title and the buttons from m_selectionMode, m_selected and m_deleting. With three
// ids selected the title reads "3 selected". The builders hold a guarded pointer because a button
// can be pressed when the page is already going away.
void NotesPage::showChrome()
{
    m_shownTitle =
        m_selectionMode ? QString::number(m_selected.size()) + QStringLiteral(" selected") : QStringLiteral("Notes");
    QPointer<NotesPage> guard(this);
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    if (m_selectionMode) {
        // The spinner takes the place of the delete button while a deletion runs, so a second one
        // cannot be started from the bar.
        if (m_deleting) {
            actions->append([] {
                auto *spinner = new CircularLoader;
                spinner->setAccessibleName(QStringLiteral("Deleting notes"));
                return spinner;
            });
        } else {
            actions->append([guard] {
                return actionButton(Glyph::trash2, QStringLiteral("Delete selected notes"),
                                    QStringLiteral("notesDeleteSelected"), [guard] {
                                        if (guard)
                                            runDetached(guard->deleteSelectedNotes(), guard.data(), kTag);
                                    });
            });
        }
    } else {
        // The keyboard action is optional and is added first, ahead of refresh and new note.
        if (const PageActions keyboard = m_keyboard.actions())
            actions->append(*keyboard);
        actions->append([guard] {
            return actionButton(Glyph::refreshCw, QStringLiteral("Refresh"), QStringLiteral("notesRefresh"), [guard] {
                if (guard)
                    guard->refreshNotes();
            });
        });
        actions->append([guard] {
            return actionButton(Glyph::plus, QStringLiteral("New note"), QStringLiteral("notesNew"), [guard] {
                if (guard)
                    guard->open(QStringLiteral("/notes/new"));
            });
        });
    }
    setChrome(m_shownTitle, actions);
}

// ---- search ----

void NotesPage::onSearchChanged(const QString &text)
{
    m_typed = text;
    // Marks this keystroke's wait as the current one. Typing "d" and then "da" gives generations 1
    // and 2; a tick that still carries 1 finds 2 in the member and does nothing.
    const int generation = ++m_debounceGeneration;
    if (m_debounce)
        m_debounce.release()->deleteLater();
    m_debounce = m_clock.every(searchDelayMs, this, [this, generation] {
        // Fires once: the next key starts a new wait.
        if (generation != m_debounceGeneration)
            return;
        // Moves the generation on, so a further tick of the same repeating timer is seen as stale.
        ++m_debounceGeneration;
        // Released and deleted later rather than destroyed at once, because this code runs from
        // that timer's own callback and its captures must last until the callback returns.
        if (m_debounce)
            m_debounce.release()->deleteLater();
        applySearch();
    });
}

void NotesPage::applySearch()
{
    // Outer spaces do not count: after "dana" is applied, typing "dana " ends here without a new
    // request.
    const QString trimmed = m_typed.trimmed();
    if (trimmed == m_applied)
        return;
    // Set before the texts are refreshed, since showEmptyTexts reads it to choose between the two
    // wordings.
    m_applied = trimmed;
    showEmptyTexts();
    // A newer query supersedes the load that runs: its late answer is dropped by the model.
    m_model->setSearch(m_applied);
}

void NotesPage::showEmptyTexts()
{
    if (!m_emptyTitle)
        return;
    const bool searching = !m_applied.isEmpty();
    m_emptyTitle->setText(searching ? QStringLiteral("No notes found") : QStringLiteral("No notes yet"));
    m_emptyLine->setText(searching ? QStringLiteral("Try adjusting your search terms")
                                   : QStringLiteral("Tap the + button to create your first note"));
    // Creating a note is offered when there are no notes, not when a search has found none.
    m_create->setVisible(!searching);
    // The frame pointer is null until buildFrame returns, so an earlier call updates the view's
    // own texts alone.
    if (m_frame)
        m_frame->setEmptyText(m_emptyTitle->text());
}

void NotesPage::refreshNotes() { m_model->refresh(); }

// The bus sends one signal for various changes. An unchanged tick means the notes are not
// concerned; a new one is stored first, which also changes listKey, and then the list is loaded
// again.
void NotesPage::onBus()
{
    const int tick = EntityRefreshBus::instance()->notesTick();
    if (tick == m_version)
        return;
    m_version = tick;
    m_model->reload();
}

// ---- selection ----

void NotesPage::onItemsChanged()
{
    // Keeps the selection to ids that are still loaded. With a, b and c selected and a, c and d
    // loaded, a and c stay and the title goes from 3 to 2. The caller repaints the cards
    // afterwards.
    if (m_selected.isEmpty())
        return;
    QSet<QString> loaded;
    for (const Note &note : m_model->loadedRows())
        loaded.insert(note.id);
    const qsizetype before = m_selected.size();
    m_selected.intersect(loaded);
    // Comparing sizes is enough, because an intersection can remove ids but not add them.
    if (m_selected.size() == before)
        return;
    // Selection mode does not outlast its last id, the same rule that toggle follows.
    if (m_selected.isEmpty())
        m_selectionMode = false;
    showChrome();
}

// Starts selection mode or adds to it. The ids form a set, so asking again for a selected note
// changes nothing; taking a note out is left to toggle.
void NotesPage::select(const QString &id)
{
    m_selectionMode = true;
    m_selected.insert(id);
    showSelection();
    showChrome();
}

// What a click does in selection mode. Removing the last selected id also ends the mode, so the
// next click opens a note again.
void NotesPage::toggle(const QString &id)
{
    if (m_selected.contains(id))
        m_selected.remove(id);
    else
        m_selected.insert(id);
    if (m_selected.isEmpty())
        m_selectionMode = false;
    showSelection();
    showChrome();
}

void NotesPage::leaveSelection()
{
    // With nothing to leave, the cards and the bar are not rebuilt.
    if (!m_selectionMode && m_selected.isEmpty())
        return;
    m_selectionMode = false;
    m_selected.clear();
    showSelection();
    showChrome();
}

// Updates the cards that exist now. Rows built later take their state from the row function in
// buildFrame.
void NotesPage::showSelection()
{
    for (NoteCard *card : cards())
        card->setSelectionState(m_selectionMode, m_selected.contains(card->note().id));
}

// Asks, deletes in one bulk call and reports. The page can be destroyed at either co_await, so the
// guard is checked after each before a member is touched. The flag is raised after the
// confirmation, which leaves the bar unchanged while the dialog is open.
QCoro::Task<void> NotesPage::deleteSelectedNotes()
{
    if (m_selected.isEmpty() || m_deleting)
        co_return;
    // In the page's order of the rows (a selected id no longer listed goes last).
    QStringList ids;
    // The list is fixed before the question is asked, so the number in the dialog is the number of
    // ids sent, even if the selection changes meanwhile.
    for (const Note &note : m_model->rows()) {
        if (m_selected.contains(note.id))
            ids.append(note.id);
    }
    for (const QString &id : m_selected) {
        if (!ids.contains(id))
            ids.append(id);
    }
    QPointer<NotesPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Are you sure you want to delete ") + QString::number(ids.size()) +
                   QStringLiteral(" note(s)? This action cannot be undone.");
    auto asking = showElegantConfirm(this, QStringLiteral("Delete Notes"), QStringLiteral("Delete"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Closing the dialog without a choice gives an empty optional, which also differs from true
    // and so counts as no.
    if (!guard || confirmed != true)
        co_return;
    m_deleting = true;
    showChrome();
    // The service removes the deleted rows through the feed; nothing is read again.
    QString failure;
    QJsonObject answer;
    try {
        auto call = m_services.notes().performBulkAction(ids);
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!failure.isEmpty()) {
        // Shown on the main window when the page has gone meanwhile.
        showError(guard.data(), QStringLiteral("Failed to delete notes"));
        if (!guard)
            co_return;
        // The selection is not cleared on this path: if it still stands, the delete button returns
        // and the same notes can be tried again.
        m_deleting = false;
        showChrome();
        co_return;
    }
    if (!guard)
        co_return;
    m_deleting = false;
    // The server's own message is preferred; a missing, non-text or empty one falls back to the
    // fixed text.
    const QJsonValue message = answer.value(QStringLiteral("message"));
    showSuccess(this, message.isString() && !message.toString().isEmpty() ? message.toString()
                                                                          : QStringLiteral("Notes deleted"));
    // The feed may already have emptied the selection through onItemsChanged. Clearing it here
    // covers ids that were not among the loaded rows.
    m_selectionMode = false;
    m_selected.clear();
    showChrome();
}

// ---- navigation ----

void NotesPage::open(const QString &location)
{
    // Without a router above the page, as when it stands alone, the call does nothing.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(location);
}

void NotesPage::openNote(const Note &note)
{
    // In selection mode a click marks the note and does not navigate.
    if (m_selectionMode) {
        toggle(note.id);
        return;
    }
    // The id stands as one encoded segment; one that cannot opens nothing.
    if (const std::optional<QString> segment = entityIdPathSegment(note.id))
        open(QStringLiteral("/notes/") + *segment);
}

void NotesPage::dismissKeyboard()
{
    // Clears the focus just when it lies inside this page, so a field elsewhere in the window
    // keeps it.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

bool NotesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_search && watched == m_search->lineEdit() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        // Signals a real change once; a repeated event with the same state is not passed on to the
        // keyboard action.
        if (focused != m_searchFocused) {
            m_searchFocused = focused;
            Q_EMIT searchFocusChanged(focused);
        }
    } else if (watched == m_body && event->type() == QEvent::MouseButtonPress) {
        dismissKeyboard();
    }
    // The events are watched and not consumed: the field still gets its focus change and the body
    // its press.
    return AppScaffold::eventFilter(watched, event);
}

void NotesPage::keyPressEvent(QKeyEvent *event)
{
    // While selecting, back leaves the selection instead of the page.
    if (m_selectionMode && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back)) {
        leaveSelection();
        event->accept();
        return;
    }
    AppScaffold::keyPressEvent(event);
}

// The mouse's back button follows the same rule as Escape: the first press ends selection mode,
// and a later one goes to the scaffold's own handling.
void NotesPage::mousePressEvent(QMouseEvent *event)
{
    if (m_selectionMode && event->button() == Qt::BackButton) {
        leaveSelection();
        event->accept();
        return;
    }
    AppScaffold::mousePressEvent(event);
}

} // namespace solmek
