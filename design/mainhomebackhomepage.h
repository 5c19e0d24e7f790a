// The home page's body: a back button, the recent-files caption and the grid of recent-project cards.
#pragma once

#include <QWidget>
#include <memory>

class MainHomeBackHomepagePrivate;

class MainHomeBackHomepage : public QWidget {
    Q_OBJECT
public:
    explicit MainHomeBackHomepage(QWidget* parent = nullptr);
    ~MainHomeBackHomepage() override;

private:
    std::unique_ptr<MainHomeBackHomepagePrivate> d;
};
