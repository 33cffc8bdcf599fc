/*
 * Lets an administrator request a mentions dossier by email and shows everyone else a notice
 * instead. The constructor picks one of the two views; only the form creates the fields, chips and
 * submit button, so the methods that use them first test whether they exist. Enter in a field and
 * a press on the button both run submit(), which validates, sends the request and reports the
 * outcome in a toast. m_submitting holds off a second request, and showSubmitting() must follow
 * each change of it to bring the button up to date. A registrar can ask the page for a snapshot of
 * the draft.
 */
#include "features/reports/mentions_dossier_page.h"

#include "app/service_locator.h"
#include "config/brand_config.h"
#include "features/reports/look_back_chip.h"
#include "features/reports/reports_page_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/loading_indicators.h"
#include "kit/page_intro_card.h"
#include "services/auth/auth_service.h"
#include "services/http/error_translator.h"
#include "services/records/mentions_dossier_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("MentionsDossierPage");

// The notice's icon, muted, in the theme's colour at paint time.
class NoticeGlyph : public QWidget {
public:
    explicit NoticeGlyph(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(ReportsPageStyle::noticeGlyph, ReportsPageStyle::noticeGlyph);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), Glyph::lock, ReportsPageStyle::noticeGlyph, AppTheme::txtTertiary(this));
    }
};

ElidedText *line(const QString &text, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent,
                 const char *name)
{
    auto *label = new ElidedText(text, style, color, 0, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(text);
    return label;
}

std::optional<QString> subjectError(const QString &text)
{
    // Spaces around the name do not count: " A " is one character and fails, "Al" passes.
    if (text.trimmed().size() < 2)
        return QStringLiteral("Enter at least 2 characters");
    return std::nullopt;
}

std::optional<QString> emailError(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Enter a recipient email");
    if (!pattern.match(trimmed).hasMatch())
        return QStringLiteral("Enter a valid email address");
    return std::nullopt;
}

QWidget *sideBySide(QWidget *left, QWidget *right)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ReportsPageStyle::formGap);
    // Both fields get the same stretch and so share the width evenly. The layout also makes them
    // children of the row, although they were created as children of the form.
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

} // namespace

// Without a signed-in user, or with a user who has no role, the answer is false. The role is
// compared without regard to case.
bool MentionsDossierPage::isAdmin()
{
    const std::optional<User> &user = ServiceLocator::instance().authService().currentUser();
    if (!user || !user->role)
        return false;
    const QString role = user->role->toUpper();
    return role == QLatin1String("ADMIN") || role == QLatin1String("DEBUG");
}

// Blank pieces are dropped, so "IN, ,US," gives IN and US, and an empty text gives an empty list.
// Order and duplicates are kept.
QStringList MentionsDossierPage::splitCsv(const QString &text)
{
    QStringList out;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            out.append(trimmed);
    }
    return out;
}

// Each pair is the label on the chip and the code that goes into the request as its period.
QList<std::pair<QString, QString>> MentionsDossierPage::lookBackWindows()
{
    return {{QStringLiteral("Last 24 hours"), QStringLiteral("1d")},
            {QStringLiteral("Last 7 days"), QStringLiteral("7d")},
            {QStringLiteral("Last 30 days"), QStringLiteral("30d")}};
}

QString MentionsDossierPage::descriptionText()
{
    return QStringLiteral("Admin tool. We'll search news and social platforms for the subject across the chosen "
                          "regions and languages, then email the PDF to the recipient (cc: ") +
           BrandConfig::dossierCopyEmail() +
           QStringLiteral("). Manual dossiers stay outside the recipient’s dashboard.");
}

