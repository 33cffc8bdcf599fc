#pragma once

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace solmek {

// The shared views of the mentions pages.
namespace MentionsViews {
QWidget *loading();
// A heading, the error's words when given, and "Try again".
QWidget *error(const QString &heading, const std::optional<QString> &text, std::function<void()> retry);
// A line of text in a card (the pending dossier).
QWidget *note(const QString &title, const QString &text);
// The page's body holder with the list margins.
QWidget *body(const char *name);
// Puts `view` in `body` in place of `old`, which goes away.
void replace(QWidget *body, QWidget *&old, QWidget *view);
// The message of a failure without the "Exception: " its text form starts with.
QString failureText(const std::exception &error);
} // namespace MentionsViews

} // namespace solmek
