/*
 * Loads the notification preferences, lays them out as cards and sends edits back as partial JSON
 * updates. The page's column holds one view at a time (skeleton, error card or content); showView
 * swaps them and resets the pointers into the old one. An edit goes from a card's changed signal
 * into m_prefs and m_pending, waits for the single-shot timer, then leaves through sendPatch and
 * save, and its answer returns in saveEnded. Coroutines may finish after the page is gone or after
 * newer work has started, so they check a QPointer first and then a running number before touching
 * the page.
 */
#include "features/settings/notifications_settings_page.h"

#include "app/core_services.h"
#include "features/settings/notification_settings_cards.h"
#include "features/settings/notification_settings_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "widgets/time_of_day_picker.h"

#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace solmek {

using namespace notification_settings;

namespace {

const QString kTag = QStringLiteral("NotificationsSettingsPage");
const QString kCategories = QStringLiteral("categories");

// A free function because it runs in the initializer list, before the base class exists. The body
// it creates has no layout yet; the constructor fetches it again through inputs().body and puts
// the column on it.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Notifications");
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("notificationSettingsBody"));
    inputs.body = body;
    inputs.introCard = new PageIntroCard(
        QStringLiteral("settings.notifications"), QStringLiteral("I be?"),
        QStringLiteral("Tell me how to reach you — by category, by channel, by hour. Quiet hours respected for "
                       "everything except approvals and business alerts."),
        QStringLiteral("How loud should"),
        QStringLiteral("turn off push for raw feed posts but keep developments at high relevance scoring 8+."));
    inputs.showBack = true;
    inputs.scrollable = true;
    inputs.maxContentWidth = NotificationSettingsStyle::maxWidth;
    return inputs;
}

} // namespace

// The call to load() has to stay last: a QCoro task runs at once up to its first suspension, so
// showView already needs m_column here, and the content view later needs m_picker. A picker passed
// in stays the caller's and must live as long as the page uses it; only the fallback is owned.
NotificationsSettingsPage::NotificationsSettingsPage(CoreServices &services, TimeOfDayPicker *picker, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_repository(services.http()), m_picker(picker)
{
    setObjectName(QStringLiteral("notificationsSettingsPage"));
    if (!m_picker) {
        m_ownPicker = std::make_unique<ElegantTimeOfDayPicker>();
        m_picker = m_ownPicker.get();
    }
    m_column = new QVBoxLayout(inputs().body);
    const int pad = NotificationSettingsStyle::pagePadding;
    m_column->setContentsMargins(0, pad, 0, pad);
    m_column->setSpacing(0);
    m_saveTimer = new QTimer(this);
    m_saveTimer->setSingleShot(true);
    connect(m_saveTimer, &QTimer::timeout, this, &NotificationsSettingsPage::flushSave);
    runDetached(load(), this, kTag);
}

NotificationsSettingsPage::~NotificationsSettingsPage()
{
    // A change made just before leaving still goes out; nobody is left to show its answer.
    m_saveTimer->stop();
    // Passing true for closing leaves the send without a page pointer, so its end cannot call back
    // into an object that is being destroyed.
    if (!m_pending.isEmpty())
        sendPatch(std::exchange(m_pending, QJsonObject()), true);
}

// A key that got no card, such as one of a category the user may not configure, gives null.
CategoryCard *NotificationsSettingsPage::categoryCard(const QString &key) const { return m_cardByKey.value(key); }

// ---- load

QCoro::Task<void> NotificationsSettingsPage::load()
{
    QPointer<NotificationsSettingsPage> guard(this);
    // The number tells this load from later ones. If showPreferencesForTesting runs while load 1
    // is out, m_loads becomes 2, and the answer to load 1 is dropped when it arrives.
    const int generation = ++m_loads;
    m_loading = true;
    m_error.reset();
    showView(&NotificationsSettingsPage::buildLoading);
    std::optional<NotificationPreferencesResponse> answer;
    QString failure;
    try {
        auto fetch = m_repository.fetch(this);
        answer = co_await std::move(fetch);
    } catch (const NotificationPreferencesException &e) {
        failure = e.message();
    } catch (const std::exception &) {
        failure = loadFailed;
    }
    // The guard is tested first because m_loads is a member: once the page is deleted, even
    // reading it would be invalid.
    if (!guard || generation != m_loads)
        co_return;
    m_loading = false;
    // The members are stored before showView since the build functions read them: buildContent
    // dereferences m_prefs, and buildError takes its text from m_error. A failed load leaves
    // m_prefs and m_catalog as they were.
    if (answer) {
        m_prefs = answer->prefs;
        m_catalog = answer->catalog;
        showView(&NotificationsSettingsPage::buildContent);
    } else {
        m_error = failure;
        showView(&NotificationsSettingsPage::buildError);
    }
}

void NotificationsSettingsPage::showPreferencesForTesting(const NotificationPreferencesResponse &response)
{
    // Counts as a load of its own, so an answer still on its way cannot replace what is shown
    // here. Changes waiting in m_pending are left alone and still go out.
    ++m_loads;
    m_loading = false;
    m_error.reset();
    m_prefs = response.prefs;
    m_catalog = response.catalog;
    showView(&NotificationsSettingsPage::buildContent);
}

// ---- views

void NotificationsSettingsPage::showView(QWidget *(NotificationsSettingsPage::*build)())
{
    if (m_view) {
        // Later: the old view may be the one whose button asked for this.
        m_view->hide();
        m_column->removeWidget(m_view);
        m_view->deleteLater();
    }
    // Cleared before the build call, not after, because the build functions fill these members
    // again. Keys left in m_cardByKey would make buildContent take each category for a duplicate
    // and add no card for it.
    m_heading = nullptr;
    m_cards.clear();
    m_cardByKey.clear();
    m_quiet = nullptr;
    m_digest = nullptr;
    m_errorMessage = nullptr;
    m_retry = nullptr;
    m_view = (this->*build)();
    m_column->addWidget(m_view);
    // The new view shows the sends still out.
    syncSaving();
}

QWidget *NotificationsSettingsPage::buildLoading() { return buildSkeleton(); }

QWidget *NotificationsSettingsPage::buildError()
{
    const NotificationSettingsStyle s = NotificationSettingsStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("notificationSettingsError"));
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(
        new ElegantSectionLabel(QStringLiteral("I had trouble loading your notification settings"), inner));
    // An exception may carry an empty message, so a set but empty m_error also falls back to the
    // general sentence.
    const QString text = m_error && !m_error->isEmpty() ? *m_error : QStringLiteral("Something went sideways.");
    m_errorMessage = new ElidedText(text, s.errorText, &AppTheme::txtSecondary, 0, inner);
    column->addWidget(m_errorMessage);
    QPointer<NotificationsSettingsPage> guard(this);
    m_retry = new TextActionButton(
        QStringLiteral("Try again"),
        [guard] {
            if (guard)
                runDetached(guard->load(), guard.data(), kTag);
        },
        inner);
    m_retry->setGlyph(Glyph::refreshCw);
    column->addWidget(m_retry, 0, Qt::AlignLeft);
    const int pad = NotificationSettingsStyle::cardPadding;
    auto *card = new ElegantCard(inner, QMargins(pad, pad, pad, pad), ElegantElevation::standard, view);
    card->setAccentColor(NotificationSettingsStyle::accent());
    outer->addWidget(card);
    outer->addStretch(1);
    return view;
}

