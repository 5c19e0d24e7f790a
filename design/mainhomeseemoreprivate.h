// Children of the second home-page body.
#pragma once

#include <QObject>

// Keeps the layouts and widgets of one page as plain pointers, null until setupUi fills them.
// setupUi therefore comes before retranslateUi, which writes to the button and labels; the widgets
// are owned through Qt's parent links, not here.
class FluHBoxLayout;
class FluToolButton;
class FluVBoxLayout;
class QLabel;
class QListWidget;
class QWidget;

class MainHomeSeeMorePrivate : public QObject {
    Q_OBJECT
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
    void applyStyleSheet(QWidget* page);

    FluVBoxLayout* pageLayout = nullptr;
    QWidget* noticeArea = nullptr;
    FluToolButton* newProjectButton = nullptr;
    FluHBoxLayout* captionLayout = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* findMoreLabel = nullptr;
    FluToolButton* findMoreButton = nullptr;
    QWidget* latestFile = nullptr;
    FluVBoxLayout* latestFileLayout = nullptr;
    QListWidget* latestFileList = nullptr;
};
