#pragma once

#include <QCoro/QCoroTask>

namespace solmek {

// The one HTTP client of the application. (Grows into the full client.)
class DioClient {
public:
    static DioClient &instance();
    // Once per process; later calls do nothing.
    QCoro::Task<void> init();
    bool isInitialized() const { return m_initialized; }

private:
    DioClient() = default;
    bool m_initialized = false;
};

} // namespace solmek
