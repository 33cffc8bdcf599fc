#include "features/profile/research_context_page.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "platform/router/url_router.h"
#include "services/records/user_service.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kGap = 16;
constexpr int kMargin = 16;
constexpr int kMinLines = 10;
constexpr int kMaxLines = 24;

QWidget *editorBody(const QString &text)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kGap);
    ElegantTextFieldOptions options;
    options.label = QStringLiteral("What I know about you");
    options.hint = QStringLiteral("Your business, your audience, what you care about");
    options.maxLines = kMaxLines;
    options.minLines = kMinLines;
    auto *field = new ElegantTextField(options, body);
    field->setText(text);
    column->addWidget(field);
    column->addWidget(new PrimaryButton(QStringLiteral("Save"), {}, body), 0, Qt::AlignRight);
    column->addStretch(1);
    return body;
}

AppScaffold::Inputs scaffold(QWidget *body)
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Research context");
    inputs.body = body;
    inputs.showBack = true;
    inputs.scrollable = true;
    return inputs;
}

} // namespace

ResearchContextPage::ResearchContextPage(const QString &researchContext, QWidget *parent)
    : AppScaffold(scaffold(editorBody(researchContext)), parent)
{
    setObjectName(QStringLiteral("researchContextPage"));
    // The pieces are made before the members exist: found again here.
    m_field = inputs().body->findChild<ElegantTextField *>();
    m_save = inputs().body->findChild<PrimaryButton *>();
    m_save->setOnPressed([this] { runDetached(save(), this, QStringLiteral("ResearchContextPage")); });
}

QString ResearchContextPage::text() const { return m_field->text(); }

QCoro::Task<void> ResearchContextPage::save()
{
    if (m_saving)
        co_return;
    m_saving = true;
    QPointer<ResearchContextPage> self(this);
    QJsonObject fields{{QStringLiteral("researchContext"), text()}};
    bool ok = true;
    try {
        auto saving = UserService::updateProfile(fields);
        co_await std::move(saving);
    } catch (...) {
        ok = false;
    }
    // A refusal is told even when the page has gone meanwhile (a null context: the main window).
    if (!ok)
        showError(self.data(), QStringLiteral("Failed to save"), QStringLiteral("Please try again."));
    if (!self)
        co_return;
    m_saving = false;
    if (!ok)
        co_return;
    showSuccess(this, QStringLiteral("Research context saved"));
    if (UrlRouter *router = UrlRouter::of(this))
        router->pop();
}

} // namespace solmek
