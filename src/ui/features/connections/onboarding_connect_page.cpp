/*
 * Runs the onboarding step where the user links social accounts, chooses a LinkedIn page to be
 * read, and then continues or skips. All state lives in the page's members; the coroutines change
 * it and call rebuild(), which discards the body's widgets and builds new ones from that state.
 * bootstrap() loads the entries and connections, handleConnect() links one account and reloads the
 * lists, and canContinue() decides whether the footer button gets a handler. Each coroutine holds
 * a QPointer to the page and tests it after a wait before touching members, because the page can
 * be destroyed meanwhile.
 */
#include "features/connections/onboarding_connect_page.h"

#include "app/root_scope.h"
#include "data/persona_catalogue.h"
#include "features/connections/onboarding_connect_style.h"
#include "features/onboarding/api.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/progress_indicator.h"
#include "kit/shimmer_loader.h"
#include "platform/app_lifecycle.h"
#include "platform/poll_clock.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/auth/oauth_connection_service.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingConnectStyle;
using namespace onboarding_connect;

const QString kTag = QStringLiteral("OnboardingConnectPage");
// Both ways out of this page, Continue and Skip, lead to this route once their commit succeeds.
const QString kWalker = QStringLiteral("/onboarding/walker");
const QString kConnectFailed = QStringLiteral("Couldn't connect. Try again.");
constexpr qreal kPickerBarWidth = 120;
constexpr qreal kPickerBarHeight = 16;
constexpr int kTagHeight = 20;

// Two provider ids count as LinkedIn. Either one can place the page picker in the list and start
// the page fetch after connecting.
bool isLinkedIn(const QString &provider)
{
    return provider == QLatin1String("linkedin") || provider == QLatin1String("linkedinCommunity");
}

// The label from the provider's chrome wins; a provider without chrome still gets a readable name
// through fallbackName().
QString displayName(const QString &provider)
{
    if (const std::optional<OnboardingProviderChrome> chrome = connectChrome(provider))
        return chrome->label;
    return fallbackName(provider);
}

// One LinkedIn page to read: a radio button drawn as a chip, accent-tinted when chosen.
class CompanyChip : public QRadioButton {
public:
    CompanyChip(const LinkedInCompanyOption &option, bool chosen, QWidget *parent = nullptr)
        : QRadioButton(option.displayName, parent), m_company(option.isCompany)
    {
        setObjectName(QStringLiteral("companyChip:") + option.slug);
        // The checked state and m_mix are set before toggled is connected below, so a chip that
        // starts out chosen appears fully tinted at once instead of animating in on every rebuild.
        setCursor(Qt::PointingHandCursor);
        setChecked(chosen);
        m_mix = chosen ? 1 : 0;
        setAccessibleDescription(m_company ? QStringLiteral("Page") : QStringLiteral("Personal profile"));
        m_anim = new QVariantAnimation(this);
        m_anim->setDuration(Style::chipAnimMs);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_mix = v.toReal();
            update();
        });
        connect(this, &QAbstractButton::toggled, this, [this](bool on) {
            m_anim->stop();
            // Starting from the current tint, not from 0 or 1, keeps a quick change of mind
            // smooth: a chip switched off when m_mix is 0.4 runs from 0.4 to 0.0 without a jump.
            m_anim->setStartValue(m_mix);
            m_anim->setEndValue(on ? 1.0 : 0.0);
            m_anim->start();
        });
    }
    QSize sizeHint() const override
    {
        QFont f = font();
        // Measured in the strong font, the one paintEvent() uses for a checked chip, whatever the
        // present state. The width therefore stays the same when the choice moves and the row
        // doesn't shift.
        f = AppTheme::labelMediumStrong().applyTo(f);
        const int text = QFontMetrics(f).horizontalAdvance(this->text());
        const int lead = m_company ? 0 : Style::pillGlyph + AppTheme::space6;
        const int trail = m_company ? QFontMetrics(font()).horizontalAdvance(QStringLiteral("Page")) +
                                          AppTheme::space8 * 2 + AppTheme::space6
                                    : 0;
        return {text + lead + trail + AppTheme::space12 * 2, Style::chipHeight};
    }

