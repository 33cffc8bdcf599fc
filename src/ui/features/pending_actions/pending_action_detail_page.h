#pragma once

#include "features/pending_actions/pending_action_blocks.h"
#include "features/pending_actions/pending_action_typed_views.h"
#include "shell/app_scaffold.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;

namespace solmek {

class CoreServices;
class DecisionDraftDetail;
class ElegantButtonBase;
class PendingActionPromptBar;
class PendingActionRecipientsView;
class SingleEntityScreenContext;
template <typename T>
class RecordFeed;

// "Approval Required": one pending action, shown by the view of its type, approved, declined
// or sent back for a better copy from the prompt bar at its foot. After a decision the page
// stays and shows the new status.
class PendingActionDetailPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
public:
    enum class Shown { skeleton, error, content };

    // Downloads are cut off past this size.
    static constexpr qint64 maxDownloadBytes = 200LL * 1024 * 1024;

    PendingActionDetailPage(CoreServices &services, const QString &id, QWidget *parent = nullptr);
    ~PendingActionDetailPage() override;

    const QString &id() const { return m_id; }
    Shown shown() const;
    PendingActionView shownView() const { return m_view; }
    bool isSubmitting() const { return m_isSubmitting; }
    bool isDownloading() const { return m_isDownloading; }
    bool promptHasFocus() const { return m_promptHasFocus; }
    const std::optional<QJsonObject> &pendingAction() const { return m_pendingAction; }
    QString reasonText() const { return m_reasonText; }
    PendingActionPromptBar *promptBar() const { return m_promptBar; }
    QWidget *contentWidget() const { return m_content; }
    // The recipients ticked in the recipients view, in the order they were ticked.
    const QStringList &selectedRecipientIds() const { return m_selectedRecipientIds; }
    const QString &emailDraftText() const { return m_emailDraft.text; }

    // The snapshot envelope of an action: {"id"} plus actionType, platform, status and title
    // when the action has them.
    QJsonObject serialize(const QJsonObject &action) const;
    void dismissKeyboard();

Q_SIGNALS:
    void promptFocusChanged(bool hasFocus);
    void busyChanged();

protected:
    // A press on the body that no control takes hides the keyboard.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PendingActionDetailPage(CoreServices &services, const QString &id, HideKeyboardAction keyboard, QWidget *parent);

    // What to publish once a decision succeeded: the action as shown, with `status`. Taken
    // before the request, so a decision that outlives the page still reaches the lists.
    std::function<void()> publishDecided(const QString &status) const;

    QCoro::Task<void> loadPendingAction();
    void rebuild();
    QWidget *buildContent();
    QWidget *buildGenericContent(const QJsonObject &action);
    QWidget *buildSkeleton();
    QWidget *buildErrorState();
    void refreshBusy();
    void parkFocus(QWidget *focused);
    void returnParkedFocus(bool allowFallback);
    void setSubmitting(bool submitting);
    PendingActionBlocks::BusyTracker tracker();

    // A toast the page shows: the kind (showSuccess, showWarning, showError), title and message.
    struct Toast {
        void (*show)(const QWidget *, const QString &, const std::optional<QString> &);
        QString title;
        std::optional<QString> message;
    };
    // Sends one decision while the buttons wait: on success `done` and a fresh load, otherwise
    // `failed`.
    QCoro::Task<void> decide(std::function<QCoro::Task<void>()> call, QString status, Toast done, Toast failed);
    // Asks for the optional reason, then sends the decline if confirmed.
    QCoro::Task<void> confirmThenDecline(QCoro::Task<void> (PendingActionDetailPage::*decline)());

    QCoro::Task<void> approveGeneralized();
    QCoro::Task<void> rejectGeneralized();
    QCoro::Task<void> approve();
    QCoro::Task<void> reject();
    QCoro::Task<bool> confirmDecline();
    QCoro::Task<void> approveManualPost();
    QCoro::Task<void> requestNewCopy();
    QCoro::Task<void> downloadAllMedia(QList<QJsonObject> items, QString noun);
    // The typed views (pending_action_detail_views.cpp).
    PendingActionTypedViews::Handlers typedHandlers();
    QWidget *buildTypedContent(const QJsonObject &action);
    void toggleRecipient(const QString &id);
    QCoro::Task<void> approveEmailReply();
    QCoro::Task<void> approveSelectedRecipients();
    QCoro::Task<void> approveAllWithFriction(qsizetype count);
    QCoro::Task<void> doApproveAll(std::optional<QString> recipientsHash, bool skipConfirm);
    QCoro::Task<void> approveDecisionDraft(std::optional<QString> chosenChannel);
    QCoro::Task<void> promptForDecisionDraftRefine();
    void openCalendarForEdit();
    void openProposeAlternative();
    bool isLeaderForCalendar() const;

    void openPlatform();
    void copyTextToClipboard();
    // Runs one of the page's tasks without awaiting it.
    void start(QCoro::Task<void> task);

    struct Tracked {
        QPointer<ElegantButtonBase> button;
        std::function<void()> action;
        QString idleLabel;
        QString busyLabel;
        char32_t idleGlyph = 0;
        bool downloads = false;
    };

    QString m_id;
    RecordFeed<QJsonObject> &m_feed;
    bool m_isLoading = true;
    bool m_isSubmitting = false;
    bool m_isDownloading = false;
    bool m_promptHasFocus = false;
    std::optional<QString> m_error;
    std::optional<QJsonObject> m_pendingAction;
    QString m_reasonText;
    PendingActionView m_view = PendingActionView::post;
    QScrollArea *m_scroll = nullptr;
    // The control whose focus the content holds while it is disabled or rebuilt, and its name
    // to find its successor in a rebuilt view.
    QPointer<QWidget> m_parkedFocus;
    QString m_parkedFocusName;
    bool m_focusParked = false;
    QWidget *m_content = nullptr;
    PendingActionPromptBar *m_promptBar = nullptr;
    SingleEntityScreenContext *m_screenContext = nullptr;
    QList<Tracked> m_tracked;
    // Controls that follow the submitting flag beside the tracked buttons.
    QList<std::pair<QPointer<QWidget>, std::function<void(bool)>>> m_busyWatchers;
    QStringList m_selectedRecipientIds;
    PendingActionTypedViews::EmailDraft m_emailDraft;
    QPointer<PendingActionRecipientsView> m_recipientsView;
    QPointer<DecisionDraftDetail> m_decisionDraft;
};

} // namespace solmek
