/*
 * Shows the contact form and sends what was typed either to the lead service or to WhatsApp as a
 * prefilled link. The address, m_submitting and m_error are its state; refresh() derives the
 * buttons' handlers, the loading look and the error box from them and has to run after they
 * change. Submitting goes from handleSubmit() through the detached coroutine submit(), which on
 * success calls the handler given to setOnSent(). The WhatsApp path runs without a coroutine,
 * through whatsAppText() and the UI host, and leaves that state alone.
 */
#include "features/settings/contact_form_content.h"

#include "app/core_services.h"
#include "config/brand_config.h"
#include "features/auth/api.h"
#include "features/settings/contact_form_style.h"
#include "features/settings/contact_whatsapp_button.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "models/user.h"
#include "platform/ui_host.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_exception.h"
#include "services/records/lead_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace solmek {

using St = ContactFormStyle;

namespace {

// A widget instead of layout spacing, so that a gap can be hidden: refresh() does this with
// m_errorGap, and no double space is left when there is no error.
QWidget *gap(int height, QWidget *parent)
{
    auto *space = new QWidget(parent);
    space->setFixedHeight(height);
    space->setFocusPolicy(Qt::NoFocus);
    return space;
}

QWidget *sendViaRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(St::dividerSpace);
    layout->addWidget(new ElegantDivider(QMargins(), row), 1, Qt::AlignVCenter);
    auto *label = new ElegantSurfaceLabel(
        QStringLiteral("SEND VIA"), St::divider(),
        [](const QWidget *context) { return withAlpha(AppTheme::txtTertiary(context), St::dividerAlpha); }, row);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addWidget(new ElegantDivider(QMargins(), row), 1, Qt::AlignVCenter);
    return row;
}

} // namespace

