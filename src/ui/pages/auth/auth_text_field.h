#pragma once

#include "theme/app_theme.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace solmek {

// The field of the signed-out pages: a filled card-coloured box with a 20 px leading icon, a
// floating label, the accent border while focused and the error border on error. The label is
// the accessible name of the editor; Enter runs the submit action.
class AuthTextField : public QWidget {
    Q_OBJECT
public:
    enum class Keyboard { text, email, number };

    struct Options {
        QString label;
        char32_t icon = 0;
        Keyboard keyboard = Keyboard::text;
        bool obscure = false;
        std::optional<QString> hint;
        std::optional<int> maxLength;
        // The code field: 20 px semibold, centred, 8 px letter spacing.
        bool codeStyle = false;
        std::function<void(const QString &)> onChanged;
        std::function<void()> onSubmitted;
    };

    explicit AuthTextField(Options options, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QLineEdit *lineEdit() const { return m_edit; }
    QString label() const { return m_options.label; }

    void setFieldEnabled(bool enabled);
    // Shown under the box in the error colour; none clears it.
    void setErrorText(std::optional<QString> error);
    std::optional<QString> errorText() const { return m_error; }

    QColor borderColor() const;
    qreal borderWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kBoxHeight = 56;
    static constexpr int kIconSize = 20;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyStyle();
    void relayout();
    bool labelFloats() const;

    Options m_options;
    QLineEdit *m_edit = nullptr;
    std::optional<QString> m_error;
};

} // namespace solmek