MentionsDossierPage::MentionsDossierPage(QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Mentions Dossier");
              auto *body = new QWidget;
              body->setObjectName(QStringLiteral("mentionsDossierBody"));
              inputs.body = body;
              // The base is still being built at this point; the call is possible because
              // isAdmin() is static and needs no page.
              if (isAdmin())
                  inputs.introCard = new PageIntroCard(
                      QStringLiteral("mentions"), QStringLiteral("Mentions dossier"),
                      QStringLiteral("Admin tool. Pick a Subject and I'll search news and social across the chosen "
                                     "regions, write up the highlights with sentiment, and email a PDF to whoever "
                                     "needs it."),
                      QStringLiteral("Generate a one-off"),
                      QStringLiteral("Have a dossier on Priya Raman ready before Thursday's investor meeting and "
                                     "send it to the comms team."));
              inputs.showBack = true;
              inputs.scrollable = true;
              inputs.maxContentWidth = ReportsPageStyle::formMaxWidth;
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("mentionsDossierPage"));
    auto *layout = new QVBoxLayout(inputs().body);
    layout->setContentsMargins(ReportsPageStyle::listLeft, ReportsPageStyle::listTop, ReportsPageStyle::listRight,
                               ReportsPageStyle::listBottom);
    // Decided once, while the page is built: a role that changes later does not swap the notice
    // for the form.
    layout->addWidget(isAdmin() ? buildForm() : buildNotice());
    layout->addStretch(1);
    // The provider holds the page weakly and gives no snapshot once the page is gone.
    m_context = new ScreenContextRegistrar(
        this, [page = QPointer<MentionsDossierPage>(this)]() -> std::optional<ScreenSnapshot> {
            if (!page)
                return std::nullopt;
            return page->buildScreenSnapshot();
        });
}

MentionsDossierPage::~MentionsDossierPage() = default;

// Creates none of the form's widgets. submit() and buildScreenSnapshot() test m_subject for that
// case, showSubmitting() tests m_submit.
QWidget *MentionsDossierPage::buildNotice()
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("mentionsAdminNotice"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, ReportsPageStyle::formGap * 2, 0, 0);
    layout->setSpacing(ReportsPageStyle::cardSpacing);
    layout->addWidget(new NoticeGlyph(view), 0, Qt::AlignHCenter);
    auto *title =
        line(QStringLiteral("Admin tool"), style.formHeading, AppTheme::txtPrimary, view, "mentionsAdminTitle");
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    auto *text = line(QStringLiteral("Ad-hoc mention dossiers can only be triggered by administrators. Reach out if "
                                     "you need one generated for a meeting."),
                      style.formText, AppTheme::txtSecondary, view, "mentionsAdminText");
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    return view;
}

