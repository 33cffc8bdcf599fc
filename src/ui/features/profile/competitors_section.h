#pragma once

#include <QWidget>

namespace solmek {

class KitButton;

// The competitors on the profile: a caption over a link to the competitors the assistant
// tracks. Needs no input.
class CompetitorsSection : public QWidget {
    Q_OBJECT
public:
    explicit CompetitorsSection(QWidget *parent = nullptr);

    KitButton *link() const { return m_link; }

private:
    KitButton *m_link = nullptr;
};

} // namespace solmek
