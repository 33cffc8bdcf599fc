/*
 * Leads the user through deleting the account on one page that swaps between a warning and a code
 * entry. Both steps are built once in the constructor. m_codeSent, m_loading and m_error hold the
 * state, and refresh() turns it into visibility, texts and enabled controls, so a handler changes
 * these fields first and calls refresh() after. requestDeletion() asks for a code and opens the
 * second step; confirmDeletion() sends the code, and a success ends in a sign-out. Both run
 * detached coroutines whose callbacks hold the page through a QPointer, because it may be gone
 * when the answer arrives.
 */
#include "features/settings/account_deletion_page.h"

#include "app/service_locator.h"
#include "features/auth/api.h"
#include "features/settings/settings_page_parts.h"
#include "features/settings/settings_pages_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/painted_glyph.h"
#include "services/auth/auth_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace solmek {

namespace {

QColor withAlphaF(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// A box tinted with the red of the warnings (or the card with its neutral border).
class NoticeBox : public QWidget {
public:
    enum class Tone { danger, card };
    NoticeBox(Tone tone, int radius, int padding, QWidget *parent) : QWidget(parent), m_tone(tone), m_radius(radius)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(padding, padding, padding, padding);
        column->setSpacing(0);
    }
    // The cast holds because the constructor installs a QVBoxLayout; giving the box another kind
    // of layout would make it invalid.
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen is centred on its path, so moving the box in by half a pixel keeps the border
        // on whole pixels and inside the widget: at 100 x 40 the path runs from 0.5 to 99.5 across
        // and from 0.5 to 39.5 down.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_tone == Tone::danger) {
            p.setPen(QPen(withAlphaF(SettingsPagesStyle::danger(), SettingsPagesStyle::boxBorderAlpha), 1));
            p.setBrush(withAlphaF(SettingsPagesStyle::danger(), SettingsPagesStyle::boxFillAlpha));
        } else {
            p.setPen(QPen(AppTheme::bdrNeutral(this), 1));
            p.setBrush(AppTheme::bgCard(this));
        }
        p.drawRoundedRect(box, m_radius, m_radius);
    }

private:
    Tone m_tone;
    int m_radius;
};

// The round dot of a bullet point.
class BulletDot : public QWidget {
public:
    explicit BulletDot(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(SettingsPagesStyle::dot, SettingsPagesStyle::dot);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::txtSecondary(this));
        p.drawEllipse(QRectF(rect()));
    }
};

QColor dangerText(const QWidget *w) { return AppTheme::toneText(SettingsPagesStyle::danger(), w); }

// One line of what goes: a small dot and the text.
QWidget *bulletPoint(const QString &text, const SettingsPagesStyle &style, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, AppTheme::space8);
    layout->setSpacing(AppTheme::space12);
    auto *dot = new BulletDot(row);
    auto *dotBox = new QVBoxLayout;
    // The top margin lowers the dot to the first line of text and the stretch below holds it
    // there; without them the dot of a text that wraps would drift towards the middle of its
    // lines.
    dotBox->setContentsMargins(0, SettingsPagesStyle::dotTop, 0, 0);
    dotBox->addWidget(dot);
    dotBox->addStretch();
    layout->addLayout(dotBox);
    auto *label = new ElegantSurfaceLabel(text, style.bullet, &AppTheme::txtSecondary, row);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    return row;
}

// The red strip or headline with its warning glyph.
QWidget *warningLine(const QString &text, const TextStyle &textStyle, int glyph, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space8 + AppTheme::space2);
    layout->addWidget(new PaintedGlyph(Glyph::triangleAlert, glyph, dangerText(row), row), 0, Qt::AlignVCenter);
    auto *label = new ElegantSurfaceLabel(text, textStyle, &dangerText, row);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    return row;
}

