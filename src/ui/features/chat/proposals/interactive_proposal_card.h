#pragma once

#include "features/chat/proposals/payload_kind_registry.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/kit_button.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace solmek {

// One field of a proposal card: its key, caption, guidance (edit mode) and value or editor.
struct ProposalFieldSchema {
    QString key;
    QString label;
    std::optional<QString> hint;
    std::function<QWidget *(QWidget *parent)> builder;
};

// The common frame of an editable proposal: heading with the edit toggle, an optional title,
// what the assistant heard, a badge, the fields and a closing block. Holds no state: the
// proposal card builds it again when its mode changes.
class InteractiveProposalCard : public ElegantCard {
    Q_OBJECT
public:
    struct Inputs {
        QList<ProposalFieldSchema> fields;
        QString heading;
        std::optional<QString> reasoning;
        QHash<QString, QString> fieldErrors;
        QWidget *badge = nullptr;
        QWidget *afterFields = nullptr;
        QWidget *editToggle = nullptr;
        std::optional<QString> heroTitle;
    };

    explicit InteractiveProposalCard(Inputs inputs, QWidget *parent = nullptr);
};

// "Edit", or "Done editing" while editing.
class EditModeToggle : public TextActionButton {
    Q_OBJECT
public:
    EditModeToggle(bool editing, std::function<void()> onToggle, QWidget *parent = nullptr);
};

// A borderless editor in a softly outlined box; the field's caption names it.
class ProposalTextField : public QWidget {
    Q_OBJECT
public:
    ProposalTextField(const QString &text, const QString &hint, const QString &accessibleName, int lines = 1,
                      QWidget *parent = nullptr);

    QString text() const;
    QWidget *editor() const;
    // Digits and one decimal point only.
    void setDecimalInput();

Q_SIGNALS:
    void textEdited(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
};

// The text field for one QString of a card model: each edit lands in the model at once.
template <typename Model>
ProposalTextField *boundTextField(const std::shared_ptr<Model> &model, QString Model::*member, const QString &hint,
                                  const QString &accessibleName, int lines, QWidget *parent)
{
    auto *field = new ProposalTextField((*model).*member, hint, accessibleName, lines, parent);
    QObject::connect(field, &ProposalTextField::textEdited, field,
                     [model, member](const QString &text) { (*model).*member = text; });
    return field;
}

// A field's guidance, shown in edit mode only.
std::optional<QString> proposalEditHint(bool editing, const QString &hint);

// A value as read: the first line in full size, further non-blank lines smaller beneath it; a
// blank text reads "—".
class ReadOnlyValue : public QWidget {
    Q_OBJECT
public:
    explicit ReadOnlyValue(const QString &text, QWidget *parent = nullptr);
};

// A longer descriptive value: the trimmed text in the secondary colour.
class SupportingValue : public QWidget {
    Q_OBJECT
public:
    explicit SupportingValue(const QString &text, QWidget *parent = nullptr);
};

// Builders for fields that only show a server text: as read, or as supporting prose.
std::function<QWidget *(QWidget *parent)> readOnlyField(const QString &text);
std::function<QWidget *(QWidget *parent)> supportingField(const QString &text);

// One QString of a card model: its text field while editing, the value as read otherwise.
template <typename Model>
std::function<QWidget *(QWidget *parent)> editableTextField(const std::shared_ptr<Model> &model, QString Model::*member,
                                                            bool editing, const QString &hint,
                                                            const QString &accessibleName, int lines = 1)
{
    return [model, member, editing, hint, accessibleName, lines](QWidget *parent) -> QWidget * {
        if (!editing)
            return readOnlyField((*model).*member)(parent);
        return boundTextField(model, member, hint, accessibleName, lines, parent);
    };
}

// "I'd like to clarify" over one bullet line per open question, each clipped as a server text;
// null when there is none.
QWidget *proposalClarifications(const QStringList &questions, QWidget *parent);
// The same over the questions of a proposal's ambiguities.
template <typename Ambiguity>
QWidget *ambiguityClarifications(const QList<Ambiguity> &ambiguities, QWidget *parent)
{
    QStringList questions;
    for (const Ambiguity &ambiguity : ambiguities)
        questions.append(ambiguity.question);
    return proposalClarifications(questions, parent);
}

// "I found "<name>" already — I'll update it in place." before an icon.
class UpdateBadge : public QWidget {
    Q_OBJECT
public:
    UpdateBadge(const std::optional<QString> &existingName, const QString &noun, QWidget *parent = nullptr);
    // A kind whose line says more than "update" (a tile is refreshed): the whole line.
    explicit UpdateBadge(const QString &line, QWidget *parent = nullptr);
    QString text() const { return m_text; }

