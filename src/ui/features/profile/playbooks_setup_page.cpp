/*
 * Shows a user's rule notes as a filtered, foldable list grouped by kind, and lets each rule be
 * edited or removed in place. Notes read through the service are sorted into m_buckets;
 * rebuildList picks the kinds to show into m_items, and the base page calls back into buildItem to
 * turn those entries into widgets. Widgets hold no state of their own: fold, filter, search and
 * edit text live in page members, so a rebuild can replace the rows at any time. Each load takes a
 * number from m_loadSeq, which saves and removals also advance, so an answer overtaken by newer
 * work is dropped. Code that resumes after an await checks a QPointer to the page first.
 */
#include "features/profile/playbooks_setup_page.h"

#include "app/core_services.h"
#include "app/root_scope.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "services/chat/floating_composer_session.h"
#include "services/records/note_service.h"
#include "state/entity_refresh_bus.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("PlaybooksSetupPage");
// Entry in m_items that stands for the "no match" line. It must differ from every kind and from
// the empty string, because buildItem tells the three cases apart by value alone.
const QString kNoMatch = QStringLiteral("-");
constexpr char32_t kChevronOpen = Glyph::chevronUp;
constexpr char32_t kChevronClosed = Glyph::chevronDown;
constexpr char32_t kMore = Glyph::ellipsisVertical;
constexpr char32_t kEdit = Glyph::pencil;
constexpr char32_t kRemove = Glyph::trash2;
constexpr char32_t kBulb = Glyph::sparkles;

// Gives a row outer space by wrapping it in a holder. The holder's layout reparents the row, so
// whoever takes the returned widget owns both.
QWidget *spaced(QWidget *row, int above, int below)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, above, 0, below);
    layout->addWidget(row);
    return holder;
}

