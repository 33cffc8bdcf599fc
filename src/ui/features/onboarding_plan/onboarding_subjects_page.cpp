/*
 * Loads suggested subjects, lets the user pick some, add their own and connect accounts for them,
 * then commits or skips the step and goes to the walker route. The members hold the truth: rowsNow
 * turns them into a row list and buildRow makes a widget when the viewport asks for one, so
 * widgets may come and go while picks and typed text stay. Handlers change the members first, then
 * call refreshCards, updateRows or rebuild, depending on how much of the page has changed.
 * Requests run as detached coroutines that check a QPointer to the page before touching it again.
 */
#include "features/onboarding_plan/onboarding_subjects_page.h"

#include "features/connections/api.h"
#include "features/onboarding/api.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_proposal_style.h"
#include "features/onboarding_plan/onboarding_subjects_views.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/glyph_button.h"
#include "kit/virtual_row_viewport.h"
#include "services/auth/oauth_connection_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

using Style = OnboardingProposalStyle;
using namespace proposal_parts;
const QString kTag = QStringLiteral("OnboardingSubjectsPage");
// The load reads this module and both commits write to it, so one constant keeps them on the same
// step.
const QString kModule = QStringLiteral("subjects");
const QString kSubstep = QStringLiteral("pick");
const QString kConnectFailed = QStringLiteral("Couldn't connect. Try again.");

// Tells a cancelled sign-in by its error text, in two spellings. Case matters: "CANCELED" and
// "cancelled" match, while "Canceled" does not and is reported as a failed connect.
bool isCancel(const QString &text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

// A short note at the bottom of the window, only while the page is on screen.
void snackOn(const QWidget *page, const QString &text)
{
    // Results arrive after a wait, when the user may already be elsewhere. The note is then
    // dropped, not kept for later.
    if (page && page->isVisible())
        plan_parts::snack(text);
}

// A custom subject: styled as a picked card, its tick fixed.
class CustomRowBox : public QWidget {
public:
    CustomRowBox() { setObjectName(QStringLiteral("customRow")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = AppTheme::accentAdapted(Style::indigo(), this);
        QColor fill = accent;
        fill.setAlphaF(Style::selectedFill);
        QColor border = accent;
        border.setAlphaF(Style::selectedBorder);
        p.setBrush(fill);
        p.setPen(QPen(border, 1));
        // A 1-wide pen is centred on its path, so the half-unit inset keeps the stroke inside the
        // widget. At a width of 100 the path runs from 0.5 to 99.5 and the line covers 0 to 100
        // without being clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::cardRadius, Style::cardRadius);
    }
};

// The "Add your own" box: a light border around a glyph, the field and "Add".
class AddFieldBox : public QWidget {
public:
    AddFieldBox() { setObjectName(QStringLiteral("addYourOwn")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        // Without a fill the page shows through. The field inside gets a transparent base in
        // buildAddField for the same reason.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::cardRadius, Style::cardRadius);
    }
};

QLabel *tertiaryGlyph(char32_t glyph) { return plan_parts::glyphLabel(glyph, AppTheme::txtTertiary(), Style::glyph); }

// A row with room above it: the space between the column's parts.
class GapRow : public QWidget {
public:
    // Reparenting hands the child to this widget, which deletes it along with itself. The child
    // must not be null, as the size methods use it unchecked.
    GapRow(QWidget *child, int gap) : m_child(child), m_gap(gap) { child->setParent(this); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The child is asked for its height at this width when it can wrap, otherwise its size
        // hint is used. With a gap of 16 and a child 40 high the row is 56 high, and resizeEvent
        // puts the child at y 16.
        return m_gap + (m_child->hasHeightForWidth() ? m_child->heightForWidth(width) : m_child->sizeHint().height());
    }
    QSize sizeHint() const override { return m_child->sizeHint() + QSize(0, m_gap); }

protected:
    void resizeEvent(QResizeEvent *) override { m_child->setGeometry(0, m_gap, width(), height() - m_gap); }

private:
    QWidget *m_child;
    int m_gap;
};

} // namespace

OnboardingSubjectsPage::OnboardingSubjectsPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingSubjectsPage"));
    m_frame = ProposalPageFrame::mount(this, m_api, true, ProposalPageFrame::Body::rows);
    m_frame->rows()->setEstimatedRowHeight(Style::estimatedRowHeight);
    m_frame->rows()->setRowBuilder([this](int row) { return buildRow(row); });
    setLifecycle(nullptr);
    rebuild();
    // Some colours are read once, when a row is built, such as the placeholder colour in
    // buildAddField. Building the visible rows again picks up the new theme, and the state they
    // show is kept in the page.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this,
            [this] { m_frame->rows()->rebuildVisibleRows(); });
    // The load starts from the event loop, after the constructor has returned. With the page as
    // context object, Qt drops the call if the page is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { runDetached(bootstrap(), this, kTag); }, Qt::QueuedConnection);
}

