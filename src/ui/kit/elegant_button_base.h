#pragma once

#include "kit/kit_button.h"
#include "theme/app_theme.h"

#include <functional>
#include <optional>

namespace solmek {

// What the elegant buttons add to KitButton's hover, press and focus handling: a press action
// whose absence disables the button, an optional leading glyph of the icon font beside the
// label, and Enter clicking at once. Every kit button reports its role, name and state to
// assistive technology; a glyph-only button must be given the name of what it does.
class ElegantButtonBase : public KitButton {
    Q_OBJECT
public:
    explicit ElegantButtonBase(QWidget *parent = nullptr);

    // No action: disabled.
    void setOnPressed(std::function<void()> onPressed);
    bool hasPressAction() const { return bool(m_onPressed); }

    // A leading glyph (code point of the icon font); 0 for none. A glyph-only button takes
    // `accessibleName` as its name.
    void setGlyph(char32_t codePoint, const QString &accessibleName = {});
    char32_t glyph() const { return m_glyph; }

    // The colour of the label and glyph when the caller wants its own.
    void setContentColor(std::optional<QColor> color);
    // A fixed colour (the accent of a link) for the label, drawn in its readable form for the
    // mode in effect (AppTheme::toneText); it takes the place of the content colour.
    void setContentTone(std::optional<QColor> tone);
    std::optional<QColor> contentColorOverride() const { return m_contentColor; }

    void setPadding(QMargins padding);
    QMargins padding() const { return m_padding; }

protected:
    // Whether the button may be enabled beyond having an action (a loading button may not).
    virtual bool canBeEnabled() const { return true; }
    void refreshEnabled();
    void activateFromKeyboard() override { click(); }

    virtual TextStyle labelStyle() const = 0;
    virtual int glyphSize() const { return 18; }
    QSize contentSize() const;
    void paintContent(QPainter &painter, const QRectF &area, const QColor &color) const;

private:
    std::function<void()> m_onPressed;
    char32_t m_glyph = 0;
    std::optional<QColor> m_contentColor;
    std::optional<QColor> m_contentTone;
    QMargins m_padding;
};

} // namespace solmek
