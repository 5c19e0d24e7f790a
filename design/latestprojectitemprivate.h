// Children of a recent-project card.
#pragma once

#include <QObject>
#include <QString>

// Holds the pointers to a card's children, which are null until setupUi has run, together with the
// name given by a caller. retranslateUi and applyStyleSheet can be repeated, while setupUi builds
// the children and is meant for one call.
class FluGridLayout;
class FluHBoxLayout;
class FluToolButton;
class FluVBoxLayout;
class LatestProjectItem;
class QLabel;
class QSpacerItem;
class QWidget;

class LatestProjectItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit LatestProjectItemPrivate(LatestProjectItem* q) : q_ptr(q) {}

    void setupUi(QWidget* card);
    void retranslateUi(QWidget* card);
    void applyStyleSheet(QWidget* card);

    // The card owns this object, so this pointer back to it owns nothing.
    LatestProjectItem* q_ptr = nullptr;
    FluVBoxLayout* cardLayout = nullptr;
    QWidget* body = nullptr;
    FluVBoxLayout* bodyLayout = nullptr;
    QWidget* iconWidget = nullptr;
    FluGridLayout* iconGrid = nullptr;
    // Spacers are not QObjects and have no parent; the grid layout deletes them.
    QSpacerItem* spacerLeft = nullptr;
    QSpacerItem* spacerRight = nullptr;
    QSpacerItem* spacerTop = nullptr;
    QSpacerItem* spacerBottom = nullptr;
    QLabel* pictureLabel = nullptr;
    QWidget* bottomWidget = nullptr;
    FluHBoxLayout* bottomLayout = nullptr;
    QLabel* nameLabel = nullptr;
    FluToolButton* moreButton = nullptr;
    // The name a caller gave; until then the card shows the placeholder name.
    QString givenName;
};