// The rows go before the page's state does.
OnboardingSubjectsPage::~OnboardingSubjectsPage() { m_frame->rows()->setRowBuilder(nullptr); }

void OnboardingSubjectsPage::setLifecycle(AppLifecycle *lifecycle) { m_lifecycle.use(lifecycle); }

void OnboardingSubjectsPage::onLifecycle(AppLifecycleState state)
{
    // Back from the sign-in window or another application: the connections may have moved.
    if (state == AppLifecycleState::resumed)
        runDetached(refreshConnections(), this, kTag);
}

bool OnboardingSubjectsPage::canContinue() const
{
    // One custom subject is enough, even with no suggestion picked. The busy check also makes this
    // the guard against a second commit.
    return !m_busy && !m_loading && (!m_selected.isEmpty() || !m_custom.isEmpty());
}

bool OnboardingSubjectsPage::isConnected(const QString &slug) const
{
    return subject_connect::isConnected(slug, m_connectionMap, m_products);
}

bool OnboardingSubjectsPage::helpRequested(const QString &label) const
{
    // Matches on the exact label and not on the id, so two subjects with the same label share one
    // request.
    return std::any_of(m_fdeNeeds.cbegin(), m_fdeNeeds.cend(),
                       [&label](const SubjectFdeNeed &need) { return need.subjectLabel == label; });
}

QJsonObject OnboardingSubjectsPage::commitBody() const
{
    return subjectsCommitBody(m_selected, m_custom, m_fdeNeeds, m_connectedHere);
}

void OnboardingSubjectsPage::storeConnections(const QList<OAuthConnection> &connections,
                                              const QList<ProductConnection> &products)
{
    // Cleared first, so a provider missing from the new list stops counting as connected. If a
    // provider is listed twice, the later entry wins.
    m_connectionMap.clear();
    for (const OAuthConnection &c : connections)
        m_connectionMap.insert(c.provider, c.connected);
    m_products = products;
}

// Runs at start and again from the error row's Retry. It shows the skeleton, waits for the step's
// data and both connection lists, then fills the page in one go.
QCoro::Task<void> OnboardingSubjectsPage::bootstrap()
{
    // The page can be destroyed while a request is out. The pointer then turns null, and the code
    // after an await must return before it touches a member.
    QPointer<OnboardingSubjectsPage> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    try {
        auto start = proposal_parts::readOwnSubstep(m_api, this, kModule);
        const std::optional<proposal_parts::OwnSubstep> own = co_await std::move(start);
        if (!self || !own)
            co_return;
        const SubjectsConfig config = SubjectsConfig::fromJson(own->config);
        // Both lists start together and never fail the load.
        auto connections = OAuthConnectionService::fetchConnections();
        auto products = OAuthConnectionService::fetchProductConnections();
        const QList<OAuthConnection> connectionList = co_await std::move(connections);
        const QList<ProductConnection> productList = co_await std::move(products);
        if (!self)
            co_return;
        // Members are filled only after the last await, so a load that fails while waiting leaves
        // the earlier lists as they were.
        m_title = config.title;
        m_proposals = config.proposals;
        m_catalogue = config.catalogue;
        m_catalogueOpen = config.expandCatalog;
        m_allowCustom = config.allowCustom;
        m_frame->setProgress(own->progress);
        storeConnections(connectionList, productList);
        m_loading = false;
        // Every proposal starts picked; a Retry adds to the picks without clearing them.
        for (const SubjectProposalEntry &p : std::as_const(m_proposals)) {
            // The check keeps ids unique: with a already picked and a, b loaded, the result is a,
            // b and not a, a, b.
            if (!m_selected.contains(p.id))
                m_selected.append(p.id);
        }
        rebuild();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // The text is kept for the error row, which rowsNow shows only when there are no proposals
        // to fall back on.
        m_error = QString::fromUtf8(e.what());
        m_loading = false;
        rebuild();
    }
}

