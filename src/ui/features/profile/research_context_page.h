#pragma once

#include "features/profile/profile_text_editor.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace solmek {

// "About You": what the assistant knows of the user, edited and saved here with PUT
// "/user/profile" {"researchContext"} (the text untrimmed), one save at a time. Given no text,
// the page reads it itself first. A save the back question asked for leaves only when it
// succeeded; a failure keeps the page and the text.
class ResearchContextPage : public ProfileTextEditor {
    Q_OBJECT
public:
    explicit ResearchContextPage(const QString &researchContext = {}, QWidget *parent = nullptr);

    bool isSaving() const { return m_saving; }
    using ProfileTextEditor::isLoading;

    // Reads a profile body's research context: its text, or empty for anything else.
    static QString researchContextOf(const QJsonValue &body);

protected:
    void saveNow() override;
    QCoro::Task<bool> saveBeforeLeaving() override;

private:
    QCoro::Task<void> fetchContent();
    QCoro::Task<bool> saveContent();

    bool m_saving = false;
};

} // namespace solmek
