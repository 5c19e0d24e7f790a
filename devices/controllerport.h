// The narrow way a controller's bytes reach the machine: the device station hands it to every controller it connects,
// so nothing above the station writes to the port.
#pragma once

#include <QByteArray>

class ControllerPort {
public:
    virtual ~ControllerPort() = default;

    // Writes the bytes to the machine at once; dropped while the port is closed or lent to a transfer.
    virtual void write(const QByteArray& bytes) = 0;
    // A descriptor of the port for a transfer that writes and reads it on a thread of its own (the transfer closes
    // it); from now until takeBack nothing else reads or writes the port. -1: no open port, or it is lent already.
    virtual int lend() = 0;
    // The transfer is over: the port is read as lines and written again. Nothing happens when it was not lent.
    virtual void takeBack() = 0;
};
