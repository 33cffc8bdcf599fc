/*
 * Adds a subject through one of two modal dialogs and returns the created Subject to the awaiting
 * caller, or nothing when the user cancels. One dialog asks for a name in a given category; the
 * other searches known constituencies and can switch to a custom name. showFrame() pushes the
 * dialog and waits for its result, which finish() delivers. Service calls run in detached
 * coroutines that reach the dialog only through a guarded pointer, so it may close while a request
 * is under way. The service is held by plain pointer and must outlive both the dialogs and their
 * requests.
 */
#include "features/profile/operates_subjects_dialogs.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "platform/overlay_host.h"
#include "services/http/dio_exception.h"
#include "services/scope/scope_service.h"
#include "state/modal_presence.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QComboBox>
#include <QDebug>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kAdd = QStringLiteral("Add");
const QString kAdding = QStringLiteral("Adding\u2026");
const QString kTryAgain = QStringLiteral("Please try again.");
constexpr int kNameFieldWidth = 360;
constexpr int kPickerSide = 480;

// The name dialog's own table: REGION never reaches it.
QString singular(const QString &category)
{
    const QString upper = category.toUpper();
    if (upper == u"ORGANIZATION")
        return QStringLiteral("branch");
    if (upper == u"PLACE")
        return QStringLiteral("site");
    if (upper == u"FARM")
        return QStringLiteral("farm");
    return QStringLiteral("place");
}

// Turns blank input into "no filter": "  Kerala " gives "Kerala", while "   " gives nothing.
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Takes over the dialog. Without a host nothing could show it, so it is deleted here and the
// caller gets the same empty answer as after a cancel.
QCoro::Task<std::optional<Subject>> showFrame(QWidget *context, ElegantDialogFrame *dialog)
{
    // Lives in the coroutine's frame, so the modal scope lasts across the wait until the dialog
    // has answered.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host) {
        delete dialog;
        co_return std::nullopt;
    }
    // The result is requested before the push, so that the wait is in place by the time the dialog
    // can finish.
    auto result = dialog->result();
    host->push(dialog);
    const std::optional<QVariant> value = co_await std::move(result);
    // Cancel finishes without a value, and that ends here as "nothing added".
    if (!value || !value->canConvert<Subject>())
        co_return std::nullopt;
    const Subject subject = value->value<Subject>();
    co_return subject;
}

} // namespace

// ---- name dialog ----

DiscoveredAddDialog::DiscoveredAddDialog(ScopeService &service, QString category)
    : ElegantDialogFrame(QStringLiteral("Add a ") + singular(category)),
      m_service(&service),
      m_category(std::move(category))
{
    setObjectName(QStringLiteral("discoveredAddDialog"));
    const QString word = singular(m_category);
    ElegantTextFieldOptions options;
    options.hint = QStringLiteral("Name of the ") + word;
    options.autofocus = true;
    // Enter in the field takes the same path as the Add button, so the checks belong in submit()
    // and not on the button.
    options.onFieldSubmitted = [this](const QString &) { submit(); };
    m_field = new ElegantTextField(options);
    m_field->setFixedWidth(kNameFieldWidth);
    m_field->lineEdit()->setAccessibleName(QStringLiteral("Name of the ") + word);
    setBody(m_field, AppTheme::space16);
    m_cancel = addSecondaryButton(QStringLiteral("Cancel"), [this] {
        if (!m_submitting)
            finish();
    });
    addButtonGap(AppTheme::space4);
    m_add = addPrimaryButton(kAdd, [this] { submit(); });
    m_add->setAccessibleName(kAdd);
    setFocusProxy(m_field->lineEdit());
}

// Switches the dialog between waiting and ready. m_submitting is kept besides the disabled buttons
// because Enter in the field does not go through them.
void DiscoveredAddDialog::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    m_cancel->setEnabled(!submitting);
    m_add->setEnabled(!submitting);
    m_add->setText(submitting ? kAdding : kAdd);
    m_add->setAccessibleName(submitting ? kAdding : kAdd);
}

// Ignores a blank name, a second request while one is running, and a dialog that has already
// finished. The running check keeps a double Enter from adding the subject twice.
void DiscoveredAddDialog::submit()
{
    const QString name = m_field->text().trimmed();
    if (name.isEmpty() || m_submitting || isFinished())
        return;
    setSubmitting(true);
    // Name and category go along as copies and the dialog as a guarded pointer, so the request
    // needs nothing from the dialog while it waits. The category is sent in upper case whatever
    // case the caller used.
    runDetached(send(QPointer<DiscoveredAddDialog>(this), m_service, name, m_category.toUpper()), nullptr,
                QStringLiteral("DiscoveredAddDialog"));
}

