/*
 * Shows the first onboarding step: a free-text introduction plus account tiles, and sends both to
 * the server when the user continues. The constructor builds the widgets once, and a queued call
 * then starts two reads, the saved profile and the connected accounts. Network work runs in
 * coroutines that change member state and then call sync(), which copies that state onto the
 * widgets. Taps, typing and a return to the foreground feed the same cycle. Because the page can
 * be destroyed while a coroutine is suspended, each one that uses the page after waiting holds a
 * QPointer to it and checks that first.
 */
#include "features/onboarding/onboarding_welcome_page.h"

#include "features/onboarding/onboarding_choice_tile.h"
#include "features/onboarding/onboarding_entry_style.h"
#include "features/onboarding/onboarding_step_scaffold.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "services/auth/oauth_connection_service.h"
#include "services/records/onboarding_walker_api.h"
#include "services/records/user_service.h"
#include "shell/onboarding_chrome_shell.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

using Style = OnboardingEntryStyle;

const QString kTag = QStringLiteral("OnboardingWelcomePage");
const QString kConnectFailed = QStringLiteral("Couldn't connect. Try again.");

// The id ties everything together: it keys the tile and error maps, is compared with the provider
// names the server reports, and is passed to the connect call, so it has to match the server's
// spelling exactly.
struct PlatformDef {
    QString id;
    QString label;
    QString iconAsset;
};

// The list is built on the first call and shared afterwards. Its order is the order of the tiles
// in the grid.
const QList<PlatformDef> &platforms()
{
    static const QList<PlatformDef> defs{
        {QStringLiteral("twitter"), QStringLiteral("Twitter / X"), QStringLiteral("assets/icons/x.svg")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn"), QStringLiteral("assets/icons/linkedin.svg")},
    };
    return defs;
}

// A string member trimmed; empty when absent or null; any other type fails the read.
QString textOf(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isString())
        throw std::runtime_error("profile field is not a string");
    return v.toString().trimmed();
}

// Names, introductions and server texts are shown as plain text, never as markup.
QLabel *plainLabel(
    const QString &text, const TextStyle &style, QWidget *parent,
    ElegantSurfaceLabel::ColorFn color = [](const QWidget *w) { return AppTheme::txtPrimary(w); })
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QColor errorRed(const QWidget *) { return Style::errorRed(); }

} // namespace

OnboardingWelcomePage::OnboardingWelcomePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingWelcomePage"));
    // build() has to come before sync(), which uses the scaffold, the tiles and the labels without
    // checking them for null.
    build();
    setLifecycle(nullptr);
    sync();
    // Queued, so the reads start from the event loop after the constructor has returned rather
    // than in the middle of construction.
    QMetaObject::invokeMethod(
        this, [this] { runDetached(init(), this, kTag); }, Qt::QueuedConnection);
}

void OnboardingWelcomePage::setLifecycle(AppLifecycle *lifecycle) { m_lifecycle.use(lifecycle); }

void OnboardingWelcomePage::onLifecycle(AppLifecycleState state)
{
    // A connection finished in the sign-in window shows up when the application comes back.
    if (state == AppLifecycleState::resumed)
        runDetached(refreshConnections(), this, kTag);
}

