#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPair>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QWidget;

namespace solmek {

class PrimaryButton;

// The languages a template can be written in: code (as sent) and label, in menu order.
const QList<QPair<QString, QString>> &templateLanguages();

// The template's language: a box with "Language" over the chosen name that opens the language
// menu. Read-only (editing a template) it opens nothing and shows no chevron.
class LanguagePicker : public QAbstractButton {
    Q_OBJECT
public:
    LanguagePicker(QString language, std::function<void(const QString &)> onChanged, bool readOnly,
                   QWidget *parent = nullptr);

    QString language() const { return m_language; }
    void setLanguage(const QString &code);
    bool isReadOnly() const { return m_readOnly; }
    // The label of the code, matched exactly; an unknown code shows as itself.
    static QString displayName(const QString &code);

    void showPicker();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_language;
    std::function<void(const QString &)> m_onChanged;
    bool m_readOnly;
};

// Puts the next blank at the editor's cursor, in place of a selection, or at the end when the
// editor never had the focus, and leaves the cursor after it.
void insertBlankIntoController(QPlainTextEdit *editor);
// From then on the editor's cursor counts for insertBlankIntoController.
void trackBlankCursor(QPlainTextEdit *editor);

// A form's send button while its request runs: no text, `busyName` to assistive technology, the
// spinner over it and no action; otherwise `label` and `onPressed`.
void showFormBusy(PrimaryButton *button, QWidget *spinner, bool busy, const QString &busyName, const QString &label,
                  std::function<void()> onPressed);

// A failure's text form: what it says, then the server's answer when there was one.
QString templateErrorText(const std::exception &error);
// The first "message": "…" of the text, without its quotes; none when there is no such pair.
std::optional<QString> serverMessage(const QString &errorText);

} // namespace solmek
