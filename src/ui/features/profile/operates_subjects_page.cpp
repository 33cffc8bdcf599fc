/*
 * Shows the subjects a user runs, grouped by category, and lets the user add, rename or remove
 * them. The page follows one scope view model, picked up when the page is first shown with a root
 * scope in reach. The scope's changed signal and the end of the first load both lead to rebuild(),
 * which replaces the content with a skeleton, an empty state or grouped rows. Rows handle editing
 * and report requests; the page's coroutines send them and then reload the list through the scope.
 * Edit state is kept by the page per subject id, so it outlasts the rows.
 */
#include "features/profile/operates_subjects_page.h"

#include "app/root_scope.h"
#include "features/profile/operates_subjects_dialogs.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/shimmer_loader.h"
#include "kit/text_capitals.h"
#include "services/http/dio_exception.h"
#include "services/scope/scope_service.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/scope_context_view_model.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("OperatesSubjectsPage");
const QString kTryAgain = QStringLiteral("Please try again.");
constexpr int kSkeletonHeight = 64;

// Wraps a name in curly quotes for toasts and questions: Shop becomes “Shop”.
QString quoted(const QString &name) { return QStringLiteral("\u201C") + name + QStringLiteral("\u201D"); }

// Runs while the AppScaffold base is still being set up, so it cannot touch the page. The shared
// link stands in for it: the reload builder keeps a copy and looks up the page when it is called.
AppScaffold::Inputs scaffoldInputs(std::shared_ptr<OperatesReloadLink> page)
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("What you run");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("operatesSubjectsBody"));
    inputs.introCard = new PageIntroCard(
        QStringLiteral("profile.operates-subjects"), QStringLiteral("What you run"),
        QStringLiteral("The things you actually run \u2014 your business, your campaign, your branches, your farms. "
                       "I narrow everything I do to whichever one you tell me to focus on."),
        std::nullopt,
        QStringLiteral("a clothing shop in T. Nagar + an online store, OR a poultry farm in Rajahmundry + a "
                       "contract-farming network."));
    inputs.showBack = true;
    inputs.scrollable = true;
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    // Each call makes a new button. It is wired at once if the page has already put itself in the
    // link, and otherwise waits in the pending list for the page's constructor.
    actions->append([page]() -> QWidget * {
        auto *button = new GlyphButton(Glyph::refreshCw, QStringLiteral("Reload"));
        button->setObjectName(QStringLiteral("operatesReload"));
        button->setToolTip(QStringLiteral("Reload"));
        // The narrow app bar is built inside the scaffold's constructor, before the page is.
        if (page->page)
            page->page->attachReloadButton(button);
        else
            page->pending.append(button);
        return button;
    });
    inputs.actions = actions;
    return inputs;
}

// Three placeholder blocks stand in for the list during the first load. The accessible name sits
// on the container, so the state can be read without relying on the animation.
QWidget *skeleton(QWidget *parent)
{
    auto *out = new QWidget(parent);
    out->setObjectName(QStringLiteral("operatesSkeleton"));
    out->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(out);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    for (int i = 0; i < 3; ++i)
        column->addWidget(
            new ShimmerLoader(std::nullopt, kSkeletonHeight, AppTheme::radiusMenu, ShimmerShape::rectangle, {}, out));
    return out;
}

} // namespace

// ---- words and order ----

QString operatesCategorySingular(const QString &category)
{
    // Matching ignores case, so "farm" and "FARM" give the same word. An unknown or empty category
    // falls through to "place", which differs from PLACE itself, worded as "site".
    const QString upper = category.toUpper();
    if (upper == u"REGION")
        return QStringLiteral("constituency");
    if (upper == u"ORGANIZATION")
        return QStringLiteral("branch");
    if (upper == u"PLACE")
        return QStringLiteral("site");
    if (upper == u"FARM")
        return QStringLiteral("farm");
    return QStringLiteral("place");
}

QString operatesCategoryLabel(const QString &category)
{
    // Painted in capitals by its label; written (and named) as a word.
    const QString plural = operatesCategorySingular(category) + QLatin1Char('s');
    return plural.left(1).toUpper() + plural.mid(1);
}

// Decides which add dialog openAddFlow() shows: the catalogue picker for this category, the plain
// name dialog for the others.
bool operatesIsCanonicalCategory(const QString &category) { return category.toUpper() == u"REGION"; }

