#pragma once

#include <QWidget>

class QLabel;

namespace solmek {

// A small card that says what the assistant is learning from the connected sources.
class IngestionProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit IngestionProgressStrip(const QString &message, QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
};

} // namespace solmek