// Runs `onClick` on a left click of the watched widget.
class ClickFilter : public QObject {
public:
    // The filter is a child of its target, so a bare new at the call site is enough: it is deleted
    // along with the widget it watches.
    ClickFilter(QWidget *target, std::function<void()> onClick) : QObject(target), m_onClick(std::move(onClick))
    {
        target->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts on the release, and returning true keeps that event from the watched widget.
        // Presses, other buttons and all other events go on as usual.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

const QString PlaybooksSetupPage::otherKind = QStringLiteral("__playbook:other__");
const QString PlaybooksSetupPage::loadFailed = QStringLiteral("Failed to load. Pull to retry.");
const QString PlaybooksSetupPage::addRuleSeed = QStringLiteral("I have a rule: ");

// The order here is the order of the sections on the page and in the category menu. The first kind
// starts unfolded, and the catch-all must stay last.
const QStringList &PlaybooksSetupPage::kinds()
{
    static const QStringList all{
        QStringLiteral("playbook:permanent"),     QStringLiteral("playbook:business"),
        QStringLiteral("playbook:brand-voice"),   QStringLiteral("playbook:preferences"),
        QStringLiteral("playbook:relationships"), QStringLiteral("playbook:operations"),
        QStringLiteral("playbook:temporary"),     otherKind,
    };
    return all;
}

QString PlaybooksSetupPage::sectionTitle(const QString &kind)
{
    static const QStringList titles{
        QStringLiteral("Permanent rules"),        QStringLiteral("About the business"),
        QStringLiteral("How I should sound"),     QStringLiteral("Preferences (notifications, scheduling, etc.)"),
        QStringLiteral("People + relationships"), QStringLiteral("How operations should run"),
        QStringLiteral("Temporary rules"),        QStringLiteral("Other"),
    };
    const qsizetype at = kinds().indexOf(kind);
    return at < 0 ? titles.last() : titles.at(at);
}

// The first tag with the prefix wins, known or not. Tags "playbook:x", "playbook:brand-voice" give
// "playbook:x", which bucketFor then files under the catch-all without looking at the second tag.
std::optional<QString> PlaybooksSetupPage::playbookTag(const Note &note)
{
    for (const QString &tag : note.tags) {
        if (tag.startsWith(QLatin1String("playbook:")))
            return tag;
    }
    return std::nullopt;
}

QString PlaybooksSetupPage::bucketFor(const PlaybookNoteEntry &entry)
{
    const std::optional<QString> tag = playbookTag(entry.note);
    // Only the seven named kinds: a tag spelling the catch-all is not one of them.
    if (tag && *tag != otherKind && kinds().contains(*tag))
        return *tag;
    return otherKind;
}

// A kind without notes gets no key at all, so readers must cope with a missing bucket.
PlaybooksSetupPage::Buckets PlaybooksSetupPage::group(const QList<PlaybookNoteEntry> &entries)
{
    Buckets out;
    for (const PlaybookNoteEntry &entry : entries)
        out[bucketFor(entry)].append(entry);
    for (auto it = out.begin(); it != out.end(); ++it) {
        // Newest change first; the stable sort leaves rules with equal times in the order the
        // service gave them.
        std::stable_sort(it->begin(), it->end(), [](const PlaybookNoteEntry &a, const PlaybookNoteEntry &b) {
            return a.note.updatedAt > b.note.updatedAt;
        });
    }
    return out;
}

// Both rebuildList, to decide whether a section appears, and buildSection, to fill it, go through
// this filter, so a section that is listed has at least one row to show.
QList<PlaybookNoteEntry> PlaybooksSetupPage::visibleEntries(const Buckets &buckets, const QString &kind,
                                                            const std::optional<QString> &category,
                                                            const QString &search)
{
    if (category && *category != kind)
        return {};
    // value() yields an empty list for a kind without a bucket and, unlike operator[], adds no
    // key.
    const QList<PlaybookNoteEntry> all = buckets.value(kind);
    const QString needle = search.trimmed();
    if (needle.isEmpty())
        return all;
    QList<PlaybookNoteEntry> out;
    for (const PlaybookNoteEntry &entry : all) {
        // The title is searched as well, although a row shows just the content, so a rule can
        // match on text that is not visible in its row.
        if (entry.note.title.contains(needle, Qt::CaseInsensitive) ||
            entry.note.content.contains(needle, Qt::CaseInsensitive))
            out.append(entry);
    }
    return out;
}

// Prefers the trimmed name, then a shortened id. With no name, the id "abcdefghij" becomes
// "Subject abcdefgh" plus an ellipsis; an absent id counts as length 0 and takes the generic text.
QString PlaybooksSetupPage::subjectLabel(const PlaybookNoteEntry &entry)
{
    const QString name = entry.subjectName.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    const QString id = entry.subjectId.value_or(QString());
    if (id.size() < 8)
        return QStringLiteral("Subject anchored");
    return QStringLiteral("Subject ") + id.left(8) + QChar(0x2026);
}

QString PlaybooksSetupPage::formatDate(const QDateTime &date)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = date.date();
    // An invalid QDate reports month 0, which would index -1; the clamp keeps the lookup inside
    // the table. December is 12, so index 11.
    const int month = std::clamp(day.month() - 1, 0, 11);
    return QString::number(day.day()) + QLatin1Char(' ') + QLatin1String(months[month]) + QLatin1Char(' ') +
           QString::number(day.year());
}

QString PlaybooksSetupPage::validityText(const std::optional<QDateTime> &from, const std::optional<QDateTime> &until)
{
    QStringList parts;
    if (from)
        parts << QStringLiteral("Valid from ") + formatDate(*from);
    // The second part is worded by whether the first exists: both bounds read "Valid from A until
    // B", a lone end reads "Valid until B". With neither bound the result is empty and buildRow
    // leaves the line out.
    if (until)
        parts << (from ? QStringLiteral("until ") : QStringLiteral("Valid until ")) + formatDate(*until);
    return parts.join(QLatin1Char(' '));
}

// ---- page ----

SetupListPage::Inputs PlaybooksSetupPage::pageInputs(PlaybooksSetupPage *page, ElegantListControls *controls)
{
    // Runs while the base class is still being initialised, so the page's own members do not exist
    // yet. The page pointer may be captured by the callbacks here but must not be used directly.
    SetupListPage::Inputs in;
    in.title = QStringLiteral("What I know about you");
    in.introId = QStringLiteral("profile.playbooks");
    in.introKicker = QStringLiteral("What are");
    in.introTitle = QStringLiteral("Playbooks");
    in.introDescription = QStringLiteral(
        "Rules and preferences I follow across our conversations. Things you'd tell a new EA on day one.");
    in.introExample = QStringLiteral("\"Never schedule meetings before 11am\" or \"Never quote prices to vendors I "
                                     "haven't worked with before.\"");
    // The page opens on the skeleton with its controls hidden; showState reveals them once a load
    // has brought at least one rule.
    in.isLoading = true;
    in.skeletonCount = 4;
    in.controls = controls;
    in.showControls = false;
    in.itemBuilder = [page](QWidget *, int index) { return page->buildItem(index); };
    // A pull runs the non-silent load, which brings back the skeleton and is the path that clears
    // an error.
    in.onRefresh = [page]() { return page->load(); };
    return in;
}

static ElegantListControls *makeControls()
{
    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your rules");
    // The constructor finds this button again by its type, so another PrimaryButton placed in the
    // controls could be picked up in its stead.
    config.primaryAction = new PrimaryButton(QStringLiteral("New rule"));
    auto *controls = new ElegantListControls(config);
    controls->setObjectName(QStringLiteral("playbooksControls"));
    controls->searchField()->lineEdit()->setAccessibleName(QStringLiteral("Search your rules"));
    return controls;
}

// Delegates so that the controls exist before the base is built: the same pointer has to go into
// the base's inputs and into m_controls.
PlaybooksSetupPage::PlaybooksSetupPage(CoreServices &services, QWidget *parent)
    : PlaybooksSetupPage(services, makeControls(), parent)
{
}

PlaybooksSetupPage::PlaybooksSetupPage(CoreServices &services, ElegantListControls *controls, QWidget *parent)
    : SetupListPage(pageInputs(this, controls), parent), m_notes(services.notes()), m_controls(controls)
{
    setObjectName(QStringLiteral("playbooksSetupPage"));
    m_expanded.insert(kinds().first());
    m_newRule = m_controls->findChild<PrimaryButton *>();
    if (m_newRule) {
        m_newRule->setObjectName(QStringLiteral("playbooksNewRule"));
        m_newRule->setOnPressed([this] { summonAddRule(); });
    }
    // The text is stored as typed; visibleEntries and isFiltering trim it when they read it.
    connect(m_controls, &ElegantListControls::searchTextChanged, this, [this](const QString &text) {
        m_search = text;
        rebuildList();
    });
    refreshCategoryPill();
    // The tick is noted before connecting, so onBus reacts to changes of the goals tick from here
    // on and not to the value it already had.
    m_seenGoalsTick = EntityRefreshBus::instance()->goalsTick();
    connect(EntityRefreshBus::instance(), &EntityRefreshBus::changed, this, [this] { onBus(); });
    runDetached(load(), this, kTag);
}

void PlaybooksSetupPage::onBus()
{
    // The bus signal carries no detail about what changed, so the tick is compared with the last
    // one seen. Signals that left it alone cause no reload.
    const int tick = EntityRefreshBus::instance()->goalsTick();
    if (tick == m_seenGoalsTick)
        return;
    m_seenGoalsTick = tick;
    // Silent, so the current rows stay on screen while the new ones are fetched.
    runDetached(load(true), this, kTag);
}

// Ignores search and category. Having no buckets counts as empty too, as do buckets whose last
// rule was removed.
bool PlaybooksSetupPage::isEmpty() const
{
    return std::all_of(m_buckets.cbegin(), m_buckets.cend(), [](const auto &list) { return list.isEmpty(); });
}

bool PlaybooksSetupPage::isFiltering() const { return m_category.has_value() || !m_search.trimmed().isEmpty(); }

// The result points into m_buckets and goes stale as soon as a bucket changes, so callers copy
// what they need before an await or an edit. The kind is written only when a rule is found.
const PlaybookNoteEntry *PlaybooksSetupPage::find(const QString &id, QString *kind) const
{
    for (auto it = m_buckets.cbegin(); it != m_buckets.cend(); ++it) {
        for (const PlaybookNoteEntry &entry : *it) {
            if (entry.note.id == id) {
                if (kind)
                    *kind = it.key();
                return &entry;
            }
        }
    }
    return nullptr;
}

// ---- load ----

QCoro::Task<void> PlaybooksSetupPage::load(bool silent)
{
    QPointer<PlaybooksSetupPage> guard(this);
    // The newest load wins. If load 1 answers after load 2 has begun, its seq of 1 no longer
    // equals m_loadSeq and the answer is ignored.
    const int seq = ++m_loadSeq;
    if (!silent) {
        m_loading = true;
        m_error.reset();
        showState();
    }
    // Stays unset when the read throws, which keeps a failed load apart from a good one that found
    // no notes.
    std::optional<Buckets> grouped;
    try {
        // The read dies with the page, so leaving it cancels the load.
        auto call = m_notes.listPlaybookNotes(this);
        grouped = group(co_await std::move(call));
    } catch (const std::exception &) {
        // The service has logged it.
    }
    // The guard has to be tested first, since m_loadSeq belongs to a page that may be gone after
    // the await.
    if (!guard || seq != m_loadSeq)
        co_return;
    // Cleared after silent loads as well: one may have overtaken a load that put up the skeleton,
    // and that older load returns above without clearing it.
    m_loading = false;
    // A good load leaves an earlier error up: only a load that shows the skeleton clears it.
    if (grouped)
        m_buckets = std::move(*grouped);
    else
        m_error = loadFailed;
    showState();
}

// ---- state ----

void PlaybooksSetupPage::showState()
{
    // Each setter is called only on a real difference, so repeating showState with nothing changed
    // does not touch the base page's state.
    if (listInputs().isLoading != m_loading)
        setLoading(m_loading);
    if (listInputs().error != m_error)
        setError(m_error);
    // isEmpty looks at the unfiltered rules, so a search that matches nothing leaves the controls
    // up and can still be undone.
    const bool showHeader = !m_loading && !m_error && !isEmpty();
    if (listInputs().showControls != showHeader)
        setShowControls(showHeader);
    if (m_loading || m_error)
        return;
    rebuildList();
}

void PlaybooksSetupPage::rebuildList()
{
    // Search, category and edit handlers call this directly, so it must hold back by itself while
    // the skeleton or an error is showing.
    if (m_loading || m_error)
        return;
    // The keeper is created before the rows are dropped and lives until the method returns, after
    // the new ones are requested. Focus inside the controls, such as the search field, is left
    // alone because this rebuild does not replace them.
    QWidget *focused = QApplication::focusWidget();
    std::optional<FocusKeeper> keeper;
    if (focused && isAncestorOf(focused) && !m_controls->isAncestorOf(focused))
        keeper.emplace(this, AppScaffold::inputs().body);
    m_items.clear();
    // One empty string asks buildItem for the empty state; otherwise m_items holds the kinds that
    // still have visible rules, or the single "no match" entry.
    if (isEmpty()) {
        m_items << QString();
    } else {
        for (const QString &kind : kinds()) {
            if (!visibleEntries(m_buckets, kind, m_category, m_search).isEmpty())
                m_items << kind;
        }
        if (m_items.isEmpty())
            m_items << kNoMatch;
    }
    // The field belongs to a row that is about to be replaced; buildEditField sets the pointer
    // again if the edited rule is still shown.
    m_editField = nullptr;
    // The count goes through 0 because it can stay equal while the content differs: folding a
    // section or opening an editor changes no number of items.
    setItemCount(0);
    setItemCount(int(m_items.size()));
}

void PlaybooksSetupPage::refreshCategoryPill()
{
    QList<ElegantPopupItem> items;
    ElegantPopupItem all;
    // The empty value stands for "no category"; the handler below turns it back into an unset
    // optional.
    all.value = QString();
    all.label = QStringLiteral("All categories");
    all.selected = !m_category;
    items.append(all);
    for (const QString &kind : kinds()) {
        ElegantPopupItem item;
        item.value = kind;
        item.label = sectionTitle(kind);
        item.selected = m_category == kind;
        items.append(item);
    }
    QPointer<PlaybooksSetupPage> guard(this);
    const QString label = m_category ? sectionTitle(*m_category) : QStringLiteral("All categories");
    // The label and the selected flags are fixed when the items are built, so a choice has to
    // rebuild the pill as well as the list. A callback without a value leaves the filter as it
    // was.
    m_controls->setFilters({ListControlsDropdown::of<QString>(label, items, [guard](std::optional<QString> value) {
        if (!guard || !value)
            return;
        guard->m_category = value->isEmpty() ? std::nullopt : std::optional<QString>(*value);
        guard->refreshCategoryPill();
        guard->rebuildList();
    })});
}

void PlaybooksSetupPage::summonAddRule()
{
    // A composer set on the page takes precedence over the one from the root scope. With neither,
    // the press does nothing.
    FloatingComposerSession *composer = m_composer.data();
    if (!composer) {
        if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
            composer = &scope->floatingComposer();
    }
    if (composer)
        composer->focus(addRuleSeed);
}

void PlaybooksSetupPage::startEditing(const QString &id)
{
    const PlaybookNoteEntry *entry = find(id);
    if (!entry)
        return;
    // One rule is edited at a time, and its id and text are held by the page rather than the
    // field. The text is copied before the rebuild.
    m_editedId = id;
    m_editText = entry->note.content;
    rebuildList();
}

void PlaybooksSetupPage::cancelEditing()
{
    m_editedId.reset();
    m_editText.clear();
    rebuildList();
}

void PlaybooksSetupPage::openMenu(QWidget *anchor, const QString &id)
{
    ElegantPopupItem edit;
    edit.value = QStringLiteral("edit");
    edit.label = QStringLiteral("Edit");
    edit.icon = kEdit;
    ElegantPopupItem remove;
    remove.value = QStringLiteral("remove");
    remove.label = QStringLiteral("Remove this rule");
    remove.icon = kRemove;
    remove.destructive = true;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    // The menu can outlive the page or a reload of the rules, so its handler keeps a guarded page
    // and the note's id, never a pointer to the entry. An id that has gone by then is handled in
    // startEditing.
    QPointer<PlaybooksSetupPage> guard(this);
    showElegantPopup<QString>(
        anchor, {edit, remove},
        [guard, id](const QString &choice) {
            if (!guard)
                return;
            if (choice == u"edit")
                guard->startEditing(id);
            else if (choice == u"remove")
                runDetached(guard->remove(id), guard.data(), kTag);
        },
        options);
}

// ---- writes ----

QCoro::Task<void> PlaybooksSetupPage::save(QString id)
{
    QString kind;
    const PlaybookNoteEntry *found = find(id, &kind);
    // One save runs at a time, and a rule that has meanwhile disappeared is not written.
    if (!found || m_saving)
        co_return;
    // A full copy, since a reload during the await may replace the bucket that `found` points
    // into.
    const PlaybookNoteEntry before = *found;
    const QString text = m_editText.trimmed();
    // Both sides are trimmed, so adding blanks around a rule is no change. An unchanged or blank
    // text just closes the editor; clearing the text does not remove the rule.
    if (text.isEmpty() || text == before.note.content.trimmed()) {
        cancelEditing();
        co_return;
    }
    QPointer<PlaybooksSetupPage> guard(this);
    // Set before the rebuild, which reads it to draw the field disabled and the Save button with a
    // spinner.
    m_saving = true;
    // A load begun before this save would bring back the old text.
    ++m_loadSeq;
    rebuildList();
    std::optional<Note> saved;
    {
        // Title, tags and privacy are sent back as they were; the text alone changes, so the rule
        // stays in its kind.
        auto call = m_notes.updateNote(id, before.note.title, text, before.note.tags, before.note.isPrivate);
        saved = co_await std::move(call);
    }
    if (!guard)
        co_return;
    m_saving = false;
    // m_editedId and m_editText are untouched on failure, so the rebuild brings the editor back
    // with the typed text, ready for another try.
    if (!saved) {
        showError(this, QStringLiteral("Could not save the rule. Try again."));
        rebuildList();
        co_return;
    }
    QList<PlaybookNoteEntry> &list = m_buckets[kind];
    for (PlaybookNoteEntry &entry : list) {
        if (entry.note.id == id) {
            // Replaces the note alone and keeps the entry's subject and validity dates. The rule
            // also keeps its place in the list; the order by time is applied again at the next
            // load.
            PlaybookNoteEntry updated = entry;
            updated.note = *saved;
            entry = updated;
        }
    }
    // The editor closes only while it still holds the rule just saved.
    if (m_editedId == id) {
        m_editedId.reset();
        m_editText.clear();
    }
    rebuildList();
    showSuccess(this, QStringLiteral("Rule updated."));
}

QCoro::Task<void> PlaybooksSetupPage::remove(QString id)
{
    QPointer<PlaybooksSetupPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("I won't honor this anymore. You can teach me again later.");
    std::optional<bool> confirmed;
    {
        auto ask = showElegantConfirm(this, QStringLiteral("Remove this rule?"), QStringLiteral("Remove"), options);
        confirmed = co_await std::move(ask);
    }
    // An unset answer and a plain "no" both differ from true, so either one ends here with nothing
    // deleted.
    if (!guard || confirmed != true)
        co_return;
    // A load begun before this removal would bring the rule back.
    ++m_loadSeq;
    bool removed = false;
    {
        auto call = m_notes.deleteNote(id);
        removed = co_await std::move(call);
    }
    if (!guard)
        co_return;
    if (!removed) {
        showError(this, QStringLiteral("Could not remove the rule. Try again."));
        co_return;
    }
    // Searches all buckets by id instead of remembering a kind from before the awaits, during
    // which a reload may have regrouped the rules.
    for (auto it = m_buckets.begin(); it != m_buckets.end(); ++it)
        it->removeIf([&id](const PlaybookNoteEntry &entry) { return entry.note.id == id; });
    if (m_editedId == id)
        cancelEditing();
    // A full showState rather than a rebuild of the list: removing the last rule must also hide
    // the search controls and bring up the empty state.
    showState();
    showSuccess(this, QStringLiteral("Rule removed."));
}

// ---- building ----

QWidget *PlaybooksSetupPage::buildItem(int index)
{
    // value() returns an empty string for an index out of range, so such an index builds the empty
    // state instead of failing.
    const QString item = m_items.value(index);
    if (item.isEmpty())
        return buildEmptyState();
    if (item == kNoMatch) {
        auto *line = new ElegantSurfaceLabel(QStringLiteral("No rules match your search or filter."),
                                             AppTheme::labelMedium(), &AppTheme::txtSecondary);
        line->setObjectName(QStringLiteral("playbooksNoMatch"));
        line->setAlignment(Qt::AlignHCenter);
        return spaced(line, AppTheme::space24, 0);
    }
    return buildSection(item);
}

QWidget *PlaybooksSetupPage::buildSection(const QString &kind)
{
    const QList<PlaybookNoteEntry> shown = visibleEntries(m_buckets, kind, m_category, m_search);
    // A search or category opens every section it lists, so matches are not hidden in a folded
    // one. m_expanded is not altered by that and decides again once the filter is cleared.
    const bool open = isFiltering() || m_expanded.contains(kind);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("playbookSection"));
    body->setProperty("kind", kind);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(body);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    headerRow->setSpacing(AppTheme::space8);
    const QString title = sectionTitle(kind);
    auto *titleButton = new TextActionButton(title);
    titleButton->setObjectName(QStringLiteral("playbookSectionTitle"));
    titleButton->setTextStyle(AppTheme::labelLarge());
    followTheme(titleButton, [titleButton] { titleButton->setContentColor(AppTheme::txtPrimary(titleButton)); });
    headerRow->addWidget(titleButton);
    auto *count = new ElegantToneChip(QString::number(shown.size()), ElegantTone::neutral, false, header);
    count->setObjectName(QStringLiteral("playbookSectionCount"));
    count->setAccessibleName(QString::number(shown.size()) + QStringLiteral(" rules"));
    headerRow->addWidget(count);
    headerRow->addStretch(1);
    auto *chevron = new GlyphButton(open ? kChevronOpen : kChevronClosed,
                                    (open ? QStringLiteral("Close ") : QStringLiteral("Open ")) + title, header);
    chevron->setObjectName(QStringLiteral("playbookSectionToggle"));
    chevron->setGlyphSize(18);
    chevron->setColorToken(&AppTheme::txtTertiary);
    headerRow->addWidget(chevron);
    QPointer<PlaybooksSetupPage> guard(this);
    const auto flip = [guard, kind] {
        if (!guard)
            return;
        // remove() returns false when the kind was not in the set, which means it was folded and
        // must be added; otherwise the removal itself folds it.
        if (!guard->m_expanded.remove(kind))
            guard->m_expanded.insert(kind);
        guard->rebuildList();
    };
    titleButton->setOnPressed(flip);
    QObject::connect(chevron, &QAbstractButton::clicked, this, flip);
    column->addWidget(header);

