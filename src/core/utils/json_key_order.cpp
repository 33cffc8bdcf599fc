/*
 * Reads the keys of a JSON object in the order they are written, which QJsonObject does not keep
 * because it sorts them. KeyScanner goes through the raw text by recursive descent, counting how
 * many keys of the wanted path lead to the current value, and collects keys where the path ends.
 * The two public functions use it for one object, or for an object in each element of an array. A
 * failed read or a path not found gives an empty result, never a partial one.
 */
#include "utils/json_key_order.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

// Walks the text once; values off the path are only skipped.
class KeyScanner {
public:
    // Text and path are referred to, not copied, so both have to outlive the scanner.
    KeyScanner(const QByteArray &json, const QStringList &path)
        : m_p(json.constData()), m_end(m_p + json.size()), m_path(path)
    {
    }
    // The path's first `listDepth` keys lead to an array; the rest are followed in each element.
    KeyScanner(const QByteArray &json, const QStringList &path, int listDepth, QList<QStringList> *perElement)
        : m_p(json.constData()),
          m_end(m_p + json.size()),
          m_path(path),
          m_listDepth(listDepth),
          m_perElement(perElement)
    {
    }

    bool run(QStringList *out)
    {
        // The read can succeed without meeting the path's end, so both are asked for.
        const bool ok = value(0, out);
        return ok && m_found;
    }

private:
    void ws()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // A string token, decoded (escapes included) through the JSON reader.
    bool string(QString *out)
    {
        if (m_p >= m_end || *m_p != '"')
            return false;
        const char *start = m_p++;
        while (m_p < m_end && *m_p != '"') {
            // Steps over the escaped character, so that an escaped quote does not end the string.
            if (*m_p == '\\')
                ++m_p;
            ++m_p;
        }
        if (m_p >= m_end)
            return false;
        ++m_p;
        if (out) {
            // The brackets are needed because fromJson accepts only an array or an object as root.
            const QByteArray wrapped = '[' + QByteArray(start, int(m_p - start)) + ']';
            const QJsonDocument doc = QJsonDocument::fromJson(wrapped);
            if (!doc.isArray())
                return false;
            *out = doc.array().at(0).toString();
        }
        return true;
    }

    // `matched`: how many path keys lead here, -1 when off the path.
    bool value(int matched, QStringList *out)
    {
        // Bounds the recursion on deeply nested text. The failure returns leave the count raised,
        // which does not matter because a failure ends the whole scan.
        if (++m_depth > kMaxDepth)
            return false;
        ws();
        if (m_p >= m_end)
            return false;
        bool ok = true;
        if (*m_p == '{') {
            ++m_p;
            // With the path "a", "b" the root has matched 0, the value of "a" 1 and that of "b" 2,
            // the path's length. Its direct keys are collected; values inside it are off the path
            // (-1).
            const bool target = matched == m_path.size();
            if (target)
                m_found = true;
            ws();
            if (m_p < m_end && *m_p == '}') {
                ++m_p;
            } else {
                for (;;) {
                    ws();
                    QString key;
                    if (!string(&key))
                        return false;
                    ws();
                    if (m_p >= m_end || *m_p != ':')
                        return false;
                    ++m_p;
                    if (target)
                        out->append(key);
                    // At the list's depth only an element of the list walks on.
                    const bool onPath = matched >= 0 && matched < m_path.size() && key == m_path.at(matched) &&
                                        (matched != m_listDepth || m_inElement);
                    // Values off the path are still read in full, since only that moves the
                    // position past them.
                    if (!value(onPath ? matched + 1 : -1, out))
                        return false;
                    ws();
                    if (m_p < m_end && *m_p == ',') {
                        ++m_p;
                        continue;
                    }
                    if (m_p < m_end && *m_p == '}') {
                        ++m_p;
                        break;
                    }
                    return false;
                }
            }
        } else if (*m_p == '[') {
            ++m_p;
            // True only for the array at the end of the list path; m_inElement keeps an array that
            // is itself an element from counting as the list.
            const bool list = m_perElement && matched == m_listDepth && !m_inElement;
            if (list)
                m_found = true;
            ws();
            if (m_p < m_end && *m_p == ']') {
                ++m_p;
            } else {
                for (;;) {
                    if (list) {
                        // Each element gets an entry, even one without the wanted object, so the
                        // result lines up with the array by index. The element is read with the
                        // same matched count, and the pointer to last() stays valid because
                        // nothing is appended until it is done.
                        m_perElement->append(QStringList());
                        m_inElement = true;
                        const bool read = value(matched, &m_perElement->last());
                        m_inElement = false;
                        if (!read)
                            return false;
                    } else if (!value(-1, out)) {
                        return false;
                    }
                    ws();
                    if (m_p < m_end && *m_p == ',') {
                        ++m_p;
                        continue;
                    }
                    if (m_p < m_end && *m_p == ']') {
                        ++m_p;
                        break;
                    }
                    return false;
                }
            }
        } else if (*m_p == '"') {
            ok = string(nullptr);
        } else {
            const char *start = m_p;
            while (m_p < m_end && *m_p != ',' && *m_p != '}' && *m_p != ']' && *m_p != ' ' && *m_p != '\n' &&
                   *m_p != '\r' && *m_p != '\t')
                ++m_p;
            // Numbers and words are passed over without a check of their form; an empty run, as in
            // {"a":}, fails.
            ok = m_p > start;
        }
        --m_depth;
        return ok;
    }

    static constexpr int kMaxDepth = 256;
    const char *m_p;
    const char *m_end;
    const QStringList &m_path;
    int m_listDepth = -1;
    QList<QStringList> *m_perElement = nullptr;
    bool m_inElement = false;
    int m_depth = 0;
    bool m_found = false;
};

} // namespace

QStringList jsonObjectKeyOrder(const QByteArray &json, const QStringList &path)
{
    QStringList keys;
    KeyScanner scanner(json, path);
    if (!scanner.run(&keys))
        return {};
    return keys;
}

QList<QStringList> jsonObjectKeyOrdersInList(const QByteArray &json, const QStringList &listPath,
                                             const QStringList &path)
{
    QList<QStringList> perElement;
    // Kept in a named variable because the scanner holds a reference to it.
    const QStringList whole = listPath + path;
    KeyScanner scanner(json, whole, int(listPath.size()), &perElement);
    // Takes the keys collected outside an element, which happens when path is empty and the list
    // path leads to an object instead of an array.
    QStringList unused;
    if (!scanner.run(&unused))
        return {};
    return perElement;
}

} // namespace solmek
