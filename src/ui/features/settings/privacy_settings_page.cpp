/*
 * Shows a password form and, while the page is narrow, rows leading to the theme, the notification
 * settings and help. A submitted form is checked locally, then handed to a detached coroutine
 * whose callback reports to the page, or without it if it has been closed. The theme row follows a
 * ThemeProvider that comes from the constructor or is looked up when the page is shown.
 * Construction, showing and resizing all end in followWidth, which picks between the wide and the
 * narrow form.
 */
#include "features/settings/privacy_settings_page.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/settings/settings_menu_row.h"
#include "features/settings/settings_page_parts.h"
#include "features/settings/settings_pages_style.h"
#include "features/settings/theme_settings_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/progress_indicator.h"
#include "services/auth/auth_service.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace solmek {

namespace {

ElegantTextField *passwordField(const QString &label, QWidget *parent)
{
    ElegantTextFieldOptions options;
    options.label = label;
    options.obscureText = true;
    auto *field = new ElegantTextField(options, parent);
    return field;
}

// The change belongs to the session: a page closed meanwhile still gets its answer told.
QCoro::Task<void> changePassword(QString current, QString next, std::function<void(bool)> done)
{
    // The strings and the callback are parameters by value, so they live in the coroutine frame
    // until the answer arrives, whatever happens to the page that started it.
    auto call = ServiceLocator::instance().authService().changePassword(current, next);
    const bool ok = co_await std::move(call);
    done(ok);
}

} // namespace

PrivacySettingsPage::PrivacySettingsPage(QWidget *parent, ThemeProvider *provider)
    : AppScaffold(settingsScaffoldInputs(QStringLiteral("Update Password"), new QWidget), parent)
{
    setObjectName(QStringLiteral("privacySettingsPage"));
    QWidget *body = inputs().body;
    QVBoxLayout *column = settingsColumn(body);
    column->addWidget(buildPasswordSection(body));

    m_narrowRows = new QWidget(body);
    auto *rows = new QVBoxLayout(m_narrowRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(SettingsPagesStyle::rowGap);
    // Stands in until a provider is attached; refreshThemeRow then puts the real mode's glyph and
    // title on the row.
    const ThemeOption system = ThemeOption::of(ThemeMode::system);
    m_themeRow = new SettingsMenuRow(system.glyph, QStringLiteral("Theme"), system.title, SettingsMenuRow::Kind::link,
                                     m_narrowRows);
    // The provider is looked at on each click because the row exists before one may be attached;
    // until then a click does nothing. The handler leaves the row's text alone, which changes only
    // through refreshThemeRow.
    connect(m_themeRow, &QAbstractButton::clicked, this, [this] {
        if (m_provider)
            m_provider->cycle();
    });
    m_notificationsRow = new SettingsMenuRow(Glyph::bell, QStringLiteral("Notifications"),
                                             QStringLiteral("Manage notification preferences"),
                                             SettingsMenuRow::Kind::link, m_narrowRows);
    connect(m_notificationsRow, &QAbstractButton::clicked, this,
            [this] { pushSettingsRoute(this, QStringLiteral("/settings/notifications")); });
    m_helpRow =
        new SettingsMenuRow(Glyph::info, QStringLiteral("Help & Support"),
                            QStringLiteral("Get help or contact support"), SettingsMenuRow::Kind::link, m_narrowRows);
    connect(m_helpRow, &QAbstractButton::clicked, this,
            [this] { pushSettingsRoute(this, QStringLiteral("/settings/contact")); });
    for (SettingsMenuRow *row : {m_themeRow, m_notificationsRow, m_helpRow})
        rows->addWidget(row);
    column->addWidget(m_narrowRows);
    column->addStretch();
    if (provider)
        attach(provider);
    // Comes after the rows are built, as it shows or hides m_narrowRows.
    followWidth();
}

PrivacySettingsPage::~PrivacySettingsPage()
{
    // What was typed goes with the page.
    for (ElegantTextField *field : {m_current, m_new, m_confirm})
        field->setText(QString());
}

QWidget *PrivacySettingsPage::buildPasswordSection(QWidget *parent)
{
    const SettingsPagesStyle style = SettingsPagesStyle::forWidget(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SettingsPagesStyle::fieldGap);
    column->addWidget(
        new ElegantSurfaceLabel(QStringLiteral("Change Password"), style.sectionTitle, &AppTheme::txtPrimary, content));
    column->addWidget(new ElegantSurfaceLabel(QStringLiteral("Update your account password"), style.sectionText,
                                              &AppTheme::txtSecondary, content));
    // The three fields are kept as members because handlePasswordChange reads them and both a
    // successful change and the destructor empty them.
    m_current = passwordField(QStringLiteral("Current Password"), content);
    column->addWidget(m_current);
    auto *note = new ElegantSurfaceLabel(QStringLiteral("Leave blank if you signed up with social media"),
                                         style.fieldNote, &AppTheme::txtSecondary, content);
    note->setWordWrap(true);
    column->addWidget(note);
    m_new = passwordField(QStringLiteral("New Password"), content);
    column->addWidget(m_new);
    m_confirm = passwordField(QStringLiteral("Confirm New Password"), content);
    column->addWidget(m_confirm);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    // Hidden until setUpdating shows it. A hidden widget takes no room in the layout, and the
    // stretch before it keeps the button at the right edge.
    m_spinner = new CircularLoader(content);
    m_spinner->setFixedSize(SettingsPagesStyle::spinner, SettingsPagesStyle::spinner);
    m_spinner->hide();
    actions->addWidget(m_spinner, 0, Qt::AlignVCenter);
    m_button = new CleanButton(
        QStringLiteral("Update Password"), [this] { handlePasswordChange(); }, CleanButtonVariant::primary, content);
    m_button->setFixedHeight(SettingsPagesStyle::buttonHeight);
    actions->addWidget(m_button);
    column->addLayout(actions);
    const int pad = SettingsPagesStyle::sectionPadding;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad), ElegantElevation::standard, parent);
    card->setObjectName(QStringLiteral("passwordSection"));
    return card;
}