// Fetches both connection lists again and updates the built cards. The row list does not depend on
// connections, so no row is added or removed.
QCoro::Task<void> OnboardingSubjectsPage::refreshConnections()
{
    // A running bootstrap fetches both lists itself and has no cards on screen yet.
    if (m_loading)
        co_return;
    QPointer<OnboardingSubjectsPage> self(this);
    auto connections = OAuthConnectionService::fetchConnections();
    auto products = OAuthConnectionService::fetchProductConnections();
    const QList<OAuthConnection> connectionList = co_await std::move(connections);
    const QList<ProductConnection> productList = co_await std::move(products);
    if (!self)
        co_return;
    storeConnections(connectionList, productList);
    refreshCards();
}

// Catalogue cards come through here too, as cardInputs wires both kinds alike, so their picks also
// land in m_selected. Picking opens the card and unpicking closes it.
void OnboardingSubjectsPage::toggleProposal(const QString &id)
{
    if (m_selected.contains(id)) {
        m_selected.removeAll(id);
        m_expanded.removeAll(id);
    } else {
        m_selected.append(id);
        // The card may already be open from toggleExpanded without being picked, and its id must
        // not be stored twice.
        if (!m_expanded.contains(id))
            m_expanded.append(id);
    }
    refreshCards(id);
    // Picks decide whether Continue is enabled. toggleExpanded leaves them alone and so skips
    // this.
    refreshFooter();
}

void OnboardingSubjectsPage::toggleExpanded(const QString &id)
{
    if (m_expanded.contains(id))
        m_expanded.removeAll(id);
    else
        m_expanded.append(id);
    refreshCards(id);
}

void OnboardingSubjectsPage::addCustomItem()
{
    // The field exists only while its row is built. Otherwise the text last typed, kept in
    // m_customText, is used.
    const QString text = (m_customField ? m_customField->text() : m_customText).trimmed();
    if (text.isEmpty())
        return;
    // Duplicates are found without regard to case or outer spaces: with a proposal "Sales", typing
    // " sales " is refused and the text stays in the field.
    const QString lower = text.toLower();
    // Proposals and custom subjects only: a catalogue label may be added as one's own.
    const bool taken =
        std::any_of(m_proposals.cbegin(), m_proposals.cend(),
                    [&lower](const SubjectProposalEntry &p) { return p.label.toLower() == lower; }) ||
        std::any_of(m_custom.cbegin(), m_custom.cend(), [&lower](const QString &c) { return c.toLower() == lower; });
    if (taken) {
        snackOn(this, QStringLiteral("You've already added that one."));
        return;
    }
    m_custom.append(text);
    // Must happen before updateRows, because a newly built field starts with this text and would
    // show the added subject again.
    m_customText.clear();
    if (m_customField)
        m_customField->clear();
    updateRows();
    // Focus comes last: the new row sits above the field, so the field may have been built again
    // and m_customField may now point to another widget.
    if (m_customField)
        m_customField->setFocus();
}

void OnboardingSubjectsPage::removeCustomItem(int index)
{
    if (index < 0 || index >= m_custom.size())
        return;
    m_custom.removeAt(index);
    updateRows();
}

// Remembers a connection made from this page for commitBody. The subject is part of the entry, so
// one provider connected under two subjects gives two entries, while repeating the same pair adds
// nothing.
void OnboardingSubjectsPage::recordConnected(const QString &subjectId, const QString &slug)
{
    const SubjectConnectedProvider entry{subjectId, slug};
    if (!m_connectedHere.contains(entry))
        m_connectedHere.append(entry);
}

