#pragma once

#include "kit/kit_button.h"
#include "models/team_member.h"

namespace solmek {

class TeamAvatar;

// One member in the members list: avatar, name, e-mail and tags; a press opens the member.
// Read by assistive technology as its name and role.
class TeamMemberCard : public KitButton {
    Q_OBJECT
public:
    explicit TeamMemberCard(const TeamMember &member, QWidget *parent = nullptr);

    const QString &userId() const { return m_userId; }
    TeamAvatar *avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_userId;
    TeamAvatar *m_avatar = nullptr;
};

} // namespace solmek
