/*
 * Shows the memory inventory as titled sections of rows, with a search field above them. load()
 * sets the loading flag, the error and the inventory, shown() derives from these which of three
 * states applies, and rebuildContent() swaps in the matching widget. For the content state the
 * sections are flattened into m_entries, from which the virtual list asks for rows by index. Enter
 * in the search field, the refresh key, a pull, the retry button and a sheet that changed
 * something all end in load(), where a generation counter lets only the newest answer take effect.
 */
#include "features/notes/memory_page.h"

#include "features/dashboard/api.h"
#include "features/notes/memory_row.h"
#include "features/notes/memory_sheets.h"
#include "features/notes/memory_style.h"
#include "kit/centered_list_view.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_list_controls.h"
#include "kit/elided_text.h"
#include "kit/page_search_field.h"
#include "kit/painted_glyph.h"
#include "kit/readable_width_layout.h"
#include "kit/virtual_row_viewport.h"
#include "services/http/dio_exception.h"
#include "services/records/memory_api.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

using Style = MemoryStyle;
using Kind = MemoryPage::Entry::Kind;
const QString kTag = QStringLiteral("MemoryPage");
// Sections are known by number, 0 to 3, in section(), sectionTitle(), sectionSubtitle() and
// kindOf(). A new one needs a case in each, or it falls into their defaults and shows as daily
// briefs.
constexpr int kSections = 4;

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("memoryBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// Runs before the scaffold base is built, so it can use no page member; the body is handed over
// without a parent.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Memory");
    inputs.body = makeBody();
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// No bottom padding: in the content list the closing entry supplies the space below the last row.
QMargins pagePadding() { return {Style::pagePadding, Style::pagePadding, Style::pagePadding, 0}; }

// Topic and daily briefs, sections 2 and 3, share one kind and so open the same sheet.
MemoryPage::RowKind kindOf(int section)
{
    switch (section) {
    case 0: return MemoryPage::RowKind::pendingReview;
    case 1: return MemoryPage::RowKind::playbook;
    default: return MemoryPage::RowKind::brief;
    }
}

// Puts the gap inside the row's own widget, so it counts towards the row's height. The holder
// takes ownership of the child and becomes the row widget, which is why rows() has to search
// inside it.
QWidget *spaced(QWidget *child, int below)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, below);
    column->addWidget(child);
    return holder;
}