// Picks one of three routes by slug: a setup wizard, an OAuth sign-in or a request for help. The
// strings are taken by value because the coroutine outlives the card's callback that started it.
QCoro::Task<void> OnboardingSubjectsPage::handleConnect(QString slug, QString subjectId, QString label,
                                                        QString category)
{
    // One connect runs at a time. m_connecting holds its slug until the end, so each way out below
    // has to reset it while the page lives, or later connects would be ignored.
    if (m_connecting)
        co_return;
    if (subject_connect::isRazorpay(slug) || subject_connect::isStoreWizard(slug)) {
        auto wizard = launchWizard(slug, subjectId);
        co_await std::move(wizard);
        co_return;
    }
    const std::optional<SubjectOAuthCall> call = subject_connect::resolveOAuthCall(slug);
    if (!call) {
        // No connect of its own: the team sets it up.
        auto help = handleFde(slug, label, category);
        co_await std::move(help);
        co_return;
    }
    QPointer<OnboardingSubjectsPage> self(this);
    m_connecting = slug;
    refreshCards();
    QMap<QString, QString> result;
    try {
        auto connect = OAuthConnectionService::connect(call->provider, call->product, this);
        result = co_await std::move(connect);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_connecting.reset();
        refreshCards();
        // A closed sign-in window is the user's choice, not a failure.
        if (!isCancel(QString::fromUtf8(e.what())))
            snackOn(this, kConnectFailed);
        co_return;
    }
    if (!self)
        co_return;
    // The lists are fetched while m_connecting is still set, so the cards leave the connecting
    // state with the new connections already stored.
    auto refresh = refreshConnections();
    co_await std::move(refresh);
    if (!self)
        co_return;
    m_connecting.reset();
    // A sign-in can end without an exception and still not succeed. Only the status "success" is
    // recorded; otherwise the returned message is shown, or the general text if it is empty.
    if (result.value(QStringLiteral("status")) == QLatin1String("success")) {
        recordConnected(subjectId, slug);
        refreshCards();
        co_return;
    }
    refreshCards();
    const QString message = result.value(QStringLiteral("message"));
    snackOn(this, message.isEmpty() ? kConnectFailed : message);
}

QCoro::Task<void> OnboardingSubjectsPage::launchWizard(QString slug, QString subjectId)
{
    QPointer<OnboardingSubjectsPage> self(this);
    m_connecting = slug;
    refreshCards();
    auto open = openConnectorSetupWizard(this, slug);
    const std::optional<bool> result = co_await std::move(open);
    if (!self)
        co_return;
    // Runs whatever the wizard returned, since isConnected below reads the stored lists and would
    // otherwise judge by the old ones.
    auto refresh = refreshConnections();
    co_await std::move(refresh);
    if (!self)
        co_return;
    m_connecting.reset();
    // Razorpay counts only by its wizard's own "done"; the store wizards by the connection.
    const bool made = subject_connect::isRazorpay(slug) ? result.value_or(false) : isConnected(slug);
    if (made)
        recordConnected(subjectId, slug);
    refreshCards();
}

QCoro::Task<void> OnboardingSubjectsPage::handleFde(QString slug, QString label, QString category)
{
    Q_UNUSED(slug)
    QPointer<OnboardingSubjectsPage> self(this);
    auto ask = subject_views::askToolName(this, label);
    const std::optional<QString> answer = co_await std::move(ask);
    // No answer means the dialog was dismissed and nothing is stored. An empty answer still makes
    // a request, only without a tool name.
    if (!self || !answer)
        co_return;
    // Checked after the dialog, because a request for the same label may have been added while it
    // was open. This keeps one need per label.
    if (helpRequested(label))
        co_return;
    const QString tool = answer->trimmed();
    SubjectFdeNeed need;
    need.subjectLabel = label;
    if (!tool.isEmpty())
        need.toolName = tool;
    if (!category.isEmpty())
        need.category = category;
    m_fdeNeeds.append(need);
    refreshCards();
}

QCoro::Task<void> OnboardingSubjectsPage::onContinue()
{
    if (!canContinue())
        co_return;
    // The body is taken before the wait, so a pick changed while saving is not part of this
    // commit.
    const QJsonObject body = commitBody();
    QPointer<OnboardingSubjectsPage> self(this);
    // Disables both footer buttons through refreshFooter. It is reset only on failure: after a
    // success it stays set, so nothing can be sent twice while the page is being left.
    m_busy = true;
    refreshFooter();
    try {
        auto send = m_api.commitSubstep(body, kModule, kSubstep);
        co_await std::move(send);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_busy = false;
        refreshFooter();
        snackOn(this, QStringLiteral("Couldn't save your picks. Try again."));
        co_return;
    }
    if (self)
        RoleBasedNavigation::go(self, proposal_parts::walkerRoute);
}

QCoro::Task<void> OnboardingSubjectsPage::onSkip()
{
    if (m_busy)
        co_return;
    QPointer<OnboardingSubjectsPage> self(this);
    m_busy = true;
    refreshFooter();
    try {
        // Sends only the skipped flag; picks, custom subjects and help requests are left out.
        auto send = m_api.commitSubstep(QJsonObject{{QStringLiteral("skipped"), true}}, kModule, kSubstep);
        co_await std::move(send);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_busy = false;
        refreshFooter();
        snackOn(this, QStringLiteral("Couldn't skip. Try again."));
        co_return;
    }
    if (self)
        RoleBasedNavigation::go(self, proposal_parts::walkerRoute);
}

