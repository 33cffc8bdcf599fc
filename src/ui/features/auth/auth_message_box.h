#pragma once

#include <QWidget>

namespace solmek {

class AuthLayoutLabel;

// The tinted notice of the signed-out pages: the error box (alert icon, red text) or the
// success box (check icon, green text), 4 % fill and 12 % border of its colour.
class AuthMessageBox : public QWidget {
    Q_OBJECT
public:
    enum class Kind { error, success };

    explicit AuthMessageBox(Kind kind, QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    Kind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    AuthLayoutLabel *m_text = nullptr;
};

} // namespace solmek
