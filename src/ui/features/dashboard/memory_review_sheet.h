#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace solmek {

class CleanButton;
class ElegantTextField;
class TextActionButton;

enum class MemoryReviewResult { approved, rejected };

// "Keep this?": one memory capture the assistant took from the user's chats, kept as it is,
// kept as edited, or discarded. While a request runs every button is disabled; a failure
// leaves the sheet open with one line of error and the edit as it was.
class MemoryReviewSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxLength = 500;

    MemoryReviewSheet(QString captureId, QString title, QString textToReview, std::optional<QString> subjectName,
                      QWidget *parent = nullptr);

    bool isEditing() const { return m_editing; }
    bool isBusy() const { return m_busy; }
    std::optional<QString> errorText() const { return m_error; }
    // Created when edit mode first opens.
    ElegantTextField *editor() const { return m_editor; }
    TextActionButton *discardButton() const { return m_discard; }
    TextActionButton *editButton() const { return m_edit; }
    CleanButton *saveButton() const { return m_save; }

    // "<subject> · From our chats", or "From our chats" without a subject.
    static QString originLine(const std::optional<QString> &subjectName);
    // What "Save" sends as the edit: while editing, the trimmed text unless it is the text to
    // review (trimmed); otherwise none.
    static std::optional<QString> editedText(bool editing, const QString &typed, const QString &textToReview);

Q_SIGNALS:
    // The sheet's answer; its opener closes it.
    void answered(MemoryReviewResult result);

private:
    void setEditing(bool editing);
    void refresh();
    QCoro::Task<void> save();
    QCoro::Task<void> discard();

    QString m_captureId;
    QString m_text;
    bool m_editing = false;
    bool m_busy = false;
    std::optional<QString> m_error;
    QLabel *m_body = nullptr;
    ElegantTextField *m_editor = nullptr;
    QLabel *m_errorLabel = nullptr;
    TextActionButton *m_discard = nullptr;
    TextActionButton *m_edit = nullptr;
    CleanButton *m_save = nullptr;
};

// Opens the sheet in the kit's modal sheet titled "Keep this?"; its answer, or none when it was
// closed another way.
QCoro::Task<std::optional<MemoryReviewResult>> showMemoryReviewSheet(QWidget *context, QString textToReview,
                                                                     QString captureId, QString title,
                                                                     std::optional<QString> subjectName = {});

} // namespace solmek
