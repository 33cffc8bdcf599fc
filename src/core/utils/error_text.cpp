/*
 * Rethrows the stored exception, as an exception_ptr gives no direct access to its what().
 */
#include "utils/error_text.h"

namespace solmek {

QString exceptionText(std::exception_ptr error)
{
    try {
        // The pointer must not be null, which rethrow_exception requires.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace solmek
