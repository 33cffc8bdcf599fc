#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace solmek {

// The numbered blanks ("{{1}}", "{{2}}" ...) a template's text holds for personal details.
namespace TemplateBlanks {

// The distinct blank numbers above 0, ascending. Digits too long for a number count as 0.
QList<qint64> extractPlaceholderIndices(const QString &text);

// The numbers as the requests' "variables".
QStringList variables(const QString &text);

struct Insertion {
    QString text;
    int cursor = 0; // collapsed, right after the blank
};

// The next blank (the largest number plus 1; gaps are not filled) put in place of the
// selection [start, end): inserted at a collapsed cursor, replacing a range, appended when
// there is no valid selection (a negative bound, or one past the text).
Insertion insertNextBlank(const QString &text, int selectionStart, int selectionEnd);

} // namespace TemplateBlanks

} // namespace solmek
