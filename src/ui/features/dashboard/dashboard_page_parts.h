#pragma once

#include "features/dashboard/dashboard_rules.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace solmek {

class DigestAudioPlayer;
class ElegantToneChip;
class GlyphButton;
class TextActionButton;
struct TextStyle;

// Pieces the dashboard page and its body share.
namespace dashboard_page {

// The text of a failed load, for the page's error view.
QString failureText(std::exception_ptr error);
// What the body's digest rows play through; empty means the platform's player.
std::function<std::unique_ptr<DigestAudioPlayer>()> &playerFactory();
QLabel *centredLabel(const QString &text, const TextStyle &style, QWidget *parent);
// "Compiling insights" with its loader, while the session or the first cards load.
QWidget *compilingView(QWidget *parent);
// A failed load: the alert mark over the message, whose label `text` receives.
QWidget *errorView(QWidget *parent, QLabel **text);
// "Quiet for now" under the green check, when the load found no cards.
QWidget *emptyView(QWidget *parent);

} // namespace dashboard_page

// "Add a widget": opens the sheet of that name; closing it ("Done" or its header) calls back.
class AddWidgetEntryPoint : public QWidget {
    Q_OBJECT
public:
    explicit AddWidgetEntryPoint(std::function<void()> onClosed, QWidget *parent = nullptr);
    void open();
    GlyphButton *button() const { return m_button; }

private:
    std::function<void()> m_onClosed;
    GlyphButton *m_button = nullptr;
};

// "Edit widgets".
class EditWidgetsButton : public QWidget {
    Q_OBJECT
public:
    explicit EditWidgetsButton(std::function<void()> onPressed, QWidget *parent = nullptr);
};

// "Switch to <next> view"; a press hands the next mode to the callback.
class ViewModeCycleButton : public QWidget {
    Q_OBJECT
public:
    ViewModeCycleButton(DashboardViewMode mode, std::function<void(DashboardViewMode)> onChanged,
                        QWidget *parent = nullptr);
    GlyphButton *button() const { return m_button; }

private:
    GlyphButton *m_button = nullptr;
};

// Turns while loading ("Refreshing…", disabled); else "Refresh dashboard".
class DashboardRefreshButton : public QWidget {
    Q_OBJECT
public:
    DashboardRefreshButton(bool loading, std::function<void()> onPressed, QWidget *parent = nullptr);
    GlyphButton *button() const { return m_button; }

private:
    GlyphButton *m_button = nullptr;
    QVariantAnimation *m_turn = nullptr;
};

// "More dashboard options" with one item, "Reset to default".
class DashboardOverflowMenu : public QWidget {
    Q_OBJECT
public:
    explicit DashboardOverflowMenu(std::function<void()> onReset, QWidget *parent = nullptr);
    void open();
    GlyphButton *button() const { return m_button; }

private:
    std::function<void()> m_onReset;
    GlyphButton *m_button = nullptr;
};

// "Focused on <subject>" and "Clear" above the content while a subject is focused; no space
// at all otherwise.
class FocusedBreadcrumb : public QWidget {
    Q_OBJECT
public:
    explicit FocusedBreadcrumb(std::function<void()> onClear, QWidget *parent = nullptr);
    void setSubjectName(const std::optional<QString> &name);
    ElegantToneChip *chip() const { return m_chip; }
    TextActionButton *clearButton() const { return m_clear; }

private:
    ElegantToneChip *m_chip = nullptr;
    TextActionButton *m_clear = nullptr;
};

} // namespace solmek