// A card with the notice glyph and its lines, centred.
QWidget *noticeCard(char32_t glyph, const QString &strong, const QString &line, const QString &objectName)
{
    auto *content = new QWidget;
    const Style style = Style::forWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    auto *icon = new PaintedGlyph(glyph, Style::noticeGlyph, style.accentFaded, content);
    icon->setFixedSize(Style::noticeGlyph, Style::noticeGlyph);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *heading = new ElidedText(strong, style.noticeStrong, AppTheme::txtPrimary, 0, content);
    heading->setObjectName(objectName + QStringLiteral("Heading"));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto *text = new ElidedText(line, style.notice, AppTheme::txtSecondary, 0, content);
    text->setObjectName(objectName + QStringLiteral("Text"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto *card = new ElegantCard(
        content, QMargins(Style::pagePadding, Style::pagePadding, Style::pagePadding, Style::pagePadding));
    card->setObjectName(objectName);
    return card;
}

} // namespace

MemoryPage::MemoryPage(QWidget *parent) : AppScaffold(scaffoldInputs(), parent)
{
    setObjectName(QStringLiteral("memoryPage"));
    m_body = AppScaffold::inputs().body;
    // The unchecked cast relies on makeBody() giving the body a QVBoxLayout.
    m_column = static_cast<QVBoxLayout *>(m_body->layout());

    ElegantListControlsConfig config;
    config.search = true;
    config.searchHint = QStringLiteral("Search your memory");
    m_controls = new ElegantListControls(config);
    m_controls->setObjectName(QStringLiteral("memoryControls"));
    // The card lines up with the rows below it: both keep the rows' width, inside this page's
    // padding.
    m_controls->setCentring(Style::maxWidth, Style::sidePadding - Style::pagePadding);
    QLineEdit *field = m_controls->searchField()->lineEdit();
    field->setAccessibleName(QStringLiteral("Search your memory"));
    // Enter sends the search at once; otherwise it waits for the next load.
    connect(field, &QLineEdit::returnPressed, this, [this] { reload(); });
    m_controlsHolder = new QWidget(m_body);
    m_controlsHolder->setObjectName(QStringLiteral("memoryControlsHolder"));
    auto *margins = new QVBoxLayout(m_controlsHolder);
    margins->setContentsMargins(Style::pagePadding, Style::pagePadding, Style::pagePadding, 0);
    margins->addWidget(m_controls);
    m_controlsHolder->hide();
    m_column->addWidget(m_controlsHolder);

    new ContentFocusGuard(this, m_body);
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // Answers only while the focus is on this page or inside it, so the key does not reload the
    // page from elsewhere in the window.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { reload(); });

    // load() rebuilds at its start only if the state changes, so the first content widget is put
    // in place here.
    rebuildContent();
    // The first load goes out without a search.
    runDetached(load(std::nullopt), this, kTag);
}

MemoryPage::~MemoryPage() = default;

QString MemoryPage::searchText() const { return m_controls->searchField()->lineEdit()->text(); }

// The order matters. Only a load with no inventory yet shows the placeholder; a later one keeps
// the old rows in view. An error hides an inventory that is still held, and a retry, which clears
// the error first, brings those rows back while it waits.
MemoryPage::Shown MemoryPage::shown() const
{
    if (m_loading && !m_inventory)
        return Shown::placeholder;
    if (m_error)
        return Shown::error;
    return Shown::content;
}

QString MemoryPage::sectionTitle(int section)
{
    switch (section) {
    case 0: return QStringLiteral("Caught from chat");
    case 1: return QStringLiteral("Rules I keep");
    case 2: return QStringLiteral("Topic briefs");
    default: return QStringLiteral("Daily briefs");
    }
}

QString MemoryPage::sectionSubtitle(int section)
{
    switch (section) {
    case 0: return QStringLiteral("Things I overheard. Confirm to keep or discard.");
    case 1: return QStringLiteral("Operating rules, preferences, and facts you've told me.");
    case 2: return QStringLiteral("My daily read on the concerns you've set up.");
    default: return QStringLiteral("My daily read on the things you watch.");
    }
}

// Needs m_inventory to be set, which callers check first. The reference points into it, so it must
// not be kept across a load, which replaces the inventory.
const MemorySection &MemoryPage::section(int section) const
{
    switch (section) {
    case 0: return m_inventory->pendingReview;
    case 1: return m_inventory->playbook;
    case 2: return m_inventory->topicBriefs;
    default: return m_inventory->dailyBriefs;
    }
}

// Covers only the rows the viewport has built at the moment, not the whole inventory. Headers and
// the closing space hold no MemoryRow and are skipped.
QList<MemoryRow *> MemoryPage::rows() const
{
    QList<MemoryRow *> out;
    if (!m_list)
        return out;
    for (int index : m_list->builtRows()) {
        if (auto *row = m_list->rowWidget(index)->findChild<MemoryRow *>())
            out.append(row);
    }
    return out;
}

// ---- loading ----

void MemoryPage::reload() { runDetached(load(searchText().trimmed()), this, kTag); }

// The search is taken by value because the coroutine goes on after its caller has returned. No
// value and an empty string are passed on to the request as they are, as two different things.
QCoro::Task<void> MemoryPage::load(std::optional<QString> search)
{
    QPointer<MemoryPage> guard(this);
    // Makes earlier loads stale. If load 1 is still waiting when load 2 raises the counter to 2,
    // load 1 finds 1 != 2 on its return and leaves without touching anything, and load 2 clears
    // m_loading.
    const int generation = ++m_loadGeneration;
    // Taken before the flags change, so the comparison below sees whether they moved the page to
    // another state. A reload over visible rows does not, and the list stays as it is until the
    // answer comes.
    const Shown before = shown();
    m_loading = true;
    m_error.reset();
    if (shown() != before)
        rebuildContent();
    try {
        auto request = MemoryApi::getInventory(this, search);
        MemoryInventory inventory = co_await std::move(request);
        if (!guard || generation != m_loadGeneration)
            co_return;
        m_inventory = std::move(inventory);
        // Stored together with the inventory it produced, not while the user types, so that an
        // empty result is judged by the search that led to it.
        m_appliedSearch = search.value_or(QString()).trimmed();
    } catch (const std::exception &e) {
        if (!guard || generation != m_loadGeneration)
            co_return;
        // The details go to the log; the page shows one fixed sentence for every failure.
        qDebug().noquote() << QStringLiteral("[MemoryPage] load failed: ") + failureMessage(e);
        m_error = QStringLiteral("I could not load your memory just now.");
    }
    // Only the newest load gets here, after success or failure alike, as stale ones have returned
    // above.
    m_loading = false;
    rebuildContent();
}

// ---- content ----

void MemoryPage::rebuildContent()
{
    // Created before the old widget goes and destroyed after the new one is shown, so it spans the
    // whole swap.
    FocusKeeper keep(this, m_body);
    if (m_content) {
        m_column->removeWidget(m_content);
        m_content->hide();
        // Deleted later, not at once, because the call can come from inside the old widget: the
        // retry button's press runs through reload() and load() to this line while the button is
        // still handling it.
        m_content->deleteLater();
    }
    // The list and refresh area belong to the content just dropped, so all three pointers are
    // cleared together; rows() relies on a null m_list when no list is shown.
    m_content = nullptr;
    m_list = nullptr;
    m_refreshArea = nullptr;
    const Shown state = shown();
    // With nothing stored and no search there is nothing to look through, so the field is hidden.
    // After a search without matches it stays, or the user could not change or clear the search.
    const bool withControls =
        state == Shown::content && m_inventory && (!m_inventory->isEmpty() || !m_appliedSearch.isEmpty());
    m_controlsHolder->setVisible(withControls);
    switch (state) {
    case Shown::placeholder: m_content = buildPlaceholder(); break;
    case Shown::error: m_content = buildError(); break;
    case Shown::content: {
        // Must come before resetRows(), since the count and the row builder both read m_entries.
        rebuildEntries();
        m_list = new VirtualRowViewport;
        m_list->setObjectName(QStringLiteral("memoryList"));
        m_list->setAccessibleName(QStringLiteral("Memory"));
        m_list->setPadding(pagePadding());
        m_list->setEstimatedRowHeight(Style::estimatedRowHeight);
        QPointer<MemoryPage> guard(this);
        m_list->setRowSpan([guard](int viewportWidth) {
            const QMargins pad = pagePadding();
            const int inner = std::max(0, viewportWidth - pad.left() - pad.right());
            const int w =
                guard ? std::min(inner, readableContentWidth(guard, guard->width(), Style::maxWidth, Style::sidePadding)
                                            .value_or(inner))
                      : inner;
            // Centred on the page, as the search card above is, not beside the scroll bar.
            const int pageInner = guard ? std::max(0, guard->width() - pad.left() - pad.right()) : inner;
            // With a padding of 16, a page 1000 wide, a viewport of 985 and rows of 600, inner is
            // 953 and pageInner 968: the rows start at 16 + (968 - 600) / 2 = 200. The clamp stops
            // them from running past the viewport's inner width; its upper bound cannot be
            // negative because w is at most inner.
            return std::pair<int, int>(pad.left() + std::clamp((pageInner - w) / 2, 0, inner - w), w);
        });
        m_list->setRowBuilder([guard](int index) -> QWidget * { return guard ? guard->buildEntry(index) : nullptr; });
        m_list->resetRows(int(m_entries.size()));
        // Waits for load() itself instead of calling reload(), which returns at once, so the
        // refresh lasts as long as the load does.
        m_refreshArea = new PullToRefreshArea(m_list, [guard]() -> QCoro::Task<void> {
            if (!guard)
                co_return;
            auto loading = guard->load(guard->searchText().trimmed());
            co_await std::move(loading);
        });
        m_content = m_refreshArea;
        break;
    }
    }
    // The builders return widgets without a parent. setParent() leaves a widget hidden, hence the
    // show() below.
    m_content->setParent(m_body);
    m_column->addWidget(m_content, 1);
    m_content->show();
}

// Flattens the sections into one row list and leaves out empty ones. Sections of 2, 0, 1 and 0
// items give header 0, two items, header 2, one item and the end: six entries. Without an
// inventory the list stays empty, with no end entry either.
void MemoryPage::rebuildEntries()
{
    m_entries.clear();
    if (!m_inventory)
        return;
    if (m_inventory->isEmpty()) {
        // A single notice row stands for all sections; the last search applied decides whether it
        // says that nothing is stored or that nothing matches.
        m_entries.append({m_appliedSearch.isEmpty() ? Kind::empty : Kind::noMatch, 0, 0});
    } else {
        for (int s = 0; s < kSections; ++s) {
            const MemorySection &items = section(s);
            if (items.isEmpty())
                continue;
            m_entries.append({Kind::header, s, 0});
            for (int i = 0; i < items.items.size(); ++i)
                m_entries.append({Kind::item, s, i});
        }
    }
    m_entries.append({Kind::end, 0, 0});
}

QWidget *MemoryPage::buildEntry(int index)
{
    // An index that no longer fits the entries gets a blank widget, so section() is never read
    // without an inventory.
    if (index < 0 || index >= m_entries.size() || !m_inventory)
        return new QWidget;
    const Entry entry = m_entries.at(index);
    switch (entry.kind) {
    case Kind::header: return new MemorySectionHeader(sectionTitle(entry.section), sectionSubtitle(entry.section));
    case Kind::item: {
        // A copy, because the press handler keeps it and a load may replace the inventory before
        // the row is pressed.
        const MemoryNote item = section(entry.section).items.at(entry.index);
        const RowKind kind = kindOf(entry.section);
        QPointer<MemoryPage> guard(this);
        auto *row = new MemoryRow(item, [guard, item, kind] {
            if (guard)
                runDetached(guard->openDetail(item, kind), guard.data(), kTag);
        });
        return spaced(row, Style::rowGap);
    }
    case Kind::empty:
        return noticeCard(Glyph::brain, QStringLiteral("I haven't gathered much yet."),
                          QStringLiteral("As you chat with me and I watch your subjects, this will fill up."),
                          QStringLiteral("memoryEmpty"));
    case Kind::noMatch: {
        auto *line = new ElidedText(QStringLiteral("Nothing matches your search."), Style::forWidget().notice,
                                    AppTheme::txtSecondary, 0);
        line->setObjectName(QStringLiteral("memoryNoMatch"));
        line->setAlignment(Qt::AlignHCenter);
        return spaced(line, Style::rowGap);
    }
    case Kind::end: {
        auto *space = new QWidget;
        space->setFixedHeight(Style::endSpace);
        return space;
    }
    }
    return new QWidget;
}

QWidget *MemoryPage::buildPlaceholder()
{
    auto *list = new CenteredListView(
        Style::placeholderCount,
        [](QWidget *, int) -> QWidget * {
            auto *blank = new QWidget;
            // The card's padding adds back what is taken off here: for a height of 72 and a
            // padding of 12 the blank is 48.
            blank->setFixedHeight(Style::placeholderHeight - 2 * Style::rowPadding);
            auto *card = new ElegantCard(
                blank, QMargins(Style::rowPadding, Style::rowPadding, Style::rowPadding, Style::rowPadding));
            card->setAccessibleName(QStringLiteral("Loading"));
            return spaced(card, Style::rowGap);
        },
        pagePadding(), Style::maxWidth, Style::sidePadding);
    list->setObjectName(QStringLiteral("memoryPlaceholder"));
    list->setAccessibleName(QStringLiteral("Loading your memory"));
    return list;
}

QWidget *MemoryPage::buildError()
{
    QPointer<MemoryPage> guard(this);
    auto *list = new CenteredListView(
        1,
        [guard](QWidget *, int) -> QWidget * {
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(AppTheme::space12);
            // The message is read when the row is built, not when the list is made; the general
            // text stands in if the page or its error is gone by then.
            const QString message = guard && guard->m_error ? *guard->m_error : QStringLiteral("Something went wrong.");
            auto *text = new ElidedText(message, Style::forWidget().notice, AppTheme::txtPrimary, 0, content);
            text->setObjectName(QStringLiteral("memoryErrorText"));
            text->setAlignment(Qt::AlignHCenter);
            column->addWidget(text);
            auto *retry = new PrimaryButton(QStringLiteral("Try again"), [guard] {
                if (guard)
                    guard->reload();
            });
            retry->setObjectName(QStringLiteral("memoryTryAgain"));
            column->addWidget(retry, 0, Qt::AlignHCenter);
            auto *card = new ElegantCard(
                content, QMargins(Style::pagePadding, Style::pagePadding, Style::pagePadding, Style::pagePadding));
            card->setObjectName(QStringLiteral("memoryError"));
            return card;
        },
        pagePadding(), Style::maxWidth, Style::sidePadding);
    list->setObjectName(QStringLiteral("memoryErrorList"));
    return list;
}

// ---- sheets ----

QCoro::Task<void> MemoryPage::openDetail(MemoryNote item, RowKind kind)
{
    QPointer<MemoryPage> guard(this);
    bool changed = false;
    switch (kind) {
    case RowKind::playbook: {
        auto sheet = showPlaybookEditSheet(this, item);
        changed = co_await std::move(sheet);
        break;
    }
    case RowKind::brief: {
        auto sheet = showBriefSheet(this, item);
        // Awaited only for its end: a brief sheet reports no change, so closing it never reloads.
        co_await std::move(sheet);
        break;
    }
    case RowKind::pendingReview: {
        auto sheet = showMemoryReviewSheet(this, item.content, item.id, item.title);
        const std::optional<MemoryReviewResult> result = co_await std::move(sheet);
        // Any result counts as a change, whatever was decided; closing the sheet without one does
        // not.
        changed = result.has_value();
        break;
    }
    }
    // The page may have gone while the sheet was open. The reload uses the text now in the search
    // field, even if it was not sent before.
    if (guard && changed)
        guard->reload();
}

} // namespace solmek