// On success the subject becomes the dialog's result, which wakes showFrame(). On failure the
// dialog stays open with the typed name, ready for another try. Neither happens when the dialog
// has gone or finished during the wait.
QCoro::Task<void> DiscoveredAddDialog::send(QPointer<DiscoveredAddDialog> dialog, ScopeService *service, QString name,
                                            QString category)
{
    try {
        auto add = service->addOperates(nullptr, std::nullopt, category, name);
        const Subject subject = co_await std::move(add);
        if (dialog && !dialog->isFinished())
            dialog->finish(QVariant::fromValue(subject));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DiscoveredAddDialog] add failed: ") + failureMessage(e);
        if (dialog && !dialog->isFinished()) {
            dialog->setSubmitting(false);
            showError(dialog.data(), QStringLiteral("Could not add"), kTryAgain);
        }
    }
}

// ---- result card ----

QString ConstituencyCard::detailFor(const CanonicalConstituency &c)
{
    QStringList parts;
    for (const QString &part : {c.state, c.district.value_or(QString()), c.level}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

ConstituencyCard::ConstituencyCard(const CanonicalConstituency &constituency, QWidget *parent)
    : QWidget(parent), m_constituency(constituency), m_detail(detailFor(constituency))
{
    setObjectName(QStringLiteral("constituencyCard"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_detail.isEmpty() ? constituency.name : constituency.name + QStringLiteral(", ") + m_detail);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space2);
    auto *name = new ElidedText(constituency.name, AppTheme::labelLarge(), AppTheme::txtPrimary, 1, inner);
    // The texts and the card surface let mouse events through, so that a click anywhere on them
    // reaches this widget's own release handler.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(name);
    if (!m_detail.isEmpty()) {
        auto *detail = new ElidedText(m_detail, AppTheme::labelMedium(), AppTheme::txtTertiary, 1, inner);
        detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(detail);
    }
    auto *card =
        new ElegantCard(inner, QMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8),
                        ElegantElevation::standard, this);
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

// Picks on release and only inside the card, so a user can drag off it to change their mind.
void ConstituencyCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT picked();
}

// Gives the keyboard the same action as a click; other keys go on to the base class, so they keep
// their normal handling.
void ConstituencyCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT picked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- picker ----

CanonicalPickerDialog::CanonicalPickerDialog(ScopeService &service)
    : ElegantDialogFrame(QStringLiteral("Pick a constituency")), m_service(&service)
{
    setObjectName(QStringLiteral("canonicalPickerDialog"));
    // Leaves room for the fixed-size body plus space24 on either side.
    setMaxCardWidth(kPickerSide + 2 * AppTheme::space24);
    auto *body = new QWidget;
    body->setFixedSize(kPickerSide, kPickerSide);
    auto *stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    // Both views share one body and setMode() shows one at a time. The fixed size of the body
    // keeps the dialog from changing size when they swap.
    m_searchView = new QWidget(body);
    m_customView = new QWidget(body);
    stack->addWidget(m_searchView);
    stack->addWidget(m_customView);
    setBody(body, AppTheme::space16);

    // The buttons come before setMode() is called below, since it shows and hides them.
    m_addCustom = addSecondaryButton(QStringLiteral("Don't see it? Add custom"), [this] { setMode(true); });
    m_addCustom->setObjectName(QStringLiteral("pickerAddCustom"));
    m_addCustom->setContentColor(AppTheme::accent());
    addButtonGap(AppTheme::space4);
    m_cancel = addSecondaryButton(QStringLiteral("Cancel"), [this] {
        if (!m_submitting)
            finish();
    });
    addButtonGap(AppTheme::space4);
    m_add = addPrimaryButton(kAdd, [this] { submitCustom(); });
    m_add->setAccessibleName(kAdd);
    setSafeButton(m_cancel);

    // The order matters: setMode() touches both views, and runSearch() reads the name field that
    // buildSearch() creates. The first search runs with no name, so the dialog opens with results
    // on the way.
    buildSearch();
    buildCustom();
    setMode(false);
    runSearch();
}

CanonicalPickerDialog::~CanonicalPickerDialog() = default;

void CanonicalPickerDialog::buildSearch()
{
    // Built anew after "Back to search": the two filter fields show empty, the filters and the
    // query stay. The query is read before the old fields go.
    const QString query = m_search ? m_search->text() : QString();
    m_search = nullptr;
    // The old layout must go first, because a widget that still has one does not accept a new one.
    delete m_searchView->layout();
    qDeleteAll(m_searchView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    auto *column = new QVBoxLayout(m_searchView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *filters = new QHBoxLayout;
    filters->setSpacing(AppTheme::space8);
    m_country = new QComboBox(m_searchView);
    m_country->setAccessibleName(QStringLiteral("Country"));
    m_country->addItem(QStringLiteral("India"), QStringLiteral("IN"));
    m_country->addItem(QStringLiteral("USA"), QStringLiteral("US"));
    // Set before the signal is connected, so restoring the stored country starts no search and
    // clears no filters.
    m_country->setCurrentIndex(m_country->findData(m_countryValue));
    m_country->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_country->setMinimumContentsLength(6);
    connect(m_country, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString value = m_country->itemData(index).toString();
        if (value == m_countryValue)
            return;
        m_countryValue = value;
        // A change of country drops both filters before the new search, so a state of the former
        // country is not sent with the new one.
        m_stateFilter.reset();
        m_levelFilter.reset();
        runSearch();
    });
    filters->addWidget(m_country);
    ElegantTextFieldOptions state;
    state.hint = QStringLiteral("State (optional)");
    // The state and level filters take effect on Enter, unlike the name field below, which
    // searches at every change.
    state.onFieldSubmitted = [this](const QString &text) {
        m_stateFilter = trimmedOrNone(text);
        runSearch();
    };
    m_stateField = new ElegantTextField(state, m_searchView);
    m_stateField->lineEdit()->setAccessibleName(QStringLiteral("State (optional)"));
    filters->addWidget(m_stateField, 1);
    ElegantTextFieldOptions level;
    level.hint = QStringLiteral("Level (optional)");
    level.onFieldSubmitted = [this](const QString &text) {
        m_levelFilter = trimmedOrNone(text);
        runSearch();
    };
    m_levelField = new ElegantTextField(level, m_searchView);
    m_levelField->lineEdit()->setAccessibleName(QStringLiteral("Level (optional)"));
    filters->addWidget(m_levelField, 1);
    column->addLayout(filters);

    ElegantTextFieldOptions search;
    search.hint = QStringLiteral("Search by name");
    m_search = new ElegantTextField(search, m_searchView);
    // Also before its connect, so putting the old query back does not start a search.
    m_search->lineEdit()->setText(query);
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search by name"));
    connect(m_search->lineEdit(), &QLineEdit::textChanged, this, [this] { runSearch(); });
    column->addWidget(m_search);

    m_resultArea = new QWidget(m_searchView);
    auto *area = new QVBoxLayout(m_resultArea);
    area->setContentsMargins(0, 0, 0, 0);
    m_spinner = new CircularLoader(m_resultArea);
    m_spinner->setAccessibleName(QStringLiteral("Searching"));
    m_spinner->setFixedSize(AppTheme::space24, AppTheme::space24);
    area->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_noMatch = new ElidedText(QStringLiteral("No matches yet \u2014 try a different state or term."),
                               AppTheme::bodySmall(), AppTheme::txtTertiary, 0, m_resultArea);
    m_noMatch->setAlignment(Qt::AlignHCenter);
    m_noMatch->setAccessibleName(m_noMatch->text());
    area->addWidget(m_noMatch);
    // Up to 50 cards: the list scrolls inside the fixed content area.
    auto *scroll = new QScrollArea(m_resultArea);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("constituencyResults"));
    scroll->setWidget(m_list);
    m_listScroll = scroll;
    area->addWidget(scroll, 1);
    column->addWidget(m_resultArea, 1);
    // Fills the new widgets from the kept results and loading flag, so coming back from the custom
    // view shows the last list without asking the service again.
    syncResults();
}

// Called once from the constructor. Unlike the search view it is never rebuilt, so a half-typed
// custom name is still there after a trip back to the search.
void CanonicalPickerDialog::buildCustom()
{
    auto *column = new QVBoxLayout(m_customView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *line = new ElidedText(QStringLiteral("I'll watch this as a custom constituency. You can rename it any time."),
                                AppTheme::bodySmall(), AppTheme::txtSecondary, 0, m_customView);
    line->setAccessibleName(line->text());
    column->addWidget(line);
    ElegantTextFieldOptions name;
    name.label = QStringLiteral("Constituency name");
    name.onFieldSubmitted = [this](const QString &) { submitCustom(); };
    m_customName = new ElegantTextField(name, m_customView);
    m_customName->lineEdit()->setAccessibleName(QStringLiteral("Constituency name"));
    column->addWidget(m_customName);
    m_back = new TextActionButton(
        QStringLiteral("Back to search"), [this] { setMode(false); }, m_customView);
    m_back->setObjectName(QStringLiteral("pickerBack"));
    m_back->setContentColor(AppTheme::accent());
    column->addWidget(m_back, 0, Qt::AlignLeft);
    column->addStretch(1);
}

// Swaps the two views along with the title and the buttons that belong to each. The search view is
// rebuilt only when coming back from the custom one; the rebuild is done before it is shown again.
void CanonicalPickerDialog::setMode(bool custom)
{
    const bool wasCustom = m_customEntry;
    m_customEntry = custom;
    if (!custom && wasCustom)
        buildSearch();
    titleText()->setText(custom ? QStringLiteral("Add a constituency") : QStringLiteral("Pick a constituency"));
    m_searchView->setVisible(!custom);
    m_customView->setVisible(custom);
    m_addCustom->setVisible(!custom);
    m_add->setVisible(custom);
    if (custom)
        m_customName->lineEdit()->setFocus();
}

// Starts a search with the present filters and name. Owner, sequence number and loading flag must
// be set before search() is called, because the coroutine starts at once and reads the owner from
// the dialog.
void CanonicalPickerDialog::runSearch()
{
    // A newer search deletes the older one's owner: its request is aborted, its answer dropped.
    delete m_searchOwner;
    m_searchOwner = new QObject(this);
    // Ties an answer to its search: if search 3 is still running when typing starts search 4, an
    // answer numbered 3 no longer matches m_sequence and is not applied.
    const quint64 sequence = ++m_sequence;
    m_searchLoading = true;
    syncResults();
    runDetached(search(QPointer<CanonicalPickerDialog>(this), m_service, sequence, m_countryValue, m_stateFilter,
                       m_levelFilter, trimmedOrNone(m_search->text())),
                m_searchOwner.data(), QStringLiteral("CanonicalPickerDialog"));
}

QCoro::Task<void> CanonicalPickerDialog::search(QPointer<CanonicalPickerDialog> dialog, ScopeService *service,
                                                quint64 sequence, QString country, std::optional<QString> state,
                                                std::optional<QString> level, std::optional<QString> query)
{
    // Read before the first wait, while it is still the owner made for this very search.
    QPointer<QObject> owner = dialog ? dialog->m_searchOwner : nullptr;
    try {
        auto request = service->searchConstituencies(owner.data(), country, state, level, query);
        const QList<CanonicalConstituency> results = co_await std::move(request);
        if (dialog)
            dialog->applyResults(sequence, results);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[CanonicalPickerDialog] search failed: ") + failureMessage(e);
        // Only the newest search may end the loading state; otherwise the failure of an older one
        // would hide the spinner of the one still running. The results are left as they were, so
        // the list from the last answered search comes back.
        if (dialog && sequence == dialog->m_sequence) {
            dialog->m_searchLoading = false;
            dialog->syncResults();
        }
    }
}

// Takes the results only if they belong to the newest search and the dialog is still open. Returns
// whether they were taken.
bool CanonicalPickerDialog::applyResults(quint64 sequence, const QList<CanonicalConstituency> &results)
{
    if (sequence != m_sequence || isFinished())
        return false;
    m_results = results;
    m_searchLoading = false;
    syncResults();
    return true;
}

// Redraws the result area from m_results and m_searchLoading, so call it after changing either.
// Exactly one of three things is then meant to show: the spinner while loading, the line for no
// matches when the list is empty, or the cards.
void CanonicalPickerDialog::syncResults()
{
    if (!m_list)
        return;
    // Both the layout and the old cards go before new ones are made; otherwise each redraw would
    // add to the previous list.
    delete m_list->layout();
    qDeleteAll(m_list->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    m_spinner->setVisible(m_searchLoading);
    m_noMatch->setVisible(!m_searchLoading && m_results.isEmpty());
    m_listScroll->setVisible(!m_searchLoading && !m_results.isEmpty());
    if (m_searchLoading || m_results.isEmpty())
        return;
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space6);
    for (const CanonicalConstituency &c : std::as_const(m_results)) {
        auto *card = new ConstituencyCard(c, m_list);
        // The constituency is captured by copy, so the card keeps the one it shows even after
        // m_results is replaced.
        connect(card, &ConstituencyCard::picked, this, [this, c] { pick(c); });
        column->addWidget(card);
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    column->addStretch(1);
}

// Counts cards only while the list is really on screen: during a search, in the custom view or
// before the dialog is shown, the answer is empty.
QList<ConstituencyCard *> CanonicalPickerDialog::cards() const
{
    return m_listScroll && m_listScroll->isVisible() ? m_list->findChildren<ConstituencyCard *>()
                                                     : QList<ConstituencyCard *>();
}

// One flag covers both ways to add, so a running pick also blocks a custom add and the other way
// round.
void CanonicalPickerDialog::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    m_cancel->setEnabled(!submitting);
    m_add->setEnabled(!submitting);
    m_add->setText(submitting ? kAdding : kAdd);
    m_add->setAccessibleName(submitting ? kAdding : kAdd);
}

// Sends only the constituency's id; the name and category stay empty, since the id already
// identifies it.
void CanonicalPickerDialog::pick(const CanonicalConstituency &constituency)
{
    if (m_submitting || isFinished())
        return;
    setSubmitting(true);
    runDetached(add(QPointer<CanonicalPickerDialog>(this), m_service, constituency.id, std::nullopt,
                    QStringLiteral("[CanonicalPickerDialog] pick failed: ")),
                nullptr, QStringLiteral("CanonicalPickerDialog"));
}

// Sends only the trimmed name, without an id. A blank name is ignored and the dialog stays as it
// is.
void CanonicalPickerDialog::submitCustom()
{
    const QString name = m_customName->text().trimmed();
    if (name.isEmpty() || m_submitting || isFinished())
        return;
    setSubmitting(true);
    runDetached(add(QPointer<CanonicalPickerDialog>(this), m_service, std::nullopt, name,
                    QStringLiteral("[CanonicalPickerDialog] custom add failed: ")),
                nullptr, QStringLiteral("CanonicalPickerDialog"));
}

// The shared end of pick() and submitCustom(), which pass either an id or a name. The failure line
// comes from the caller, so the log tells the two apart.
QCoro::Task<void> CanonicalPickerDialog::add(QPointer<CanonicalPickerDialog> dialog, ScopeService *service,
                                             std::optional<QString> canonicalId, std::optional<QString> name,
                                             QString failureLine)
{
    try {
        std::optional<QString> category;
        // Only a custom entry carries a category; one picked by id goes without.
        if (name)
            category = QStringLiteral("REGION");
        auto request = service->addOperates(nullptr, canonicalId, category, name);
        const Subject subject = co_await std::move(request);
        if (dialog && !dialog->isFinished())
            dialog->finish(QVariant::fromValue(subject));
    } catch (const std::exception &e) {
        qDebug().noquote() << failureLine + failureMessage(e);
        if (dialog && !dialog->isFinished()) {
            // Makes the buttons usable again, so that the user can retry or cancel after a
            // failure.
            dialog->setSubmitting(false);
            showError(dialog.data(), QStringLiteral("Could not add"), kTryAgain);
        }
    }
}

// The category may come in any case: the wording and the request both convert it to upper case.
// The answer is empty after a cancel or when no overlay host is found.
QCoro::Task<std::optional<Subject>> showDiscoveredAddDialog(QWidget *context, ScopeService &service, QString category)
{
    auto task = showFrame(context, new DiscoveredAddDialog(service, std::move(category)));
    std::optional<Subject> out = co_await std::move(task);
    co_return out;
}

// Gives back the picked or the custom constituency alike as a Subject; the caller cannot tell from
// the call which way was taken.
QCoro::Task<std::optional<Subject>> showCanonicalPickerDialog(QWidget *context, ScopeService &service)
{
    auto task = showFrame(context, new CanonicalPickerDialog(service));
    std::optional<Subject> out = co_await std::move(task);
    co_return out;
}

} // namespace solmek
