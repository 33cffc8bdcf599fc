/*
 * Reads CSV text into records and writes fields back with the least quoting. Each turn of the loop
 * in parse() takes one field and the separator after it; readQuoted() handles the quoted part and
 * returns where to go on. Both directions copy runs of ordinary characters whole and stop only
 * where a character needs treatment.
 */
#include "platform/csv_codec.h"

namespace solmek {

namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kComma = u',';
constexpr char16_t kLf = u'\n';
constexpr char16_t kCr = u'\r';

bool endsField(char16_t ch) { return ch == kComma || ch == kLf || ch == kCr; }

// Reads a quoted value from just after its opening quote; returns the position after the
// closing quote (or the end of the text when it never closes).
qsizetype readQuoted(QStringView text, qsizetype i, QString &value)
{
    const qsizetype n = text.size();
    // Start of the text not yet copied to value; it must move along whenever i jumps, or
    // characters would be copied twice.
    qsizetype chunk = i;
    while (i < n) {
        const char16_t ch = text[i].unicode();
        if (ch == kQuote) {
            value.append(text.sliced(chunk, i - chunk));
            // For "a""b" the quote at 2 is followed by another at 3, so one quote is added and
            // reading goes on at 4; the quote at 5 closes, giving a"b and the position 6.
            if (i + 1 < n && text[i + 1] == kQuote) {
                value.append(QChar(kQuote));
                i += 2;
                chunk = i;
                continue;
            }
            return i + 1;
        }
        if (ch == kCr) {
            value.append(text.sliced(chunk, i - chunk));
            value.append(QChar(kLf));
            i += (i + 1 < n && text[i + 1] == kLf) ? 2 : 1;
            chunk = i;
            continue;
        }
        ++i;
    }
    value.append(text.sliced(chunk, n - chunk));
    return n;
}

} // namespace

QList<QStringList> CsvCodec::parse(QStringView text)
{
    QList<QStringList> records;
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // At the start of a field.
        QString value;
        const bool quoted = text[i] == kQuote;
        if (quoted)
            i = readQuoted(text, i + 1, value);
        const qsizetype start = i;
        while (i < n && !endsField(text[i].unicode()))
            ++i;
        // Text after the closing quote is joined on: "a"b gives ab.
        if (quoted)
            value.append(text.sliced(start, i - start));
        else
            value = text.sliced(start, i - start).toString();
        fields.append(std::move(value));
        if (i >= n)
            break;
        const char16_t separator = text[i].unicode();
        ++i;
        if (separator == kComma) {
            if (i >= n)
                fields.append(QString()); // "a," ends with an empty field
            continue;
        }
        // Takes the LF of a CR LF pair, which would otherwise count as an empty record.
        if (separator == kCr && i < n && text[i] == kLf)
            ++i;
        records.append(std::move(fields));
        fields = QStringList();
    }
    // Fields are left only when the text did not end in a line break, so "a" and "a\n" both give
    // one record.
    if (!fields.isEmpty())
        records.append(std::move(fields));
    return records;
}

void CsvCodec::appendField(QString &out, QStringView field)
{
    bool quote = false;
    for (const QChar ch : field) {
        const char16_t c = ch.unicode();
        if (c == kComma || c == kQuote || c == kCr || c == kLf) {
            quote = true;
            break;
        }
    }
    if (!quote) {
        out.append(field);
        return;
    }
    out.append(QChar(kQuote));
    qsizetype chunk = 0;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == kQuote) {
            // Copies up to and including the quote, then adds the second one: a"b is written as
            // "a""b".
            out.append(field.sliced(chunk, i + 1 - chunk));
            out.append(QChar(kQuote));
            chunk = i + 1;
        }
    }
    out.append(field.sliced(chunk));
    out.append(QChar(kQuote));
}

void CsvCodec::appendRecord(QString &out, const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out.append(QChar(kComma));
        appendField(out, fields.at(i));
    }
}

} // namespace solmek
