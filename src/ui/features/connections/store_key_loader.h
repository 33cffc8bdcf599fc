#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <exception>
#include <initializer_list>
#include <optional>

class QWidget;

namespace solmek {

class Clipboard;
class FilePicker;

// What loading a store key from a file or the clipboard came to: a key (its text and where it
// came from), a failure text for the person, or nothing at all (a cancelled pick).
struct StoreKeyLoad {
    std::optional<QString> text;   // trimmed; set with `source`
    std::optional<QString> source; // the file's name, or "Pasted from clipboard"
    std::optional<QString> error;

    bool loaded() const { return text.has_value(); }
};

// How one wizard judges and names a key.
struct StoreKeyRules {
    bool (*passes)(const QString &text) = nullptr;
    QStringList extensions; // without the dot
    QString pickTitle;
    QString fileNotAKey;      // a picked file that fails `passes`
    QString clipboardNotAKey; // a clipboard text that fails `passes`
};

// Picks one file and reads it whole (no size limit: key files are small, and a wizard that
// refused large ones would refuse nothing real), decodes it as UTF-8 with replacement and
// trims it.
QCoro::Task<StoreKeyLoad> pickStoreKeyFile(QWidget *context, FilePicker &picker, StoreKeyRules rules);
// The clipboard's plain text, trimmed.
StoreKeyLoad pasteStoreKey(const Clipboard &clipboard, const StoreKeyRules &rules);

// The failure's text with its first "Exception: " removed.
QString withoutExceptionPrefix(QString text);

// A failed key check or provisioning call: the HTTP status when the server answered one, and
// the failure's text (first "Exception: " removed).
struct StoreCallFailure {
    std::optional<int> status;
    QString text;

    static StoreCallFailure of(const std::exception &error);
    // An answer with one of `statuses`, or a text holding one of them.
    bool isAny(std::initializer_list<int> statuses) const;
};

} // namespace solmek
