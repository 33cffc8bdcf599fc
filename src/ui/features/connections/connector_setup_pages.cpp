#include "features/connections/connector_setup_pages.h"

#include "kit/elegant_surface_label.h"
#include "platform/router/url_router.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

ConnectorSetupOpener &opener()
{
    static ConnectorSetupOpener hook;
    return hook;
}

QWidget *setupBody(const QString &title)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space8);
    column->addWidget(
        new ElegantSurfaceLabel(QStringLiteral("Set up ") + title, AppTheme::headlineSmall(), AppTheme::txtPrimary));
    auto *text = new ElegantSurfaceLabel(QStringLiteral("Keys for this service are entered on this page."),
                                         AppTheme::bodySmall(), AppTheme::txtSecondary);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
    return body;
}

template <typename Page>
ConnectorSetupTarget target(const char *name, std::optional<QString> route = std::nullopt)
{
    return {QString::fromLatin1(name), std::move(route), [] { return new Page; }};
}

} // namespace

ConnectorSetupPage::ConnectorSetupPage(const QString &title, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              inputs.title = title;
              inputs.body = setupBody(title);
              inputs.showBack = true;
              // Leaving before the done step closes without a result.
              inputs.onBack = [this] { finish(std::nullopt); };
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("connectorSetupPage"));
}

void ConnectorSetupPage::finish(std::optional<bool> result)
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(result);
}

std::optional<ConnectorSetupTarget> connectorSetupTargetFor(const QString &provider,
                                                            const std::optional<QString> &product)
{
    const auto either = [&](const char *key) {
        return provider == QLatin1String(key) || (product && *product == QLatin1String(key));
    };
    if (either("app_store_connect"))
        return target<AppStoreConnectSetupPage>("AppStoreConnectSetupPage");
    if (either("google_play_console"))
        return target<GooglePlayConsoleSetupPage>("GooglePlayConsoleSetupPage");
    if (either("razorpay"))
        return target<RazorpayByokSetupPage>("RazorpayByokSetupPage", QStringLiteral("wizard:byok-razorpay"));
    struct ByProvider {
        const char *key;
        ConnectorSetupTarget (*make)();
    };
    static const ByProvider byProvider[] = {
        {"alohaa", [] { return target<AlohaaSetupPage>("AlohaaSetupPage"); }},
        {"bolna", [] { return target<BolnaSetupPage>("BolnaSetupPage"); }},
        {"heygen", [] { return target<HeygenSetupPage>("HeygenSetupPage"); }},
        {"azure_openai", [] { return target<AzureOpenAiSetupPage>("AzureOpenAiSetupPage"); }},
        {"openai", [] { return target<OpenAiSetupPage>("OpenAiSetupPage"); }},
        {"jira", [] { return target<JiraSetupPage>("JiraSetupPage"); }},
        {"twilio", [] { return target<TwilioSetupPage>("TwilioSetupPage"); }},
        {"telegram", [] { return target<TelegramSetupPage>("TelegramSetupPage"); }},
        {"mailgun", [] { return target<MailgunSetupPage>("MailgunSetupPage"); }},
    };
    for (const ByProvider &entry : byProvider) {
        if (provider == QLatin1String(entry.key))
            return entry.make();
    }
    return std::nullopt;
}

void setConnectorSetupOpener(ConnectorSetupOpener hook) { opener() = std::move(hook); }

QCoro::Task<std::optional<bool>> openConnectorSetupPage(QWidget *from, ConnectorSetupTarget target)
{
    if (opener()) {
        auto task = opener()(from, std::move(target));
        const std::optional<bool> result = co_await std::move(task);
        co_return result;
    }
    if (UrlRouter *router = from ? UrlRouter::of(from) : nullptr) {
        QPointer<UrlRouter> guard(router);
        const auto make = target.make;
        auto pushing = router->pushPage(target.routeName.value_or(target.pageName), [make, guard]() -> QWidget * {
            ConnectorSetupPage *page = make();
            QObject::connect(page, &ConnectorSetupPage::finished, page, [guard](std::optional<bool> result) {
                if (!guard)
                    return;
                if (result)
                    guard->pop(QVariant(*result));
                else
                    guard->pop();
            });
            return page;
        });
        const std::optional<QVariant> closed = co_await std::move(pushing);
        if (!closed || !closed->isValid())
            co_return std::nullopt;
        co_return closed->toBool();
    }
    // No router (a page shown on its own): the set-up page covers the window instead.
    if (!from || !from->window())
        co_return std::nullopt;
    QWidget *window = from->window();
    QPointer<ConnectorSetupPage> page = target.make();
    page->setParent(window);
    page->setGeometry(window->rect());
    page->raise();
    page->show();
    std::optional<bool> result;
    QObject::connect(page, &ConnectorSetupPage::finished, page, [&result](std::optional<bool> r) { result = r; });
    co_await qCoro(page.data(), &ConnectorSetupPage::finished);
    if (page)
        page->deleteLater();
    co_return result;
}

} // namespace solmek
