#pragma once

#include "theme/glyphs.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

class ElegantSurfaceLabel;
class PrimaryButton;

// The flat card a list shows when it has nothing: a quiet glyph, a title and an optional message.
class ElegantEmptyState : public QWidget {
    Q_OBJECT
public:
    ElegantEmptyState(char32_t icon, const QString &title, std::optional<QString> message = std::nullopt,
                      QWidget *parent = nullptr);

    ElegantSurfaceLabel *titleLabel() const { return m_title; }
    ElegantSurfaceLabel *messageLabel() const { return m_message; }
    // Adds a button under the text that runs `onPressed` (once; a second call relabels it).
    PrimaryButton *setAction(const QString &label, std::function<void()> onPressed);
    PrimaryButton *actionButton() const { return m_action; }

    static constexpr char32_t kDefaultIcon = Glyph::star;

private:
    ElegantSurfaceLabel *m_title = nullptr;
    ElegantSurfaceLabel *m_message = nullptr;
    QVBoxLayout *m_column = nullptr;
    PrimaryButton *m_action = nullptr;
};

} // namespace solmek
