/*
 * Resolves auth paths through the HTTP client's static URL builder, without a client instance.
 */
#include "services/records/auth_host_url.h"

#include "services/http/dio_client.h"

namespace solmek {

QString authHostUrl(const QString &path) { return DioClient::url(path, MicroserviceHost::auth); }

} // namespace solmek
