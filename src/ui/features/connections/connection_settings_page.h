#pragma once

#include "config/vendor_tracking_surfaces.h"
#include "models/connection_stream_settings.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class ManualCadencePicker;
class PrimaryButton;

// "How I keep an eye on this": the stream settings of one connection, and in first-time mode the
// set-up step after a fresh connect. Opened as the page route "wizard:connection-settings".
class ConnectionSettingsPage : public AppScaffold {
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("wizard:connection-settings");
    static inline const QString pageTitle = QStringLiteral("How I keep an eye on this");
    static constexpr int maxWidth = 720;
    static constexpr int minWindow = 1;
    static constexpr int maxWindow = 1440;

    struct Inputs {
        QString title;
        std::optional<QString> connectionId;
        std::optional<QString> providerKey;
        std::optional<QString> productKey;
        bool firstTime = false;
    };

    enum class Shown { loading, error, empty, form };

    explicit ConnectionSettingsPage(Inputs inputs, QWidget *parent = nullptr);
    ~ConnectionSettingsPage() override;

    const Inputs &inputs() const { return m_inputs; }

    // Pushes the page over the router of `from` under routeName and completes with the value
    // it closes with (true after a save), or none when it was left otherwise.
    static QCoro::Task<std::optional<bool>> open(QWidget *from, Inputs inputs);

    // "Now" for the time since the last sync; the system clock when none is set.
    static void setClockForTesting(std::function<QDateTime()> clock);
    // "just now", "45 seconds ago", "1 hour ago", "3 days ago" …
    static QString humanizeAgo(qint64 seconds);
    // Same members, whatever the order (and the same length).
    static bool sameSurfaces(const QStringList &a, const QStringList &b);

    Shown shown() const;
    const std::optional<ConnectionStreamSettings> &baseline() const { return m_baseline; }
    const std::optional<ConnectionStreamSettings> &working() const { return m_working; }
    bool isDirty() const;
    bool canSave() const;
    QList<TrackingSurface> surfaceCatalog() const;
    // The account health line as last built.
    QString statusLine() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save();
    QCoro::Task<void> syncNow();
    QCoro::Task<void> reconnect();
    void reloadFromStart();
    void rebuild();
    void updateSaveButton();
    void edit(const ConnectionStreamSettings &next, bool rebuildAfter);
    // A finished edit of the batch-window field: a number from 1 to 1440 becomes the window.
    void windowEdited(const QString &text);
    // The field's number when it is one the window takes.
    std::optional<int> typedWindow() const;
    QWidget *buildLoading();
    QWidget *buildError();
    QWidget *buildEmpty();
    void buildForm(QVBoxLayout *column);
    QWidget *buildIntro();
    QWidget *buildHeader();
    QWidget *buildHealth();
    QWidget *buildWatch();
    QWidget *buildDelivery();
    QWidget *buildCadence();
    QWidget *buildSaveRow();

    Inputs m_inputs;
    QWidget *m_body = nullptr;
    QWidget *m_content = nullptr;
    QPointer<PrimaryButton> m_saveButton;
    QPointer<QLabel> m_statusLine;
    std::optional<ConnectionStreamSettings> m_baseline;
    std::optional<ConnectionStreamSettings> m_working;
    bool m_loading = true;
    bool m_saving = false;
    bool m_syncing = false;
    bool m_reconnecting = false;
    std::optional<QString> m_error;
    std::optional<QDateTime> m_lastSynced;
    QString m_windowText; // what the batch-window field holds, kept across rebuilds
};

} // namespace solmek
