/*
 * Lets a person pick contacts from a searchable list that loads page by page, and returns the
 * chosen ids. Edits in the search field are debounced, then loadFirstPage starts a new generation;
 * scrolling, or rows that don't fill the view, leads through onScroll to loadMore. Both fetches
 * are coroutines that check, once their answer is in, that the sheet still exists and the
 * generation is still theirs. The selection is kept apart from the loaded rows, so it survives a
 * new search. showAddMembersSheet opens the sheet and awaits the ids that Add or Cancel pops.
 */
#include "features/contacts/add_members_sheet.h"

#include "features/contacts/contacts_style.h"
#include "kit/box_painter.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/page_search_field.h"
#include "kit/progress_indicator.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"
#include "services/records/contact_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("MultiSelectSheet");

// One person: the box first, the name in bold and a line under it. A check box to assistive
// technology, named by the person.
class ContactCheckRow : public KitButton {
public:
    ContactCheckRow(const Contact &contact, bool checked, QWidget *parent = nullptr)
        : KitButton(parent), m_subtitle(contact.displayTitle())
    {
        setObjectName(QStringLiteral("addMembersRow"));
        setProperty("contactId", contact.id);
        // The second line falls back to the contact info when there is no display title. Both may
        // be empty, and painting then centres the name alone.
        if (m_subtitle.isEmpty())
            m_subtitle = contact.contactInfo();
        setCheckable(true);
        setChecked(checked);
        setText(contact.name);
        setAccessibleName(contact.name);
        setAccessibleDescription(m_subtitle);
        setFixedHeight(ContactsStyle::sheetRowHeight);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // The zero width keeps a long name from widening the list; paintEvent cuts the text to the
    // width the row is given.
    QSize sizeHint() const override { return {0, ContactsStyle::sheetRowHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p);
        const QColor accent = ContactsStyle::indigo(this);
        const int box = ContactsStyle::sheetBox;
        // Dividing by 2.0 keeps half pixels: a 20 px box in a 51 px row would start at 15.5.
        const QRectF boxRect(AppTheme::space8, (height() - box) / 2.0, box, box);
        BoxStyle frame;
        frame.radius = ContactsStyle::sheetBoxRadius;
        if (isChecked()) {
            frame.fill = ContactsStyle::selectionInk(this);
            paintRoundedBox(p, boxRect, frame);
            LucideIcon::paint(p, boxRect, Glyph::check, ContactsStyle::sheetCheckGlyph, ContactsStyle::onAccent(this));
        } else {
            frame.borderColor = AppTheme::bdrMedium(this);
            frame.borderWidth = ContactsStyle::sheetBoxStroke;
            paintRoundedBox(p, boxRect, frame);
        }
        // The text column starts after the box and a gap, and its width leaves a margin at the
        // right edge. QRectF::right() is the true edge, x plus width, without the one-pixel offset
        // of QRect.
        const int x = int(boxRect.right()) + AppTheme::space16;
        const int w = width() - x - AppTheme::space8;
        const QFont nameFont = AppTheme::labelMediumStrong().font();
        const QFont subFont = AppTheme::bodySmall().font();
        const QFontMetrics nm(nameFont);
        const QFontMetrics sm(subFont);
        // The height of the name, plus the gap and second line if there is one, is centred as one
        // block, so y starts at half of what the row has left over.
        const int total = nm.height() + (m_subtitle.isEmpty() ? 0 : AppTheme::space2 + sm.height());
        int y = (height() - total) / 2;
        p.setFont(nameFont);
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QRect(x, y, w, nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nm.elidedText(text(), Qt::ElideRight, w));
        if (!m_subtitle.isEmpty()) {
            y += nm.height() + AppTheme::space2;
            p.setFont(subFont);
            p.setPen(AppTheme::txtSecondary(this));
            p.drawText(QRect(x, y, w, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       sm.elidedText(m_subtitle, Qt::ElideRight, w));
        }
        if (showsFocusRing()) {
            BoxStyle ring;
            ring.borderColor = accent;
            ring.borderWidth = ContactsStyle::focusRing;
            ring.radius = AppTheme::radiusControl;
            // Drawn one pixel inside the row, because a stroke centred on the widget's edge would
            // lose its outer half to clipping.
            paintRoundedBox(p, QRectF(rect()).adjusted(1, 1, -1, -1), ring);
        }
    }

private:
    QString m_subtitle;
};

// Stands in the list as the row after the last contact while a further page loads. It has a
// contact row's height, so swapping it for a contact doesn't move the rows above.
QWidget *progressRow()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("addMembersMore"));
    holder->setAccessibleName(QStringLiteral("Loading more"));
    holder->setFixedHeight(ContactsStyle::sheetRowHeight);
    auto *row = new QHBoxLayout(holder);
    row->addWidget(new CircularLoader(holder), 0, Qt::AlignCenter);
    return holder;
}

} // namespace