// Builds the fields, the look-back chips and the button, and stores them in members for the other
// methods. m_subject later stands for the whole form, so the fields must be created together: code
// that finds it set uses the other fields without a test.
QWidget *MentionsDossierPage::buildForm()
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("mentionsDossierForm"));
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ReportsPageStyle::formGap);
    layout->addWidget(line(QStringLiteral("Request a real-time mentions report"), style.formHeading,
                           AppTheme::txtPrimary, form, "mentionsFormHeading"));
    layout->addWidget(line(descriptionText(), style.formText, AppTheme::txtSecondary, form, "mentionsFormText"));

    const QPointer<MentionsDossierPage> guard(this);
    // Enter in any field sends the form, as the button does.
    const auto submitOnEnter = [guard](const QString &) {
        // An Enter while a request is running is harmless, as submit() returns at once.
        if (guard)
            runDetached(guard->submit(), guard.data(), kTag);
    };
    // Captures by reference, so it may only be used inside this method. What the field keeps, the
    // validator and the Enter handler, is handed over through the options by value. A field made
    // without a validator is optional.
    const auto field = [&](const QString &label, const QString &hint, const char *name,
                           std::function<std::optional<QString>(const QString &)> validator = {}) {
        ElegantTextFieldOptions options;
        options.label = label;
        options.hint = hint;
        options.validator = std::move(validator);
        options.onFieldSubmitted = submitOnEnter;
        auto *f = new ElegantTextField(options, form);
        f->setObjectName(QLatin1String(name));
        return f;
    };
    m_subject = field(QStringLiteral("Subject name"), QStringLiteral("e.g. Priya Raman, Northwind Foods, Zesto"),
                      "mentionsSubjectField", subjectError);
    m_email =
        field(QStringLiteral("Recipient email"), QStringLiteral("name@company.com"), "mentionsEmailField", emailError);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_aliases = field(QStringLiteral("Aliases (comma-separated, optional)"),
                      QStringLiteral("Other names, brand variations, abbreviations"), "mentionsAliasesField");
    m_twitter = field(QStringLiteral("Twitter handle (optional)"), QStringLiteral("@handle"), "mentionsTwitterField");
    m_linkedin = field(QStringLiteral("LinkedIn handle (optional)"), QStringLiteral("username or profile slug"),
                       "mentionsLinkedinField");
    m_regions =
        field(QStringLiteral("Regions (comma-separated)"), QStringLiteral("IN, US, GB"), "mentionsRegionsField");
    // Regions and languages start with a usable value and, unlike the other fields, keep their
    // text after a request has gone through.
    m_regions->setText(QStringLiteral("IN, US"));
    m_languages =
        field(QStringLiteral("Languages (comma-separated)"), QStringLiteral("en, hi, te"), "mentionsLanguagesField");
    m_languages->setText(QStringLiteral("en"));
    layout->addWidget(m_subject);
    layout->addWidget(m_email);
    layout->addWidget(m_aliases);
    layout->addWidget(sideBySide(m_twitter, m_linkedin));
    layout->addWidget(sideBySide(m_regions, m_languages));

    layout->addWidget(line(QStringLiteral("Look-back window"), style.fieldCaption, AppTheme::txtSecondary, form,
                           "mentionsPeriodCaption"));
    auto *chips = new QWidget(form);
    chips->setObjectName(QStringLiteral("mentionsPeriodChips"));
    chips->setAccessibleName(QStringLiteral("Look-back window"));
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(ReportsPageStyle::cardSpacing);
    for (const auto &[label, code] : lookBackWindows()) {
        auto *chip = new LookBackChip(label, code, chips);
        // The chip whose code equals m_period starts out chosen; if no code matched, none would
        // be.
        chip->setSelected(code == m_period);
        // The code is copied into the handler, because the list being looped over is a temporary
        // that ends with the loop.
        connect(chip, &QAbstractButton::clicked, this, [this, code] { choosePeriod(code); });
        m_chips.append(chip);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    layout->addWidget(chips);

    m_submit = new PrimaryButton(QStringLiteral("Request dossier"), {}, form);
    m_submit->setObjectName(QStringLiteral("mentionsSubmit"));
    m_submit->setAccessibleName(QStringLiteral("Request dossier"));
    m_submit->setFillWidth(true);
    auto *spinner = new LoadingIndicator(m_submit);
    spinner->setFixedSize(ReportsPageStyle::spinner, ReportsPageStyle::spinner);
    // The layout sits on the button itself, which puts the spinner in the middle, where
    // showSubmitting() blanks the label to make room for it.
    auto *centre = new QHBoxLayout(m_submit);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    spinner->hide();
    m_spinner = spinner;
    layout->addWidget(m_submit);
    // The button was created with an empty press handler; this call installs the real one along
    // with the idle look.
    showSubmitting();
    return form;
}

// Stores the code and then sets every chip, not just the clicked one, so the old choice is cleared
// in the same pass. Clicking the chosen chip again leaves it chosen.
void MentionsDossierPage::choosePeriod(const QString &code)
{
    m_period = code;
    for (LookBackChip *chip : m_chips)
        chip->setSelected(chip->code() == code);
}

// Brings the button in line with m_submitting: label, spoken description, spinner and press
// handler change together. It does nothing when the form was not built.
void MentionsDossierPage::showSubmitting()
{
    if (!m_submit)
        return;
    // The visible label goes while sending, but the accessible name set in buildForm() stays, and
    // the description adds that the request is on its way.
    m_submit->setText(m_submitting ? QString() : QStringLiteral("Request dossier"));
    m_submit->setAccessibleDescription(m_submitting ? QStringLiteral("Sending") : QString());
    if (m_submitting) {
        // With the handler taken away, presses start nothing. Enter in a field does not pass
        // through the button and is held off by the test at the top of submit().
        m_submit->setOnPressed({});
        m_spinner->show();
    } else {
        m_spinner->hide();
        m_submit->setOnPressed([guard = QPointer<MentionsDossierPage>(this)] {
            if (guard)
                runDetached(guard->submit(), guard.data(), kTag);
        });
    }
}

