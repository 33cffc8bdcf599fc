#include "features/profile/tracker_form_page.h"

#include "app/core_services.h"
#include "app/service_locator.h"
#include "features/profile/trackers_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/form_card.h"
#include "kit/progress_indicator.h"
#include "platform/router/url_router.h"
#include "services/records/tracking_service.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = TrackersStyle;

const QString kTag = QStringLiteral("TrackerFormPage");
const QString kNameLabel = QStringLiteral("Name");
const QString kDescriptionLabel = QStringLiteral("Description (Optional)");

struct TypeTexts {
    const char *type;
    const char *label;
    const char *hint;
};

// Every hint is a secure web address.
const TypeTexts kTypeTexts[] = {
    {"news", "RSS Feed URL", "https://example.com/rss.xml"},
    {"twitter", "Twitter Profile/Handle URL", "https://twitter.com/username"},
    {"youtube", "YouTube Channel URL", "https://youtube.com/@channel"},
    {"facebook", "Facebook Page URL", "https://facebook.com/page"},
    {"instagram", "Instagram Profile URL", "https://instagram.com/username"},
    {"reddit", "Reddit Subreddit URL", "https://reddit.com/r/subreddit"},
};

const TypeTexts *textsOf(const QString &type)
{
    for (const TypeTexts &texts : kTypeTexts) {
        if (type == QLatin1String(texts.type))
            return &texts;
    }
    return nullptr;
}

QString capitalised(const QString &type) { return type.isEmpty() ? type : type.left(1).toUpper() + type.mid(1); }

// Escape, the platform's back key and Alt+Left: a system back request on the desktop.
bool isSystemBack(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
           (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
}

TrackerFormPage *enclosingForm(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<TrackerFormPage *>(w))
            return page;
    }
    return nullptr;
}

QString fieldText(const ElegantTextField *field) { return field ? field->text() : QString(); }

} // namespace

TrackerFormPage::TrackerFormPage(CoreServices &services, const QString &type, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              inputs.title = titleFor(type);
              inputs.body = new QWidget;
              inputs.showBack = true;
              inputs.scrollable = false;
              // The body dies with the page, so the top bar's copy never reaches a page gone.
              inputs.onBack = [body = QPointer<QWidget>(inputs.body)] {
                  if (TrackerFormPage *page = enclosingForm(body))
                      runDetached(page->handleBackPress(), page, kTag);
              };
              return inputs;
          }(),
          parent),
      m_services(services),
      m_type(type),
      m_keyboard(QStringLiteral("trackerFormHideKeyboard"))
{
    setObjectName(QStringLiteral("trackerFormPage"));
    m_keyboard.attach(this, &TrackerFormPage::fieldFocusChanged, &TrackerFormPage::isFieldFocused,
                      &TrackerFormPage::dismissKeyboard);
    m_body = AppScaffold::inputs().body;
    m_body->setObjectName(QStringLiteral("trackerFormBody"));
    m_body->installEventFilter(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    buildForm(isWideLayout());
    setChrome(titleFor(type), m_keyboard.actions());
}

TrackerFormPage::TrackerFormPage(const QString &type, QWidget *parent)
    : TrackerFormPage(ServiceLocator::instance().services(), type, parent)
{
}

TrackerFormPage::~TrackerFormPage()
{
    // The fields lose their focus as they go; nothing is told of it by then.
    for (ElegantTextField *field : {m_name, m_url, m_description}) {
        if (field)
            field->editor()->removeEventFilter(this);
    }
    m_body->removeEventFilter(this);
}

QString TrackerFormPage::titleFor(const QString &type)
{
    return QStringLiteral("Add ") + capitalised(type) + QStringLiteral(" Tracker");
}

QString TrackerFormPage::urlLabelFor(const QString &type)
{
    const TypeTexts *texts = textsOf(type);
    return texts ? QString::fromLatin1(texts->label) : QStringLiteral("URL");
}

QString TrackerFormPage::urlHintFor(const QString &type)
{
    const TypeTexts *texts = textsOf(type);
    return texts ? QString::fromLatin1(texts->hint) : QStringLiteral("https://example.com");
}

bool TrackerFormPage::isAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.path().startsWith(u'/');
}