ContactFormContent::ContactFormContent(CoreServices &services, QWidget *parent)
    : QWidget(parent), m_leads(services.leads())
{
    setObjectName(QStringLiteral("contactForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    AuthTextField::Options email;
    email.label = QStringLiteral("Email");
    email.icon = Glyph::mail;
    email.keyboard = AuthTextField::Keyboard::email;
    // Every edit of the address moves both buttons at once.
    email.onChanged = [this](const QString &) { refresh(); };
    m_email = new AuthTextField(email, this);
    m_email->setObjectName(QStringLiteral("contactEmail"));
    column->addWidget(m_email);
    column->addWidget(gap(St::noteGap, this));
    auto *note =
        new ElegantSurfaceLabel(QStringLiteral("We'll reach out here"), St::note(), &AppTheme::txtTertiary, this);
    column->addWidget(note);
    m_email->editor()->setAccessibleDescription(note->text());

    column->addWidget(gap(St::fieldGap, this));
    AuthTextField::Options name;
    name.label = QStringLiteral("Name (optional)");
    name.icon = Glyph::user;
    m_name = new AuthTextField(name, this);
    m_name->setObjectName(QStringLiteral("contactName"));
    column->addWidget(m_name);

    column->addWidget(gap(St::fieldGap, this));
    AuthTextField::Options phone;
    phone.label = QStringLiteral("Phone (optional)");
    phone.icon = Glyph::phone;
    m_phone = new AuthTextField(phone, this);
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_phone->setObjectName(QStringLiteral("contactPhone"));
    column->addWidget(m_phone);

    column->addWidget(gap(St::fieldGap, this));
    ElegantTextFieldOptions message;
    message.label = QStringLiteral("What's on your mind? (optional)");
    message.minLines = St::messageMinLines;
    message.maxLines = St::messageMaxLines;
    m_message = new ElegantTextField(message, this);
    m_message->setObjectName(QStringLiteral("contactMessage"));
    column->addWidget(m_message);

    column->addWidget(gap(St::fieldGap, this));
    m_errorBox = new AuthMessageBox(AuthMessageBox::Kind::error, this);
    m_errorBox->setObjectName(QStringLiteral("contactError"));
    column->addWidget(m_errorBox);
    m_errorGap = gap(St::fieldGap, this);
    column->addWidget(m_errorGap);

    column->addWidget(sendViaRow(this));
    column->addWidget(gap(St::dividerSpace, this));

    m_whatsApp = new ContactWhatsAppButton({}, this);
    m_submit = new CleanButton(QStringLiteral("Submit"), {}, CleanButtonVariant::primary, this);
    m_submit->setObjectName(QStringLiteral("contactSubmitButton"));
    m_submit->setGlyph(Glyph::send);
    for (CleanButton *button : {static_cast<CleanButton *>(m_whatsApp), m_submit}) {
        button->setFixedHeight(St::buttonHeight);
        button->setFillWidth(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    m_buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    m_buttons->setSpacing(St::buttonGap);
    m_buttons->addWidget(m_whatsApp, 1);
    m_buttons->addWidget(m_submit, 1);
    column->addLayout(m_buttons);

    // Each call puts the second widget right after the first, so the chain has to be built from
    // the top down.
    setTabOrder(m_email->editor(), m_name->editor());
    setTabOrder(m_name->editor(), m_phone->editor());
    setTabOrder(m_phone->editor(), m_message->editor());
    setTabOrder(m_message->editor(), m_whatsApp);
    setTabOrder(m_whatsApp, m_submit);

    // Comes after the widgets are built, because a new address can lead through onChanged into
    // refresh(), which uses both buttons and the error box.
    fillFromUser(services.auth().currentUser());
    refresh();
    followWidth();
}

// Copies only what the account holds: without a user, or for a missing or empty value, the field
// keeps its text.
void ContactFormContent::fillFromUser(const std::optional<User> &user)
{
    if (!user)
        return;
    if (!user->email.isEmpty())
        m_email->setText(user->email);
    if (user->name && !user->name->isEmpty())
        m_name->setText(*user->name);
    if (user->phone && !user->phone->isEmpty())
        m_phone->setText(*user->phone);
}

bool ContactFormContent::isLikelyEmail(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+$)"));
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && pattern.match(trimmed).hasMatch();
}

// Rethrows the stored exception to learn its type. A null pointer, an exception other than
// DioException and a status below 400 end in the general text at the bottom.
QString ContactFormContent::errorTextFor(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const DioException &e) {
        switch (e.type()) {
        case DioExceptionType::connectionError:
        case DioExceptionType::connectionTimeout:
        case DioExceptionType::receiveTimeout:
        case DioExceptionType::sendTimeout:
            return QStringLiteral("You appear to be offline. Check your connection and try again.");
        default: break;
        }
        if (const std::optional<int> status = e.statusCode()) {
            // The order matters: 429 is also at least 400 and 500 is too, so the narrower cases
            // come first. A 422 with the body {"message": "Bad phone"} shows "Bad phone"; if the
            // body has no such string, the fixed hint is shown.
            if (*status == 429)
                return QStringLiteral("Too many submissions from this network. Please try again in a few minutes.");
            if (*status >= 500)
                return QStringLiteral("Our service is having trouble — please try again shortly.");
            if (*status >= 400) {
                const QJsonValue message = e.body().toObject().value(QStringLiteral("message"));
                if (e.body().isObject() && message.isString())
                    return message.toString();
                return QStringLiteral("Please check your details and try again.");
            }
        }
    } catch (...) {
    }
    return QStringLiteral("Failed to send. Please try again.");
}

QString ContactFormContent::whatsAppText(const QString &name, const QString &email, const QString &message)
{
    // With the name " Kim ", a blank address and the message "Hello", the result is "From: Kim",
    // an empty line and "Hello". Joining a list leaves no stray separator where a part is missing.
    QStringList lines;
    if (const QString n = name.trimmed(); !n.isEmpty())
        lines << QStringLiteral("From: ") + n;
    if (const QString e = email.trimmed(); !e.isEmpty())
        lines << QStringLiteral("Email: ") + e;
    if (const QString m = message.trimmed(); !m.isEmpty())
        lines << m;
    return lines.join(QStringLiteral("\n\n"));
}

bool ContactFormContent::buttonsStacked() const { return m_buttons->direction() == QBoxLayout::TopToBottom; }

void ContactFormContent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followWidth();
}

void ContactFormContent::followWidth()
{
    // A width of 339 stacks the buttons, 340 puts them side by side.
    const bool stack = width() < St::stackBelow;
    const QBoxLayout::Direction direction = stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_buttons->direction() != direction)
        m_buttons->setDirection(direction);
}