SubjectCardInputs OnboardingSubjectsPage::cardInputs(const SubjectProposalEntry &subject, bool odd)
{
    SubjectCardInputs in;
    in.subject = subject;
    in.selected = m_selected.contains(subject.id);
    in.expanded = m_expanded.contains(subject.id);
    in.connecting = m_connecting;
    // Looks up the connection when the card asks, not when the inputs are made. The answer
    // therefore follows the latest storeConnections.
    in.isConnected = [this](const QString &slug) { return isConnected(slug); };
    in.helpRequested = helpRequested(subject.label);
    in.odd = odd;
    // The callbacks hold copies, because subject refers into a list that a later load may replace.
    const QString id = subject.id;
    const QString label = subject.label;
    const QString category = subject.category;
    in.onTogglePick = [this, id] { toggleProposal(id); };
    in.onToggleOpen = [this, id] { toggleExpanded(id); };
    in.onConnect = [this, id, label, category](const QString &slug) {
        runDetached(handleConnect(slug, id, label, category), this, kTag);
    };
    in.onHelp = [this, label, category](const QString &slug) {
        runDetached(handleFde(slug, label, category), this, kTag);
    };
    return in;
}

// Pushes fresh inputs into cards that are already built, for one subject or, without an id, for
// all of them. It keeps the widgets, unlike rebuild.
void OnboardingSubjectsPage::refreshCards(const std::optional<QString> &onlyId)
{
    // Cards not built read the state when they are.
    VirtualRowViewport *rows = m_frame->rows();
    for (int r : rows->builtRows()) {
        // Viewport rows and m_rows must match here, which is why rebuild and updateRows change
        // both together.
        const Row &row = m_rows.at(r);
        if (row.kind != RowKind::proposal && row.kind != RowKind::catalogue)
            continue;
        const SubjectProposalEntry &subject = (row.kind == RowKind::proposal ? m_proposals : m_catalogue).at(row.index);
        SubjectCard *card = cardAt(r);
        if (!card || (onlyId && subject.id != *onlyId))
            continue;
        // Odd and even are counted within the card's own list, as in buildRow. The first catalogue
        // card has index 0 and is even, wherever it stands on the page.
        card->setInputs(cardInputs(subject, row.index % 2 == 1));
        // Opening or closing a card changes its height, so the viewport has to measure the row
        // again.
        rows->remeasureRow(r);
    }
}

// Works out the rows from the state alone and changes nothing. With two proposals, a closed
// catalogue of three, one custom subject and the add field allowed, it gives hero, 2 proposals,
// header, custom, add field and footer: 7 rows, or 10 with the catalogue open.
QList<OnboardingSubjectsPage::Row> OnboardingSubjectsPage::rowsNow() const
{
    if (m_loading)
        return {{RowKind::skeleton, 0, AppTheme::space24}};
    // A failed load with proposals from an earlier one keeps the normal page.
    if (m_error && m_proposals.isEmpty())
        return {{RowKind::error, 0, 0}};
    QList<Row> rows{{RowKind::hero, 0, 0}};
    for (int i = 0; i < m_proposals.size(); ++i)
        rows.append({RowKind::proposal, i, i > 0 ? Style::cardGap : 0});
    if (!m_catalogue.isEmpty()) {
        rows.append({RowKind::catalogueHeader, 0, AppTheme::space16});
        if (m_catalogueOpen) {
            for (int i = 0; i < m_catalogue.size(); ++i)
                rows.append({RowKind::catalogue, i, Style::cardGap});
        }
    }
    for (int i = 0; i < m_custom.size(); ++i)
        rows.append({RowKind::custom, i, Style::cardGap});
    if (m_allowCustom)
        rows.append({RowKind::addField, 0, AppTheme::space16});
    rows.append({RowKind::footer, 0, AppTheme::space24});
    return rows;
}

