// A second home-page body: a notice area, a large new-project button and ten recent-project cards in a list.
#pragma once

#include <QWidget>
#include <memory>

class MainHomeSeeMorePrivate;

class MainHomeSeeMore : public QWidget {
    Q_OBJECT
public:
    explicit MainHomeSeeMore(QWidget* parent = nullptr);
    ~MainHomeSeeMore() override;

private:
    std::unique_ptr<MainHomeSeeMorePrivate> d;
};
