#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace solmek {

// Marks a painted part of a chat card (a step row, a source chip, a score) so assistive
// technology reads it as static text with `text` as its name.
void readsAsText(QWidget *widget, const QString &text);

// The same for a text that changes with every streamed token: the name is read from `text`
// only when assistive technology asks, and `announceTextChanged` tells it the text moved on.
void readsAsLiveText(QWidget *widget, std::function<QString()> text);
void announceTextChanged(QWidget *widget);

} // namespace solmek