// Needs m_prefs to be set, and m_catalog to belong to it; both callers store them just before.
QWidget *NotificationsSettingsPage::buildContent()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("notificationSettingsContent"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(NotificationSettingsStyle::cardGap);
    m_heading = new SectionHeading(QStringLiteral("How would you like to hear from me?"), true, view);
    column->addWidget(m_heading);
    for (const NotificationCategoryCatalogEntry &entry : std::as_const(m_catalog)) {
        // Of several entries with the same key the first one gets the card, so a key always leads
        // to a single card in m_cardByKey.
        if (!entry.userConfigurable || m_cardByKey.contains(entry.key))
            continue;
        auto *card = new CategoryCard(entry, view);
        // Values are filled in before the signal is connected, here and for the two cards below,
        // so the first fill can never be taken for a user's change and queue a save.
        card->setValues(CategoryCard::valuesFor(entry, *m_prefs));
        connect(card, &CategoryCard::changed, this, &NotificationsSettingsPage::updateCategory);
        m_cards << card;
        m_cardByKey.insert(entry.key, card);
        column->addWidget(card);
    }
    column->addSpacing(NotificationSettingsStyle::sectionGap);
    column->addWidget(new SectionHeading(QStringLiteral("Quiet hours"), false, view));
    m_quiet = new QuietHoursCard(*m_picker, view);
    m_quiet->setHours(m_prefs->quietHours);
    connect(m_quiet, &QuietHoursCard::changed, this, &NotificationsSettingsPage::updateQuietHours);
    column->addWidget(m_quiet);
    column->addSpacing(NotificationSettingsStyle::sectionGap);
    column->addWidget(new SectionHeading(QStringLiteral("Daily digest"), false, view));
    m_digest = new DigestCard(*m_picker, view);
    m_digest->setDigest(m_prefs->digest);
    connect(m_digest, &DigestCard::changed, this, &NotificationsSettingsPage::updateDigest);
    column->addWidget(m_digest);
    column->addStretch(1);
    return view;
}

// What the server answered replaces what is shown; a card whose values did not move keeps its
// widgets as they are.
void NotificationsSettingsPage::refreshShown()
{
    if (!m_prefs)
        return;
    for (const NotificationCategoryCatalogEntry &entry : std::as_const(m_catalog)) {
        // Catalog entries that were skipped in buildContent have no card here either and are
        // passed over.
        if (CategoryCard *card = m_cardByKey.value(entry.key))
            card->setValues(CategoryCard::valuesFor(entry, *m_prefs));
    }
    if (m_quiet && m_quiet->hours() != m_prefs->quietHours)
        m_quiet->setHours(m_prefs->quietHours);
    if (m_digest && m_digest->digest() != m_prefs->digest)
        m_digest->setDigest(m_prefs->digest);
}