    // A folded section builds no rows at all; its header still shows the count.
    if (open) {
        for (const PlaybookNoteEntry &entry : shown) {
            column->addWidget(new ElegantDivider);
            column->addWidget(buildRow(entry));
        }
    }
    auto *card = new ElegantCard(body, QMargins());
    card->setObjectName(QStringLiteral("playbookSectionCard"));
    return spaced(card, 0, AppTheme::space12);
}

QWidget *PlaybooksSetupPage::buildRow(const PlaybookNoteEntry &entry)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("playbookRule"));
    row->setProperty("noteId", entry.note.id);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space8, AppTheme::space12);
    layout->setSpacing(AppTheme::space8);
    // While a rule is edited, the field takes the place of its text, validity, subject and menu.
    if (m_editedId == entry.note.id) {
        layout->addWidget(buildEditField());
        return row;
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    const QString content = entry.note.content.trimmed();
    auto *text = new ElegantSurfaceLabel(content.isEmpty() ? QStringLiteral("(no content)") : content,
                                         AppTheme::bodyMedium(), &AppTheme::txtPrimary, row);
    text->setObjectName(QStringLiteral("playbookRuleText"));
    text->setWordWrap(true);
    QPointer<PlaybooksSetupPage> guard(this);
    // The handlers get a copy of the id because `entry` refers to a list local to buildSection,
    // which is gone by the time of a click.
    const QString id = entry.note.id;
    new ClickFilter(text, [guard, id] {
        if (guard)
            guard->startEditing(id);
    });
    column->addWidget(text);
    // Dates are shown for temporary rules only; on other kinds they are ignored even when set.
    if (bucketFor(entry) == QLatin1String("playbook:temporary")) {
        const QString validity = validityText(entry.validFrom, entry.validUntil);
        if (!validity.isEmpty()) {
            column->addSpacing(AppTheme::space4);
            auto *line = new ElegantSurfaceLabel(validity, AppTheme::labelSmall(), &AppTheme::txtTertiary, row);
            line->setObjectName(QStringLiteral("playbookValidity"));
            column->addWidget(line);
        }
    }
    if (entry.subjectId && !entry.subjectId->isEmpty()) {
        column->addSpacing(AppTheme::space6);
        auto *chip = new ElegantToneChip(subjectLabel(entry), ElegantTone::neutral, false, row);
        chip->setObjectName(QStringLiteral("playbookSubject"));
        chip->setAccessibleName(subjectLabel(entry));
        column->addWidget(chip, 0, Qt::AlignLeft);
    }
    layout->addLayout(column, 1);
    auto *more = new GlyphButton(kMore, QStringLiteral("More"), row);
    more->setObjectName(QStringLiteral("playbookRuleMenu"));
    more->setToolTip(QStringLiteral("More"));
    more->setGlyphSize(18);
    more->setColorToken(&AppTheme::txtTertiary);
    // The raw button pointer is fine to capture, as the button is itself the sender and so exists
    // whenever this runs.
    connect(more, &QAbstractButton::clicked, this, [guard, id, more] {
        if (guard)
            guard->openMenu(more, id);
    });
    layout->addWidget(more, 0, Qt::AlignTop);
    return row;
}

