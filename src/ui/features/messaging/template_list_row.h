#pragma once

#include "models/message_template.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ElegantCard;
class ElidedText;
class GlyphButton;

// The pill that tells where a template stands. A rejected template's reason is its tooltip; a
// tooltip given by the page covers the whole chip. Read by assistive technology as its label,
// with the tooltip as its description.
class TemplateStatusChip : public QWidget {
    Q_OBJECT
public:
    TemplateStatusChip(MessageTemplateStatus status, std::optional<QString> rejectionReason,
                       std::optional<QString> label = std::nullopt, std::optional<QString> tooltip = std::nullopt,
                       QWidget *parent = nullptr);

    void set(MessageTemplateStatus status, std::optional<QString> rejectionReason,
             std::optional<QString> label = std::nullopt, std::optional<QString> tooltip = std::nullopt);

    MessageTemplateStatus status() const { return m_status; }
    QString label() const { return m_label; }

    static QString defaultLabel(MessageTemplateStatus status);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MessageTemplateStatus m_status;
    QString m_label;
};

// One template in a list: its name and a line under it, the status chip and a menu with "Edit"
// and "Remove". The row itself takes no tap. Read as the name and the status.
class TemplateListRow : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        MessageTemplate messageTemplate;
        bool striped = false;
        QString subtitle;
        std::function<void()> onEdit;
        std::function<void()> onDelete;
        std::optional<QString> statusLabel;
        std::optional<QString> statusTooltip;
    };

    explicit TemplateListRow(Inputs inputs, QWidget *parent = nullptr);

    // Shows another template in the same widgets (a new search keeps the rows in view).
    void setInputs(Inputs inputs);

    const MessageTemplate &messageTemplate() const { return m_inputs.messageTemplate; }
    bool isStriped() const { return m_inputs.striped; }
    ElidedText *nameText() const { return m_name; }
    ElidedText *subtitleText() const { return m_subtitle; }
    TemplateStatusChip *chip() const { return m_chip; }
    GlyphButton *menuButton() const { return m_menu; }

    // The menu's edit entry is live only for these.
    static bool canEdit(MessageTemplateStatus status);
    static QString editLabel(MessageTemplateStatus status);

    // Opens the menu under its button.
    void openMenu();

private:
    Inputs m_inputs;
    QWidget *m_box = nullptr;
    ElegantCard *m_card = nullptr;
    ElidedText *m_name = nullptr;
    ElidedText *m_subtitle = nullptr;
    TemplateStatusChip *m_chip = nullptr;
    GlyphButton *m_menu = nullptr;
};

} // namespace solmek
