#pragma once

namespace solmek {

// The backend host a path is meant for; DioClient::baseUrlFor maps it to its base URL.
enum class MicroserviceHost { api, auth, ai, sm };

} // namespace solmek