QWidget *PlaybooksSetupPage::buildEditField()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    ElegantTextFieldOptions options;
    options.hint = QStringLiteral("Keep it short and durable.");
    options.minLines = 2;
    options.maxLines = 8;
    options.autofocus = true;
    options.enabled = !m_saving;
    QPointer<PlaybooksSetupPage> guard(this);
    // Each change is copied to the page at once, and a new field is filled from that copy. This is
    // how unsaved text survives a rebuild caused by a search or a reload.
    options.onChanged = [guard](const QString &text) {
        if (guard)
            guard->m_editText = text;
    };
    auto *field = new ElegantTextField(options, box);
    field->setObjectName(QStringLiteral("playbookEditField"));
    field->setText(m_editText);
    field->editor()->setAccessibleName(QStringLiteral("Rule text"));
    column->addWidget(field);
    m_editField = field;

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space8);
    buttons->addStretch(1);
    auto *cancel = new TextActionButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("playbookEditCancel"));
    // During a save Cancel stays visible but gets no handler, so the edit cannot be closed under a
    // running write.
    if (!m_saving)
        cancel->setOnPressed([guard] {
            if (guard)
                guard->cancelEditing();
        });
    buttons->addWidget(cancel);
    // The label is blank while saving to make room for the spinner, so the accessible name is set
    // separately and stays "Save".
    auto *save = new PrimaryButton(m_saving ? QString() : QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("playbookEditSave"));
    save->setAccessibleName(QStringLiteral("Save"));
    const QString id = m_editedId.value_or(QString());
    if (m_saving) {
        auto *spinner = new CircularLoader(save);
        spinner->setObjectName(QStringLiteral("playbookSaving"));
        spinner->setColor(AppTheme::onAccent());
        spinner->setFixedSize(18, 18);
        save->setMinimumWidth(72);
        // Placed by hand, as the button has no layout for it: (72 - 18) / 2 puts it 27 from the
        // left at the minimum width set above.
        spinner->move((72 - 18) / 2, (PrimaryButton::kHeight - 18) / 2);
    } else {
        save->setOnPressed([guard, id] {
            if (guard)
                runDetached(guard->save(id), guard.data(), kTag);
        });
    }
    buttons->addWidget(save);
    column->addLayout(buttons);
    return box;
}