// Sorts by name first and splits by category afterwards, so groups come in the order of their
// earliest name. With beta (FARM), Alpha (PLACE) and gamma (PLACE), the sorted names are alpha,
// beta, gamma, which gives PLACE with Alpha and gamma, then FARM with beta. Empty input gives no
// groups.
QList<OperatesGroup> operatesGroups(const QList<Subject> &subjects)
{
    // Lower-cased once, compared by code units (not by locale).
    QList<std::pair<QString, const Subject *>> keyed;
    // The pairs point into the caller's list to avoid copying while sorting; that is fine because
    // the list is not changed during this call and the groups receive copies.
    keyed.reserve(subjects.size());
    for (const Subject &s : subjects)
        keyed.append({s.name.toLower(), &s});
    // Stable, so names that differ only in case, such as Shop and shop, keep their incoming order
    // and do not swap places between rebuilds of the same list.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return QStringView(a.first) < QStringView(b.first); });
    QList<OperatesGroup> groups;
    QHash<QString, qsizetype> index;
    for (const auto &[key, subject] : keyed) {
        // The hash maps a category to its position in the groups list. The key is the category
        // exactly as spelled, so two spellings that differ in case form two groups.
        auto it = index.constFind(subject->category);
        if (it == index.constEnd()) {
            it = index.insert(subject->category, groups.size());
            groups.append({subject->category, {}});
        }
        groups[*it].subjects.append(*subject);
    }
    return groups;
}

// ---- row ----

OperatesSubjectRow::OperatesSubjectRow(const Subject &subject, OperatesSubjectRowState &state, QWidget *parent)
    : QWidget(parent), m_subject(subject), m_state(&state)
{
    setObjectName(QStringLiteral("subjectRow_") + subject.id);
    // A changed name, outside an edit, resets what the field holds.
    if (!state.editing && state.shownName != subject.name) {
        // The name last seen is compared, not the text. After a rename that did not go through,
        // the subject still has its old name, so the typed text stays in the field for another
        // try. Once the name does change, say from Shop to Store, the field starts from Store.
        state.text = subject.name;
        state.shownName = subject.name;
    }
    auto *inner = new QWidget;
    auto *line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space4);
    m_name = new ElidedText(subject.name, AppTheme::labelLarge(), AppTheme::txtPrimary, 1, inner);
    m_name->setAccessibleName(subject.name);
    line->addWidget(m_name, 1, Qt::AlignVCenter);
    ElegantTextFieldOptions options;
    options.onFieldSubmitted = [this](const QString &) { commit(); };
    m_field = new ElegantTextField(options, inner);
    m_field->lineEdit()->setText(state.text);
    m_field->lineEdit()->setAccessibleName(QStringLiteral("Name of ") + subject.name);
    // Each keystroke is copied to the page's state, so a rebuild in the middle of an edit can
    // refill the new field. textEdited reports only typing by the user, not the setText() calls
    // here.
    connect(m_field->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) { m_state->text = t; });
    line->addWidget(m_field, 1);
    m_rename = new GlyphButton(Glyph::pencil, QStringLiteral("Rename ") + subject.name, inner);
    m_rename->setToolTip(QStringLiteral("Rename"));
    m_remove = new GlyphButton(Glyph::trash2, QStringLiteral("Remove ") + subject.name, inner);
    m_remove->setToolTip(QStringLiteral("Remove"));
    m_save = new GlyphButton(Glyph::check, QStringLiteral("Save"), inner);
    m_save->setToolTip(QStringLiteral("Save"));
    m_cancel = new GlyphButton(Glyph::x, QStringLiteral("Cancel"), inner);
    m_cancel->setToolTip(QStringLiteral("Cancel"));
    for (GlyphButton *b : {m_rename, m_remove, m_save, m_cancel})
        line->addWidget(b);
    connect(m_rename, &QAbstractButton::clicked, this, [this] {
        m_state->editing = true;
        sync();
        m_field->lineEdit()->setFocus();
    });
    connect(m_remove, &QAbstractButton::clicked, this, [this] { Q_EMIT removeRequested(); });
    connect(m_save, &QAbstractButton::clicked, this, [this] { commit(); });
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        // Both copies go back to the current name: setText() does not emit textEdited, so the
        // state would otherwise keep the abandoned text and show it at the next edit.
        m_state->editing = false;
        m_state->text = m_subject.name;
        m_field->lineEdit()->setText(m_subject.name);
        sync();
    });
    auto *card =
        new ElegantCard(inner, QMargins(AppTheme::space16, AppTheme::space8, AppTheme::space8, AppTheme::space8),
                        ElegantElevation::standard, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    sync();
}

