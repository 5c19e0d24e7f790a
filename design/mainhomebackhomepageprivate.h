// Children of the home page's body.
#pragma once

#include <QObject>

// Groups the layouts and widgets of one page as plain pointers that start null, so none of them
// may be used before it has been set.
class FluHBoxLayout;
class FluPushButton;
class FluVBoxLayout;
class LatestProject;
class QLabel;
class QWidget;

class MainHomeBackHomepagePrivate : public QObject {
    Q_OBJECT
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    FluVBoxLayout* pageLayout = nullptr;
    FluPushButton* backButton = nullptr;
    FluHBoxLayout* captionLayout = nullptr;
    QLabel* captionLabel = nullptr;
    LatestProject* latestProject = nullptr;
};