MultiSelectContactsSheet::MultiSelectContactsSheet(PollClock &clock, int height, FetchPage fetch, QWidget *parent)
    : QWidget(parent), m_clock(clock), m_height(height), m_fetch(std::move(fetch))
{
    setObjectName(QStringLiteral("addMembersSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);

    auto *header = new QHBoxLayout;
    auto *title = new ElidedText(QStringLiteral("Add members"), ContactsStyle::forWidget(this).name,
                                 &AppTheme::txtPrimary, 1, this);
    title->setObjectName(QStringLiteral("addMembersTitle"));
    title->setAccessibleName(title->text());
    header->addWidget(title, 1, Qt::AlignVCenter);
    // Cancel pops an empty list rather than no value, so the awaiting caller gets a list with
    // nothing in it to add.
    auto *cancel = new TextActionButton(
        QStringLiteral("Cancel"), [this] { popElegantSheet(this, QStringList()); }, this);
    cancel->setObjectName(QStringLiteral("addMembersCancel"));
    m_cancel = cancel;
    header->addWidget(cancel, 0, Qt::AlignVCenter);
    column->addLayout(header);

    QPointer<MultiSelectContactsSheet> guard(this);
    m_search = new PageSearchField(QStringLiteral("Search people…"), [guard] {
        if (guard)
            guard->onSearchClearedImmediate();
    });
    m_search->setObjectName(QStringLiteral("addMembersSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search people…"));
    column->addWidget(m_search);
    // textEdited reports typing but not text set by code, so clearing through the field's own
    // control has its separate callback above.
    connect(m_search->lineEdit(), &QLineEdit::textEdited, this, &MultiSelectContactsSheet::onSearchEdited);

    auto *area = new QWidget(this);
    m_stack = new QStackedLayout(area);
    auto *loaderHolder = new QWidget(area);
    loaderHolder->setAccessibleName(QStringLiteral("Loading"));
    auto *loaderRow = new QVBoxLayout(loaderHolder);
    loaderRow->addWidget(new CircularLoader(loaderHolder), 0, Qt::AlignCenter);
    m_loader = loaderHolder;
    m_stack->addWidget(m_loader);
    auto *messageHolder = new QWidget(area);
    auto *messageRow = new QVBoxLayout(messageHolder);
    m_message = new ElidedText(QString(), AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, messageHolder);
    m_message->setObjectName(QStringLiteral("addMembersMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    messageRow->addStretch(1);
    messageRow->addWidget(m_message);
    messageRow->addStretch(1);
    m_stack->addWidget(messageHolder);
    m_list = new VirtualRowViewport(area);
    m_list->setObjectName(QStringLiteral("addMembersList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEstimatedRowHeight(ContactsStyle::sheetRowHeight);
    m_list->setRowBuilder([this](int index) { return buildRow(index); });
    m_stack->addWidget(m_list);
    column->addWidget(area, 1);
    // A change of position lifts the pause left by a failed page before asking again, so the
    // person's scrolling is what retries it.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        m_fillPaused = false;
        onScroll();
    });
    // A list shorter than its view never scrolls: a page landed or a new extent (a taller
    // window) asks for the next page until the rows fill the view.
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &MultiSelectContactsSheet::onScroll);
    // Rows that don't fill the view have no range to scroll, so valueChanged stays silent there. A
    // push past the end, reported as a negative delta, is then the gesture that lifts the pause.
    connect(m_list, &VirtualRowViewport::overscrolled, this, [this](int delta) {
        if (delta >= 0)
            return;
        m_fillPaused = false;
        onScroll();
    });

    m_add = new PrimaryButton(QStringLiteral("Add"), {}, this);
    m_add->setObjectName(QStringLiteral("addMembersAdd"));
    m_add->setFillWidth(true);
    column->addWidget(m_add);
    // These two calls come last because they use the button, the stack, the message and the list
    // built above.
    refreshButton();
    loadFirstPage();
}

MultiSelectContactsSheet::~MultiSelectContactsSheet() = default;

// The height is the one given at construction, so the sheet doesn't grow or shrink as pages arrive
// or a search empties the list.
QSize MultiSelectContactsSheet::sizeHint() const { return {QWidget::sizeHint().width(), m_height}; }

QList<QAbstractButton *> MultiSelectContactsSheet::rows() const
{
    // The built rows in list order, sorted here so the result doesn't depend on the order the
    // viewport reports them in. The progress row is a plain widget, so the cast leaves it out.
    QList<QAbstractButton *> out;
    QList<int> built = m_list->builtRows();
    std::sort(built.begin(), built.end());
    for (int index : std::as_const(built)) {
        if (auto *row = qobject_cast<QAbstractButton *>(m_list->rowWidget(index)))
            out.append(row);
    }
    return out;
}

// An empty query becomes no search argument at all, rather than a search for an empty text.
std::optional<QString> MultiSelectContactsSheet::searchArgument() const
{
    return m_query.isEmpty() ? std::nullopt : std::optional<QString>(m_query);
}

QWidget *MultiSelectContactsSheet::buildRow(int index)
{
    // The list has one row more than there are contacts while a page loads; that index gets the
    // progress row.
    if (index >= m_contacts.size())
        return progressRow();
    const Contact &contact = m_contacts.at(index);
    auto *row = new ContactCheckRow(contact, m_selectedSet.contains(contact.id));
    // The id is captured by value because m_contacts may be replaced while the row exists. A
    // checkable button has already flipped itself when clicked arrives; setting it again from
    // m_selectedSet makes the set decide what is shown.
    connect(row, &QAbstractButton::clicked, this, [this, row, id = contact.id] {
        toggle(id);
        row->setChecked(m_selectedSet.contains(id));
    });
    return row;
}

void MultiSelectContactsSheet::loadFirstPage()
{
    cancelSearch();
    m_loading = true;
    m_loadingMore = false;
    m_error.clear();
    showState();
    // Raising the generation makes answers still in flight stale, for first and further pages
    // alike. That is why m_loadingMore can be cleared above without waiting for the older request.
    runDetached(fetchFirst(++m_generation), this, kTag);
}

QCoro::Task<void> MultiSelectContactsSheet::fetchFirst(quint64 generation)
{
    QPointer<MultiSelectContactsSheet> self(this);
    std::optional<PaginatedResponse<Contact>> answer;
    QString failure;
    try {
        // The copy lives in the coroutine's frame, so the callable and what it captured stay alive
        // during the await even if the sheet is destroyed.
        FetchPage fetch = m_fetch;
        auto request = fetch(PaginationParams{1, pageSize}, searchArgument());
        answer = co_await std::move(request);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
        // An empty message would look like no error to showState, which tests m_error for
        // emptiness.
        if (failure.isEmpty())
            failure = QStringLiteral("Failed to load contacts");
    }
    // The pointer is tested first because m_generation belongs to the sheet and may be read only
    // while the sheet exists. A stale answer changes nothing.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_fillPaused = false;
    if (answer) {
        m_contacts = answer->items;
        m_page = 1;
        m_hasMore = answer->pagination.hasNext;
    } else {
        m_error = failure;
    }
    showState();
    m_list->resetRows(int(m_contacts.size()));
    Q_EMIT pageSettled();
    onScroll();
}

void MultiSelectContactsSheet::loadMore()
{
    if (m_loadingMore || !m_hasMore || m_loading)
        return;
    // Set before the progress row is added: the extra row can change the scroll range and call
    // onScroll again, which must find a load already under way.
    m_loadingMore = true;
    // The progress row after the last contact.
    m_list->setRowCount(int(m_contacts.size()) + 1, int(m_contacts.size()));
    // Passes the current generation without raising it, since this page extends the same list.
    // m_page itself moves on when the page has arrived, so a failed page is asked for again under
    // the same number.
    runDetached(fetchMore(m_generation, m_page + 1), this, kTag);
}

QCoro::Task<void> MultiSelectContactsSheet::fetchMore(quint64 generation, int nextPage)
{
    QPointer<MultiSelectContactsSheet> self(this);
    std::optional<PaginatedResponse<Contact>> answer;
    try {
        FetchPage fetch = m_fetch;
        auto request = fetch(PaginationParams{nextPage, pageSize}, searchArgument());
        answer = co_await std::move(request);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("[MultiSelectSheet] loadMore failed: ") + QString::fromUtf8(error.what());
    }
    // A page of an earlier query: its list is gone and the newer one may be loading more.
    if (!self || generation != m_generation)
        co_return;
    m_loadingMore = false;
    // The old count is also the index of the progress row. With 50 contacts held, that row is 50;
    // when 20 more arrive, the list goes from 51 rows to 70 and rows 0 to 49 are left alone.
    const int before = int(m_contacts.size());
    if (answer) {
        m_contacts.append(answer->items);
        // The page and the has-more flag are updated before the row count, because the new scroll
        // range can start the next load from inside that call.
        m_page = nextPage;
        m_hasMore = answer->pagination.hasNext;
    } else {
        // Asked again once the person scrolls, not at once by the rows filling the view.
        m_fillPaused = true;
    }
    // The progress row becomes the first new contact; the rows above stay as built.
    m_list->setRowCount(int(m_contacts.size()), before);
    Q_EMIT pageSettled();
    onScroll();
}

// Decides whether the next page is due. With a scroll range, the position has to reach the
// loadMoreAt share of the maximum; without one, the rows leave space free and a page is asked for
// unless filling is paused. Calling it repeatedly is harmless while a load runs, as the first
// check returns.
void MultiSelectContactsSheet::onScroll()
{
    if (!m_hasMore || m_loading || m_loadingMore || m_contacts.isEmpty())
        return;
    const QScrollBar *bar = m_list->verticalScrollBar();
    const bool fills = bar->maximum() > 0;
    if (fills ? bar->value() >= loadMoreAt * bar->maximum() : !m_fillPaused)
        loadMore();
}

void MultiSelectContactsSheet::cancelSearch()
{
    // A tick that carries an older ticket returns without searching, even if it arrives after its
    // timer was let go.
    ++m_searchTicket;
    // Released rather than destroyed: this may run inside the timer's own tick.
    if (QObject *timer = m_searchTimer.release())
        timer->deleteLater();
}

void MultiSelectContactsSheet::onSearchEdited()
{
    cancelSearch();
    // The ticket is captured after cancelSearch has raised it, so this timer holds the current one
    // until the next edit. The clock repeats, and the tick cancels its own timer to run once per
    // pause in typing.
    m_searchTimer = m_clock.every(searchDelayMs, this, [this, ticket = m_searchTicket] {
        if (ticket != m_searchTicket)
            return;
        cancelSearch();
        const QString text = m_search->text().trimmed();
        // Comparing trimmed text avoids a reload when just outer spaces changed: "ann " after
        // "ann" keeps the list.
        if (text == m_query)
            return;
        m_query = text;
        loadFirstPage();
    });
}

void MultiSelectContactsSheet::onSearchClearedImmediate()
{
    // Drops a search still waiting on its delay, which would otherwise run after the clear. With
    // no query in force the list is already unfiltered, so nothing is reloaded.
    cancelSearch();
    if (m_query.isEmpty())
        return;
    m_query.clear();
    loadFirstPage();
}

// Keeps two containers in step: the set answers whether an id is chosen, the list keeps the order
// of choosing. Picking A, B and C, then unpicking and repicking B, gives A, C, B.
void MultiSelectContactsSheet::toggle(const QString &contactId)
{
    if (m_selectedSet.remove(contactId)) {
        m_selected.removeAll(contactId);
    } else {
        m_selectedSet.insert(contactId);
        m_selected.append(contactId);
    }
    refreshButton();
}

// Without a selection the button has no handler, so it can't close the sheet with an empty list.
// The count covers chosen people whom the current search doesn't show.
void MultiSelectContactsSheet::refreshButton()
{
    if (m_selected.isEmpty()) {
        m_add->setText(QStringLiteral("Add"));
        m_add->setOnPressed({});
        return;
    }
    m_add->setText(QStringLiteral("Add (") + QString::number(m_selected.size()) + u')');
    // Reads m_selected when pressed, not when the handler is set.
    m_add->setOnPressed([this] { popElegantSheet(this, m_selected); });
}

// Picks one of three pages of the stack: the loader first, then a message, then the list. An error
// takes precedence over the empty-list texts, and the query decides which of those two applies.
void MultiSelectContactsSheet::showState()
{
    if (m_loading) {
        m_stack->setCurrentWidget(m_loader);
        return;
    }
    QString message;
    if (!m_error.isEmpty())
        message = m_error;
    else if (m_contacts.isEmpty())
        message = m_query.isEmpty() ? QStringLiteral("No contacts") : QStringLiteral("No matching people");
    if (message.isEmpty()) {
        m_stack->setCurrentWidget(m_list);
        return;
    }
    m_message->setText(message);
    m_message->setAccessibleName(message);
    // The stack's page is the holder that centres the message, not the message widget itself.
    m_stack->setCurrentWidget(m_message->parentWidget());
}

// The service and the clock are held by address and by reference for as long as the sheet lives,
// so both must outlive it.
QCoro::Task<std::optional<QStringList>> showAddMembersSheet(QWidget *context, ContactService &contacts,
                                                            PollClock &clock)
{
    QWidget *window = context ? context->window() : nullptr;
    // A fixed share of the window's height, rounded down, taken once at opening; without a window
    // it is 0.
    const int height = window ? int(window->height() * ContactsStyle::sheetHeightShare) : 0;
    // The pages of contacts are read for the page that opened the sheet and die with it.
    auto *body =
        new MultiSelectContactsSheet(clock, height,
                                     [contacts = &contacts, owner = QPointer<QWidget>(context)](
                                         PaginationParams params, std::optional<QString> search) {
                                         return contacts->getCombinedContacts(owner.data(), params, std::move(search));
                                     });
    auto sheet = showElegantSheet<QStringList>(context, body);
    const std::optional<QStringList> chosen = co_await std::move(sheet);
    co_return chosen;
}

} // namespace solmek
