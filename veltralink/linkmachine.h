// Opening the one link of the process by name, first time or again, under the link lock of the calling export.
#pragma once

int LinkMachine(const char* name, bool remember);
int AutoLinkMachine(bool remember);
int ReLinkMachine();
// 1 when the remembered link reopened (and its stale datagrams were drained), 0 when it did not.
int IN_LinkMachine();
