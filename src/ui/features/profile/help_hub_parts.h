#pragma once

#include "models/help_content.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace solmek {

class Clipboard;
class ElegantAccordion;
class GlyphButton;
class PrimaryButton;

// The building blocks of the help hub's rows.
namespace help_hub {

// A topic's caption above its how-tos and prompts; the first one on the page sits closer to the
// controls.
class GroupLabel : public QWidget {
    Q_OBJECT
public:
    GroupLabel(HelpTopic topic, QWidget *parent = nullptr);

    HelpTopic topic() const { return m_topic; }
    QString text() const;
    void setFirst(bool first);
    bool isFirst() const { return m_first; }

private:
    HelpTopic m_topic;
    QLabel *m_label = nullptr;
    bool m_first = false;
};

// One example prompt, selectable, with its Copy button.
class PromptBlock : public QWidget {
    Q_OBJECT
public:
    // `accessibleName` names the Copy button; `clipboard` is asked at each copy.
    PromptBlock(const QString &prompt, const QString &accessibleName, std::function<Clipboard *()> clipboard,
                QWidget *parent = nullptr);

    const QString &prompt() const { return m_prompt; }
    GlyphButton *copyButton() const { return m_copy; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void copy();

    QString m_prompt;
    std::function<Clipboard *()> m_clipboard;
    GlyphButton *m_copy = nullptr;
};

// A numbered step of a how-to.
class StepRow : public QWidget {
    Q_OBJECT
public:
    StepRow(int number, const QString &text, QWidget *parent = nullptr);
};

// One question and its example prompts, collapsed at first.
class PromptAccordion : public QWidget {
    Q_OBJECT
public:
    PromptAccordion(const HelpPrompt &prompt, const std::function<Clipboard *()> &clipboard, QWidget *parent = nullptr);

    const HelpPrompt &entry() const { return m_prompt; }
    ElegantAccordion *accordion() const { return m_accordion; }
    QList<PromptBlock *> blocks() const { return m_blocks; }

private:
    HelpPrompt m_prompt;
    ElegantAccordion *m_accordion = nullptr;
    QList<PromptBlock *> m_blocks;
};

// One how-to: its summary, numbered steps and, when it has one, its action button.
class HowToAccordion : public QWidget {
    Q_OBJECT
public:
    HowToAccordion(const HelpHowTo &howTo, std::function<void(HelpActionKind)> runAction, QWidget *parent = nullptr);

    const HelpHowTo &entry() const { return m_howTo; }
    ElegantAccordion *accordion() const { return m_accordion; }
    // Null when the how-to has no action.
    PrimaryButton *actionButton() const { return m_action; }
    void setBusy(bool busy);

private:
    HelpHowTo m_howTo;
    ElegantAccordion *m_accordion = nullptr;
    PrimaryButton *m_action = nullptr;
};

} // namespace help_hub

} // namespace solmek
