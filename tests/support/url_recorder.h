#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace solmek::test {

// Keeps the addresses that would have been handed to the operating system:
// QDesktopServices::setUrlHandler(scheme, &recorder, UrlRecorder::slot).
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr const char *slot = "record";
    QList<QUrl> urls;

public Q_SLOTS:
    void record(const QUrl &url) { urls.append(url); }
};

} // namespace solmek::test