CleanButton *destructiveButton(const QString &label, std::function<void()> onPressed, QWidget *parent)
{
    auto *button = new CleanButton(label, std::move(onPressed), CleanButtonVariant::outline, parent);
    button->setContentColor(SettingsPagesStyle::danger());
    button->setPadding(QMargins(SettingsPagesStyle::destructivePadX, SettingsPagesStyle::destructivePadY,
                                SettingsPagesStyle::destructivePadX, SettingsPagesStyle::destructivePadY));
    return button;
}

// The code field: the digits centred and spaced out.
class CodeField : public ElegantTextField {
public:
    using ElegantTextField::ElegantTextField;

protected:
    TextStyle editorTextStyle() const override { return SettingsPagesStyle::forWidget(this).codeText; }
};

// Sends the request and reports through done: true when it completed, false when it threw a
// std::exception. The callback is held in the coroutine's own copy of the parameter, so it
// outlives the scope of the caller.
QCoro::Task<void> requestCode(std::function<void(bool)> done)
{
    bool ok = true;
    try {
        auto call = ServiceLocator::instance().authService().requestAccountDeletion();
        co_await std::move(call);
    } catch (const std::exception &) {
        ok = false;
    }
    // Called outside the try, so that an exception from the callback itself is not taken for a
    // failed request.
    done(ok);
}

// Revoke, confirm, sign out: each step once the one before has completed. The sign-out runs
// only after a confirmed deletion.
QCoro::Task<void> confirmAndSignOut(QString code, std::function<void(bool)> done)
{
    AuthService &auth = ServiceLocator::instance().authService();
    bool ok = true;
    try {
        // An exception here skips the confirmation, so no deletion is confirmed when the
        // revocation fails. The caller gets the same false for either failure.
        auto revoke = auth.revokeAppleToken();
        co_await std::move(revoke);
        auto confirm = auth.confirmAccountDeletion(code);
        co_await std::move(confirm);
    } catch (const std::exception &) {
        ok = false;
    }
    if (ok) {
        auto signOut = auth.signOut(QStringLiteral("account_deletion"));
        co_await std::move(signOut);
    }
    // On success this comes after the sign-out, so the page keeps its loading state until the
    // whole chain has ended.
    done(ok);
}

} // namespace

// The body goes to the base class as an empty widget and is fetched back through inputs() to be
// filled. refresh() comes last because it uses widgets of both steps without a null check.
AccountDeletionPage::AccountDeletionPage(QWidget *parent)
    : AppScaffold(settingsScaffoldInputs(QStringLiteral("Delete Account"), new QWidget), parent)
{
    setObjectName(QStringLiteral("accountDeletionPage"));
    QWidget *body = inputs().body;
    QVBoxLayout *column = settingsColumn(body);
    m_warning = buildWarningStep(body);
    m_codeStep = buildCodeStep(body);
    column->addWidget(m_warning);
    column->addWidget(m_codeStep);
    column->addStretch();
    refresh();
}

// Empties the field so that the typed code does not stay in it. The field is still alive here, as
// child widgets are deleted by the QWidget base destructor, which runs after this body.
AccountDeletionPage::~AccountDeletionPage() { m_code->setText(QString()); }

QWidget *AccountDeletionPage::buildWarningStep(QWidget *parent)
{
    const SettingsPagesStyle style = SettingsPagesStyle::forWidget(this);
    auto *step = new QWidget(parent);
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *box =
        new NoticeBox(NoticeBox::Tone::danger, SettingsPagesStyle::boxRadius, SettingsPagesStyle::boxPadding, step);
    box->column()->addWidget(warningLine(QStringLiteral("Permanent Account Deletion"), style.warningTitle,
                                         SettingsPagesStyle::warningGlyph, box));
    box->column()->addSpacing(AppTheme::space12);
    auto *warning = new ElegantSurfaceLabel(
        QStringLiteral("This action will permanently delete your account and all associated data. This cannot be "
                       "undone and there is no way to recover your account."),
        style.warningText,
        [](const QWidget *w) { return withAlphaF(dangerText(w), SettingsPagesStyle::warningTextAlpha); }, box);
    warning->setWordWrap(true);
    box->column()->addWidget(warning);
    column->addWidget(box);

    column->addSpacing(AppTheme::space24);
    column->addWidget(new ElegantSurfaceLabel(QStringLiteral("What will be deleted:"), style.listHeading,
                                              &AppTheme::txtPrimary, step));
    column->addSpacing(AppTheme::space12);
    for (const QString &line :
         {QStringLiteral("Your profile and personal information"), QStringLiteral("All conversations and messages"),
          QStringLiteral("All notes, documents, and tasks"), QStringLiteral("Your subscription and billing data")})
        column->addWidget(bulletPoint(line, style, step));

    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    m_warningError = new AuthMessageBox(AuthMessageBox::Kind::error, step);
    column->addWidget(m_warningError);
    column->addSpacing(AppTheme::space16);
    m_deleteButton = destructiveButton(
        QStringLiteral("Delete My Account"), [this] { requestDeletion(); }, step);
    column->addWidget(m_deleteButton, 0, Qt::AlignHCenter);
    return step;
}