void OnboardingWelcomePage::build()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_banner = new QWidget(content);
    auto *bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(0, 0, 0, AppTheme::space16);
    bannerRow->addWidget(
        plainLabel(QStringLiteral("Couldn't load your saved details."), AppTheme::bodySmall(), m_banner), 1);
    bannerRow->addWidget(new TextActionButton(
        QStringLiteral("Retry"), [this] { runDetached(retryPrefill(), this, kTag); }, m_banner));
    column->addWidget(m_banner);

    auto *cardBody = new QWidget;
    auto *cardColumn = new QVBoxLayout(cardBody);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->addWidget(new ElegantSectionLabel(QStringLiteral("Tell me about yourself"), cardBody));
    cardColumn->addSpacing(AppTheme::space8);
    ElegantTextFieldOptions introOptions;
    introOptions.hint =
        QStringLiteral("e.g. I run a small poultry farm in Telangana and handle all my buyer relationships myself.");
    introOptions.minLines = Style::introMinLines;
    introOptions.maxLines = Style::introMaxLines;
    introOptions.autofocus = true;
    // Typing clears the message of a failed save and, through sync(), decides anew whether
    // Continue is available.
    introOptions.onChanged = [this](const QString &) {
        m_error.reset();
        sync();
    };
    m_intro = new ElegantTextField(introOptions, cardBody);
    m_intro->editor()->setAccessibleName(QStringLiteral("Tell me about yourself"));
    cardColumn->addWidget(m_intro);
    auto *card =
        new ElegantCard(cardBody, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                        ElegantElevation::standard, content);
    column->addWidget(card);

    column->addSpacing(AppTheme::space24);
    column->addWidget(new ElegantSectionLabel(QStringLiteral("Which accounts should I read for you?"), content));
    column->addSpacing(AppTheme::space12);
    // The cells are created here but not yet placed in the grid; arrangeTiles() does that once a
    // column count is known.
    auto *gridHost = new QWidget(content);
    m_grid = new QGridLayout(gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(AppTheme::space12);
    m_grid->setVerticalSpacing(AppTheme::space12);
    for (const PlatformDef &def : platforms()) {
        auto *cell = new QWidget(gridHost);
        auto *cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(AppTheme::space4);
        auto *tile = new OnboardingChoiceTile(def.label, {}, cell);
        tile->setObjectName(QStringLiteral("platformTile:") + def.id);
        tile->setIconAsset(def.iconAsset);
        // The lambda keeps its own copy of the id, as it runs long after this loop has ended.
        const QString id = def.id;
        connect(tile, &QAbstractButton::clicked, this, [this, id] { runDetached(onPlatformTap(id), this, kTag); });
        cellColumn->addWidget(tile);
        auto *err = plainLabel({}, AppTheme::labelSmall(), cell, errorRed);
        cellColumn->addWidget(err);
        cellColumn->addStretch(1);
        m_tiles.insert(def.id, tile);
        m_tileErrors.insert(def.id, err);
    }
    column->addWidget(gridHost);

    m_errorLabel = plainLabel({}, AppTheme::labelSmall(), content, errorRed);
    m_errorLabel->setAlignment(Qt::AlignHCenter);
    column->addSpacing(AppTheme::space4);
    column->addWidget(m_errorLabel);

    OnboardingStepScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Hi. Let's get to know each other.");
    inputs.body = content;
    inputs.onColumns = [this](int columns) { arrangeTiles(columns); };
    inputs.continueLabel = QStringLiteral("Continue");
    inputs.onContinue = [this] { runDetached(onContinue(), this, kTag); };
    // The scaffold is created after the grid and the tiles because its onColumns callback leads to
    // arrangeTiles(), which needs both.
    m_scaffold = new OnboardingStepScaffold(std::move(inputs), this);
    m_continue = m_scaffold->continueButton();
    m_shell = m_scaffold->shell();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
}

