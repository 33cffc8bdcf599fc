/*
 * Builds the widgets of a new-password form and checks its two entries. The column and the button
 * come with their sizes set, and the check works on plain strings, so it needs none of the
 * widgets.
 */
#include "features/auth/auth_form_parts.h"

#include "features/auth/auth_form_style.h"
#include "features/auth/auth_layout.h"
#include "features/auth/auth_message_box.h"
#include "features/auth/auth_text_field.h"
#include "kit/elegant_button_clean.h"
#include "theme/glyphs.h"

#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr char32_t kGlyphLock = Glyph::lock;
// The message in newPasswordProblem spells this number out, so the two have to change together.
constexpr int kMinPasswordLength = 8;
} // namespace

QVBoxLayout *makeAuthFormColumn(QWidget *content)
{
    // The column becomes the layout of content, so content must not have one already.
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space16);
    return column;
}

CleanButton *makeAuthFormButton(const QString &label, CleanButtonVariant variant, QWidget *parent)
{
    auto *button = new CleanButton(label, {}, variant, parent);
    button->setFixedHeight(AuthFormStyle::buttonHeight);
    button->setFillWidth(true);
    return button;
}

NewPasswordFields addNewPasswordFields(QVBoxLayout *column, QWidget *parent,
                                       std::function<void(const QString &)> onChanged,
                                       std::function<void()> onSubmitted)
{
    AuthTextField::Options options;
    options.label = QStringLiteral("New Password");
    options.icon = kGlyphLock;
    options.obscure = true;
    options.onChanged = std::move(onChanged);
    options.onSubmitted = std::move(onSubmitted);
    NewPasswordFields fields;
    fields.password = new AuthTextField(options, parent);
    column->addWidget(fields.password);
    // Only the label differs for the second field: it gets the same icon, obscuring and callbacks,
    // so onChanged reports edits of either field without telling which one.
    options.label = QStringLiteral("Confirm Password");
    fields.confirm = new AuthTextField(options, parent);
    column->addWidget(fields.confirm);
    return fields;
}

AuthMessageBox *makeResetDoneBox(QWidget *parent)
{
    auto *box = new AuthMessageBox(AuthMessageBox::Kind::success, parent);
    box->setMessage(
        QStringLiteral("Your password has been successfully reset! You can now log in with your new password."));
    return box;
}

// The first failing check wins: "abc" with an empty confirmation gives the length message, not the
// mismatch. The length is in UTF-16 units, so a character outside the basic plane counts as two.
std::optional<QString> newPasswordProblem(const QString &password, const QString &confirm)
{
    if (password.isEmpty())
        return QStringLiteral("Please enter a new password");
    if (password.size() < kMinPasswordLength)
        return QStringLiteral("Password must be at least 8 characters");
    if (password != confirm)
        return QStringLiteral("Passwords do not match");
    return std::nullopt;
}

AuthLayout *installAuthLayout(QWidget *page, const QString &title, const QString &subtitle, QWidget *content,
                              QWidget *footer)
{
    AuthLayout::Options options;
    options.title = title;
    options.subtitle = subtitle;
    options.child = content;
    options.footer = footer;
    auto *layout = new AuthLayout(std::move(options), page);
    // Installed as the page's own layout, so this runs once for a page that has none yet.
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layout);
    return layout;
}

} // namespace solmek
