#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace solmek {

// Our CSV codec: "," between fields, double quotes around a value that holds a separator, a quote
// or a line break (a quote inside doubled). Reading is lenient and never fails.
class CsvCodec {
public:
    // One pass over the text. CR LF and a lone CR read as LF everywhere, inside quoted values too.
    // A value that starts with a quote is quoted up to its closing quote; a quote elsewhere is an
    // ordinary character, and text after a closing quote is kept up to the next separator. A quote
    // that never closes takes the rest of the text. Nothing is trimmed or converted. A line break
    // at the very end adds no record; an empty line elsewhere is a record of one empty field.
    static QList<QStringList> parse(QStringView text);

    // Appends the field, quoted only when it must be.
    static void appendField(QString &out, QStringView field);
    // Appends the fields joined with ",", with no line break.
    static void appendRecord(QString &out, const QStringList &fields);
};

} // namespace solmek
