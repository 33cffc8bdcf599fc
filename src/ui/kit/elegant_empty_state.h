#pragma once

#include "theme/glyphs.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

class ElegantSurfaceLabel;

// The flat card a list shows when it has nothing: a quiet glyph, a title and an optional message.
class ElegantEmptyState : public QWidget {
    Q_OBJECT
public:
    ElegantEmptyState(char32_t icon, const QString &title, std::optional<QString> message = std::nullopt,
                      QWidget *parent = nullptr);

    ElegantSurfaceLabel *titleLabel() const { return m_title; }
    ElegantSurfaceLabel *messageLabel() const { return m_message; }

    static constexpr char32_t kDefaultIcon = Glyph::star;

private:
    ElegantSurfaceLabel *m_title = nullptr;
    ElegantSurfaceLabel *m_message = nullptr;
};

} // namespace solmek
