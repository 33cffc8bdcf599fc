#pragma once

#include "kit/elegant_text_field.h"
#include "theme/app_theme.h"

#include <QString>

#include <functional>
#include <optional>

namespace solmek {

// The field of the signed-out pages: a filled card-coloured box with a 20 px leading icon, a
// floating label, the accent border while focused and the error border on error. The label is
// the accessible name of the editor; Enter runs the submit action. The editor and its states
// are ElegantTextField's; this field paints its own box.
class AuthTextField : public ElegantTextField {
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

    QString label() const { return m_options.label; }

    QColor borderColor() const;
    qreal borderWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kBoxHeight = 56;
    static constexpr int kIconSize = 20;

    // The editor's colour: tertiary while it is disabled.
    QColor inputColor() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    TextStyle editorTextStyle() const override;
    void relayout() override;

private:
    Options m_options;
};

} // namespace solmek