protected:
    // Makes the whole chip clickable. The stock radio button accepts clicks on its indicator and
    // label area as the style lays them out, which doesn't match the pill drawn here.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    // Draws everything itself and doesn't call the base class, so the usual radio indicator
    // doesn't appear. The card background goes down first, then the accent tint scaled by m_mix,
    // then glyph, name, tag and focus ring.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1 px outline on whole pixels. A 100 by 32 widget gives
        // a 99 by 31 box starting at 0.5, 0.5, with a corner radius of 15.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = AppTheme::accent();
        fill.setAlphaF(Style::chipFill * m_mix);
        QColor border = AppTheme::accent();
        border.setAlphaF(Style::chipBorder * m_mix);
        QColor neutral = AppTheme::bdrNeutral(this);
        neutral.setAlphaF(neutral.alphaF() * (1 - m_mix));
        // An opaque base is needed because the accent fill on top is translucent, and fully
        // transparent when m_mix is 0.
        p.setBrush(AppTheme::bgCard(this));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setBrush(fill);
        // The outline can't blend two colours, so it swaps at the halfway mark: at m_mix 0.5 it is
        // still neutral, just above that it is the accent at partial alpha.
        p.setPen(QPen(m_mix > 0.5 ? border : AppTheme::bdrNeutral(this), 1));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = isChecked() ? AppTheme::toneText(AppTheme::accent(), this) : AppTheme::txtPrimary(this);
        qreal x = AppTheme::space12;
        if (!m_company) {
            LucideIcon::paint(p, QRectF(x, (height() - Style::pillGlyph) / 2.0, Style::pillGlyph, Style::pillGlyph),
                              Glyph::user, Style::pillGlyph, AppTheme::txtSecondary(this));
            x += Style::pillGlyph + AppTheme::space6;
        }
        QFont f = font();
        f = (isChecked() ? AppTheme::labelMediumStrong() : AppTheme::labelMedium()).applyTo(f);
        p.setFont(f);
        p.setPen(ink);
        const int textWidth = QFontMetrics(f).horizontalAdvance(text());
        // The extra pixel leaves room for rounding in the measured advance, so the last letter
        // isn't cut off.
        p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (m_company) {
            QFont small = AppTheme::labelSmallStrong().applyTo(font());
            const QString page = QStringLiteral("Page");
            const int w = QFontMetrics(small).horizontalAdvance(page) + AppTheme::space8 * 2;
            // Placed straight after the name and centred vertically: in a chip 36 px high, the 20
            // px tag starts at y = 8.
            const QRectF tag(x + textWidth + AppTheme::space6, (height() - kTagHeight) / 2.0, w, kTagHeight);
            QColor tagFill = AppTheme::txtSecondary(this);
            tagFill.setAlphaF(Style::toneFill);
            p.setPen(Qt::NoPen);
            p.setBrush(tagFill);
            p.drawRoundedRect(tag, tag.height() / 2, tag.height() / 2);
            p.setFont(small);
            p.setPen(AppTheme::txtSecondary(this));
            p.drawText(tag, Qt::AlignCenter, page);
        }
        // Keyboard focus has to be painted by hand because the base class's painting is bypassed.
        if (hasFocus())
            AppTheme::paintFocusRing(p, box, box.height() / 2, this);
    }

private:
    // True gives a "Page" tag after the name; false gives a user glyph before it. sizeHint() and
    // paintEvent() must agree on this, or the content won't fit the width.
    bool m_company;
    // Share of the accent tint, from 0 (not chosen) to 1 (chosen), with values in between while
    // m_anim runs.
    qreal m_mix = 0;
    QVariantAnimation *m_anim = nullptr;
};

} // namespace

// Builds the fixed shell once; later updates replace what is inside m_body and leave the shell and
// progress strip alone.
OnboardingConnectPage::OnboardingConnectPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingConnectPage"));
    m_body = new OnboardingPageBody;
    OnboardingChromeShell::Inputs inputs;
    inputs.child = m_body;
    inputs.progressStrip = new OnboardingProgressStrip(m_api);
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    setLifecycle(nullptr);
    // Gives the page content before any data is asked for. The queued call after it has this page
    // as its context object, so Qt drops it if the page is deleted before the event loop gets
    // there.
    rebuild();
    // Once the page sits in its window, where the onboarding selections can be found.
    QMetaObject::invokeMethod(
        this, [this] { runDetached(bootstrap(), this, kTag); }, Qt::QueuedConnection);
}

// Stops a pending highlight callback from outliving the page; the callback tests its own QPointer
// as well.
OnboardingConnectPage::~OnboardingConnectPage() { m_highlightTimer.stop(); }

void OnboardingConnectPage::setClock(PollClock &clock) { m_highlightTimer.setClock(&clock); }

void OnboardingConnectPage::setLifecycle(AppLifecycle *lifecycle) { m_lifecycle.use(lifecycle); }

// Connections can change while the app is in the background, so coming back reloads them. Other
// lifecycle states are ignored.
void OnboardingConnectPage::onLifecycle(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed)
        runDetached(refreshConnections(), this, kTag);
}

