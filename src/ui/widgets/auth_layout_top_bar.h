#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace solmek {

class ElidedText;
class GlyphButton;

// The 52 px bar at the top of the signed-out pages: an optional back button (a 32 px space
// otherwise), an optional title ("<title> | <app name>") and, kept 138 px from the right edge for
// the caption buttons, the theme toggle and the optional help button. (Stands in for the
// desktop shell's page top bar on these pages.)
class AuthLayoutTopBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool showBack = false;
        QString title;                    // empty: no title
        std::function<void()> helpAction; // none: no help button
        QString fallbackLocation = QStringLiteral("/login");
    };

    explicit AuthLayoutTopBar(Options options, QWidget *parent = nullptr);

    GlyphButton *themeToggle() const { return m_themeToggle; }
    GlyphButton *helpButton() const { return m_help; }
    GlyphButton *backButton() const { return m_back; }
    // The title as shown, empty without one.
    QString shownTitle() const;

    // "Theme: System", "Theme: Light" or "Theme: Dark" for the mode in effect.
    QString themeToolTip() const;

    static constexpr int kHeight = 52;
    static constexpr int kCaptionReserve = 138;
    static constexpr int kTitleMaxWidth = 320;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshThemeToggle();
    void cycleTheme();

    Options m_options;
    GlyphButton *m_back = nullptr;
    GlyphButton *m_themeToggle = nullptr;
    GlyphButton *m_help = nullptr;
    ElidedText *m_title = nullptr;
};

} // namespace solmek
