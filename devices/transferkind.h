// What a transfer to the mill writes: a program kept on the mill, or its firmware.
#pragma once

enum class TransferKind { Upload, Flash };