// Maps a provider shown on this page to the one that handles sign-in, along with the product to
// ask for and the product that proves the link. Instagram is the row where the two products
// differ: sign-in goes through "facebook", and the tile turns connected on "meta_instagram".
// Providers not listed sign in as themselves and have no products.
OnboardingConnectPage::OAuthTarget OnboardingConnectPage::oauthTargetFor(const QString &provider)
{
    if (provider == QLatin1String("whatsapp"))
        return {QStringLiteral("facebook"), QStringLiteral("meta_whatsapp"), QStringLiteral("meta_whatsapp")};
    if (provider == QLatin1String("instagram"))
        return {QStringLiteral("facebook"), QStringLiteral("meta_facebook"), QStringLiteral("meta_instagram")};
    if (provider == QLatin1String("youtube"))
        return {QStringLiteral("google"), QStringLiteral("google_youtube"), QStringLiteral("google_youtube")};
    return {provider, std::nullopt, std::nullopt};
}

bool OnboardingConnectPage::isConnected(const QString &provider) const
{
    const OAuthTarget target = oauthTargetFor(provider);
    // When a counting product exists, it alone decides. A connected "facebook" account doesn't
    // make the Instagram tile connected unless "meta_instagram" is connected too.
    if (target.countingProduct) {
        for (const ProductConnection &p : m_products) {
            if (p.product == *target.countingProduct && p.connected)
                return true;
        }
        return false;
    }
    // A provider the service didn't report counts as not connected.
    return m_connected.value(provider, false);
}

// Needs the page to sit in its window, since the root scope is looked up from this widget. With no
// scope, or a role the catalogue doesn't know, the answer is "OTHER", so the request for entries
// can still be made.
QString OnboardingConnectPage::resolveProfessionType() const
{
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this)) {
        const QString role = scope->verticalOnboarding().state().selections.value(QStringLiteral("role"));
        if (const std::optional<PersonaRole> found = findRoleById(role))
            return found->professionType;
    }
    return QStringLiteral("OTHER");
}

// Looks at the entries offered on this page, so a connected account that isn't among them doesn't
// count.
bool OnboardingConnectPage::anyConnected() const
{
    for (const PersonaConnectionEntry &e : m_entries) {
        if (isConnected(e.provider))
            return true;
    }
    return false;
}

// True when a page choice is wanted and not yet confirmed. A fetch in progress lifts the hold, so
// waiting for the list of pages doesn't block Continue by itself.
bool OnboardingConnectPage::linkedInHoldsContinue() const
{
    return m_linkedIn.needsSelection && !m_linkedIn.confirmed && !m_linkedIn.loading;
}

// Needs at least one connection, all required entries connected, one connected member in each "at
// least one" group, and no open LinkedIn choice. continueHint() repeats the same tests to explain
// a refusal, so a rule changed here has to change there too.
bool OnboardingConnectPage::canContinue() const
{
    if (m_loading || m_submitting)
        return false;
    if (!anyConnected())
        return false;
    QSet<QString> groups;
    QSet<QString> covered;
    for (const PersonaConnectionEntry &e : m_entries) {
        const bool connected = isConnected(e.provider);
        if (e.isRequired() && !connected)
            return false;
        if (const std::optional<QString> group = e.atLeastOneOfGroup()) {
            groups.insert(*group);
            if (connected)
                covered.insert(*group);
        }
    }
    // covered can hold only names that are also in groups, so a difference means some group has no
    // connected member. Two entries of group "social" with one connected give {social} on both
    // sides and pass; with neither connected, covered is empty and the test fails.
    if (groups != covered)
        return false;
    return !linkedInHoldsContinue();
}

// Gives one reason at a time, the LinkedIn choice first, then a missing required account, then an
// uncovered group. The last sentence remains for the case where nothing is connected and no
// stricter rule applies.
QString OnboardingConnectPage::continueHint() const
{
    if (linkedInHoldsContinue())
        return QStringLiteral("Choose which LinkedIn page I should read.");
    QSet<QString> groups;
    QSet<QString> covered;
    bool requiredMissing = false;
    for (const PersonaConnectionEntry &e : m_entries) {
        const bool connected = isConnected(e.provider);
        requiredMissing = requiredMissing || (e.isRequired() && !connected);
        if (const std::optional<QString> group = e.atLeastOneOfGroup()) {
            groups.insert(*group);
            if (connected)
                covered.insert(*group);
        }
    }
    if (requiredMissing)
        return QStringLiteral("Connect the required account to continue.");
    if (groups != covered)
        return QStringLiteral("Connect at least one highlighted account to continue.");
    return QStringLiteral("Connect one account so we have somewhere to start.");
}

void OnboardingConnectPage::storeConnections(const QList<OAuthConnection> &connections,
                                             const QList<ProductConnection> &products)
{
    // The old map is emptied first so that a provider missing from the new list stops counting as
    // connected.
    m_connected.clear();
    for (const OAuthConnection &c : connections)
        m_connected.insert(c.provider, c.connected);
    m_products = products;
}

