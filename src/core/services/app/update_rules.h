#pragma once

#include "config/env_config.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace solmek {

// The self-update's decisions, kept apart from the service so that each is checked on its own.

// Whether the update may fetch `url` (the manifest, the installer, or a redirect of either):
// https to a named host; in the local environment also http to a loopback address.
bool isAllowedUpdateUrl(const QUrl &url, Environment environment);

// The installer's file name: the last path segment of `url`, percent-decoded. None when it is
// empty, "." or "..", holds any of \ / : * ? " < > | or a control character, or does not end
// in ".exe".
std::optional<QString> installerFileName(const QUrl &url);

// The file's SHA-256 as lower-case hexadecimal, read from disk in chunks
// (kUpdateHashChunkBytes). None, with `error` set, when the file cannot be read.
inline constexpr qint64 kUpdateHashChunkBytes = 64 * 1024;
std::optional<QString> sha256HexOfFile(const QString &path, QString *error = nullptr);

} // namespace solmek