void PrivacySettingsPage::attach(ThemeProvider *provider)
{
    // The first provider stays. showEvent can come here repeatedly, and this check keeps the
    // changed signal from being connected twice.
    if (m_provider || !provider)
        return;
    m_provider = provider;
    connect(provider, &ThemeProvider::changed, this, &PrivacySettingsPage::refreshThemeRow);
    // The signal only tells of later changes, so the current mode is read once by hand.
    refreshThemeRow();
}

void PrivacySettingsPage::refreshThemeRow()
{
    if (!m_provider)
        return;
    const ThemeOption option = ThemeOption::of(m_provider->themeMode());
    m_themeRow->setDetail(option.glyph, option.title);
}

void PrivacySettingsPage::showEvent(QShowEvent *event)
{
    // A page built without a provider may not have been placed under a root scope yet, so the
    // search waits until it is shown. If none is found, the next show tries again.
    if (!m_provider) {
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            attach(&root->theme());
    }
    AppScaffold::showEvent(event);
    followWidth();
}

void PrivacySettingsPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    followWidth();
}

void PrivacySettingsPage::followWidth()
{
    const bool wide = WidgetContext::isExpanded(this);
    // Resizing calls this over and over; work is done only when the page crosses between narrow
    // and wide, so the chrome is not set again for each pixel.
    if (m_wide == wide)
        return;
    m_wide = wide;
    m_narrowRows->setVisible(!wide);
    // The actions are passed back unchanged, so only the title differs: the wide form shows just
    // the password section and is named after it.
    setChrome(wide ? QStringLiteral("Update Password") : QStringLiteral("Privacy & Settings"), inputs().actions);
}

void PrivacySettingsPage::handlePasswordChange()
{
    // Keeps a second change from starting while one is out; setUpdating(false) opens the way
    // again.
    if (m_updating)
        return;
    // Taken as typed: blanks count as characters.
    const QString current = m_current->text();
    const QString next = m_new->text();
    const QString confirmation = m_confirm->text();
    // The current password is not checked, since the form tells users who signed up through social
    // media to leave it blank. The checks run in order and stop at the first that fails, so one
    // message is shown at a time.
    if (next.isEmpty() || confirmation.isEmpty())
        return showMessage(QStringLiteral("Please fill in all required fields"), true);
    if (next != confirmation)
        return showMessage(QStringLiteral("New passwords do not match"), true);
    // QString::size counts UTF-16 units: "abcde" gives 5 and is refused, "abcdef" gives 6 and
    // passes, and an emoji outside the basic plane counts as two.
    if (next.size() < 6)
        return showMessage(QStringLiteral("Password must be at least 6 characters long"), true);
    // Has to come before the coroutine is created, which starts running at once: set afterwards,
    // it could undo the callback's setUpdating(false) and leave the form busy.
    setUpdating(true);
    QPointer<PrivacySettingsPage> self(this);
    auto task = changePassword(current, next, [self](bool ok) {
        PrivacySettingsPage *page = self.data();
        // The fields are emptied only on success; after a failure the typed text stays, so the
        // user can correct it.
        if (ok && page) {
            for (ElegantTextField *field : {page->m_current, page->m_new, page->m_confirm})
                field->setText(QString());
        }
        const QString text = ok ? QStringLiteral("Password changed successfully!")
                                : QStringLiteral("Failed to change password. Please check your current "
                                                 "password.");
        // A closed page leaves the QPointer null, and the outcome is then told without a widget to
        // attach it to.
        if (page) {
            page->showMessage(text, !ok);
            page->setUpdating(false);
        } else if (ok) {
            showSuccess(nullptr, text);
        } else {
            showError(nullptr, text);
        }
    });
    runDetached(std::move(task), nullptr, QStringLiteral("PrivacySettings"));
}

void PrivacySettingsPage::setUpdating(bool updating)
{
    m_updating = updating;
    m_button->setText(updating ? QStringLiteral("Updating…") : QStringLiteral("Update Password"));
    // While updating, the button is given an empty handler; afterwards it gets the same one that
    // buildPasswordSection installed.
    m_button->setOnPressed(updating ? std::function<void()>() : [this] { handlePasswordChange(); });
    m_spinner->setVisible(updating);
}

void PrivacySettingsPage::showMessage(const QString &text, bool isError)
{
    if (isError)
        showError(this, text);
    else
        showSuccess(this, text);
}

} // namespace solmek
