#pragma once

#include <QLineEdit>

namespace solmek {

// The kit's single-line editor. Text that assistive technology sets or inserts goes in as typed
// text does: through the validator and the length limit, onto the undo stack, and with
// textEdited(), so whatever listens for typing (a form's state, an input filter) hears it.
class KitLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KitLineEdit(QWidget *parent = nullptr);

    // Replaces the characters from `start` to `end` as if typed over a selection of them.
    void typeOver(int start, int end, const QString &text);
};

} // namespace solmek
