#pragma once

#include "kit/kit_button.h"
#include "state/shell_mode.h"

#include <QLabel>
#include <QPointer>

#include <functional>
#include <optional>

namespace solmek {

class ThemeProvider;

// A mode's icon on the rail: a 32 px box, filled with the accent while it is the current mode;
// a tap goes to the mode's location. Reported as a button that can be the selected one.
class RailIcon : public KitButton {
    Q_OBJECT
public:
    RailIcon(ShellMode mode, const QString &label, QWidget *parent = nullptr);

    ShellMode mode() const { return m_mode; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    QString label() const { return accessibleName(); }
    void setLabel(const QString &label);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShellMode m_mode;
    bool m_highlighted = false;
};

// A chrome button of the rail's foot: a 32 px box with a 16 px icon (an asset or a glyph);
// an active one tints its icon and takes no hover fill.
class RailIconButton : public KitButton {
    Q_OBJECT
public:
    RailIconButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return accessibleName(); }
    void setActive(bool active);
    bool isActive() const { return m_active; }
    void setAsset(const QString &asset);
    void setGlyph(char32_t glyph);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_active = false;
    QString m_asset;
    std::optional<char32_t> m_glyph;
};

// Shows or hides the debug console; active while it shows.
class RailConsoleToggle : public RailIconButton {
    Q_OBJECT
public:
    explicit RailConsoleToggle(QWidget *parent = nullptr);

private:
    void refresh();
};

// Steps the theme mode; its icon and label name the current mode. Never active.
class RailThemeToggle : public RailIconButton {
    Q_OBJECT
public:
    // Follows `provider`; without one the root scope's provider of the tree, found when shown.
    explicit RailThemeToggle(ThemeProvider *provider = nullptr, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void follow(ThemeProvider *provider);
    void refresh();

    QPointer<ThemeProvider> m_provider;
};

// The environment's short name outside production ("LOCAL" or "DEV").
class RailEnvBadge : public QLabel {
    Q_OBJECT
public:
    explicit RailEnvBadge(const QString &environmentName, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The flag of where the brand is made; not interactive.
class BrandFlag : public QLabel {
    Q_OBJECT
public:
    explicit BrandFlag(QWidget *parent = nullptr);

    // By brand id: "velsaron" the Indian flag, any other the flag of the USA.
    static QString flagAsset(const QString &brand);
    static QString caption(const QString &brand);
};

} // namespace solmek
