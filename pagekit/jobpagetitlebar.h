// The dark title bar the job pages share: the page's title centred over Back, the machine's status box with its
// lamp, and the job's Start and Stop buttons. The page sets the texts and the look ("TitleWidget", "Title",
// "StatusWidget", "StatusText", "StatusLed").
#pragma once

class FluPushButton;
class FluText;
class QWidget;

struct JobPageTitleBar {
    QWidget* widget = nullptr;
    FluText* title = nullptr;
    FluPushButton* back = nullptr;
    FluText* statusCaption = nullptr;
    FluText* statusLed = nullptr;
    FluText* statusText = nullptr;
    FluPushButton* start = nullptr;
    FluPushButton* stop = nullptr;

    static JobPageTitleBar make(QWidget* parent);
};
