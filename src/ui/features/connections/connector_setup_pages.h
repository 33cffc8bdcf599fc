#pragma once

#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

// A connector set up with keys or files on its own full page. The page closes with true from
// its done step (after the keys were saved) and with nothing when the user leaves earlier.
class ConnectorSetupPage : public AppScaffold {
    Q_OBJECT
public:
    ConnectorSetupPage(const QString &title, QWidget *parent = nullptr);

    // Closes the page with what it ends with; the opener gets it once.
    void finish(std::optional<bool> result);
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void finished(std::optional<bool> result);

private:
    bool m_finished = false;
};

#define SOLMEK_SETUP_PAGE(Name, Title)                                                                                 \
    class Name : public ConnectorSetupPage {                                                                           \
    public:                                                                                                            \
        explicit Name(QWidget *parent = nullptr) : ConnectorSetupPage(QStringLiteral(Title), parent) {}                \
    };

SOLMEK_SETUP_PAGE(RazorpayByokSetupPage, "Razorpay")
SOLMEK_SETUP_PAGE(AlohaaSetupPage, "Alohaa")
SOLMEK_SETUP_PAGE(BolnaSetupPage, "Bolna")
SOLMEK_SETUP_PAGE(HeygenSetupPage, "HeyGen")
SOLMEK_SETUP_PAGE(AzureOpenAiSetupPage, "Azure OpenAI")
SOLMEK_SETUP_PAGE(OpenAiSetupPage, "OpenAI")
SOLMEK_SETUP_PAGE(JiraSetupPage, "Jira")
SOLMEK_SETUP_PAGE(TwilioSetupPage, "Twilio")
SOLMEK_SETUP_PAGE(TelegramSetupPage, "Telegram")
SOLMEK_SETUP_PAGE(MailgunSetupPage, "Mailgun")
SOLMEK_SETUP_PAGE(AppStoreConnectSetupPage, "App Store Connect")
SOLMEK_SETUP_PAGE(GooglePlayConsoleSetupPage, "Google Play Console")

#undef SOLMEK_SETUP_PAGE

// The set-up page a connect of these keys opens instead of OAuth, tested in a fixed order.
struct ConnectorSetupTarget {
    QString pageName;                 // the page's class name
    std::optional<QString> routeName; // "wizard:byok-razorpay" for Razorpay
    std::function<ConnectorSetupPage *()> make;
};
std::optional<ConnectorSetupTarget> connectorSetupTargetFor(const QString &provider,
                                                            const std::optional<QString> &product);

// Shows the page over the whole window of `from` and completes with what it closed with.
// Tests replace the opener to answer in the page's place.
using ConnectorSetupOpener = std::function<QCoro::Task<std::optional<bool>>(QWidget *from, ConnectorSetupTarget)>;
QCoro::Task<std::optional<bool>> openConnectorSetupPage(QWidget *from, ConnectorSetupTarget target);
void setConnectorSetupOpener(ConnectorSetupOpener opener);

} // namespace solmek