// Switches between two sets of widgets on one line: name, rename and remove when reading; field,
// save and cancel when editing. Call it after every change of the editing flag, since nothing
// watches the flag.
void OperatesSubjectRow::sync()
{
    const bool editing = m_state->editing;
    m_name->setVisible(!editing);
    m_rename->setVisible(!editing);
    m_remove->setVisible(!editing);
    m_field->setVisible(editing);
    m_save->setVisible(editing);
    m_cancel->setVisible(editing);
}

void OperatesSubjectRow::commit()
{
    // Both Enter in the field and the save button lead here. The first call clears the flag, so a
    // second one for the same edit sends no second request.
    if (!m_state->editing)
        return;
    m_state->editing = false;
    const QString text = m_field->text();
    m_state->text = text;
    sync();
    // Emitted last, with the state already settled, so a rebuild set off by the receiver makes a
    // row in reading mode. The text goes out untrimmed; renameSubject() trims it and decides
    // whether there is anything to send.
    Q_EMIT renameRequested(text);
}

// ---- page ----

OperatesSubjectsPage::OperatesSubjectsPage(QWidget *parent)
    : OperatesSubjectsPage(std::make_shared<OperatesReloadLink>(), parent)
{
}

// The link arrives as an argument because it has to exist before the base class is built; the
// public constructor delegates here just to create it.
OperatesSubjectsPage::OperatesSubjectsPage(std::shared_ptr<OperatesReloadLink> link, QWidget *parent)
    : AppScaffold(scaffoldInputs(link), parent)
{
    // Set before the queue is drained: from here on, new reload buttons attach themselves, and
    // those made during base construction are picked up by the loop. Null entries are skipped.
    link->page = this;
    for (const QPointer<GlyphButton> &button : std::as_const(link->pending)) {
        if (button)
            attachReloadButton(button);
    }
    link->pending.clear();
    setObjectName(QStringLiteral("operatesSubjectsPage"));
    m_body = AppScaffold::inputs().body;
    // rebuild() casts this layout back to QVBoxLayout when it adds the content, so the type here
    // and the cast there must change together.
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->setSpacing(0);
    rebuild();
}

OperatesSubjectsPage::~OperatesSubjectsPage() = default;

void OperatesSubjectsPage::attachReloadButton(GlyphButton *button)
{
    m_reloadButton = button;
    // loadingChanged reports only later changes, so a button created in the middle of a load needs
    // its first state set by hand. Using the button as the connection's context ends the
    // connection when the button is deleted.
    button->setEnabled(!m_loading);
    connect(this, &OperatesSubjectsPage::loadingChanged, button,
            [button](bool loading) { button->setEnabled(!loading); });
    connect(button, &QAbstractButton::clicked, this, [this] { reload(); });
}

void OperatesSubjectsPage::followScope(ScopeContextViewModel *scope)
{
    // Setting the same scope again must not start another load or connect changed twice, which
    // would rebuild the page twice for each change.
    if (m_scope == scope)
        return;
    if (m_scope)
        disconnect(m_scope, nullptr, this, nullptr);
    m_scope = scope;
    if (!scope)
        return;
    connect(scope, &ScopeContextViewModel::changed, this, [this] { rebuild(); });
    // The flag goes up before rebuild(), so the skeleton shows at once, and the changed connection
    // is already in place when the load starts. A change that arrives during the load redraws the
    // skeleton, because the flag outranks the data.
    m_loading = true;
    Q_EMIT loadingChanged(true);
    rebuild();
    runDetached(bootstrap(), this, kTag);
}

void OperatesSubjectsPage::showEvent(QShowEvent *event)
{
    AppScaffold::showEvent(event);
    // Tried on each show for as long as there is no scope, so a page shown before a root scope can
    // be found gets another chance. A scope given earlier through followScope() is kept.
    if (!m_scope) {
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            followScope(&root->scopeContext());
    }
}

QCoro::Task<void> OperatesSubjectsPage::bootstrap()
{
    // The page may be deleted while the load is waiting, so no member is touched after the wait
    // until self has been checked.
    QPointer<OperatesSubjectsPage> self(this);
    QPointer<ScopeContextViewModel> scope = m_scope;
    try {
        if (scope)
            co_await scope->loadAvailable();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OperatesSubjectsPage] load failed: ") + failureMessage(e);
    }
    if (!self)
        co_return;
    // Reached after a failed load as well. The skeleton then gives way to whatever the scope
    // holds, and the reload button is enabled again.
    m_loading = false;
    Q_EMIT loadingChanged(false);
    rebuild();
}

