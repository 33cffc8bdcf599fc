#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

namespace solmek {

// Asks before something kept is removed: `title`, `text`, "Cancel" and `confirmLabel` in red.
// True only for the latter; Cancel, a tap outside and Escape are false. Counts as an open
// modal while shown.
QCoro::Task<bool> confirmRemoval(QWidget *context, QString title, QString text, QString confirmLabel,
                                 QString objectName);

} // namespace solmek
