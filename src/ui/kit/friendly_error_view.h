#pragma once

#include "services/http/friendly_error.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace solmek {

class ElegantCard;
class ElegantSurfaceLabel;
class PrimaryButton;

// What a list page shows when its load failed: the translated title and message in an
// accented card, and the one action the error calls for (retry, reconnect or sign in).
class FriendlyErrorView : public QWidget {
    Q_OBJECT
public:
    FriendlyErrorView(std::exception_ptr error, std::optional<QString> subject = std::nullopt,
                      std::function<void()> onRetry = {}, QWidget *parent = nullptr);

    const FriendlyError &friendlyError() const { return m_friendly; }
    // The call-to-action button; none when the error calls for nothing.
    PrimaryButton *actionButton() const { return m_button; }
    ElegantCard *card() const { return m_card; }

    // Label of the button for a call to action; empty for none.
    static QString ctaLabel(FriendlyErrorCta cta);

private:
    void runAction();

    FriendlyError m_friendly;
    std::function<void()> m_onRetry;
    ElegantCard *m_card = nullptr;
    PrimaryButton *m_button = nullptr;
};

} // namespace solmek
