#pragma once

#include "models/notification_prefs.h"
#include "services/records/notification_preferences_repository.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QTimer;
class QVBoxLayout;

namespace solmek {

class CoreServices;
class ElidedText;
class TextActionButton;
class TimeOfDayPicker;

namespace notification_settings {
class CategoryCard;
class DigestCard;
class QuietHoursCard;
class SectionHeading;
} // namespace notification_settings

// How the assistant reaches the user: the channels and relevance floor of each configurable
// category, the quiet hours and the digest e-mail, as the server holds them. A change shows at
// once and goes out 300 ms after the last one, merged into one partial update; a change still
// waiting when the page closes goes out then (its answer is not shown). Each send carries a
// number: only the newest one's answer replaces what is shown, and only while no change waits.
// A failed send shows a snack bar and is not sent again; the page keeps the change.
class NotificationsSettingsPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int saveDelayMs = 300;
    static inline const QString saveFailed = QStringLiteral("I couldn't save that — try again.");
    static inline const QString loadFailed = QStringLiteral("I couldn't load your notification settings.");

    // `picker` null: the kit's time dialog.
    explicit NotificationsSettingsPage(CoreServices &services, TimeOfDayPicker *picker = nullptr,
                                       QWidget *parent = nullptr);
    ~NotificationsSettingsPage() override;

    // ---- state, as shown ----
    bool isLoading() const { return m_loading; }
    std::optional<QString> errorText() const { return m_error; }
    const std::optional<NotificationPrefs> &prefs() const { return m_prefs; }
    const QList<NotificationCategoryCatalogEntry> &catalog() const { return m_catalog; }
    // Any send still waiting for its answer.
    bool isSaving() const { return m_openSends > 0; }
    QJsonObject pendingPatch() const { return m_pending; }

    // ---- parts (null while not shown) ----
    notification_settings::SectionHeading *savingHeading() const { return m_heading; }
    QList<notification_settings::CategoryCard *> categoryCards() const { return m_cards; }
    notification_settings::CategoryCard *categoryCard(const QString &key) const;
    notification_settings::QuietHoursCard *quietHoursCard() const { return m_quiet; }
    notification_settings::DigestCard *digestCard() const { return m_digest; }
    ElidedText *errorMessage() const { return m_errorMessage; }
    TextActionButton *retryButton() const { return m_retry; }

    // Shows `response` as if the server had sent it (pictures and benchmarks).
    void showPreferencesForTesting(const NotificationPreferencesResponse &response);

private:
    QCoro::Task<void> load();
    // Replaces the shown view by what `build` makes, the parts of the old one forgotten first.
    void showView(QWidget *(NotificationsSettingsPage::*build)());
    QWidget *buildLoading();
    QWidget *buildError();
    QWidget *buildContent();
    void refreshShown();
    void updateCategory(const QString &key, const CategoryPrefs &values);
    void updateQuietHours(const QuietHours &hours);
    void updateDigest(const DigestPrefs &digest);
    void queueSave(const QString &key, const QJsonObject &value);
    void flushSave();
    void sendPatch(QJsonObject patch, bool closing);
    static QCoro::Task<void> save(NotificationPreferencesRepository repository, QJsonObject patch,
                                  QPointer<NotificationsSettingsPage> page, int send);
    void saveEnded(int send, const std::optional<NotificationPrefs> &answer, const QString &failure);
    void syncSaving();

    NotificationPreferencesRepository m_repository;
    std::unique_ptr<TimeOfDayPicker> m_ownPicker;
    TimeOfDayPicker *m_picker;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_view;

    bool m_loading = true;
    int m_loads = 0; // a newer load (or a shown answer) drops an older load's answer
    std::optional<QString> m_error;
    std::optional<NotificationPrefs> m_prefs;
    QList<NotificationCategoryCatalogEntry> m_catalog;
    QTimer *m_saveTimer = nullptr;
    QJsonObject m_pending;
    int m_sends = 0;
    int m_openSends = 0;

    notification_settings::SectionHeading *m_heading = nullptr;
    QList<notification_settings::CategoryCard *> m_cards;
    QHash<QString, notification_settings::CategoryCard *> m_cardByKey;
    notification_settings::QuietHoursCard *m_quiet = nullptr;
    notification_settings::DigestCard *m_digest = nullptr;
    ElidedText *m_errorMessage = nullptr;
    TextActionButton *m_retry = nullptr;
};

} // namespace solmek
