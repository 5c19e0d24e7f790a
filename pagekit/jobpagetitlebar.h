// The dark title bar the job pages share: the page's title centred over Back, the machine's status box with its
// lamp, and the job's Start and Stop buttons. The page sets the texts and the look ("TitleWidget", "Title",
// "StatusWidget", "StatusText", "StatusLed"). A page keeps the bar's widgets as these fields, under these names.
#pragma once

class FluHBoxLayout;
class FluPushButton;
class FluText;
class QWidget;

struct JobPageTitleBar {
    QWidget* titleWidget = nullptr;
    FluText* titleText = nullptr;
    FluPushButton* backButton = nullptr;
    FluText* statusCaption = nullptr;
    FluText* statusLed = nullptr;
    FluText* statusText = nullptr;
    FluPushButton* startButton = nullptr;
    FluPushButton* stopButton = nullptr;

    static JobPageTitleBar make(QWidget* parent);
};

// The coordinates row under the title bar ("CoordsWidget"): the page fills its row.
FluHBoxLayout* makeJobCoordsRow(QWidget* parent, QWidget*& widget);
