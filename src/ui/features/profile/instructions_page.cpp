#include "features/profile/instructions_page.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "platform/router/url_router.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kGap = 16;
constexpr int kMargin = 16;
constexpr int kMinLines = 8;
constexpr int kMaxLines = 20;

QWidget *editorBody(const QString &title, const QString &text)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kGap);
    ElegantTextFieldOptions options;
    options.label = title;
    options.maxLines = kMaxLines;
    options.minLines = kMinLines;
    auto *field = new ElegantTextField(options, body);
    field->setText(text);
    column->addWidget(field);
    column->addWidget(new PrimaryButton(QStringLiteral("Save"), {}, body), 0, Qt::AlignRight);
    column->addStretch(1);
    return body;
}

AppScaffold::Inputs scaffold(const QString &title, QWidget *body)
{
    AppScaffold::Inputs inputs;
    inputs.title = title;
    inputs.body = body;
    inputs.showBack = true;
    inputs.scrollable = true;
    return inputs;
}

} // namespace

InstructionsPage::InstructionsPage(const QString &title, const QString &text, SaveAction onSave, QWidget *parent)
    : AppScaffold(scaffold(title, editorBody(title, text)), parent), m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("instructionsPage"));
    // The pieces are made before the members exist: found again here.
    m_field = inputs().body->findChild<ElegantTextField *>();
    m_save = inputs().body->findChild<PrimaryButton *>();
    m_save->setOnPressed([this] { runDetached(save(), this, QStringLiteral("InstructionsPage")); });
}

QString InstructionsPage::text() const { return m_field->text(); }

QCoro::Task<void> InstructionsPage::save()
{
    if (m_saving)
        co_return;
    QPointer<InstructionsPage> self(this);
    const QString edited = text();
    if (m_onSave) {
        m_saving = true;
        auto saving = m_onSave(edited);
        const bool ok = co_await std::move(saving);
        if (!self)
            co_return;
        m_saving = false;
        if (!ok)
            co_return;
    }
    Q_EMIT saved(edited);
    if (UrlRouter *router = UrlRouter::of(this))
        router->pop(QVariant(edited));
}

} // namespace solmek
