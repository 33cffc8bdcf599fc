#pragma once

#include "models/memory_inventory.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;

namespace solmek {

class CleanButton;
class ElegantTextField;
class TextActionButton;

// "Rule details": one playbook rule, its title and text edited and saved, or forgotten after
// asking. While a call runs both buttons are disabled and further presses are ignored; a
// failure keeps the sheet open with one line of error. Closes with true once saved or forgotten.
class PlaybookEditSheet : public QWidget {
    Q_OBJECT
public:
    explicit PlaybookEditSheet(MemoryNote item, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    ElegantTextField *titleField() const { return m_title; }
    ElegantTextField *contentField() const { return m_content; }
    QLabel *errorLine() const { return m_error; }
    TextActionButton *forgetButton() const { return m_forget; }
    CleanButton *saveButton() const { return m_save; }

private:
    QCoro::Task<void> save();
    QCoro::Task<void> forget();
    void setBusy(bool busy, const std::optional<QString> &error = std::nullopt);

    MemoryNote m_item;
    bool m_busy = false;
    ElegantTextField *m_title = nullptr;
    ElegantTextField *m_content = nullptr;
    QLabel *m_error = nullptr;
    TextActionButton *m_forget = nullptr;
    CleanButton *m_save = nullptr;
};

// A brief as the assistant wrote it, read only, with a note on how to correct it.
class BriefReadOnlySheet : public QWidget {
    Q_OBJECT
public:
    explicit BriefReadOnlySheet(const MemoryNote &item, QWidget *parent = nullptr);
};

// Open the sheets in the kit's modal sheet. The rule sheet answers true when it saved or
// forgot the rule, nothing when it was closed; the brief sheet completes when closed.
QCoro::Task<bool> showPlaybookEditSheet(QWidget *context, MemoryNote item);
QCoro::Task<void> showBriefSheet(QWidget *context, MemoryNote item);

} // namespace solmek
