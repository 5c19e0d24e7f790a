// The clip-art list keeps no children of its own; the companion is there for the house's pattern.
#pragma once

class ClipartListViewPrivate {};
