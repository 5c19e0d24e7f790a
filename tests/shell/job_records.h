// The job starts and ends as the pages hear them from the machine's read-out feed.
#pragma once

#include <QObject>

#include "machinereadoutfeed.h"

class JobRecords : public QObject {
public:
    JobRecords()
    {
        connect(&feed, &MachineReadoutFeed::jobStarted, this, [this] { ++starts; });
        connect(&feed, &MachineReadoutFeed::jobEnded, this, [this](MachineReadoutFeed::JobEnd) { ++ends; });
    }
    MachineReadoutFeed feed;
    int starts = 0;
    int ends = 0;
};