void OperatesSubjectsPage::reload()
{
    // Ignored during the first load. Unlike bootstrap(), it leaves the loading flag alone, so the
    // current list stays on screen, and the page redraws when the scope emits changed.
    if (m_loading || !m_scope)
        return;
    runDetached(m_scope->loadAvailable(), m_scope.data(), kTag);
}

OperatesSubjectsPage::Shown OperatesSubjectsPage::shown() const
{
    // Loading is checked first, so subjects already held by the scope stay hidden behind the
    // skeleton until the first load ends. Without a scope the page counts as empty, so the list
    // state guarantees rebuild() a scope that is not null.
    if (m_loading)
        return Shown::skeleton;
    return m_scope && !m_scope->availableSubjects().isEmpty() ? Shown::list : Shown::empty;
}

void OperatesSubjectsPage::rebuild()
{
    delete m_content;
    // The button belonged to the content just deleted, so the pointer is cleared here and set
    // again only in the empty state.
    m_emptyAdd = nullptr;
    m_content = new QWidget(m_body);
    m_content->setObjectName(QStringLiteral("operatesContent"));
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<OperatesSubjectsPage> guard(this);
    const Shown state = shown();
    if (state == Shown::skeleton) {
        column->addWidget(skeleton(m_content));
    } else if (state == Shown::empty) {
        auto *text = new ElidedText(QStringLiteral("Tell me what you run and I'll watch each one for you."),
                                    AppTheme::bodyMedium(), AppTheme::txtSecondary, 0, m_content);
        text->setObjectName(QStringLiteral("operatesEmptyText"));
        text->setAlignment(Qt::AlignHCenter);
        text->setAccessibleName(text->text());
        column->addSpacing(AppTheme::space24);
        column->addWidget(text);
        column->addSpacing(AppTheme::space16);
        // The empty state has no category to offer, so it passes none and openAddFlow() chooses
        // the default.
        m_emptyAdd = new PrimaryButton(QStringLiteral("Add"), [guard] {
            if (guard)
                runDetached(guard->openAddFlow(std::nullopt), guard.data(), kTag);
        });
        m_emptyAdd->setObjectName(QStringLiteral("operatesEmptyAdd"));
        column->addWidget(m_emptyAdd, 0, Qt::AlignHCenter);
    } else {
        const QList<OperatesGroup> groups = operatesGroups(m_scope->availableSubjects());
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const OperatesGroup &group = groups.at(g);
            if (g > 0)
                column->addSpacing(AppTheme::space24);
            auto *label = paintInCapitals(new ElegantSectionLabel(operatesCategoryLabel(group.category), m_content));
            label->setObjectName(QStringLiteral("operatesSection"));
            column->addWidget(label);
            column->addSpacing(AppTheme::space8);
            for (const Subject &subject : group.subjects) {
                // The row works directly on the page's entry for this id, which is how an open
                // edit survives a rebuild. The entry must stay in place for as long as the row
                // exists.
                auto *row = new OperatesSubjectRow(subject, m_rowStates[subject.id], m_content);
                // The subject is captured by value because the groups list ends with this
                // function, while the signal may come much later.
                connect(row, &OperatesSubjectRow::renameRequested, this, [this, subject](const QString &text) {
                    runDetached(renameSubject(subject, text), this, kTag);
                });
                connect(row, &OperatesSubjectRow::removeRequested, this,
                        [this, subject] { runDetached(removeSubject(subject), this, kTag); });
                column->addWidget(row);
                column->addSpacing(AppTheme::space8);
            }
            // A copy for the same reason: the button's callback outlives the group it was made
            // from.
            const QString category = group.category;
            auto *another = new TextActionButton(QStringLiteral("Add another ") + operatesCategorySingular(category),
                                                 [guard, category] {
                                                     if (guard)
                                                         runDetached(guard->openAddFlow(category), guard.data(), kTag);
                                                 });
            another->setObjectName(QStringLiteral("operatesAddAnother"));
            another->setGlyph(Glyph::plus);
            another->setContentColor(AppTheme::accent());
            column->addWidget(another, 0, Qt::AlignLeft);
        }
    }
    static_cast<QVBoxLayout *>(m_body->layout())->addWidget(m_content);
}

QList<OperatesSubjectRow *> OperatesSubjectsPage::rows() const
{
    return m_content ? m_content->findChildren<OperatesSubjectRow *>() : QList<OperatesSubjectRow *>();
}

