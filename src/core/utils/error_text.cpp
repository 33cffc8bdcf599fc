#include "utils/error_text.h"

#include "services/dio_exception.h"

namespace solmek {

QString exceptionText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString failureMessage(const std::exception &e)
{
    if (const auto *dio = dynamic_cast<const DioException *>(&e))
        return dio->message();
    return QString::fromUtf8(e.what());
}

} // namespace solmek