void ContactFormContent::refresh()
{
    // While the address is unlikely or a submission runs, the buttons get an empty handler. A
    // stored m_error stays on show through edits of the address, since only a handleSubmit() that
    // gets past its checks clears it.
    const bool canSend = isLikelyEmail(m_email->text()) && !m_submitting;
    m_whatsApp->setOnPressed(canSend ? std::function<void()>([this] { handleSendWhatsApp(); })
                                     : std::function<void()>());
    m_submit->setOnPressed(canSend ? std::function<void()>([this] { handleSubmit(); }) : std::function<void()>());
    m_submit->setLoading(m_submitting);
    m_submit->setAccessibleName(m_submitting ? QStringLiteral("Submitting") : QStringLiteral("Submit"));
    m_errorBox->setMessage(m_error.value_or(QString()));
    m_errorBox->setVisible(m_error.has_value());
    m_errorGap->setVisible(m_error.has_value());
    m_email->setErrorText(std::nullopt);
}

void ContactFormContent::handleSubmit()
{
    if (!isLikelyEmail(m_email->text())) {
        m_error = QStringLiteral("Please enter a valid email");
        refresh();
        return;
    }
    if (m_submitting)
        return;
    // Set before submit() is called, as the coroutine may run to its end within the call. It also
    // makes a second press return at the check above.
    m_submitting = true;
    m_error.reset();
    refresh();
    // The texts are read now and passed by value, so edits made during the sending do not change
    // what is sent.
    runDetached(submit(m_email->text(), m_message->text(), m_name->text(), m_phone->text()), nullptr,
                QStringLiteral("ContactForm"));
}

QCoro::Task<void> ContactFormContent::submit(QString email, QString message, QString name, QString phone)
{
    // Both locals are taken before the first suspension. After it the form may be deleted, so the
    // code below reaches members through self alone; errorTextFor() is static and needs no object.
    QPointer<ContactFormContent> self(this);
    LeadService *leads = &m_leads;
    std::exception_ptr failure;
    try {
        auto sending = leads->submitContact(email, message, name, phone);
        co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    // A form that went meanwhile drops the answer.
    if (!self)
        co_return;
    self->m_submitting = false;
    if (failure) {
        self->m_error = errorTextFor(failure);
        self->refresh();
        co_return;
    }
    self->refresh();
    showSuccess(self, QStringLiteral("Thanks — we'll get back to you shortly"));
    // Comes last, because the handler may close the page and the form with it.
    if (self->m_onSent)
        self->m_onSent();
}

void ContactFormContent::handleSendWhatsApp()
{
    const QString text = whatsAppText(m_name->text(), m_email->text(), m_message->text());
    // Number and text are encoded before they join the link: an "&" in the message becomes %26 and
    // a line break %0A, whereas a bare "&" would end the text parameter.
    const QUrl url = QUrl::fromEncoded(QByteArrayLiteral("https://wa.me/") +
                                       QUrl::toPercentEncoding(BrandConfig::supportWhatsAppNumber()) +
                                       QByteArrayLiteral("?text=") + QUrl::toPercentEncoding(text));
    UiHost *host = UiHost::instance();
    // Tested from left to right: without a host, or when it cannot open the link or fails to, the
    // error toast follows.
    if (host && host->canOpenExternalUrl(url) && host->openExternalUrl(url))
        return;
    showError(this, QStringLiteral("Could not open WhatsApp"));
}

} // namespace solmek