OperatesSubjectRow *OperatesSubjectsPage::rowFor(const QString &id) const
{
    // Gives null when the id has no row, for instance while the skeleton is showing.
    for (OperatesSubjectRow *row : rows()) {
        if (row->subject().id == id)
            return row;
    }
    return nullptr;
}

QStringList OperatesSubjectsPage::sectionLabels() const
{
    QStringList out;
    if (m_content) {
        for (auto *label : m_content->findChildren<ElegantSectionLabel *>())
            out << label->text();
    }
    return out;
}

QList<TextActionButton *> OperatesSubjectsPage::addAnotherButtons() const
{
    QList<TextActionButton *> out;
    if (m_content) {
        // Found by the object name that rebuild() gives them, so the two strings must stay the
        // same.
        for (auto *b : m_content->findChildren<TextActionButton *>(QStringLiteral("operatesAddAnother")))
            out << b;
    }
    return out;
}

QCoro::Task<void> OperatesSubjectsPage::openAddFlow(std::optional<QString> category)
{
    QPointer<OperatesSubjectsPage> self(this);
    QPointer<ScopeContextViewModel> scope = m_scope;
    if (!scope)
        co_return;
    // Without a category the new subject is an ORGANIZATION, which leads to the plain name dialog.
    const QString chosen = category.value_or(QStringLiteral("ORGANIZATION"));
    std::optional<Subject> created;
    if (operatesIsCanonicalCategory(chosen)) {
        auto dialog = showCanonicalPickerDialog(this, scope->scopeService());
        created = co_await std::move(dialog);
    } else {
        auto dialog = showDiscoveredAddDialog(this, scope->scopeService(), chosen);
        created = co_await std::move(dialog);
    }
    // Nothing created means the dialog closed without a result. If a subject was created but the
    // page has gone, only the toast and the reload are skipped.
    if (!created || !self || !scope)
        co_return;
    showSuccess(this, QStringLiteral("Added ") + quoted(created->name));
    co_await scope->loadAvailable();
}

// Subject and text are taken by value, because the coroutine goes on after the signal handler that
// started it has returned.
QCoro::Task<void> OperatesSubjectsPage::renameSubject(Subject subject, QString text)
{
    const QString name = text.trimmed();
    // An empty name or one that differs only in outer spaces sends no request: " Shop " for Shop
    // ends here.
    if (name.isEmpty() || name == subject.name.trimmed())
        co_return;
    QPointer<OperatesSubjectsPage> self(this);
    QPointer<ScopeContextViewModel> scope = m_scope;
    if (!scope)
        co_return;
    try {
        auto rename = scope->scopeService().renameOperates(nullptr, subject.id, name);
        co_await std::move(rename);
        // The list is reloaded before the toast, so the new name can be on screen when success is
        // announced. The scope is checked again because it may have been deleted during the
        // request.
        if (scope)
            co_await scope->loadAvailable();
        if (self)
            showSuccess(this, QStringLiteral("Renamed"));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OperatesSubjectsPage] rename failed: ") + failureMessage(e);
        if (self)
            showError(this, QStringLiteral("Rename failed"), kTryAgain);
    }
}

QCoro::Task<void> OperatesSubjectsPage::removeSubject(Subject subject)
{
    QPointer<OperatesSubjectsPage> self(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("I'll stop watching this for you. You can add it back any time.");
    options.cancelLabel = QStringLiteral("Keep it");
    auto ask = showElegantConfirm(this, QStringLiteral("Stop tracking ") + quoted(subject.name) + QLatin1Char('?'),
                                  QStringLiteral("Remove"), options);
    const std::optional<bool> answer = co_await std::move(ask);
    // No answer and a refusal both leave the subject alone. The order matters: m_scope is a
    // member, so it may be read only once self is known to be alive.
    if (!answer || !*answer || !self || !m_scope)
        co_return;
    // Taken after the answer, so the removal goes to the scope the page follows now, even if it
    // changed while the question was open.
    QPointer<ScopeContextViewModel> scope = m_scope;
    try {
        auto remove = scope->scopeService().removeOperates(nullptr, subject.id);
        co_await std::move(remove);
        if (scope)
            co_await scope->loadAvailable();
        if (self)
            showSuccess(this, QStringLiteral("Removed"));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OperatesSubjectsPage] remove failed: ") + failureMessage(e);
        if (self)
            showError(this, QStringLiteral("Remove failed"), kTryAgain);
    }
}

} // namespace solmek