// Starts the request without making the caller wait for it; the callers go on to update the page
// straight away.
void OnboardingConnectPage::triggerScrape() { runDetached(m_api.triggerScrape(), this, kTag); }

// Loads all the page needs, and serves as the retry action of the error view. The loading flag set
// at the start also keeps refreshConnections() and onSkip() from running in the meantime.
QCoro::Task<void> OnboardingConnectPage::bootstrap()
{
    QPointer<OnboardingConnectPage> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    std::exception_ptr failure;
    QList<PersonaConnectionEntry> entries;
    // The three start together; the connection lists never throw.
    auto personas = m_api.listPersonaConnections(resolveProfessionType());
    auto connections = OAuthConnectionService::fetchConnections();
    auto products = OAuthConnectionService::fetchProductConnections();
    try {
        entries = co_await std::move(personas);
    } catch (...) {
        // The failure is kept for later, not handled here, so the two connection requests already
        // under way are still awaited before the coroutine ends.
        failure = std::current_exception();
    }
    const QList<OAuthConnection> connectionList = co_await std::move(connections);
    const QList<ProductConnection> productList = co_await std::move(products);
    if (!self)
        co_return;
    if (failure) {
        try {
            // Thrown again only to get at its type and message; an exception not derived from
            // std::exception has no text to show.
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            m_error = capped(QString::fromUtf8(e.what()));
        } catch (...) {
            m_error = QStringLiteral("Unknown error");
        }
        m_loading = false;
        rebuild();
        co_return;
    }
    m_entries = entries;
    storeConnections(connectionList, productList);
    m_loading = false;
    // Accounts linked before this visit trigger one scrape. The flag keeps a later bootstrap()
    // from starting another, while a fresh connection in handleConnect() starts its own.
    if (!m_scrapeStarted && anyConnected()) {
        m_scrapeStarted = true;
        triggerScrape();
    }
    rebuild();
    // Reads the raw account map, not the entries. It runs after m_loading is cleared, so the
    // rebuild inside the fetch can show the list with the picker's loading bar.
    if (m_connected.value(QStringLiteral("linkedin")) || m_connected.value(QStringLiteral("linkedinCommunity")))
        runDetached(fetchLinkedInCompanies(), this, kTag);
}

QCoro::Task<void> OnboardingConnectPage::refreshConnections()
{
    // bootstrap() is already fetching the same two lists and will store them itself.
    if (m_loading)
        co_return;
    QPointer<OnboardingConnectPage> self(this);
    auto connections = OAuthConnectionService::fetchConnections();
    auto products = OAuthConnectionService::fetchProductConnections();
    const QList<OAuthConnection> connectionList = co_await std::move(connections);
    const QList<ProductConnection> productList = co_await std::move(products);
    if (!self)
        co_return;
    storeConnections(connectionList, productList);
    rebuild();
}

