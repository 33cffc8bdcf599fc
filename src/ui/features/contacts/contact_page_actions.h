#pragma once

#include "kit/elegant_dialogs.h"
#include "shell/page_chrome.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace solmek {

class GlyphButton;

// What the contact page and the contact list page share in their bars and their writes.
namespace ContactPageActions {

// "/contacts/" + the contact id as one encoded segment.
QString contactLocation(const QString &contactId);

// A bar button: the glyph, named and tipped by `name`.
GlyphButton *headerButton(char32_t glyph, const QString &name, const QString &objectName);
// The ring the bar shows while the page loads or removes.
PageActionBuilder busyRing(const QString &objectName, const QString &accessibleName);

// Runs `write`; a refusal toasts `failureTitle` with the server's words, over `page` or, once
// it has gone, the main window. True when the write went through.
QCoro::Task<bool> runWrite(QWidget *page, QString failureTitle, std::function<QCoro::Task<void>()> write);

enum class Outcome { declined, failed, done };

// Asks `title` first; on yes runs `write` as runWrite does. The caller checks its page is
// still there before it reads the outcome.
QCoro::Task<Outcome> confirmThenWrite(QWidget *page, QString title, QString confirmLabel, ElegantConfirmOptions options,
                                      QString failureTitle, std::function<QCoro::Task<void>()> write);

} // namespace ContactPageActions

} // namespace solmek