void OnboardingWelcomePage::arrangeTiles(int columns)
{
    // The scaffold tells its columns once it knows its width.
    if (columns < 1 || columns == m_columns)
        return;
    // Remembering the count makes repeated calls cheap: sync() calls this method every time, and
    // the cells move only when the number of columns changes.
    m_columns = columns;
    int i = 0;
    for (const PlatformDef &def : platforms()) {
        // The cell is found as the tile's direct parent, so the tile and its error label move
        // together. Putting another widget between tile and cell in build() would break this
        // lookup.
        QWidget *cell = m_tiles.value(def.id)->parentWidget();
        m_grid->removeWidget(cell);
        // Cells fill row by row. With two columns the two tiles land at (0,0) and (0,1); with one
        // column they land at (0,0) and (1,0).
        m_grid->addWidget(cell, i / columns, i % columns, Qt::AlignTop);
        ++i;
    }
    // Both possible columns are set each time, so going from two columns to one resets the second
    // column's stretch to 0 and it no longer takes up width.
    for (int c = 0; c < 2; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

// Writes the whole visible state from the members and can be called at any time after build().
// Code that changes a member shown on the page calls it afterwards, since nothing updates the
// widgets otherwise.
void OnboardingWelcomePage::sync()
{
    m_scaffold->setLoading(m_loading);
    m_scaffold->setTitle(m_isReturning ? QStringLiteral("Welcome back. Here's what I have so far.")
                                       : QStringLiteral("Hi. Let's get to know each other."));
    m_scaffold->setSubtitle(
        m_isReturning ? QStringLiteral("Confirm or update anything before we move on.")
                      : QStringLiteral(
                            "I'll ask a few quick things so I can be useful, fast. You can change any of this later."));
    m_banner->setVisible(m_prefillFailed);
    for (const PlatformDef &def : platforms()) {
        OnboardingChoiceTile *tile = m_tiles.value(def.id);
        tile->setSelected(m_selected.contains(def.id));
        // While nothing is connecting, m_connecting is empty and equals no id, so no tile is busy.
        tile->setBusy(m_connecting == def.id);
        // The trailing: a spinner while connecting, a round check once connected, a check while
        // chosen, else the call to connect.
        const bool connected = m_connected.contains(def.id);
        tile->setConnected(connected);
        tile->setMark(connected || m_selected.contains(def.id) || m_connecting == def.id ? QString()
                                                                                         : QStringLiteral("Connect"));
        QLabel *err = m_tileErrors.value(def.id);
        // An id without an entry yields an empty string, which also wipes the text of an earlier
        // error.
        err->setText(m_providerErrors.value(def.id));
        err->setVisible(m_providerErrors.contains(def.id));
    }
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    m_scaffold->setSaving(m_submitting);
    m_scaffold->setCanContinue(canContinue());
    arrangeTiles(m_scaffold->columns());
}

QString OnboardingWelcomePage::introText() const { return m_intro->text(); }

// Continue needs three things: no save under way, an introduction that says more than the
// prefilled name, and at least one selected account.
bool OnboardingWelcomePage::canContinue() const
{
    if (m_submitting)
        return false;
    QString text = introText().trimmed();
    if (text.isEmpty())
        return false;
    if (!m_namePrefix.isEmpty()) {
        const QString prefix = m_namePrefix.trimmed();
        if (text.startsWith(prefix))
            text = text.mid(prefix.size()).trimmed();
        if (text.isEmpty())
            return false;
    }
    return !m_selected.isEmpty();
}

QCoro::Task<void> OnboardingWelcomePage::init()
{
    QPointer<OnboardingWelcomePage> self(this);
    // Both start together and only touch their own fields.
    auto prefill = prefillFromProfile();
    auto refresh = refreshConnections();
    co_await std::move(prefill);
    co_await std::move(refresh);
    if (!self)
        co_return;
    m_loading = false;
    sync();
}

QCoro::Task<void> OnboardingWelcomePage::refreshConnections()
{
    QPointer<OnboardingWelcomePage> self(this);
    // Of overlapping refreshes the one started last wins: an older answer changes nothing.
    const int generation = ++m_refreshGeneration;
    QList<OAuthConnection> connections;
    try {
        auto fetch = OAuthConnectionService::fetchConnections();
        connections = co_await std::move(fetch);
    } catch (...) {
        // A failed fetch is silent and leaves the connected and selected accounts as they were.
        co_return;
    }
    // The pointer is tested first because reading m_refreshGeneration on a destroyed page would be
    // invalid.
    if (!self || generation != m_refreshGeneration)
        co_return;
    QStringList live;
    for (const OAuthConnection &c : connections) {
        if (c.connected && !live.contains(c.provider))
            live << c.provider;
    }
    m_connected = live;
    // The connected list is replaced, but the selection is only added to: accounts that are
    // connected become selected without a tap.
    for (const QString &id : live) {
        if (!m_selected.contains(id))
            m_selected << id;
    }
    sync();
}

QCoro::Task<void> OnboardingWelcomePage::prefillFromProfile()
{
    QPointer<OnboardingWelcomePage> self(this);
    m_prefillFailed = false;
    sync();
    try {
        auto read = UserService::fetchUserProfile(this);
        const std::optional<QJsonObject> profile = co_await std::move(read);
        if (!self)
            co_return;
        // No profile at all counts as a failed read and shows the retry banner, unlike a profile
        // whose fields are empty.
        if (!profile) {
            m_prefillFailed = true;
            sync();
            co_return;
        }
        const QJsonValue data = profile->value(QStringLiteral("data"));
        // Accepts both shapes of answer: the fields inside a "data" object, or directly at the top
        // level.
        const QJsonObject map = data.isObject() ? data.toObject() : *profile;
        // A field of the wrong type throws here, before the text field has been touched, and the
        // catch below turns that into the retry banner.
        const QString name = textOf(map, QStringLiteral("name"));
        const QString intro = textOf(map, QStringLiteral("introduction"));
        if (!name.isEmpty() || !intro.isEmpty()) {
            const QString prefix = name.isEmpty() ? QString() : name + QStringLiteral(" - ");
            const QString rest = (!prefix.isEmpty() && intro.startsWith(prefix)) ? intro.mid(prefix.size()) : intro;
            if (name.isEmpty())
                m_intro->setText(rest);
            else if (!rest.isEmpty())
                m_intro->setText(name + QStringLiteral(" - ") + rest);
            else
                m_intro->setText(prefix);
            // Only a saved introduction makes the user a returning one. With just a name, the
            // field is seeded with the prefix, which is remembered so that canContinue() doesn't
            // take it for an answer.
            m_isReturning = !rest.isEmpty();
            if (!m_isReturning && !name.isEmpty())
                m_namePrefix = prefix;
        }
        // A new account has nothing saved yet: that is no failed read.
        m_error.reset();
        sync();
    } catch (...) {
        if (!self)
            co_return;
        m_prefillFailed = true;
        sync();
    }
}

QCoro::Task<void> OnboardingWelcomePage::retryPrefill()
{
    m_prefillFailed = false;
    sync();
    auto prefill = prefillFromProfile();
    co_await std::move(prefill);
}

// The id is taken by value, so the coroutine owns its copy across the waits. A connected account
// is toggled locally; any other tap starts a sign-in.
QCoro::Task<void> OnboardingWelcomePage::onPlatformTap(QString id)
{
    if (m_connected.contains(id)) {
        if (m_selected.contains(id)) {
            // The last selected account can't be switched off by a tap, as Continue needs at least
            // one.
            if (m_selected.size() > 1)
                m_selected.removeAll(id);
        } else {
            m_selected << id;
        }
        m_providerErrors.remove(id);
        sync();
        co_return;
    }
    // One sign-in at a time: taps on unconnected tiles are ignored until the current one ends.
    if (m_connecting)
        co_return;
    QPointer<OnboardingWelcomePage> self(this);
    m_connecting = id;
    m_providerErrors.remove(id);
    sync();
    try {
        auto connect = OAuthConnectionService::connect(id, std::nullopt, this);
        const QMap<QString, QString> result = co_await std::move(connect);
        if (!self)
            co_return;
        // m_connecting stays set during this refresh, so the tile remains busy until the new
        // connection list has been handled.
        auto refresh = refreshConnections();
        co_await std::move(refresh);
        if (!self)
            co_return;
        m_connecting.reset();
        if (result.value(QStringLiteral("status")) == QLatin1String("success")) {
            // The refresh may already have selected the account, or may have failed without
            // changing anything; the check covers both without adding a duplicate.
            if (!m_selected.contains(id))
                m_selected << id;
        } else {
            m_providerErrors.insert(id, kConnectFailed);
        }
        sync();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_connecting.reset();
        const QString text = QString::fromUtf8(e.what());
        // The user closed the sign-in window: nothing to tell.
        if (!text.contains(QLatin1String("CANCELED")) && !text.contains(QLatin1String("cancelled")))
            m_providerErrors.insert(id, kConnectFailed);
        sync();
    }
}

QCoro::Task<void> OnboardingWelcomePage::onContinue()
{
    // Tested again here, so a second trigger during a save ends at once whatever state the button
    // shows.
    if (!canContinue())
        co_return;
    QPointer<OnboardingWelcomePage> self(this);
    m_submitting = true;
    m_error.reset();
    sync();
    const QJsonObject data{{QStringLiteral("introduction"), introText().trimmed()},
                           {QStringLiteral("onboardingPlatforms"), QJsonArray::fromStringList(m_selected)}};
    try {
        OnboardingWalkerApi api(this);
        auto mark = api.markIntroComplete(QJsonValue(data));
        co_await std::move(mark);
    } catch (...) {
        if (!self)
            co_return;
        // The introduction and the selection are left untouched, and clearing m_submitting allows
        // another try.
        m_error = QStringLiteral("We couldn't save that. Try again.");
        m_submitting = false;
        sync();
        co_return;
    }
    if (!self)
        co_return;
    // m_submitting stays true after a successful save, which keeps Continue blocked while the page
    // is being left.
    RoleBasedNavigation::go(this, QStringLiteral("/onboarding/persona-pick"));
}

} // namespace solmek