bool TrackerFormPage::hasUnsavedChanges() const
{
    // The form always starts empty: a single blank counts.
    return !fieldText(m_name).isEmpty() || !fieldText(m_url).isEmpty() || !fieldText(m_description).isEmpty();
}

void TrackerFormPage::dismissKeyboard()
{
    for (ElegantTextField *field : {m_name, m_url, m_description}) {
        if (field && field->editor()->hasFocus())
            field->editor()->clearFocus();
    }
    syncFocus();
}

// ---- building ----

TrackerFormPage::Texts TrackerFormPage::currentTexts() const
{
    Texts texts;
    texts.name = fieldText(m_name);
    texts.url = fieldText(m_url);
    texts.description = fieldText(m_description);
    if (m_name)
        texts.nameError = m_name->errorText();
    if (m_url)
        texts.urlError = m_url->errorText();
    return texts;
}

void TrackerFormPage::buildForm(bool desktop)
{
    const Texts kept = currentTexts();
    if (m_form) {
        for (ElegantTextField *field : {m_name, m_url, m_description})
            field->editor()->removeEventFilter(this);
        m_form->deleteLater();
        m_form->hide();
        m_bodyLayout->removeWidget(m_form);
    }
    m_desktop = desktop;
    m_name = makeField(kNameLabel, QStringLiteral("Enter a name for this tracker"), desktop, 1);
    m_url = makeField(urlLabelFor(m_type), urlHintFor(m_type), desktop, 1);
    m_url->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    m_description = makeField(kDescriptionLabel, QStringLiteral("Add a description for this tracker"), desktop, 3);
    m_name->setText(kept.name);
    m_url->setText(kept.url);
    m_description->setText(kept.description);
    m_name->setErrorText(kept.nameError);
    m_url->setErrorText(kept.urlError);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("trackerFormScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(desktop ? buildDesktopForm() : buildMobileForm());
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->installEventFilter(this);
    m_form = scroll;
    m_bodyLayout->addWidget(m_form);
    m_built = true;
    syncSubmit();
    syncFocus();
}

ElegantTextField *TrackerFormPage::makeField(const QString &label, const QString &hint, bool desktop, int maxLines)
{
    ElegantTextFieldOptions options;
    // The desktop form's outlined fields carry their labels; the mobile form shows them above.
    if (desktop)
        options.label = label;
    options.hint = hint;
    options.maxLines = maxLines;
    if (maxLines > 1)
        options.minLines = 2;
    auto *field = new ElegantTextField(options);
    field->editor()->setAccessibleName(label);
    field->editor()->installEventFilter(this);
    return field;
}

QWidget *TrackerFormPage::buildHeading(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    auto *heading = new ElidedText(QStringLiteral("Track ") + m_type.toLower() + QStringLiteral(" content"),
                                   Style::heading(), AppTheme::txtPrimary, 0, box);
    heading->setObjectName(QStringLiteral("trackerFormHeading"));
    column->addWidget(heading);
    auto *line = new ElidedText(QStringLiteral("Add a ") + m_type +
                                    QStringLiteral(" source to track for relevant content and updates."),
                                Style::intro(), AppTheme::txtSecondary, 0, box);
    line->setObjectName(QStringLiteral("trackerFormIntro"));
    column->addWidget(line);
    return box;
}

QWidget *TrackerFormPage::buildDesktopForm()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("trackerDesktopForm"));
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(Style::wideMargin, Style::wideMargin, Style::wideMargin, Style::wideMargin);
    auto *column = new QWidget(page);
    column->setMaximumWidth(Style::formMaxWidth);
    auto *c = new QVBoxLayout(column);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(Style::fieldGap);
    c->addWidget(buildHeading(column));

    auto *fields = new QWidget;
    auto *f = new QVBoxLayout(fields);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(Style::fieldGap);
    for (ElegantTextField *field : {m_name, m_url, m_description})
        f->addWidget(field);
    auto *card = new FormCard(fields, column);
    card->setObjectName(QStringLiteral("trackerFormCard"));
    c->addWidget(card);

    auto *button = new PrimaryButton(QStringLiteral("Add Tracker"), {}, column);
    button->setObjectName(QStringLiteral("trackerFormSubmit"));
    m_savingRing = new CircularLoader(button);
    m_savingRing->setObjectName(QStringLiteral("trackerFormSavingRing"));
    m_savingRing->setFixedSize(Style::spinnerSide, Style::spinnerSide);
    m_savingRing->setAccessibleName(QStringLiteral("Saving"));
    m_savingRing->hide();
    m_submit = button;
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button);
    c->addLayout(row);
    c->addStretch(1);

    outer->addStretch(1);
    outer->addWidget(column, 100);
    outer->addStretch(1);
    return page;
}

