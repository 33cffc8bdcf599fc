#pragma once

#include <QLabel>

namespace solmek {

// A label of card text: backend texts are never read as markup.
QLabel *dashboardLabel(const QString &text, QWidget *parent);

} // namespace solmek
