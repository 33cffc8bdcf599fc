#pragma once

#include "features/profile/profile_text_editor.h"

#include <QString>

#include <functional>

namespace solmek {

// An editor of one prompt's text. With a save action, "Save" hands it the text without waiting
// and the page stays (its route saves and reports). Without one, "Save" closes the page with the
// edited text as its result (pushed through the router's pushPage, whose answer is that text).
class InstructionsPage : public ProfileTextEditor {
    Q_OBJECT
public:
    using SaveAction = std::function<void(QString text)>;

    InstructionsPage(const QString &title, const QString &text, SaveAction onSave = {}, QWidget *parent = nullptr);

    // The text the route stored: unsaved changes are counted against it from now on.
    void markSaved(const QString &text) { setSavedText(text); }

Q_SIGNALS:
    // The text "Save" closed the page with.
    void saved(const QString &text);

protected:
    void saveNow() override;
    QCoro::Task<bool> saveBeforeLeaving() override;

private:
    SaveAction m_onSave;
};

} // namespace solmek