    static QString textFor(const std::optional<QString> &existingName, const QString &noun);

private:
    QString m_text;
};

// A neutral tone chip that picks one value: filled while chosen. Assistive technology sees a
// radio button that reports whether it is the chosen one.
class ProposalChoiceChip : public KitButton {
    Q_OBJECT
public:
    ProposalChoiceChip(const QString &label, bool selected, std::function<void()> onChoose, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class ElegantToneChip *m_chip = nullptr;
};

// Chips in a row that wraps, 8 px apart.
QWidget *proposalChipRow(const QList<ProposalChoiceChip *> &chips, QWidget *parent);

// What every proposal kind's card is: a holder whose InteractiveProposalCard frame is built
// again whenever the mode or a choice changes. Its card model lives in the approval card's
// controller, so what was typed outlasts each frame.
class ProposalCardShell : public QWidget {
    Q_OBJECT
public:
    InteractiveProposalCard *frame() const { return m_frame; }

protected:
    explicit ProposalCardShell(const QString &objectName, QWidget *parent = nullptr);

    // Builds the frame from the model; the subclass calls it once from its constructor.
    virtual void rebuild() = 0;
    // Puts a frame built from `inputs` where the shown one was.
    void showFrame(InteractiveProposalCard::Inputs inputs);
    // A press handler that changes the model and rebuilds on the next turn of the event loop:
    // the control that was pressed goes with the frame it sits in. Does nothing once the card
    // is gone.
    std::function<void()> later(std::function<void()> change);

    // The toggle between the summary and the editor of a card model with an `editing` flag.
    template <typename Model>
    EditModeToggle *modeToggle(const std::shared_ptr<Model> &model)
    {
        return new EditModeToggle(model->editing, later([model] { model->editing = !model->editing; }));
    }
    // The frame of a card model with a `name` and an `editing` flag, with the mode toggle: the
    // summary is titled by the trimmed name and leaves out the first field (the name's editor).
    template <typename Model>
    void showEditableFrame(InteractiveProposalCard::Inputs inputs, const std::shared_ptr<Model> &model)
    {
        inputs.editToggle = modeToggle(model);
        showNamedFrame(std::move(inputs), model->name, model->editing);
    }

private:
    void showNamedFrame(InteractiveProposalCard::Inputs inputs, const QString &name, bool editing);

    QVBoxLayout *m_layout = nullptr;
    InteractiveProposalCard *m_frame = nullptr;
};

// A proposal card over its card model, which lives in the approval card's controller; the
// subclass builds its first frame from its constructor.
template <typename Model>
class ProposalModelCard : public ProposalCardShell {
public:
    Model *model() const { return m_model.get(); }

protected:
    ProposalModelCard(const QString &objectName, std::shared_ptr<Model> model, QWidget *parent)
        : ProposalCardShell(objectName, parent), m_model(std::move(model))
    {
    }

    // The frame of a batch item's card: its heading, the item's reasoning while it is edited, the
    // fields, and the item's open questions under them.
    void showItem(const QString &heading, QList<ProposalFieldSchema> fields)
    {
        InteractiveProposalCard::Inputs inputs;
        inputs.heading = heading;
        if (m_model->editing && m_model->item.reasoning)
            inputs.reasoning = clippedServerText(*m_model->item.reasoning);
        inputs.fields = std::move(fields);
        inputs.afterFields = ambiguityClarifications(m_model->item.ambiguities, nullptr);
        this->showEditableFrame(std::move(inputs), m_model);
    }

    std::shared_ptr<Model> m_model;
};

} // namespace solmek
