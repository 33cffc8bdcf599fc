#pragma once

#include "kit/tap_interaction.h"

#include "kit/clean_container.h"
#include "kit/elegant_popup_menu_handle.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace solmek {

class ElidedText;
class GlyphButton;

// The entity card of list pages: a leading picture, a title with an optional subtitle and
// description, an optional body and a row of actions. Past three actions, the first two
// stay in the row and the rest move into a "more" menu.
class VelsaronCard : public CleanContainer {
    Q_OBJECT
public:
    VelsaronCard(QWidget *leading, const QString &title, QWidget *parent = nullptr);
    ~VelsaronCard() override;

    // The card takes ownership of the widgets it is given; a replaced one is deleted.
    void setLeading(QWidget *leading);
    void setTitle(const QString &title);
    QString title() const;
    // Absent or empty: neither the text nor the space before it is shown.
    void setSubtitle(std::optional<QString> subtitle);
    void setDescription(std::optional<QString> description);
    void setBody(QWidget *body);
    // Buttons, usually; any widget may stand in the row.
    void setActions(const QList<QWidget *> &actions);
    QList<QWidget *> actions() const;

    // With a tap action the whole card acts like a button (pointer, Space/Enter, assistive
    // technology); without one it is not interactive.
    void setOnTap(std::function<void()> onTap);
    bool isInteractive() const { return bool(m_onTap); }
    void activate();

    ElidedText *titleText() const { return m_title; }
    ElidedText *subtitleText() const { return m_subtitle; }
    ElidedText *descriptionText() const { return m_description; }
    // The actions standing in the row, in order.
    QList<QWidget *> rowActions() const;
    // The actions reached through the "more" menu, in order.
    QList<QWidget *> menuActions() const;
    // The "more" button; null when every action fits in the row.
    GlyphButton *moreButton() const { return m_more; }
    // Opens the menu of the actions that did not fit in the row.
    void openMoreMenu();
    bool isMoreMenuOpen() const { return !m_menu.isDismissed(); }

    static constexpr int kMaxRowActions = 3;
    static constexpr int kRowActionsWithMenu = 2;
    static constexpr int kTitleLines = 2;
    static constexpr int kDescriptionLines = 3;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void rebuild();
    void chooseFromMenu(QWidget *action);

    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_header = nullptr;
    QVBoxLayout *m_titleColumn = nullptr;
    QHBoxLayout *m_actionsRow = nullptr;
    QWidget *m_actionsBox = nullptr;
    QPointer<QWidget> m_leading;
    ElidedText *m_title = nullptr;
    ElidedText *m_subtitle = nullptr;
    ElidedText *m_description = nullptr;
    QPointer<QWidget> m_body;
    QList<QPointer<QWidget>> m_actions;
    GlyphButton *m_more = nullptr;
    ElegantPopupHandle m_menu;
    std::function<void()> m_onTap;
    TapInteraction m_tap{this};
};

} // namespace solmek
