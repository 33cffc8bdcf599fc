#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace solmek {

class OnboardingBusyButton;
class PrimaryButton;

// The connect tile of an interview question that needs an outside account: opens the
// provider's connect page on the auth host in the browser, then "I've connected" reports the
// user's word (the backend judges it). An unknown provider shows only a notice.
class OnboardingOAuthConnectCard : public QWidget {
    Q_OBJECT
public:
    OnboardingOAuthConnectCard(QString provider, std::function<void()> onConnected, bool busy,
                               QWidget *parent = nullptr);

    // The card's `_submitting`: every control waits, the confirm button spins.
    void setBusy(bool busy);

    bool isSupported() const { return m_name.has_value(); }
    bool isLaunched() const { return m_launched; }
    std::optional<QString> error() const { return m_error; }
    // The browser address of a provider ("x" → the twitter path), or none when unsupported.
    static std::optional<QUrl> connectUrlFor(const QString &provider);

    PrimaryButton *launchButton() const { return m_launch; }
    OnboardingBusyButton *confirmButton() const { return m_confirm; }

private:
    void launch();
    void sync();

    QString m_provider;
    std::function<void()> m_onConnected;
    bool m_busy = false;
    std::optional<QString> m_name;
    bool m_launched = false;
    std::optional<QString> m_error;
    QLabel *m_note = nullptr;
    QLabel *m_errorLine = nullptr;
    PrimaryButton *m_launch = nullptr;
    QWidget *m_confirmRow = nullptr;
    OnboardingBusyButton *m_confirm = nullptr;
};

} // namespace solmek
