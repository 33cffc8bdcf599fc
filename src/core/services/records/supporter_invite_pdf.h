#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace solmek {

class DioClient;

// POST "/supporters/onboarding-pdf" on the API host: the server builds the leader's invite
// one-pager and answers where to fetch it. Belongs to the session (leaving the page does not cut
// it). The answer's data.signedUrl as sent, or none when it is missing, empty or not text, or
// the request failed (logged as "[SupporterInvitePdf] generate failed: " with the error). The
// address is not checked here: whoever opens it decides which schemes it opens.
class SupporterInvitePdf {
public:
    explicit SupporterInvitePdf(DioClient &http) : m_http(&http) {}

    QCoro::Task<std::optional<QString>> generate();

    static inline const QString path = QStringLiteral("/supporters/onboarding-pdf");

private:
    DioClient *m_http;
};

} // namespace solmek
