/*
 * Turns a picked file or the clipboard's text into a StoreKeyLoad. Both ways trim the text and end
 * in judged(), which applies the wizard's own check and wording. For calls that fail later,
 * StoreCallFailure::of() reduces an exception to an optional status and a text, which isAny()
 * compares with HTTP codes.
 */
#include "features/connections/store_key_loader.h"

#include "models/store_key_check.h"
#include "platform/clipboard.h"
#include "platform/file_picker.h"
#include "services/http/dio_exception.h"

#include <QFile>

#include <exception>

namespace solmek {

namespace {

StoreKeyLoad failed(const QString &text)
{
    StoreKeyLoad load;
    load.error = text;
    return load;
}

StoreKeyLoad judged(const QString &text, const QString &source, const StoreKeyRules &rules, const QString &notAKey)
{
    // Rules without a `passes` function refuse every text, so a wizard that forgets to set it
    // loads no key.
    if (!rules.passes || !rules.passes(text))
        return failed(notAKey);
    StoreKeyLoad load;
    load.text = text;
    load.source = source;
    return load;
}

StoreKeyLoad readFailed(const QString &reason)
{
    return failed(QStringLiteral("Could not read the file: ") + withoutExceptionPrefix(reason));
}

} // namespace

QString withoutExceptionPrefix(QString text)
{
    static const QString prefix = QStringLiteral("Exception: ");
    const qsizetype at = text.indexOf(prefix);
    // Removes the first occurrence wherever it stands: "Upload: Exception: timed out" becomes
    // "Upload: timed out".
    if (at >= 0)
        text.remove(at, prefix.size());
    return text;
}

StoreCallFailure StoreCallFailure::of(const std::exception &error)
{
    StoreCallFailure failure;
    if (const auto *dio = dynamic_cast<const DioException *>(&error)) {
        // Other failures, such as a timeout, carry no answer, so the status stays unset.
        if (dio->type() == DioExceptionType::badResponse)
            failure.status = dio->statusCode();
    } else if (const auto *refused = dynamic_cast<const StoreKeyCheckRefused *>(&error)) {
        failure.text = withoutExceptionPrefix(refused->message());
        return failure;
    }
    failure.text = withoutExceptionPrefix(failureMessage(error));
    return failure;
}

bool StoreCallFailure::isAny(std::initializer_list<int> statuses) const
{
    for (int code : statuses) {
        // The text is searched as well, so a failure without a status but with "HTTP 403" in its
        // text matches 403.
        if (status == code || text.contains(QString::number(code)))
            return true;
    }
    return false;
}

QCoro::Task<StoreKeyLoad> pickStoreKeyFile(QWidget *context, FilePicker &picker, StoreKeyRules rules)
{
    std::optional<PickedFile> file;
    try {
        auto picking = picker.pickFileTitled(context, rules.extensions, rules.pickTitle);
        file = co_await std::move(picking);
    } catch (const std::exception &e) {
        co_return readFailed(failureMessage(e));
    }
    // A cancelled pick is no failure: the load comes back with neither key nor error.
    if (!file)
        co_return StoreKeyLoad{};
    QFile reading(file->path);
    if (!reading.open(QIODevice::ReadOnly))
        co_return readFailed(reading.errorString());
    const QByteArray bytes = reading.readAll();
    // readAll() has no error result of its own, so a read that broke off halfway shows up only
    // here.
    if (reading.error() != QFileDevice::NoError)
        co_return readFailed(reading.errorString());
    if (bytes.isEmpty())
        co_return failed(QStringLiteral("Could not read the file. Try again or paste the contents."));
    const QString text = QString::fromUtf8(bytes).trimmed();
    co_return judged(text, file->name, rules, rules.fileNotAKey);
}

StoreKeyLoad pasteStoreKey(const Clipboard &clipboard, const StoreKeyRules &rules)
{
    const QString text = clipboard.text().trimmed();
    if (text.isEmpty())
        return failed(QStringLiteral("Clipboard is empty."));
    return judged(text, QStringLiteral("Pasted from clipboard"), rules, rules.clipboardNotAKey);
}

} // namespace solmek
