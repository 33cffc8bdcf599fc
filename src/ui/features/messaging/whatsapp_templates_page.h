#pragma once

#include "features/messaging/template_list_page.h"
#include "kit/elegant_button_text_action.h"

namespace solmek {

class CircularLoader;

// "Check status" in the WhatsApp list's bar; while a check runs, a spinner that does nothing.
class CheckStatusButton : public TextActionButton {
    Q_OBJECT
public:
    explicit CheckStatusButton(QWidget *parent = nullptr);

    bool isSyncing() const { return m_syncing; }
    void setSyncing(bool syncing, std::function<void()> onPressed = {});

private:
    CircularLoader *m_spinner = nullptr;
    bool m_syncing = false;
};

// The WhatsApp templates with their review status. Opening the page pulls their state from the
// platform at most once per sync window for the whole process, beside the plain load; "Check
// status" always pulls, tells what moved and reads the list again.
class WhatsAppTemplatesPage : public TemplateListPage {
    Q_OBJECT
public:
    static inline const QString syncFailed =
        QStringLiteral("Couldn't reach WhatsApp right now. Please try again in a moment.");

    explicit WhatsAppTemplatesPage(QWidget *parent = nullptr);

    static TemplateListChannel whatsAppChannel();
    // The language's name, then " · " and the category's name when it has one.
    static QString subtitleOf(const MessageTemplate &messageTemplate);

    bool isSyncing() const { return m_syncing; }
    CheckStatusButton *checkStatusButton() const { return m_check; }

private:
    QCoro::Task<void> autoSync();
    QCoro::Task<void> sync();
    void setSyncing(bool syncing);

    MessageTemplateService m_syncService;
    CheckStatusButton *m_check = nullptr;
    bool m_syncing = false;
};

} // namespace solmek