// ---- changes

void NotificationsSettingsPage::updateCategory(const QString &key, const CategoryPrefs &values)
{
    // The new values go into m_prefs and onto the card before anything is sent. The patch carries
    // the category's complete values under its key, not just the switch that moved, so a later
    // change can replace it whole.
    if (!m_prefs)
        return;
    m_prefs->categories.insert(key, values);
    if (CategoryCard *card = m_cardByKey.value(key))
        card->setValues(values);
    queueSave(kCategories, QJsonObject{{key, values.toJson()}});
}

void NotificationsSettingsPage::updateQuietHours(const QuietHours &hours)
{
    if (!m_prefs)
        return;
    // Quiet hours are one top-level entry of the patch: a second change before the timer fires
    // overwrites the first, and only the latest hours are sent. The digest below works the same
    // way.
    m_prefs->quietHours = hours;
    if (m_quiet)
        m_quiet->setHours(hours);
    queueSave(QStringLiteral("quietHours"), hours.toJson());
}

void NotificationsSettingsPage::updateDigest(const DigestPrefs &digest)
{
    if (!m_prefs)
        return;
    m_prefs->digest = digest;
    if (m_digest)
        m_digest->setDigest(digest);
    queueSave(QStringLiteral("digest"), digest.toJson());
}

void NotificationsSettingsPage::queueSave(const QString &key, const QJsonObject &value)
{
    // Categories share one entry, so a plain insert would lose the others. With A pending, a
    // change to B gives categories {A, B}, and a further change to A replaces only A. For the
    // first change, value() finds nothing and toObject() yields an empty object to merge into. The
    // merged object is a copy and has to be inserted back.
    if (key == kCategories) {
        // A category changed again replaces its earlier pending values; the others stay.
        QJsonObject merged = m_pending.value(kCategories).toObject();
        for (auto it = value.begin(); it != value.end(); ++it)
            merged.insert(it.key(), it.value());
        m_pending.insert(kCategories, merged);
    } else {
        m_pending.insert(key, value);
    }
    // Starting a running timer restarts it. Changes at 0, 200 and 400 ms therefore leave together
    // at 700 ms.
    m_saveTimer->start(saveDelayMs);
}

void NotificationsSettingsPage::flushSave()
{
    if (m_pending.isEmpty())
        return;
    // The exchange empties m_pending in the same step, so changes made while this send is out
    // gather in a fresh patch with a send of its own.
    sendPatch(std::exchange(m_pending, QJsonObject()), false);
}

void NotificationsSettingsPage::sendPatch(QJsonObject patch, bool closing)
{
    // Only sends that can report back raise m_openSends, because saveEnded is what lowers it. The
    // count goes up before save is called, since that coroutine starts running at once.
    const int send = ++m_sends;
    QPointer<NotificationsSettingsPage> page;
    if (!closing) {
        page = this;
        ++m_openSends;
        syncSaving();
    }
    auto task = save(m_repository, std::move(patch), page, send);
    runDetached(std::move(task), nullptr, kTag);
}

// The send belongs to the session: it runs on when the page goes, and tells it only while it
// is there.
QCoro::Task<void> NotificationsSettingsPage::save(NotificationPreferencesRepository repository, QJsonObject patch,
                                                  QPointer<NotificationsSettingsPage> page, int send)
{
    // Static, with its parameters held by value in the coroutine frame: nothing here reaches for
    // the page's members, so the call can finish after the page is deleted.
    std::optional<NotificationPrefs> answer;
    QString failure;
    try {
        auto call = repository.update(patch);
        answer = co_await std::move(call);
    } catch (const NotificationPreferencesException &e) {
        failure = e.message();
    } catch (const std::exception &) {
        failure = saveFailed;
    }
    if (page) {
        page->saveEnded(send, answer, failure);
    } else if (!answer) {
        // A change that did not reach the server is told even when its page has gone.
        showError(nullptr, failure);
    }
}

void NotificationsSettingsPage::saveEnded(int send, const std::optional<NotificationPrefs> &answer,
                                          const QString &failure)
{
    --m_openSends;
    if (answer) {
        // An older answer, or one that would hide a change still waiting, is not shown.
        if (send == m_sends && m_pending.isEmpty()) {
            m_prefs = *answer;
            refreshShown();
        }
    } else {
        showError(this, failure);
    }
    syncSaving();
}

void NotificationsSettingsPage::syncSaving()
{
    // The loading and error views have no heading; showView calls this again once a new view is
    // built.
    if (m_heading)
        m_heading->setSaving(isSaving());
}

} // namespace solmek
