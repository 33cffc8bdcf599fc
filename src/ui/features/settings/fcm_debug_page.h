#pragma once

#include "models/notification_type.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>

#include <functional>

class QLabel;
class QListWidget;
class QVBoxLayout;

namespace solmek {

class CleanButton;
class CoreServices;

// A developer page for the push plumbing, reached only by its path: it runs the diagnostics,
// calls the two backend test endpoints, asks for the device registration, lists and clears the
// failed-notification history and builds a sample payload of every notification type. All it
// does is reported as lines in its log; on this build several actions end with an error line,
// which is what the page is for.
class FCMDebugPage : public AppScaffold {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int failedListHeight = 200;
    static constexpr int logHeight = 300;

    explicit FCMDebugPage(CoreServices &services, Clock clock = {}, QWidget *parent = nullptr);

    QStringList logLines() const { return m_log; }
    bool isBusy() const { return m_busy; }
    const QList<QJsonObject> &failedRecords() const { return m_failed; }

    CleanButton *registerButton() const { return m_register; }
    CleanButton *verifyButton() const { return m_verify; }
    CleanButton *permissionsButton() const { return m_permissions; }
    CleanButton *sendTestButton() const { return m_sendTest; }
    CleanButton *clearButton() const { return m_clear; }
    // One per notification type, in the tester's order.
    const QList<CleanButton *> &testerButtons() const { return m_testers; }
    QListWidget *logList() const { return m_logList; }
    QWidget *failedList() const { return m_failedBox; }

    // A token of fewer than 16 characters whole, a longer one as its first 15 and "...".
    static QString truncateToken(const QString &token);
    // The result lines of the diagnostics map.
    static QStringList diagnosticsLines(const QJsonObject &diagnostics);
    // "day/month hour:minute", no leading zeros.
    static QString recordTime(const QDateTime &time);

private:
    PageActions makeActions();
    QWidget *card(const QString &title, QWidget *content, QWidget *header = nullptr);
    QWidget *buildActions();
    QWidget *buildTester();
    QWidget *buildFailed();
    QWidget *buildLog();

    void start(QCoro::Task<void> task);
    QCoro::Task<void> runInitialDiagnostics();
    QCoro::Task<void> loadFailedNotifications();
    QCoro::Task<void> registerDevice();
    QCoro::Task<void> verifyServerCredentials();
    QCoro::Task<void> requestPermissions();
    QCoro::Task<void> sendTestNotification();
    QCoro::Task<void> clearFailedNotifications();
    QCoro::Task<void> testNotificationType(NotificationType type);

    void appendLog(const QString &line);
    void setBusy(bool busy);
    void scrollLogToEnd();
    void showFailedRecords();
    void goBackOrHome();
    QDateTime now() const;

    CoreServices &m_services;
    Clock m_clock;
    QStringList m_log;
    bool m_busy = false;
    QList<QJsonObject> m_failed;

    CleanButton *m_register = nullptr;
    CleanButton *m_verify = nullptr;
    CleanButton *m_permissions = nullptr;
    CleanButton *m_sendTest = nullptr;
    CleanButton *m_clear = nullptr;
    QList<CleanButton *> m_testers;
    QWidget *m_failedHost = nullptr;
    QVBoxLayout *m_failedLayout = nullptr;
    QWidget *m_failedBox = nullptr;
    QListWidget *m_logList = nullptr;
};

} // namespace solmek