// Marks a provider's tile as newly connected for a limited time. Call it before rebuild():
// buildTile() reads m_highlighted and the running timer to show the line and fade it in.
void OnboardingConnectPage::highlight(const QString &provider)
{
    m_highlighted = provider;
    QPointer<OnboardingConnectPage> self(this);
    m_highlightTimer.start(Style::highlightMs, [self] {
        if (!self)
            return;
        // The mark is cleared before the fade starts, so a rebuild during or after the fade
        // creates the line hidden instead of showing it again.
        const std::optional<QString> was = self->m_highlighted;
        self->m_highlighted.reset();
        if (!was)
            return;
        // Looked up when the timer fires, not captured at the start, because rebuilds in between
        // replace the label. A provider without a tile gives null and there is nothing to fade.
        QLabel *line = self->m_highlightLines.value(*was);
        auto *effect = line ? qobject_cast<QGraphicsOpacityEffect *>(line->graphicsEffect()) : nullptr;
        if (!effect)
            return;
        // The label is parent to the animation and owner of the effect, so if a rebuild deletes
        // the label, both go with it.
        auto *fade = new QPropertyAnimation(effect, "opacity", line);
        fade->setDuration(Style::highlightFadeMs);
        fade->setEndValue(0.0);
        QObject::connect(fade, &QPropertyAnimation::finished, line, [line] { line->hide(); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Takes the provider by value because the coroutine outlives the button press that started it. One
// connection runs at a time: m_connecting blocks a second call, and buildTile() gives the other
// Connect buttons no handler.
QCoro::Task<void> OnboardingConnectPage::handleConnect(QString provider)
{
    if (m_connecting)
        co_return;
    QPointer<OnboardingConnectPage> self(this);
    m_connecting = provider;
    rebuild();
    const OAuthTarget target = oauthTargetFor(provider);
    QMap<QString, QString> result;
    try {
        auto connect = OAuthConnectionService::connect(target.provider, target.product, this);
        result = co_await std::move(connect);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_connecting.reset();
        rebuild();
        // Closing the sign-in is the user's own choice, so it brings the button back without a
        // message.
        if (!isCancel(QString::fromUtf8(e.what())))
            snack(kConnectFailed);
        co_return;
    }
    if (!self)
        co_return;
    // The lists are reloaded whatever the result says, and m_connecting is cleared after that. The
    // spinner therefore stays until the new state is in, and the tile doesn't flash back to
    // "Connect" in between.
    auto refresh = refreshConnections();
    co_await std::move(refresh);
    if (!self)
        co_return;
    m_connecting.reset();
    if (result.value(QStringLiteral("status")) == QLatin1String("success")) {
        triggerScrape();
        highlight(provider);
        rebuild();
        if (isLinkedIn(provider))
            runDetached(fetchLinkedInCompanies(), this, kTag);
        co_return;
    }
    rebuild();
    // The service's own text is preferred; an absent or empty message falls back to the general
    // one.
    const QString message = result.value(QStringLiteral("message"));
    snack(message.isEmpty() ? kConnectFailed : message);
}

// Asks whether a LinkedIn page must be chosen and which ones are on offer. A failure just ends the
// loading state: no error is shown, and any earlier options and choice stay as they were.
QCoro::Task<void> OnboardingConnectPage::fetchLinkedInCompanies()
{
    if (m_linkedIn.loading)
        co_return;
    QPointer<OnboardingConnectPage> self(this);
    m_linkedIn.loading = true;
    m_linkedIn.error.reset();
    rebuild();
    LinkedInCompanyAnchor anchor;
    try {
        auto fetch = m_api.getLinkedInCompanies();
        anchor = co_await std::move(fetch);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_linkedIn.loading = false;
        rebuild();
        co_return;
    }
    if (!self)
        co_return;
    if (!anchor.needsSelection) {
        m_linkedIn.needsSelection = false;
        m_linkedIn.options.clear();
    } else {
        m_linkedIn.needsSelection = true;
        m_linkedIn.options = anchor.options;
        // A target the server already knows counts as confirmed, but only if it is among the
        // options. With target "acme" and options "acme" and "beta", the user isn't asked; with
        // target "gamma", the choice stays open and holds Continue.
        if (anchor.target) {
            for (const LinkedInCompanyOption &o : std::as_const(anchor.options)) {
                if (o.slug == *anchor.target) {
                    m_linkedIn.chosen = o.slug;
                    m_linkedIn.confirmed = true;
                    break;
                }
            }
        }
    }
    m_linkedIn.loading = false;
    rebuild();
}

// Saves the chosen page. Nothing is sent without a choice or while an earlier save is running.
QCoro::Task<void> OnboardingConnectPage::confirmLinkedInCompany()
{
    if (!m_linkedIn.chosen || m_linkedIn.saving)
        co_return;
    QPointer<OnboardingConnectPage> self(this);
    m_linkedIn.saving = true;
    m_linkedIn.error.reset();
    rebuild();
    try {
        auto select = m_api.selectLinkedInCompany(*m_linkedIn.chosen);
        co_await std::move(select);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        // The choice itself is kept, so the rebuilt picker shows the same chip checked, with the
        // error below it and Confirm ready for another try.
        m_linkedIn.saving = false;
        m_linkedIn.error = QStringLiteral("Couldn't save that choice. Please try again.");
        rebuild();
        co_return;
    }
    if (!self)
        co_return;
    // confirmed keeps the card on screen once needsSelection is false; buildList() shows the
    // picker for either one.
    m_linkedIn.confirmed = true;
    m_linkedIn.needsSelection = false;
    m_linkedIn.saving = false;
    rebuild();
    // Comes after the save, so the scrape is requested once the server has accepted the choice.
    triggerScrape();
}

// Sends the connected providers in the order of the entries. Only an empty selection is refused
// here; the rules on required accounts, groups and LinkedIn are applied by buildFooter(), which
// withholds the handler.
QCoro::Task<void> OnboardingConnectPage::onContinue()
{
    if (m_submitting)
        co_return;
    QStringList selected;
    for (const PersonaConnectionEntry &e : std::as_const(m_entries)) {
        if (isConnected(e.provider))
            selected.append(e.provider);
    }
    if (selected.isEmpty())
        co_return;
    QPointer<OnboardingConnectPage> self(this);
    m_submitting = true;
    rebuild();
    try {
        auto commit = m_api.commitConnect(selected);
        co_await std::move(commit);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_submitting = false;
        m_error = capped(QString::fromUtf8(e.what()));
        rebuild();
        co_return;
    }
    // m_submitting stays true on success, so the buttons remain without handlers until navigation
    // replaces the page. Only the failure path above resets it.
    if (self)
        RoleBasedNavigation::go(this, kWalker);
}

// Commits an empty provider list with the second argument set to true, then moves on like
// onContinue(). The empty panel's "Keep going" button uses this path too, as there is nothing to
// select there.
QCoro::Task<void> OnboardingConnectPage::onSkip()
{
    if (m_submitting || m_loading)
        co_return;
    QPointer<OnboardingConnectPage> self(this);
    m_submitting = true;
    rebuild();
    try {
        auto commit = m_api.commitConnect({}, true);
        co_await std::move(commit);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_submitting = false;
        m_error = capped(QString::fromUtf8(e.what()));
        rebuild();
        co_return;
    }
    if (self)
        RoleBasedNavigation::go(this, kWalker);
}

// Builds the body again from the current state, and has to be called after each state change that
// should be seen. Loading comes first, then an error with no entries to show, then the empty
// panel, then the list.
void OnboardingConnectPage::rebuild()
{
    // Created while the old widgets still exist, and kept alive until the new ones are in place at
    // the end of the function.
    const FocusKeeper focus(this, m_body->content());
    // These maps hold pointers to widgets that are about to be discarded, so they are emptied
    // first; the highlight callback would otherwise look up a stale label.
    m_tiles.clear();
    m_highlightLines.clear();
    m_body->clear();
    QVBoxLayout *column = m_body->column();
    if (m_loading) {
        column->addSpacing(AppTheme::space24);
        column->addWidget(new OnboardingSkeleton);
    } else if (m_error && m_entries.isEmpty()) {
        column->addWidget(initErrorView(QStringLiteral("We couldn't pull up your accounts to connect yet."), *m_error,
                                        [this] { runDetached(bootstrap(), this, kTag); }));
    } else if (m_entries.isEmpty()) {
        column->addWidget(buildEmpty());
    } else {
        column->addWidget(buildList());
    }
    column->addStretch(1);
}

QWidget *OnboardingConnectPage::buildEmpty()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("emptyPanel"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space24 * 2, 0, 0);
    column->setSpacing(AppTheme::space12);
    QLabel *title =
        plainLabel(QStringLiteral("Nothing to connect right now. We'll wire accounts in when we need them."));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *detail = plainLabel(QStringLiteral("Keep going. When an account is needed to deliver an outcome you "
                                               "picked, we'll ask for it then."),
                                true);
    detail->setAlignment(Qt::AlignCenter);
    column->addWidget(detail);
    auto *keepGoing = new PrimaryButton(
        QStringLiteral("Keep going"),
        m_submitting ? std::function<void()>() : [this] { runDetached(onSkip(), this, kTag); });
    keepGoing->setObjectName(QStringLiteral("keepGoingButton"));
    column->addWidget(keepGoing, 0, Qt::AlignHCenter);
    return box;
}

QWidget *OnboardingConnectPage::buildList()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(heroHeader(QStringLiteral("Where do you post?"),
                                 QStringLiteral("Connect the accounts you actively post and respond on. This is where "
                                                "we start watching and working from.")));
    // The picker appears once, below the last LinkedIn entry. For linkedin, instagram,
    // linkedinCommunity the index ends at 2 and the card follows the third tile; with no LinkedIn
    // entry it stays -1 and no card is added.
    int lastLinkedIn = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (isLinkedIn(m_entries.at(i).provider))
            lastLinkedIn = i;
    }
    const bool showPicker = m_linkedIn.needsSelection || m_linkedIn.loading || m_linkedIn.confirmed;
    for (int i = 0; i < m_entries.size(); ++i) {
        column->addWidget(buildTile(m_entries.at(i)));
        if (i == lastLinkedIn && showPicker)
            column->addWidget(buildLinkedInPicker());
    }
    column->addWidget(buildFooter());
    return box;
}

// Builds one account card and registers it, with its reading line, under the provider name. Parts
// that depend on the connection are fixed at build time, so a change shows up after the next
// rebuild().
QWidget *OnboardingConnectPage::buildTile(const PersonaConnectionEntry &entry)
{
    const QString name = displayName(entry.provider);
    auto *inner = new QWidget;
    auto *outer = new QVBoxLayout(inner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(AppTheme::space8);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    row->addWidget(new OnboardingProviderGlyph(connectChrome(entry.provider)), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppTheme::space8);
    QLabel *title = plainLabel(name);
    title->setWordWrap(false);
    title->setObjectName(QStringLiteral("tileName"));
    titleRow->addWidget(title);
    QString badge;
    // One badge at most, the strictest first: an entry that is both required and recommended shows
    // "Required". The text is kept for the accessible description below.
    if (entry.isRequired()) {
        badge = QStringLiteral("Required");
        titleRow->addWidget(new OnboardingStatusPill(badge, AppTheme::warningClr(this), false));
    } else if (entry.atLeastOneOfGroup()) {
        badge = QStringLiteral("One of these is enough");
        titleRow->addWidget(new OnboardingStatusPill(badge, AppTheme::infoClr(this), false));
    } else if (entry.recommended) {
        badge = QStringLiteral("Recommended");
        titleRow->addWidget(new OnboardingStatusPill(badge, Style::recommendedAccent(), false));
    }
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    if (entry.rationale && !entry.rationale->isEmpty())
        texts->addWidget(plainLabel(capped(*entry.rationale), true));
    row->addLayout(texts, 1);

    const bool connected = isConnected(entry.provider);
    // Connected is tested before connecting, so during the reload inside handleConnect() the tile
    // can already switch from spinner to pill while m_connecting is still set.
    if (connected) {
        row->addWidget(new OnboardingStatusPill(QStringLiteral("Connected"), Style::connectedGreen(), true), 0,
                       Qt::AlignVCenter);
    } else if (m_connecting && *m_connecting == entry.provider) {
        auto *ring = new CircularLoader;
        ring->setFixedSize(Style::spinnerSize, Style::spinnerSize);
        ring->setAccessibleName(QStringLiteral("Connecting ") + name);
        row->addWidget(ring, 0, Qt::AlignVCenter);
    } else {
        // Copied for the handler, since entry refers to an element of m_entries, which bootstrap()
        // can replace.
        const QString provider = entry.provider;
        auto *connect = new PrimaryButton(
            QStringLiteral("Connect"), m_connecting ? std::function<void()>() : [this, provider] {
                runDetached(handleConnect(provider), this, kTag);
            });
        connect->setObjectName(QStringLiteral("connectButton"));
        connect->setAccessibleDescription(name);
        row->addWidget(connect, 0, Qt::AlignVCenter);
    }
    outer->addLayout(row);

    auto *line = new ElegantSurfaceLabel(QStringLiteral("Reading your recent posts now."), AppTheme::bodySmall(),
                                         AppTheme::txtSecondary);
    line->setObjectName(QStringLiteral("readingLine"));
    line->setTextFormat(Qt::PlainText);
    // Every tile gets the line and its effect, hidden unless lit, so the timer callback in
    // highlight() has something to fade out.
    auto *effect = new QGraphicsOpacityEffect(line);
    line->setGraphicsEffect(effect);
    const bool lit = m_highlighted && *m_highlighted == entry.provider;
    line->setVisible(lit);
    effect->setOpacity(lit ? 1.0 : 0.0);
    // The timer is already running when the rebuild after a successful connection arrives, so the
    // line fades in. Another rebuild within that time creates a new label and plays the fade
    // again.
    if (lit && m_highlightTimer.isActive()) {
        auto *fade = new QPropertyAnimation(effect, "opacity", line);
        fade->setDuration(Style::highlightFadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    outer->addWidget(line);
    m_highlightLines.insert(entry.provider, line);

    QWidget *frame = card(inner);
    frame->setObjectName(QStringLiteral("tile:") + entry.provider);
    frame->setAccessibleName(name);
    QStringList state;
    if (!badge.isEmpty())
        state << badge;
    state << (connected ? QStringLiteral("Connected") : QStringLiteral("Not connected"));
    // Puts into words what the pills show by colour, for example "Required, Not connected".
    frame->setAccessibleDescription(state.join(QStringLiteral(", ")));
    m_tiles.insert(entry.provider, frame);
    return frame;
}

// Shows one of three states. Confirmed is tested before loading, so fetching the pages again
// doesn't hide a choice already made.
QWidget *OnboardingConnectPage::buildLinkedInPicker()
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    if (m_linkedIn.confirmed) {
        // Stands in when the options no longer contain the chosen page, as after a fetch that
        // needs no selection and clears the list.
        QString name = QStringLiteral("your page");
        for (const LinkedInCompanyOption &o : std::as_const(m_linkedIn.options)) {
            if (m_linkedIn.chosen && o.slug == *m_linkedIn.chosen)
                name = o.displayName;
        }
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space8);
        auto *check = new QLabel;
        // Rendered at the screen's pixel ratio so the icon stays sharp on high-density displays.
        check->setPixmap(
            LucideIcon::pixmap(Glyph::circleCheck, Style::pillGlyph + 4, Style::connectedGreen(), devicePixelRatioF()));
        row->addWidget(check);
        QLabel *text = plainLabel(QStringLiteral("I'll read ") + capped(name) + QLatin1Char('.'));
        text->setObjectName(QStringLiteral("linkedInConfirmed"));
        row->addWidget(text, 1);
        column->addLayout(row);
    } else if (m_linkedIn.loading) {
        auto *bar = new ShimmerLoader(kPickerBarWidth, kPickerBarHeight, AppTheme::radiusSmall);
        bar->setAccessibleName(QStringLiteral("Loading LinkedIn pages"));
        column->addWidget(bar, 0, Qt::AlignLeft);
    } else {
        column->addWidget(plainLabel(QStringLiteral("Which LinkedIn page should I read?")));
        column->addWidget(plainLabel(
            QStringLiteral("I'll read this page's posts to learn your voice and track what's resonating."), true));
        auto *chips = new QWidget;
        chips->setObjectName(QStringLiteral("companyChips"));
        chips->setAccessibleName(QStringLiteral("LinkedIn pages"));
        auto *flow = new QHBoxLayout(chips);
        flow->setContentsMargins(0, AppTheme::space4, 0, AppTheme::space4);
        flow->setSpacing(AppTheme::space8);
        for (const LinkedInCompanyOption &o : std::as_const(m_linkedIn.options)) {
            // All chips share one parent, which is what makes Qt treat the radio buttons as one
            // exclusive group. Checking one unchecks the one before it.
            auto *chip = new CompanyChip(o, m_linkedIn.chosen && *m_linkedIn.chosen == o.slug, chips);
            const QString slug = o.slug;
            connect(chip, &QAbstractButton::toggled, this, [this, slug](bool on) {
                // Moving the choice sends toggled twice, off for the old chip and on for the new
                // one; only the second carries the new slug.
                if (!on)
                    return;
                // The chips stay (their tint animates); the error and Confirm follow the choice.
                m_linkedIn.chosen = slug;
                m_linkedIn.error.reset();
                if (m_choiceError)
                    m_choiceError->hide();
                // Confirm was built without a handler if nothing was chosen, so the first choice
                // has to supply one. During a save the button stays as it is.
                if (m_confirmButton && !m_linkedIn.saving)
                    m_confirmButton->setOnPressed([this] { runDetached(confirmLinkedInCompany(), this, kTag); });
            });
            flow->addWidget(chip);
        }
        flow->addStretch(1);
        column->addWidget(chips);
        if (m_linkedIn.error) {
            auto *error = new ElegantSurfaceLabel(*m_linkedIn.error, AppTheme::bodySmall(),
                                                  [](const QWidget *) { return Style::choiceError(); });
            error->setObjectName(QStringLiteral("choiceError"));
            error->setTextFormat(Qt::PlainText);
            column->addWidget(error);
            m_choiceError = error;
        }
        const bool canConfirm = m_linkedIn.chosen && !m_linkedIn.saving;
        auto *confirm = new PrimaryButton(
            m_linkedIn.saving ? QStringLiteral("Saving…") : QStringLiteral("Confirm"),
            canConfirm ? std::function<void()>([this] { runDetached(confirmLinkedInCompany(), this, kTag); })
                       : std::function<void()>());
        confirm->setObjectName(QStringLiteral("confirmButton"));
        column->addWidget(confirm, 0, Qt::AlignRight);
        m_confirmButton = confirm;
    }
    QWidget *frame = card(inner);
    frame->setObjectName(QStringLiteral("linkedInPicker"));
    frame->setAccessibleName(QStringLiteral("LinkedIn page"));
    return frame;
}

QWidget *OnboardingConnectPage::buildFooter()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("continueFooter"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space8, 0, 0);
    column->setSpacing(AppTheme::space8);
    const bool allowed = canContinue();
    // canContinue() is also false during a commit, when no condition is missing, so the hint is
    // left out then and the button's "Saving…" label explains the wait.
    if (!allowed && !m_submitting) {
        QLabel *hint = plainLabel(continueHint(), true);
        hint->setObjectName(QStringLiteral("continueHint"));
        hint->setAlignment(Qt::AlignRight);
        column->addWidget(hint);
    }
    auto *next = new PrimaryButton(m_submitting ? QStringLiteral("Saving…") : QStringLiteral("Continue"),
                                   allowed && !m_submitting
                                       ? std::function<void()>([this] { runDetached(onContinue(), this, kTag); })
                                       : std::function<void()>());
    next->setObjectName(QStringLiteral("continueButton"));
    column->addWidget(next, 0, Qt::AlignRight);
    // Offered whatever the connection state, since skipping doesn't depend on canContinue(); only
    // a running commit takes its handler away.
    auto *skip = new TextActionButton(
        QStringLiteral("Skip for now, I'll connect later"),
        m_submitting ? std::function<void()>() : std::function<void()>([this] { runDetached(onSkip(), this, kTag); }));
    skip->setObjectName(QStringLiteral("skipButton"));
    column->addWidget(skip, 0, Qt::AlignHCenter);
    return box;
}

} // namespace solmek