QWidget *TrackerFormPage::buildMobileField(const QString &label, ElegantTextField *field)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    auto *caption = new ElidedText(label, Style::fieldLabel(), AppTheme::txtPrimary, 1, inner);
    caption->setObjectName(QStringLiteral("trackerFieldLabel"));
    column->addWidget(caption);
    column->addWidget(field);
    auto *box = new CleanContainer(inner, QMargins(Style::fieldCardPadding, Style::fieldCardPadding,
                                                   Style::fieldCardPadding, Style::fieldCardPadding));
    box->setObjectName(QStringLiteral("trackerFieldCard"));
    return box;
}

QWidget *TrackerFormPage::buildMobileForm()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("trackerMobileForm"));
    auto *c = new QVBoxLayout(page);
    c->setContentsMargins(Style::narrowMargin, Style::narrowMargin, Style::narrowMargin, Style::narrowBottomRoom);
    c->setSpacing(Style::fieldGap);
    c->addWidget(buildHeading(page));
    c->addWidget(buildMobileField(kNameLabel, m_name));
    c->addWidget(buildMobileField(urlLabelFor(m_type), m_url));
    c->addWidget(buildMobileField(kDescriptionLabel, m_description));
    auto *button = new CleanButton(QStringLiteral("Add Tracker"), {}, CleanButtonVariant::primary, page);
    button->setObjectName(QStringLiteral("trackerFormSubmit"));
    button->setFillWidth(true);
    m_savingRing = nullptr;
    m_submit = button;
    c->addWidget(button);
    c->addStretch(1);
    return page;
}

void TrackerFormPage::syncSubmit()
{
    QPointer<TrackerFormPage> guard(this);
    // While saving the button takes no tap, so one request runs at a time.
    std::function<void()> press;
    if (!m_saving) {
        press = [guard] {
            if (guard)
                guard->onSubmitPressed();
        };
    }
    if (auto *primary = qobject_cast<PrimaryButton *>(m_submit.data())) {
        primary->setText(m_saving ? QStringLiteral("Saving...") : QStringLiteral("Add Tracker"));
        primary->setOnPressed(press);
        primary->setAccessibleName(m_saving ? QStringLiteral("Saving...") : QStringLiteral("Add Tracker"));
        if (m_savingRing) {
            // The ring stands before "Saving..." in room the label makes for it.
            const int lead = AppTheme::space24 + (m_saving ? Style::spinnerSide + AppTheme::space8 : 0);
            primary->setPadding(QMargins(lead, AppTheme::space12, AppTheme::space24, AppTheme::space12));
            m_savingRing->setVisible(m_saving);
            m_savingRing->move(AppTheme::space24, (PrimaryButton::kHeight - Style::spinnerSide) / 2);
        }
    } else if (auto *clean = qobject_cast<CleanButton *>(m_submit.data())) {
        clean->setOnPressed(press);
        clean->setLoading(m_saving);
    }
}

void TrackerFormPage::onSubmitPressed()
{
    if (m_saving)
        return;
    dismissKeyboard();
    auto task = [](QPointer<TrackerFormPage> self) -> QCoro::Task<void> {
        auto submitting = self->submitForm();
        co_await std::move(submitting);
    };
    runDetached(task(QPointer<TrackerFormPage>(this)), this, kTag);
}

