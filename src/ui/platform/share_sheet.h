#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace solmek {

// The system's share sheet for one file, behind an interface so that tests choose its answer.
class ShareSheet {
public:
    enum class Result { success, dismissed, unavailable };

    virtual ~ShareSheet() = default;
    virtual QCoro::Task<Result> shareFile(QString path, QString mimeType) = 0;
};

// The desktop has no share sheet: every offer answers unavailable.
class NoShareSheet : public ShareSheet {
public:
    QCoro::Task<Result> shareFile(QString, QString) override { co_return Result::unavailable; }
};

} // namespace solmek