// Runs one request from validation to toast. A failed check returns before m_submitting is set, so
// the button is left as it was; after that point a living page reaches the reset at the end on
// success and on failure alike.
QCoro::Task<void> MentionsDossierPage::submit()
{
    if (m_submitting || !m_subject)
        co_return;
    // Both checks run, so each field shows its own message.
    const bool subjectOk = m_subject->validate();
    const bool emailOk = m_email->validate();
    if (!subjectOk || !emailOk)
        co_return;
    QPointer<MentionsDossierPage> guard(this);
    // Set before the first co_await, so a second Enter that arrives during the wait is turned away
    // by the test above.
    m_submitting = true;
    showSubmitting();
    MentionsDossierRequest request;
    request.subjectName = m_subject->text().trimmed();
    request.recipientEmail = m_email->text().trimmed();
    request.aliases = splitCsv(m_aliases->text());
    const QString twitter = m_twitter->text().trimmed();
    const QString linkedin = m_linkedin->text().trimmed();
    // A blank handle leaves the request's field untouched and does not write an empty text into
    // it. Aliases, regions and languages are set even when their lists are empty.
    if (!twitter.isEmpty())
        request.twitter = twitter;
    if (!linkedin.isEmpty())
        request.linkedin = linkedin;
    request.regions = splitCsv(m_regions->text());
    request.languages = splitCsv(m_languages->text());
    request.period = m_period;
    std::exception_ptr failure;
    try {
        // `request` is a local of the coroutine and outlives the wait, so the toast below names
        // the address that was sent even if the field has been edited meanwhile.
        auto call = MentionsDossierService::requestDossier(this, request);
        co_await std::move(call);
    } catch (...) {
        // Kept for later, so that the guard is tested before either outcome touches the page.
        failure = std::current_exception();
    }
    // The page went away during the wait: there is no parent for a toast and no button to reset.
    if (!guard)
        co_return;
    if (!failure) {
        showSuccess(this, QStringLiteral("Dossier requested"),
                    QStringLiteral("PDF will be emailed to ") + request.recipientEmail + QStringLiteral(" (cc: ") +
                        BrandConfig::dossierCopyEmail() + QStringLiteral(")."));
        // Clears what belongs to this one subject. Regions, languages and the look-back window
        // stay for the next request, and after a failure all the text stays so that it can be sent
        // again.
        for (ElegantTextField *f : {m_subject, m_email, m_aliases, m_twitter, m_linkedin})
            f->setText(QString());
    } else {
        showError(this, QStringLiteral("Failed to dispatch dossier"), friendlyErrorMessage(failure));
    }
    m_submitting = false;
    showSubmitting();
}

// Describes the draft as it stands, without validating it, so a half-typed email address is
// included too. On the notice, which has no fields, the envelope holds only the period.
ScreenSnapshot MentionsDossierPage::buildScreenSnapshot() const
{
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("mentions.dossier");
    module.title = QStringLiteral("Mentions dossier request");
    module.itemCount = 1;
    module.envelope.insert(QStringLiteral("period"), m_period);
    if (m_subject) {
        const QString subject = m_subject->text().trimmed();
        const QString recipient = m_email->text().trimmed();
        // The summary is set only once there is a subject: "Al" gives "Drafting a dossier on Al",
        // while a field of spaces leaves both summary and subject out.
        if (!subject.isEmpty()) {
            module.summary = QStringLiteral("Drafting a dossier on ") + subject;
            module.envelope.insert(QStringLiteral("subject"), subject);
        }
        if (!recipient.isEmpty())
            module.envelope.insert(QStringLiteral("recipient"), recipient);
        // The three lists are written even when empty, as an empty array, whereas blank single
        // values leave their key out. A reader of the envelope must be ready for both.
        module.envelope.insert(QStringLiteral("aliases"), QJsonArray::fromStringList(splitCsv(m_aliases->text())));
        const QString twitter = m_twitter->text().trimmed();
        const QString linkedin = m_linkedin->text().trimmed();
        if (!twitter.isEmpty())
            module.envelope.insert(QStringLiteral("twitter"), twitter);
        if (!linkedin.isEmpty())
            module.envelope.insert(QStringLiteral("linkedin"), linkedin);
        module.envelope.insert(QStringLiteral("regions"), QJsonArray::fromStringList(splitCsv(m_regions->text())));
        module.envelope.insert(QStringLiteral("languages"), QJsonArray::fromStringList(splitCsv(m_languages->text())));
    }
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("mentions.dossier");
    snapshot.capturedAt = ScreenSnapshot::nowText();
    snapshot.modules = {module};
    return snapshot;
}

} // namespace solmek
