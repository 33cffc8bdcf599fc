#pragma once

#include "features/dashboard/pressable_widget.h"
#include "models/widget_preview.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

// A live stream's poster, 16:9: the picture cropped to cover (the placeholder while it loads,
// without one, or when it fails), a darkening towards the bottom, the play badge and the metric
// chips. A press opens the stream's address, only an http(s) one.
class StreamPoster : public PressableWidget {
    Q_OBJECT
public:
    StreamPoster(const HomeWidgetPreviewVisual &visual, QColor accent, std::function<void(const QString &)> open,
                 QWidget *parent = nullptr);
    // The address a press opens; none unless it is http(s) with a host.
    static std::optional<QUrl> embedTarget(const std::optional<QString> &embedUrl);
    bool showsPlaceholder() const { return m_image.isNull(); }
    bool opens() const { return m_target.has_value(); }
    QList<QLabel *> chips() const { return m_chips; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void press() override;

private:
    QColor m_accent;
    std::optional<QUrl> m_target;
    std::function<void(const QString &)> m_open;
    QImage m_image;
    QList<QLabel *> m_chips;
};

} // namespace solmek