void TrackerFormPage::syncFocus()
{
    bool focused = false;
    for (ElegantTextField *field : {m_name, m_url, m_description}) {
        if (field && field->editor()->hasFocus())
            focused = true;
    }
    if (focused == m_focused)
        return;
    m_focused = focused;
    Q_EMIT fieldFocusChanged(focused);
}

// ---- submit and leaving ----

bool TrackerFormPage::validate()
{
    const QString required = QStringLiteral(" is required");
    std::optional<QString> nameError;
    if (m_name->text().trimmed().isEmpty())
        nameError = m_desktop ? QStringLiteral("Name is required") : kNameLabel + required;
    std::optional<QString> urlError;
    const QString url = m_url->text().trimmed();
    if (url.isEmpty())
        urlError = m_desktop ? QStringLiteral("URL is required") : urlLabelFor(m_type) + required;
    else if (!isAddress(url))
        urlError = QStringLiteral("Please enter a valid URL");
    m_name->setErrorText(nameError);
    m_url->setErrorText(urlError);
    return !nameError && !urlError;
}

QCoro::Task<bool> TrackerFormPage::submitForm()
{
    if (m_saving || !validate())
        co_return false;
    QPointer<TrackerFormPage> self(this);
    m_saving = true;
    syncSubmit();
    // The write belongs to the session: leaving the page does not cut it.
    auto adding = m_services.tracking().addTracker(m_type, m_name->text(), m_url->text(), m_description->text());
    const bool added = co_await std::move(adding);
    if (!self)
        co_return added;
    if (added) {
        showSuccess(this, QStringLiteral("Tracker added"),
                    QStringLiteral("New content will appear after the next refresh — usually within the hour."));
        m_saving = false;
        syncSubmit();
        UrlRouter *router = UrlRouter::of(this);
        if (router && router->canPop())
            router->pop(QVariant(true));
        else if (router)
            router->go(QStringLiteral("/profile"));
        co_return true;
    }
    showError(this, QStringLiteral("Failed to add tracker"), QStringLiteral("Please try again."));
    m_saving = false;
    syncSubmit();
    co_return false;
}

QCoro::Task<void> TrackerFormPage::handleBackPress()
{
    QPointer<TrackerFormPage> self(this);
    dismissKeyboard();
    if (!hasUnsavedChanges()) {
        navigateBack();
        co_return;
    }
    auto asking = showElegantUnsavedChanges(this, QStringLiteral("Do you want to save your changes before leaving?"));
    const std::optional<UnsavedChangesChoice> choice = co_await std::move(asking);
    if (!self || !choice)
        co_return;
    switch (*choice) {
    case UnsavedChangesChoice::save: {
        // The page closes only when the add succeeds.
        auto submitting = submitForm();
        co_await std::move(submitting);
        break;
    }
    case UnsavedChangesChoice::discard: navigateBack(); break;
    case UnsavedChangesChoice::cancel: break;
    }
}

void TrackerFormPage::navigateBack()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/profile"));
}

// ---- events ----

void TrackerFormPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    if (m_built && isWideLayout() != m_desktop)
        buildForm(isWideLayout());
}

void TrackerFormPage::keyPressEvent(QKeyEvent *event)
{
    if (isSystemBack(event)) {
        runDetached(handleBackPress(), this, kTag);
        event->accept();
        return;
    }
    AppScaffold::keyPressEvent(event);
}

void TrackerFormPage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        runDetached(handleBackPress(), this, kTag);
        event->accept();
        return;
    }
    AppScaffold::mousePressEvent(event);
}

bool TrackerFormPage::eventFilter(QObject *watched, QEvent *event)
{
    bool inField = false;
    for (ElegantTextField *field : {m_name, m_url, m_description}) {
        if (field && watched == field->editor())
            inField = true;
    }
    if (inField) {
        if (event->type() == QEvent::KeyPress && isSystemBack(static_cast<QKeyEvent *>(event))) {
            runDetached(handleBackPress(), this, kTag);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
            runDetached(handleBackPress(), this, kTag);
            return true;
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            syncFocus();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A tap on the page outside the fields drops the focus.
        dismissKeyboard();
    }
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