QWidget *PlaybooksSetupPage::buildEmptyState()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    // A GlyphButton used purely as a picture: without focus and mouse events it cannot be tabbed
    // to or pressed.
    auto *bulb = new GlyphButton(kBulb, QString(), body);
    bulb->setGlyphSize(18);
    bulb->setColorToken([](const QWidget *) { return AppTheme::accent(); });
    bulb->setFocusPolicy(Qt::NoFocus);
    bulb->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(bulb);
    top->addWidget(new ElegantSurfaceLabel(QStringLiteral("I haven't learned any rules yet"), AppTheme::headlineSmall(),
                                           &AppTheme::txtPrimary, body),
                   1);
    column->addLayout(top);
    column->addSpacing(AppTheme::space8);
    auto *text = new ElegantSurfaceLabel(
        QStringLiteral("I'll capture rules as you tell me things \u2014 \"I prefer email over Slack\", \"Never "
                       "schedule before 10 AM\". Or type one below to add it now."),
        AppTheme::labelMedium(), &AppTheme::txtSecondary, body);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(AppTheme::space16);
    QPointer<PlaybooksSetupPage> guard(this);
    // Takes the same path as "New rule" in the controls, which are hidden while there are no
    // rules.
    auto *teach = new PrimaryButton(QStringLiteral("Teach me a rule"), [guard] {
        if (guard)
            guard->summonAddRule();
    });
    teach->setObjectName(QStringLiteral("playbooksTeach"));
    column->addWidget(teach, 0, Qt::AlignLeft);
    auto *card = new ElegantCard(body, QMargins(20, 20, 20, 20));
    card->setObjectName(QStringLiteral("playbooksEmpty"));
    return spaced(card, AppTheme::space8, 0);
}

} // namespace solmek
