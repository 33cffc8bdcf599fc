/*
 * Sets up the shared template list for WhatsApp and adds a button that pulls review states on
 * demand. Opening the page starts autoSync(), which replaces the rows quietly, while a press on
 * the button runs sync(), which reports its outcome in a toast and then calls load(). Both are
 * coroutines that can outlive the page, so each checks a guarded pointer after waiting before it
 * touches the page again.
 */
#include "features/messaging/whatsapp_templates_page.h"

#include "features/messaging/whatsapp_sync_window.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_toast.h"
#include "kit/progress_indicator.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPointer>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("WhatsAppTemplatesPage");
const QString kCheckStatus = QStringLiteral("Check status");
constexpr int kSpinner = 18;

} // namespace

// ---- CheckStatusButton ----

CheckStatusButton::CheckStatusButton(QWidget *parent) : TextActionButton(kCheckStatus, {}, parent)
{
    setObjectName(QStringLiteral("whatsAppCheckStatus"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_spinner = new CircularLoader(this);
    m_spinner->setFixedSize(kSpinner, kSpinner);
    m_spinner->setAccessibleName(QStringLiteral("Checking status"));
    m_spinner->hide();
    row->addWidget(m_spinner, 0, Qt::AlignCenter);
    // Gives the button its idle face but no action; it does nothing until its owner calls
    // setSyncing() with a callback.
    setSyncing(false);
}

// The callback is not remembered: going busy replaces it with an empty one, so each return to idle
// must pass it again.
void CheckStatusButton::setSyncing(bool syncing, std::function<void()> onPressed)
{
    m_syncing = syncing;
    m_spinner->setVisible(syncing);
    // The face keeps its width while it spins, so the bar does not jump.
    setMinimumWidth(syncing ? width() : 0);
    // Glyph and text are both cleared while busy, leaving the face to the spinner. The accessible
    // name is set separately because the text is then empty.
    setGlyph(syncing ? 0 : Glyph::refreshCw);
    setText(syncing ? QString() : kCheckStatus);
    setAccessibleName(syncing ? QStringLiteral("Checking status") : kCheckStatus);
    setOnPressed(syncing ? std::function<void()>() : std::move(onPressed));
}

// ---- the page ----

WhatsAppTemplatesPage::WhatsAppTemplatesPage(QWidget *parent)
    : TemplateListPage(whatsAppChannel(), {new CheckStatusButton}, parent), m_syncService(this)
{
    setObjectName(QStringLiteral("whatsAppTemplatesPage"));
    // The button was created in the arguments to the base constructor, so the page has no pointer
    // to it until it looks it up among the controls.
    m_check = controls()->findChild<CheckStatusButton *>();
    // Gives the button its press action, which its own constructor left empty.
    setSyncing(false);
    runDetached(autoSync(), this, kTag);
}

// Static because its result is an argument to the base constructor, when no page object exists yet
// to call it on.
TemplateListChannel WhatsAppTemplatesPage::whatsAppChannel()
{
    TemplateListChannel c;
    c.channel = TemplateChannel::whatsApp;
    c.vendor = TemplateChannel::whatsAppVendor;
    c.title = QStringLiteral("WhatsApp Templates");
    c.introId = QStringLiteral("whatsapp-templates");
    c.introTitle = QStringLiteral("WhatsApp Templates");
    c.introText = QStringLiteral("Pre-approved message formats WhatsApp requires before you can start a conversation.");
    c.loadError = QStringLiteral("I had trouble loading your templates. Please try again.");
    c.emptyTitle = QStringLiteral("No message templates yet");
    c.emptyText = QStringLiteral("WhatsApp needs an approved template before you can start a conversation or "
                                 "message someone after 24 hours of silence.");
    c.formRoute = QStringLiteral("/configurations/whatsapp-templates/edit");
    c.removeTitle = QStringLiteral("Remove this template?");
    c.removeBody = QStringLiteral(
        "This removes the template from WhatsApp too. You can't reuse this template's name for about a month.");
    c.subtitle = &WhatsAppTemplatesPage::subtitleOf;
    c.statusFilters = {{QStringLiteral("APPROVED"), QStringLiteral("Ready to use")},
                       {QStringLiteral("PENDING_APPROVAL"), QStringLiteral("Waiting for WhatsApp review")},
                       {QStringLiteral("REJECTED"), QStringLiteral("Not approved")},
                       {QStringLiteral("PAUSED"), QStringLiteral("Temporarily paused")}};
    return c;
}

QString WhatsAppTemplatesPage::subtitleOf(const MessageTemplate &messageTemplate)
{
    const QString language = MessageTemplate::languageDisplayName(messageTemplate.language);
    const QString category = messageTemplate.categoryDisplayName();
    return category.isEmpty() ? language : language + QStringLiteral(" · ") + category;
}

void WhatsAppTemplatesPage::setSyncing(bool syncing)
{
    // Set before the null check, so isSyncing() is right even when there is no button.
    m_syncing = syncing;
    if (!m_check)
        return;
    QPointer<WhatsAppTemplatesPage> guard(this);
    m_check->setSyncing(syncing, [guard] {
        if (guard)
            runDetached(guard->sync(), guard.data(), kTag);
    });
}

QCoro::Task<void> WhatsAppTemplatesPage::autoSync()
{
    // Asked before any request goes out: a page that does not get the claim sends nothing from
    // here and keeps the plain load's rows.
    if (!WhatsAppSyncWindow::claimAutomatic())
        co_return;
    QPointer<WhatsAppTemplatesPage> guard(this);
    try {
        auto pull = m_syncService.syncTemplates();
        co_await std::move(pull);
        if (!guard)
            co_return;
        // Read only once the pull has finished, so that the list can carry the states it brought
        // in.
        auto request = m_syncService.listWhatsAppTemplates();
        QList<MessageTemplate> loaded = co_await std::move(request);
        if (!guard)
            co_return;
        replaceTemplates(std::move(loaded));
    } catch (const std::exception &) {
        // Silent by design: the service has logged it, and the plain load shows the list.
    }
}

QCoro::Task<void> WhatsAppTemplatesPage::sync()
{
    // No wait lies between this test and setSyncing(true), so a second call on the same thread
    // cannot slip in and start another pull.
    if (m_syncing)
        co_return;
    QPointer<WhatsAppTemplatesPage> guard(this);
    setSyncing(true);
    std::optional<TemplateSyncResult> answer;
    try {
        auto pull = m_syncService.syncTemplates();
        answer = co_await std::move(pull);
    } catch (const std::exception &) {
        if (!guard)
            co_return;
        setSyncing(false);
        showError(this, syncFailed);
        co_return;
    }
    if (!guard)
        co_return;
    // Goes idle before the toast and the reload, so the button can be pressed again while the list
    // is still being read.
    setSyncing(false);
    showSuccess(this, answer ? answer->summaryMessage() : QStringLiteral("Up to date"));
    // Reached only after a pull that succeeded; a failed one returned above and leaves no stamp.
    WhatsAppSyncWindow::stampManual();
    auto reload = load();
    co_await std::move(reload);
}

} // namespace solmek
