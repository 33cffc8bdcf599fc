#pragma once

#include <QWidget>

#include <optional>

namespace solmek {

class ElidedText;

// The line under a campaign dialog's fields that says why a save was refused, in the critical
// ink of the mode in effect; hidden while there is nothing to say.
class DialogCheckLine : public QWidget {
    Q_OBJECT
public:
    explicit DialogCheckLine(QWidget *parent = nullptr);

    void setMessage(const std::optional<QString> &message);
    ElidedText *text() const { return m_text; }

private:
    ElidedText *m_text = nullptr;
};

} // namespace solmek
