#pragma once

#include "models/onboarding/onboarding_research_records.h"
#include "models/onboarding/onboarding_walker_records.h"
#include "platform/text_editing_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QVBoxLayout;

namespace solmek {

class TextEditingController;
class TextActionButton;

// One research section's state. The controller is the page's and stays the same across
// loading, retry and error.
struct ResearchSectionState {
    enum class Status { loading, ready, error };
    Status status = Status::loading;
    TextEditingController *controller = nullptr;
    std::optional<SubstepGenerateResult> result; // ready only
    QString generated;                           // ready only: the text first generated

    static ResearchSectionState loading(TextEditingController *controller);
    static ResearchSectionState ready(TextEditingController *controller, QString generated,
                                      SubstepGenerateResult result);
    static ResearchSectionState error(TextEditingController *controller);
};

// A section of the research page: collapsed to one "Looks right" row once confirmed, else its
// title, description and body (a skeleton, the error line with "Retry", or the editor). It
// follows its section's controller: a keystroke touches only this card, and a replaced state
// with another controller moves its listener over. Assistive technology reads it as a group
// named by its title that is expanded or collapsed.
class ResearchSectionCard : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> retry;
        std::function<void()> confirm; // "Looks right"
        std::function<void()> expand;  // the collapsed row
    };

    ResearchSectionCard(ResearchSubstepEntry entry, Actions actions, QWidget *parent = nullptr);

    void setState(const ResearchSectionState &state, bool confirmed);
    const ResearchSubstepEntry &entry() const { return m_entry; }
    QPlainTextEdit *editor() const { return m_editor; }
    bool showsLooksRight() const;
    bool isCollapsed() const { return m_confirmed; }
    TextEditingController *listenedController() const { return m_listened; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    // The steps of a rebuild.
    void addCollapsedRow(int pad);
    void addErrorRow();
    void addEditor();
    void syncLooksRight();

    ResearchSubstepEntry m_entry;
    Actions m_actions;
    ResearchSectionState m_state;
    bool m_confirmed = false;
    bool m_built = false;
    QVBoxLayout *m_column = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QPointer<TextActionButton> m_looksRight;
    QMetaObject::Connection m_listening;
    QPointer<TextEditingController> m_listened;
};

} // namespace solmek
