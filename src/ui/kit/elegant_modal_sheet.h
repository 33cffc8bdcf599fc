#pragma once

#include "platform/overlay_host.h"

#include <QImage>

class QScrollArea;
class QVariantAnimation;

namespace solmek {

class ElidedText;

struct ElegantSheetOptions {
    std::optional<QString> title;
    bool scrollable = false;
};

// A sheet that rises from the bottom over a blurred, faintly tinted window: at most 560
// wide, grab bar, optional section title and divider, then the body. A tap outside or a
// drag down closes it without a value; the body closes it with `pop`.
class ElegantModalSheet : public OverlayEntry {
    Q_OBJECT
public:
    static constexpr int maxWidth = 560;

    ElegantModalSheet(QWidget *body, const ElegantSheetOptions &options, QWidget *parent = nullptr);

    // Closes the sheet holding `bodyOrChild` with `value` (invalid: without a value).
    static void pop(const QWidget *bodyOrChild, const QVariant &value = {});

    QWidget *panel() const { return m_panel; }
    QWidget *body() const { return m_body; }
    QScrollArea *scrollArea() const { return m_scroll; }
    ElidedText *titleText() const { return m_title; }

    // The window picture behind the sheet, taken when it opens.
    void captureBackdrop(QWidget *window);

protected:
    void layoutContent() override;
    void paintBarrier(QPainter &painter) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int headerHeight(int width) const;

    QWidget *m_panel = nullptr;
    QWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    ElidedText *m_title = nullptr;
    QImage m_backdrop;
    QPointer<QWidget> m_backdropWindow;
    QVariantAnimation *m_rise = nullptr;
    qreal m_riseProgress = 0;
    int m_dragStartY = -1;
    int m_dragOffset = 0;
};

// Opens the sheet and completes with what its body popped (nothing: closed without a
// value). Counts as an open modal while shown.
QCoro::Task<std::optional<QVariant>> showElegantSheetValue(QWidget *context, QWidget *body,
                                                           ElegantSheetOptions options = {});

template <typename T>
QCoro::Task<std::optional<T>> showElegantSheet(QWidget *context, QWidget *body, ElegantSheetOptions options = {})
{
    const std::optional<QVariant> value = co_await showElegantSheetValue(context, body, std::move(options));
    if (!value || !value->isValid() || !value->canConvert<T>())
        co_return std::nullopt;
    co_return value->value<T>();
}

template <typename T>
void popElegantSheet(const QWidget *bodyOrChild, const T &value)
{
    ElegantModalSheet::pop(bodyOrChild, QVariant::fromValue(value));
}

} // namespace solmek