// Runs in the constructor although the step stays hidden until a code was sent: refresh() and the
// destructor rely on m_code being there from the start.
QWidget *AccountDeletionPage::buildCodeStep(QWidget *parent)
{
    const SettingsPagesStyle style = SettingsPagesStyle::forWidget(this);
    auto *step = new QWidget(parent);
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *card =
        new NoticeBox(NoticeBox::Tone::card, SettingsPagesStyle::boxRadius, SettingsPagesStyle::boxPadding, step);
    card->column()->addWidget(
        new ElegantSurfaceLabel(QStringLiteral("Verification code sent"), style.rowTitle, &AppTheme::txtPrimary, card));
    card->column()->addSpacing(AppTheme::space8);
    auto *sent = new ElegantSurfaceLabel(QString(), style.sectionText, &AppTheme::txtSecondary, card);
    sent->setWordWrap(true);
    m_sentText = sent;
    card->column()->addWidget(sent);
    column->addWidget(card);

    column->addSpacing(AppTheme::space24);
    ElegantTextFieldOptions options;
    options.label = QStringLiteral("Verification Code");
    options.hint = QStringLiteral("000000");
    options.maxLength = SettingsPagesStyle::codeLength;
    // The validator matches the whole text: "12 34" passes, "12a" is refused. Empty text and lone
    // spaces pass too, which is why confirmDeletion() checks for an empty code after trimming.
    options.inputValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")));
    options.onFieldSubmitted = [this](const QString &) { confirmDeletion(); };
    m_code = new CodeField(options, step);
    m_code->lineEdit()->setAlignment(Qt::AlignCenter);
    column->addWidget(m_code);

    column->addSpacing(AppTheme::space16);
    auto *strip =
        new NoticeBox(NoticeBox::Tone::danger, SettingsPagesStyle::stripRadius, SettingsPagesStyle::stripPadding, step);
    strip->column()->addWidget(warningLine(QStringLiteral("This action is irreversible."), style.strip,
                                           SettingsPagesStyle::stripGlyph, strip));
    column->addWidget(strip);

    column->addSpacing(AppTheme::space24);
    m_codeError = new AuthMessageBox(AuthMessageBox::Kind::error, step);
    column->addWidget(m_codeError);
    column->addSpacing(AppTheme::space16);
    m_confirmButton = destructiveButton(
        QStringLiteral("Confirm Deletion"), [this] { confirmDeletion(); }, step);
    column->addWidget(m_confirmButton, 0, Qt::AlignHCenter);
    column->addSpacing(AppTheme::space12);
    m_goBack = new TextActionButton(
        QStringLiteral("Go Back"), [this] { goBack(); }, step);
    m_goBack->setTextStyle(style.goBack);
    // The brand colour in the form that reads on the page in either mode.
    m_goBack->setContentTone(SettingsPagesStyle::brand());
    column->addWidget(m_goBack, 0, Qt::AlignHCenter);
    return step;
}