QWidget *OnboardingSubjectsPage::buildRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return nullptr;
    const Row &row = m_rows.at(index);
    QWidget *w = nullptr;
    switch (row.kind) {
    case RowKind::skeleton: w = new OnboardingSkeleton; break;
    case RowKind::error:
        w = errorView(QStringLiteral("We couldn't load the suggestions yet."), m_error.value_or(QString()),
                      [this] { runDetached(bootstrap(), this, kTag); });
        break;
    case RowKind::hero:
        w = heroHeader(m_title, QStringLiteral("Pick what matters to you. For each one, we will show you "
                                               "what accounts you can wire up right now."));
        break;
    case RowKind::proposal: w = new SubjectCard(cardInputs(m_proposals.at(row.index), row.index % 2 == 1)); break;
    case RowKind::catalogueHeader: w = buildCatalogueHeader(); break;
    case RowKind::catalogue:
        w = new SubjectCard(cardInputs(m_catalogue.at(row.index), row.index % 2 == 1));
        w->setProperty("catalogue", true);
        break;
    case RowKind::custom: w = buildCustomRow(row.index); break;
    case RowKind::addField: w = buildAddField(); break;
    case RowKind::footer: w = buildFooter(); break;
    }
    // A row without a gap is returned bare, so code that looks for the content must handle both
    // shapes, as cardAt does.
    return row.gap > 0 ? new GapRow(w, row.gap) : w;
}

// Gives the first row of that kind, or -1 if there is none, so it suits kinds that occur once,
// like the footer.
int OnboardingSubjectsPage::rowOf(RowKind kind) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).kind == kind)
            return i;
    }
    return -1;
}

// Returns null for a row that is not built or holds no card. The card is either the row widget
// itself or the direct child of a GapRow.
SubjectCard *OnboardingSubjectsPage::cardAt(int row) const
{
    QWidget *w = m_frame->rows()->rowWidget(row);
    if (auto *card = qobject_cast<SubjectCard *>(w))
        return card;
    return w ? w->findChild<SubjectCard *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void OnboardingSubjectsPage::rebuild()
{
    // The new list has to be in place before the viewport is told, because buildRow reads m_rows.
    m_rows = rowsNow();
    m_frame->rows()->resetRows(int(m_rows.size()));
    refreshFooter();
}

// Keeps the rows before the first difference and hands the rest to the viewport as changed.
// changedFrom forces a row to count as changed even when its entry is equal.
void OnboardingSubjectsPage::updateRows(int changedFrom)
{
    QList<Row> rows = rowsNow();
    const qsizetype common = std::min({rows.size(), m_rows.size(), qsizetype(changedFrom)});
    qsizetype first = 0;
    // Example: hero, two proposals, add field and footer become six rows when a first custom
    // subject is added. The first three match, so first is 3 and the change starts there.
    while (first < common && rows.at(first) == m_rows.at(first))
        ++first;
    // Reached only when the lists are equal and changedFrom did not cut the comparison short.
    if (first == rows.size() && rows.size() == m_rows.size())
        return;
    m_rows = std::move(rows);
    m_frame->rows()->setRowCount(int(m_rows.size()), int(first));
    refreshFooter();
}

QWidget *OnboardingSubjectsPage::buildCatalogueHeader()
{
    auto *header = new TapSurface(6, nullptr, nullptr);
    header->setObjectName(QStringLiteral("catalogueHeader"));
    header->setText(QStringLiteral("More things we can watch"));
    header->setCheckable(true);
    header->setChecked(m_catalogueOpen);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(AppTheme::space4, AppTheme::space8, AppTheme::space4, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    QLabel *text = plain(QStringLiteral("More things we can watch"), Style::labelStrong(), AppTheme::txtPrimary);
    text->setWordWrap(false);
    passTaps(text);
    row->addWidget(text);
    QLabel *chevron = tertiaryGlyph(m_catalogueOpen ? Glyph::chevronUp : Glyph::chevronDown);
    passTaps(chevron);
    row->addWidget(chevron);
    row->addStretch(1);
    connect(header, &QAbstractButton::clicked, this, [this, header] {
        // Read before updateRows, which replaces this header and takes the focus with it. After
        // that call header may no longer be used, so the new one is looked up by its row and name.
        const bool focused = header->hasFocus();
        m_catalogueOpen = !m_catalogueOpen;
        // The header shows the new state: it is built again with the rows after it.
        const int at = rowOf(RowKind::catalogueHeader);
        updateRows(at);
        if (focused) {
            if (QWidget *again = m_frame->rows()->rowWidget(at))
                if (auto *surface = again->findChild<TapSurface *>(QStringLiteral("catalogueHeader")))
                    surface->setFocus(Qt::OtherFocusReason);
        }
    });
    return header;
}

QWidget *OnboardingSubjectsPage::buildCustomRow(int index)
{
    auto *box = new CustomRowBox;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(Style::rowPadH - AppTheme::space4, Style::rowPadV, Style::rowPadH, Style::rowPadV);
    row->setSpacing(AppTheme::space12);
    // The capped text is for display; m_custom keeps the full one for the commit.
    const QString text = capped(m_custom.at(index));
    auto *check = new ProposalCheckBox(text, true);
    check->setEnabled(false);
    row->addWidget(check);
    row->addWidget(plain(text, Style::label(), AppTheme::txtPrimary), 1);
    auto *remove = new GlyphButton(Glyph::x, QStringLiteral("Remove ") + text);
    remove->setObjectName(QStringLiteral("removeCustom"));
    connect(remove, &QAbstractButton::clicked, this, [this, index] { removeCustomItem(index); });
    row->addWidget(remove);
    return box;
}

QWidget *OnboardingSubjectsPage::buildAddField()
{
    auto *box = new AddFieldBox;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(Style::fieldPadH, Style::fieldPadV, Style::fieldPadH, Style::fieldPadV);
    row->setSpacing(AppTheme::space12);
    row->addWidget(tertiaryGlyph(Glyph::plus));
    // A field built again gets back what was typed. The text is set before textChanged is
    // connected, so this does not write to m_customText.
    auto *field = new QLineEdit(m_customText);
    field->setObjectName(QStringLiteral("customField"));
    field->setFrame(false);
    field->setPlaceholderText(QStringLiteral("Add your own"));
    field->setAccessibleName(QStringLiteral("Add your own"));
    field->setMaxLength(Style::fieldLimit);
    field->setFont(Style::label().applyTo(field->font()));
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(field));
    field->setPalette(pal);
    connect(field, &QLineEdit::returnPressed, this, [this] { addCustomItem(); });
    // The row goes when it leaves the view; what was typed stays.
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_customText = text; });
    m_customField = field;
    row->addWidget(field, 1);
    auto *add = new TextActionButton(QStringLiteral("Add"), [this] { addCustomItem(); });
    add->setObjectName(QStringLiteral("addCustomButton"));
    row->addWidget(add);
    return box;
}

