#pragma once

#include "kit/glyph_button.h"
#include "providers/theme_provider.h"

#include <QPointer>

namespace solmek {

// An icon button that steps the theme mode (system, light, dark, system again); its icon and
// tooltip name the current mode.
class ThemeToggleAction : public GlyphButton {
    Q_OBJECT
public:
    // Follows `provider`; without one the root scope's provider of the tree, found when shown.
    explicit ThemeToggleAction(ThemeProvider *provider = nullptr, QWidget *parent = nullptr);

    // "Theme: System", "Theme: Light" or "Theme: Dark".
    static QString labelFor(ThemeMode mode);
    static char32_t glyphFor(ThemeMode mode);
    // `explicitProvider`, else the root scope's provider of `context`'s tree, or null.
    static ThemeProvider *providerFor(const QWidget *context, ThemeProvider *explicitProvider);

    ThemeProvider *provider() const { return m_provider; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow(ThemeProvider *provider);
    void refresh();

    QPointer<ThemeProvider> m_provider;
};

} // namespace solmek