// Decides by the same fields as refresh() and not by isVisible(), which would be false for both
// boxes while the page itself is not on screen.
AuthMessageBox *AccountDeletionPage::shownErrorBox() const
{
    AuthMessageBox *box = m_codeSent ? m_codeError : m_warningError;
    return m_error ? box : nullptr;
}

// Can be called again at any time, as it derives the widgets' state from the fields alone. With an
// error set and m_codeSent false, the warning step shows with its own box; with m_codeSent true,
// the same error appears in the code step.
void AccountDeletionPage::refresh()
{
    m_warning->setVisible(!m_codeSent);
    m_codeStep->setVisible(m_codeSent);
    m_warningError->setVisible(m_error && !m_codeSent);
    m_codeError->setVisible(m_error && m_codeSent);
    // Both boxes get the text, though at most one is shown. Without an error the old text stays in
    // the hidden boxes until the next error replaces it.
    if (m_error) {
        m_warningError->setMessage(*m_error);
        m_codeError->setMessage(*m_error);
    }
    m_deleteButton->setLoading(m_loading && !m_codeSent);
    m_confirmButton->setLoading(m_loading && m_codeSent);
    // goBack() does not check for a running request itself; disabling its control here is what
    // keeps the user on the step until the answer is in.
    m_goBack->setEnabled(!m_loading);
    m_code->setFieldEnabled(!m_loading);
    const std::optional<User> &user = ServiceLocator::instance().authService().currentUser();
    // Without a user or an address the sentence reads "We sent a 6-digit code to your email. Enter
    // it below to confirm deletion."
    const QString email = user && !user->email.isEmpty() ? user->email : QStringLiteral("your email");
    m_sentText->setText(QStringLiteral("We sent a 6-digit code to ") + email +
                        QStringLiteral(". Enter it below to confirm deletion."));
}

void AccountDeletionPage::requestDeletion()
{
    if (m_loading)
        return;
    // Set before the coroutine is called, because that may run up to its first suspension, or even
    // to its end, within the call; set later, this could overwrite the false from the callback.
    m_loading = true;
    m_error.reset();
    refresh();
    QPointer<AccountDeletionPage> self(this);
    auto task = requestCode([self](bool ok) {
        if (!self)
            return;
        if (!ok)
            self->m_error = QStringLiteral("Failed to send verification code. Please try again.");
        // After a failure the page stays on the warning step, whose box then shows the error set
        // above.
        self->m_codeSent = ok;
        self->m_loading = false;
        // Has to run before the focus moves: it shows the code step and enables the field again,
        // and a disabled widget does not take the focus.
        self->refresh();
        // The hidden button's focus would fall to the back control, where Enter leaves the
        // page: the code is what comes next.
        if (ok)
            self->m_code->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
    runDetached(std::move(task), nullptr, QStringLiteral("AccountDeletion"));
}

void AccountDeletionPage::confirmDeletion()
{
    if (m_loading)
        return;
    // " 123456 " is sent as "123456"; a field holding only spaces becomes empty and ends in the
    // error below, without a request.
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        m_error = QStringLiteral("Please enter the verification code");
        refresh();
        return;
    }
    m_loading = true;
    m_error.reset();
    refresh();
    QPointer<AccountDeletionPage> self(this);
    auto task = confirmAndSignOut(code, [self](bool ok) {
        if (!self)
            return;
        // m_codeSent and the typed text are left alone, so after a failure the user can correct
        // the code and confirm again.
        if (!ok)
            self->m_error = QStringLiteral("Deletion failed. Please check the code and try again.");
        self->m_loading = false;
        self->refresh();
    });
    runDetached(std::move(task), nullptr, QStringLiteral("AccountDeletion"));
}

void AccountDeletionPage::goBack()
{
    // The next visit to the code step starts with an empty field and without the old error.
    m_codeSent = false;
    m_code->setText(QString());
    m_error.reset();
    refresh();
    // The control just pressed is hidden along with its step, so the focus goes to the button of
    // the step now on show. This follows refresh(), which makes that button visible.
    m_deleteButton->setFocus(Qt::OtherFocusReason);
}

} // namespace solmek
