#pragma once

#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;
class QWidget;

namespace solmek {

class AuthLayout;
class AuthMessageBox;
class AuthTextField;
class CleanButton;
enum class CleanButtonVariant;

// Pieces the password-reset forms share, so both pages build and check them the same way.

// The column the form's widgets stand in, on a fresh content widget the layout will take.
QVBoxLayout *makeAuthFormColumn(QWidget *content);

// A full-width form button of the common height.
CleanButton *makeAuthFormButton(const QString &label, CleanButtonVariant variant, QWidget *parent);

// "New Password" and "Confirm Password", obscured, with the lock glyph, added to the column.
struct NewPasswordFields {
    AuthTextField *password = nullptr;
    AuthTextField *confirm = nullptr;
};
NewPasswordFields addNewPasswordFields(QVBoxLayout *column, QWidget *parent,
                                       std::function<void(const QString &)> onChanged,
                                       std::function<void()> onSubmitted);

// The success notice once the password has been reset.
AuthMessageBox *makeResetDoneBox(QWidget *parent);

// Why the new password cannot be sent yet, or none when it can.
std::optional<QString> newPasswordProblem(const QString &password, const QString &confirm);

// Fills the page with the signed-out layout around the form; the layout takes content and footer.
AuthLayout *installAuthLayout(QWidget *page, const QString &title, const QString &subtitle, QWidget *content,
                              QWidget *footer);

} // namespace solmek
