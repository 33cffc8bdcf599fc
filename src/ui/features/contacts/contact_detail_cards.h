#pragma once

#include "models/contact.h"

#include <QDate>

#include <functional>

class QWidget;

namespace solmek {

// The cards of the contact page, each built from the contact as loaded. A card without
// content is not built (nullptr).
namespace ContactDetailCards {

struct ListActions {
    std::function<void()> add;
    std::function<void(const ContactListInfo &list)> remove;
};

QWidget *profileHeader(const Contact &contact);
QWidget *aboutCard(const Contact &contact);
QWidget *contactInfoCard(const Contact &contact);
QWidget *addressesCard(const Contact &contact);
QWidget *webAndSocialCard(const Contact &contact);
QWidget *specialDaysCard(const Contact &contact, const QDate &today);
QWidget *tagsSection(const Contact &contact);
QWidget *listsSection(const Contact &contact, const ListActions &actions);
QWidget *skeleton();

} // namespace ContactDetailCards

} // namespace solmek
