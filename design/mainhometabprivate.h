// Children of the home page.
#pragma once

#include <QObject>

// Holds the parts of the home page and the code that builds, names and styles them, while the page
// itself only forwards clicks. setupUi must run before anything else, since every widget pointer
// is null until then; it calls retranslateUi and applyStyleSheet at its end. Later only language
// changes and navigation clicks come back here.
class FluHBoxLayout;
class FluHomeButton;
class FluPushButton;
class FluVBoxLayout;
class MainHomeBackHomepage;
class MainHomeTab;
class QFrame;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QWidget;

class MainHomeTabPrivate : public QObject {
    Q_OBJECT
public:
    explicit MainHomeTabPrivate(MainHomeTab* q) : q_ptr(q) {}

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
    void applyStyleSheet(QWidget* page);
    // Checks the one navigation button and restyles all three so the checked look follows.
    void checkNavigationButton(FluHomeButton* checked);

    // Points back to the page that owns this object, so it must not be deleted from here.
    MainHomeTab* q_ptr = nullptr;
    FluVBoxLayout* pageLayout = nullptr;
    QWidget* head = nullptr;
    FluHBoxLayout* headLayout = nullptr;
    QLabel* iconMain = nullptr;
    FluPushButton* newProjectButton = nullptr;
    QWidget* body = nullptr;
    FluHBoxLayout* bodyLayout = nullptr;
    FluVBoxLayout* navigationLayout = nullptr;
    FluHomeButton* homeButton = nullptr;
    FluHomeButton* softwareTeachButton = nullptr;
    FluHomeButton* communityButton = nullptr;
    QFrame* separator = nullptr;
    QWidget* scrollWidget = nullptr;
    FluVBoxLayout* scrollWidgetLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    // Owned by the scroll area once setupUi has handed it over.
    QWidget* functionAreaWidget = nullptr;
    FluVBoxLayout* functionAreaLayout = nullptr;
    QStackedWidget* pageStack = nullptr;
    MainHomeBackHomepage* backHomepage = nullptr;
};