QWidget *OnboardingSubjectsPage::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("continueFooter"));
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    QLabel *hint = plain(QStringLiteral("Pick at least one to continue."), Style::body(), AppTheme::txtTertiary);
    hint->setObjectName(QStringLiteral("continueHint"));
    hint->setAlignment(Qt::AlignRight);
    m_hint = hint;
    column->addWidget(hint);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space12);
    buttons->addStretch(1);
    m_skip = new TextActionButton(QStringLiteral("Skip for now"), [this] { runDetached(onSkip(), this, kTag); });
    m_skip->setObjectName(QStringLiteral("skipButton"));
    buttons->addWidget(m_skip);
    m_continue = new PrimaryButton(QStringLiteral("Continue"), [this] { runDetached(onContinue(), this, kTag); });
    m_continue->setObjectName(QStringLiteral("continueButton"));
    buttons->addWidget(m_continue);
    column->addLayout(buttons);
    // New buttons start enabled and the hint starts shown, so the current state is applied before
    // the footer is handed over.
    refreshFooter();
    return footer;
}

void OnboardingSubjectsPage::refreshFooter()
{
    // No hint while saving: Continue is disabled then because of the commit, not for want of a
    // pick.
    const bool hint = !canContinue() && !m_busy;
    // isVisibleTo tells whether the hint would show along with its parent. isVisible would be
    // false for a footer not yet on screen, and the comparison would then go wrong. Acting only on
    // a change also avoids needless measuring.
    if (m_hint && m_hint->isVisibleTo(m_hint->parentWidget()) != hint) {
        m_hint->setVisible(hint);
        // The hint's line comes and goes with the footer's height.
        if (const int footer = rowOf(RowKind::footer); footer >= 0)
            m_frame->rows()->remeasureRow(footer);
    }
    if (m_skip)
        m_skip->setEnabled(!m_busy);
    // The pointers are checked because the footer row may not be built. Nothing is lost, since
    // buildFooter calls this method itself.
    if (m_continue) {
        m_continue->setText(m_busy ? QStringLiteral("Saving...") : QStringLiteral("Continue"));
        m_continue->setEnabled(canContinue());
    }
}

} // namespace solmek
