#pragma once

#include "models/notification_model.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>

namespace solmek {

class CleanButton;
class CleanNotificationListItem;
class CoreServices;
class ElidedText;
class ListPageFrame;

// The inbox of everything the assistant flagged, in the server's order: read once when the
// page opens, marked read one by one or all at once, and each entry opening the page its
// payload points at through the notification service.
class NotificationsPage : public AppScaffold {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // `clock` tells the rows' ages; none: the wall clock.
    explicit NotificationsPage(CoreServices &services, Clock clock = {}, QWidget *parent = nullptr);
    ~NotificationsPage() override;

    // ---- state, as shown ----
    const ListModel<NotificationModel> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    bool hasUnread() const;
    bool isMarkingAll() const { return m_markingAll; }
    // The rows built so far, in order.
    QList<CleanNotificationListItem *> rows() const;
    ElidedText *emptyTitle() const { return m_emptyTitle; }
    ElidedText *emptyLine() const { return m_emptyLine; }

    // Shows `entries` as if the server had sent them (pictures and benchmarks).
    void showNotificationsForTesting(const QList<NotificationModel> &entries);

private:
    ListPageFrame *buildFrame();
    QWidget *buildRow(int index);
    QWidget *buildEmptyView();
    QWidget *buildLoadingView();
    PageActions makeActions();
    void syncChrome();
    QCoro::Task<void> onNotificationTap(QString id);
    void handleNotificationNavigation(const NotificationModel &entry);
    QCoro::Task<void> markAllAsRead();

    CoreServices &m_services;
    Clock m_clock;
    ListModel<NotificationModel> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    ElidedText *m_emptyTitle = nullptr;
    ElidedText *m_emptyLine = nullptr;
    bool m_markingAll = false;
    // A tap waiting for its mark to be stored: further taps are ignored meanwhile.
    bool m_tapping = false;
    std::optional<bool> m_chromeUnread;
    bool m_chromeMarking = false;
};

} // namespace solmek
