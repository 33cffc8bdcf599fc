#pragma once

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace solmek {

// The shared views of the mentions pages.
namespace MentionsViews {
// Five placeholder blocks, the first taller: today's mentions on their way.
QWidget *loadingBlocks();
// A spinner with room above and below: a stored dossier on its way.
QWidget *loadingSpinner();
// A small card with a heading and "Try again".
QWidget *retryCard(const QString &heading, std::function<void()> retry);
// The warning glyph, a heading and the error's words, centred.
QWidget *errorView(const QString &heading, const QString &text);
// A spinner, a title and a line (a dossier being compiled).
QWidget *pendingView(const QString &title, const QString &text);
// A card with a section label over a line.
QWidget *emptyCard(const QString &label, const QString &text);
// A centred line.
QWidget *emptyText(const QString &text);
// The page's body holder with the list margins.
QWidget *body(const char *name);
// Puts `view` in `body` in place of `old`, which goes away.
void replace(QWidget *body, QWidget *&old, QWidget *view);
// The message of a failure without the "Exception: " its text form starts with.
QString failureText(const std::exception &error);
} // namespace MentionsViews

} // namespace solmek
