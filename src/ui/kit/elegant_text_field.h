#pragma once

#include "theme/app_theme.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QValidator;

namespace solmek {

struct ElegantTextFieldOptions {
    std::optional<QString> label;
    std::optional<QString> hint;
    std::optional<QString> helpText;
    int maxLines = 1; // 1: a one-line field
    std::optional<int> minLines;
    std::optional<int> maxLength;
    bool enabled = true;
    bool readOnly = false;
    bool autofocus = false;
    bool obscureText = false;
    QValidator *inputValidator = nullptr; // the field owns it
    // Text → error text or nothing; run by validate().
    std::function<std::optional<QString>(const QString &)> validator;
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &)> onFieldSubmitted;
};

// The kit's form input: an outlined box with a floating label, hint, help text and error text.
// The label is the accessible name of the editor. Other fields build on it and paint their own
// box around the same editor.
class ElegantTextField : public QWidget {
    Q_OBJECT
public:
    explicit ElegantTextField(ElegantTextFieldOptions options = {}, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setFieldEnabled(bool enabled);
    // A new label, which also names the editor (a numbered row that moved up).
    void setLabel(const QString &label);
    bool isFieldEnabled() const { return m_options.enabled; }

    // Runs the validator; false and the error shown when it reports one.
    bool validate();
    std::optional<QString> errorText() const { return m_error; }
    void setErrorText(std::optional<QString> error);

    bool isLabelFloating() const;
    // The outline as painted: colour and width for the current state.
    QColor outlineColor() const;
    qreal outlineWidth() const;
    virtual QColor inputColor() const;

    QWidget *editor() const;
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_multi; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

    // The editor's font, palette and placeholder for the current state, then its place.
    void applyEditorStyle();
    virtual TextStyle editorTextStyle() const;
    virtual void relayout();

private:
    QRectF outlineRect() const;
    int editorHeight() const;
    bool editorHasFocus() const;

    ElegantTextFieldOptions m_options;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    std::optional<QString> m_error;
};

} // namespace solmek
