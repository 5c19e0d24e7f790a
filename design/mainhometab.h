// The home page, the main window's first tab: a head strip with a new-project button, a navigation column and
// the recent-project cards.
#pragma once

#include <QWidget>
#include <memory>

class MainHomeTabPrivate;

class MainHomeTab : public QWidget {
    Q_OBJECT
public:
    explicit MainHomeTab(QWidget* parent = nullptr);
    ~MainHomeTab() override;

protected slots:
    // Each moves the checked mark to its own navigation button; the body stays as it is.
    void onBtnHomeClicked();
    void onBtnSoftwareTeachClicked();
    void onBtnCommunityClicked();

private:
    void createConnections();

    friend class MainHomeTabPrivate;
    std::unique_ptr<MainHomeTabPrivate> d;
};
