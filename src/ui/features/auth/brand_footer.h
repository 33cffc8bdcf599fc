#pragma once

#include <QWidget>

namespace solmek {

class AuthLayoutLabel;

// The line at the bottom of the signed-out pages, the command hub and the profile page: the
// flag and where the product is made, then the application version once it is known.
class BrandFooter : public QWidget {
    Q_OBJECT
public:
    explicit BrandFooter(QWidget *parent = nullptr);

    // By brand: India for "velsaron", the USA for every other brand.
    static QString captionFor(const QString &brandId);
    static QString flagAssetFor(const QString &brandId);

    QString caption() const;
    // Empty while the version is unknown (the line is then hidden).
    QString versionText() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshVersion();

    AuthLayoutLabel *m_caption = nullptr;
    AuthLayoutLabel *m_version = nullptr;
};

} // namespace solmek
